#pragma once
// A failure of ours to word, with the system's reason for it.

#include <string>

namespace vcl::win32 {

// `what` failed: with the last error's text and number, as the system words it in the user's
// language, where the system set one ("…: Nicht genügend Speicher (Fehler 8)"); else `what` alone.
// Call it right after the failing call, before anything else can set the last error.
std::wstring WithSystemReason(std::wstring what);

}  // namespace vcl::win32
