#include "app/orvik_panomet.h"
#include "platform/qt/runtime.h"

// The program takes no arguments: like the Windows build, it ignores any it is given.
int main(int /*argc*/, char** argv) {
  // The run-time and the class library's windowing; the window class is the one the desktop
  // entry names.
  vcl::qt::Runtime runtime(argv[0], "orvik-panomet");
  if (!runtime.Ready()) return 1;
  return panomet::OrvikPanomet();
}
