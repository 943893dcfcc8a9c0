#pragma once

namespace panomet {

// Program Orvik_Panomet: start-up, the message loop, the end. Returns the process exit code.
int OrvikPanomet();

}  // namespace panomet
