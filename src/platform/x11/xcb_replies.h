#pragma once
// XCB's replies owned (XCB hands them over as malloc'd memory), and atoms asked for together,
// taken in one wait; an atom the server did not give is XCB_ATOM_NONE. For any XCB connection:
// the room's own, and Qt's, which the Qt room watches.

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vcl::x11 {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeReply>;

template <size_t N>
std::array<xcb_atom_t, N> InternAtoms(xcb_connection_t* c, const char* const (&names)[N]) {
  std::array<xcb_intern_atom_cookie_t, N> asked{};
  for (size_t i = 0; i < N; ++i) {
    asked[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(names[i])), names[i]);
  }
  std::array<xcb_atom_t, N> atoms{};
  for (size_t i = 0; i < N; ++i) {
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, asked[i], nullptr));
    atoms[i] = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  }
  return atoms;
}

}  // namespace vcl::x11
