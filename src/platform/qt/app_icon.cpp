#include "platform/qt/app_icon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "orvik_panomet_icon.h"

namespace vcl::qt {

// From the pixels themselves: a file or resource would have Qt look through its image and
// icon plugins first, which costs start-up a few milliseconds.
const QIcon& ApplicationIcon() {
  static const QIcon icon(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(kIconArgb),
                                                    kIconSize, kIconSize, QImage::Format_ARGB32)));
  return icon;
}

}  // namespace vcl::qt
