/*
 * Turns the form's scaled fonts into Qt fonts sized in pixels, and measures a font's line height
 * from its raw OS/2 table.
 */
#include "platform/qt/fonts.h"

#include <QFontMetrics>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/qt/to_qstring.h"

namespace vcl::qt {

namespace {
// Where the OS/2 table keeps usWinAscent and usWinDescent.
constexpr qsizetype kWinAscentAt = 74;
constexpr qsizetype kWinDescentAt = 76;

int BigEndian16(const QByteArray& table, qsizetype at) {
  return (uint8_t(table[at]) << 8) | uint8_t(table[at + 1]);
}
}  // namespace

QFont FontFor(const ScaledFont& scaled) {
  QFont font(ToQString(scaled.name));
  font.setStyleHint(QFont::SansSerif);
  // The sign is dropped, so -11 gives 11 pixels; 0 becomes 1, as Qt rejects sizes below 1.
  font.setPixelSize(std::max(1, std::abs(scaled.height)));
  font.setBold(scaled.bold);
  return font;
}

int32_t DesignLineHeight(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
  // An invalid font's empty table ends here too, before any byte is read.
  if (os2.size() < kWinDescentAt + 2 || raw.unitsPerEm() <= 0) {
    return QFontMetrics(font).height();  // not a TrueType font: Qt's measure is all there is
  }
  // At 16 pixels and 2048 units per em, 2000 and 420 units give 16 + 3 = 19.
  const double scale = raw.pixelSize() / raw.unitsPerEm();
  return int32_t(std::lround(BigEndian16(os2, kWinAscentAt) * scale) +
                 std::lround(BigEndian16(os2, kWinDescentAt) * scale));
}

}  // namespace vcl::qt
