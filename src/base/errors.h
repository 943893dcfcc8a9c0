#pragma once
// The class library's errors and how they are put into words for the user.

#include <exception>
#include <string>
#include <string_view>

namespace vcl {

class Exception : public std::exception {
 public:
  // The address is where the error was raised, for the last-resort report.
  explicit Exception(std::wstring message);
  const std::wstring& Message() const { return message_; }
  const void* Address() const { return address_; }
  virtual const wchar_t* ClassName() const { return L"Exception"; }
  const char* what() const noexcept override { return "vcl::Exception"; }

 private:
  std::wstring message_;
  const void* address_;
};

class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
  const wchar_t* ClassName() const override { return L"EOutOfResources"; }
};

// An error of any kind, described the way the class library reports it.
struct ErrorReport {
  std::wstring className;
  std::wstring message;
  const void* address = nullptr;
};
ErrorReport DescribeError(std::exception_ptr error);

// Bytes of a narrow text (what(), a display name) one character each; no encoding is assumed.
std::wstring Widen(std::string_view text);

// The message with a full stop added unless it ends with one (or is empty).
std::wstring WithFullStop(std::wstring_view message);

inline constexpr std::wstring_view kLastResortTitle = L"Anwendungsfehler";
// "Exception %s in Modul %s bei %p.\r\n%s%s\r\n": class, module file name, address, message.
std::wstring LastResortText(const ErrorReport& error, std::wstring_view moduleName);

}  // namespace vcl
