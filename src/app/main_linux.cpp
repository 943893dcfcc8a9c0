#include "app/orvik_panomet.h"
#include "platform/qt/runtime.h"

int main(int argc, char** argv) {
  vcl::qt::Runtime runtime(argc, argv);  // the run-time and the class library's windowing
  if (!runtime.Ready()) return 1;
  return panomet::OrvikPanomet();
}
