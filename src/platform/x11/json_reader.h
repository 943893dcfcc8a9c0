#pragma once
// Inside the X11 room: the JSON a compositor answers over its socket, read where it lies.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "base/geometry.h"

namespace vcl::x11 {

// A reader of the one JSON text it is given, in place: it keeps nothing but where it is, and
// goes no deeper than `mostDepth` (each object or array a level), so that a text nested without
// end cannot take the stack.
class Json {
 public:
  explicit Json(std::string_view text, int mostDepth = 8)
      : p_(text.data()), end_(text.data() + text.size()), mostDepth_(mostDepth) {}

  bool Take(char c) {
    Space();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  bool AtEnd() {
    Space();
    return p_ == end_;
  }
  // A string's raw contents (escapes checked, not decoded).
  bool String(std::string_view& out) {
    if (!Take('"')) return false;
    const char* start = p_;
    while (p_ != end_ && *p_ != '"') {
      if (static_cast<unsigned char>(*p_) < 0x20) return false;
      if (*p_ != '\\') {
        ++p_;
      } else if (!Escape()) {
        return false;
      }
    }
    if (p_ == end_) return false;
    out = std::string_view(start, size_t(p_ - start));
    ++p_;
    return true;
  }
  // A whole number within 32 bits.
  bool Integer(int32_t& out) {
    Space();
    const bool negative = p_ != end_ && *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
    int64_t value = 0;
    while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
      value = value * 10 + (*p_++ - '0');
      if (value > int64_t(INT32_MAX) + 1) return false;
    }
    if (p_ != end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return false;
    value = negative ? -value : value;
    if (value > INT32_MAX) return false;
    out = int32_t(value);
    return true;
  }
  bool Literal(std::string_view word) {
    Space();
    if (size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }
  // Any value, passed over.
  bool Skip(int depth) {
    if (depth > mostDepth_) return false;
    Space();
    if (p_ == end_) return false;
    std::string_view ignored;
    switch (*p_) {
      case '"':
        return String(ignored);
      case '{':
        return Members(depth, [&](std::string_view) { return Skip(depth + 1); });
      case '[':
        return Elements(depth, [&] { return Skip(depth + 1); });
      case 't':
        return Literal("true");
      case 'f':
        return Literal("false");
      case 'n':
        return Literal("null");
      default:
        return Number();
    }
  }
  // An object, each member's value read by `member(key)`.
  template <typename Member>
  bool Members(int depth, Member member) {
    if (depth > mostDepth_ || !Take('{')) return false;
    if (Take('}')) return true;
    do {
      std::string_view key;
      if (!String(key) || !Take(':') || !member(key)) return false;
    } while (Take(','));
    return Take('}');
  }
  template <typename Element>
  bool Elements(int depth, Element element) {
    if (depth > mostDepth_ || !Take('[')) return false;
    if (Take(']')) return true;
    do {
      if (!element()) return false;
    } while (Take(','));
    return Take(']');
  }

 private:
  void Space() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }
  bool Escape() {
    if (end_ - p_ < 2) return false;
    const char c = p_[1];
    if (std::strchr("\"\\/bfnrt", c) != nullptr && c != '\0') {
      p_ += 2;
      return true;
    }
    if (c != 'u' || end_ - p_ < 6) return false;
    for (int i = 2; i < 6; ++i) {
      if (std::strchr("0123456789abcdefABCDEF", p_[i]) == nullptr || p_[i] == '\0') return false;
    }
    p_ += 6;
    return true;
  }
  bool Digits() {
    const char* start = p_;
    while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    return p_ != start;
  }
  bool Number() {
    if (p_ != end_ && *p_ == '-') ++p_;
    if (!Digits()) return false;
    if (p_ != end_ && *p_ == '.' && (++p_, !Digits())) return false;
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!Digits()) return false;
    }
    return true;
  }

  const char* p_;
  const char* end_;
  int mostDepth_;
};

// An object {"x", "y", "width", "height"} at `depth`: a rectangle where its size is no less than
// nothing, else none; false where it is no such object.
inline bool ReadRect(Json& json, int depth, std::optional<Rect>& out) {
  int32_t x = 0, y = 0, width = -1, height = -1;
  const bool read = json.Members(depth, [&](std::string_view key) {
    if (key == "x") return json.Integer(x);
    if (key == "y") return json.Integer(y);
    if (key == "width") return json.Integer(width);
    if (key == "height") return json.Integer(height);
    return json.Skip(depth + 1);
  });
  if (read && width >= 0 && height >= 0) out = Rect::FromXywh(x, y, width, height);
  return read;
}

}  // namespace vcl::x11
