#include "base/fatal.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "base/errors.h"
#include "base/utf8.h"

namespace vcl {

namespace {

// Below the class library no module name is known: the message alone.
void ToStandardError(std::exception_ptr error) noexcept {
  try {
    WriteLastResortLines(kLastResortTitle, WithFullStop(DescribeError(error).message) + L"\n");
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

std::string LastResortLines(std::wstring_view title, std::wstring_view text) {
  std::wstring line(title);
  line.append(L": ");
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    line.push_back(text[i]);
  }
  return Utf8(line);
}

void WriteLastResortLines(std::wstring_view title, std::wstring_view text) noexcept {
  try {
    const std::string bytes = LastResortLines(title, text);
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
  } catch (...) {
  }
}

}  // namespace vcl
