/*
 * Drives the application object through set-up, form creation and Run; an exception from any of
 * these is reported and makes the exit code 1.
 */
#include "app/orvik_panomet.h"

#include "ui/panomet.h"
#include "vcl/vcl.h"

namespace panomet {

int OrvikPanomet() {
  int exitCode = 0;
  try {
    vcl::Application->Initialize();
    vcl::Application->SetMainFormOnTaskBar(true);
    vcl::Application->SetTitle(L"Orvik Panomet");
    vcl::Application->CreateForm(Form1);
    vcl::Application->Run();
  } catch (...) {
    vcl::ShowLastResortError(std::current_exception());
    exitCode = 1;
  }
  // Reached on both paths, after any error report.
  vcl::Application->DestroyComponents();  // the class library's finalisation
  return exitCode;
}

}  // namespace panomet
