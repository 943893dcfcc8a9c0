/*
 * Runs the program around one main form: Run shows it and enters the peer's message loop, and
 * closing that form quits through Terminate. Errors passed to HandleException appear in a box
 * owned by the main form, if there is one; the last-resort functions work without the application
 * object.
 */
#include "vcl/vcl.h"

namespace vcl {

namespace {
TApplication theApplication;
}
TApplication* Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr) {}
TApplication::~TApplication() = default;

// Made on first use, so constructing the global application creates no peer.
ApplicationPeer& TApplication::Peer() {
  if (!peer_) peer_ = CreateApplicationPeer();
  return *peer_;
}

void TApplication::Run() {
  if (mainForm_ == nullptr) return;
  mainForm_->Show();
  Peer().RunMessageLoop(&mainForm_->Peer());
}

void TApplication::Terminate() { Peer().Quit(); }

void TApplication::FormClosed(TForm* form) {
  if (form == mainForm_) Terminate();
}

// Keeps HandleException from using a destroyed form as the box's owner.
void TApplication::FormReleased(TForm* form) {
  if (form == mainForm_) mainForm_ = nullptr;
}

// An error arriving while the box is open is dropped.
void TApplication::HandleException(std::exception_ptr error) noexcept {
  if (errorBoxOpen_) return;  // a modal box per tick would pile up until the stack ran out
  errorBoxOpen_ = true;
  try {
    Peer().ShowErrorBox(title_, WithFullStop(DescribeError(error).message),
                        mainForm_ != nullptr ? &mainForm_->Peer() : nullptr);
  } catch (...) {
    // Nothing is left to show it with; the loop goes on.
  }
  errorBoxOpen_ = false;
}

std::wstring LastResortTextOf(std::exception_ptr error) {
  const ErrorReport report = DescribeError(error);
  // Without an address in the report, this function's own address selects the module to name.
  const void* where =
      report.address != nullptr ? report.address : reinterpret_cast<const void*>(&LastResortTextOf);
  return LastResortText(report, ModuleFileNameOf(where));
}

void ShowLastResortError(std::exception_ptr error) noexcept {
  try {
    ShowLastResortBox(kLastResortTitle, LastResortTextOf(error));
  } catch (...) {
  }
}

}  // namespace vcl
