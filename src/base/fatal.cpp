#include "base/fatal.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/errors.h"
#include "base/utf8.h"

namespace vcl {

namespace {

void ToStandardError(std::exception_ptr error) noexcept {
  try {
    const ErrorReport report = DescribeError(error);
    const std::string line = Utf8(L"Anwendungsfehler: " + WithFullStop(report.message) + L"\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
  } catch (...) {
  }
}

std::atomic<FatalReport> fatalReport{ToStandardError};

}  // namespace

void SetFatalReport(FatalReport report) noexcept {
  fatalReport = report != nullptr ? report : ToStandardError;
}

void EndAfterFatalError(std::exception_ptr error) noexcept {
  static std::atomic<bool> ending{false};
  if (!ending.exchange(true)) fatalReport.load()(error);
  std::fflush(stderr);
  std::_Exit(1);  // no static destructor runs: they would reach for what is already gone
}

}  // namespace vcl
