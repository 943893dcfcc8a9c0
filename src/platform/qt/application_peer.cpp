// The event loop and the error boxes.

#include <dlfcn.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <string>

#include "base/errors.h"
#include "base/fatal.h"
#include "base/utf8.h"
#include "platform/qt/form_peer.h"
#include "platform/qt/system_calls.h"
#include "platform/qt/to_qstring.h"
#include "vcl/peers.h"

namespace vcl::qt {

namespace {

class QtApplicationPeer final : public ApplicationPeer {
 public:
  void RunMessageLoop(FormPeer*) override { QApplication::exec(); }  // Qt walks Tab itself
  // Queued, so that an end asked for before the loop runs is not lost.
  void Quit() override {
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  }
  void ShowErrorBox(std::wstring_view title, std::wstring_view text, FormPeer* owner) override {
    Calls().messageBox(owner != nullptr ? &WidgetOf(*owner) : nullptr, ToQString(title),
                       ToQString(text));
  }
};

}  // namespace

}  // namespace vcl::qt

namespace vcl {

std::unique_ptr<ApplicationPeer> CreateApplicationPeer() {
  return std::make_unique<qt::QtApplicationPeer>();
}

std::wstring ModuleFileNameOf(const void* address) {
  Dl_info info{};
  std::string path = dladdr(address, &info) != 0 && info.dli_fname != nullptr ? info.dli_fname : "";
  if (path.empty()) {
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) path.assign(self, size_t(n));
  }
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) path.erase(0, slash + 1);
  return FromUtf8(path);  // without Qt: this also tells of a fatal error, when Qt may be gone
}

void ShowLastResortBox(std::wstring_view title, std::wstring_view text) {
  if (qApp != nullptr) {
    qt::Calls().messageBox(nullptr, qt::ToQString(title), qt::ToQString(text));
    return;
  }
  WriteLastResortLines(title, text);
}

}  // namespace vcl
