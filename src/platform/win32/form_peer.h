/*
 * Gives the window handle behind a form, through an unchecked downcast.
 */
#pragma once

#include <windows.h>

#include "vcl/peers.h"

namespace vcl::win32 {

HWND HandleOf(const FormPeer& peer);

}  // namespace vcl::win32
