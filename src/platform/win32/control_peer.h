/*
 * Makes a control inside a parent window and gives its handle.
 */
#pragma once

#include <windows.h>

#include <memory>

#include "vcl/peers.h"

namespace vcl::win32 {

std::unique_ptr<ControlPeer> CreateControlPeer(HWND parent, ControlKind kind);
HWND HandleOf(const ControlPeer& peer);

}  // namespace vcl::win32
