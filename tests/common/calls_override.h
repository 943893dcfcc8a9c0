#pragma once
// A backend's table of refusable calls (its Calls()) changed by a test and put back as it was
// when the override ends, whatever the test did to it meanwhile.

#include <optional>

namespace panomet_test {

template <class SystemCalls, SystemCalls& (*calls)()>
class CallsOverride {
 public:
  // The table to change; its state before the first change is kept.
  SystemCalls& Change() {
    if (!saved_) saved_ = calls();
    return calls();
  }
  void Restore() {
    if (saved_) calls() = *saved_;
    saved_.reset();
  }
  ~CallsOverride() { Restore(); }

 private:
  std::optional<SystemCalls> saved_;
};

}  // namespace panomet_test
