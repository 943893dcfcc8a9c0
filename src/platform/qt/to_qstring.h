#pragma once
// Between the class library's wide strings and Qt's.

#include <QString>
#include <string_view>

namespace vcl::qt {

inline QString ToQString(std::wstring_view text) {
  return QString::fromWCharArray(text.data(), qsizetype(text.size()));
}

}  // namespace vcl::qt
