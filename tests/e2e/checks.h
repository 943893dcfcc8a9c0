#pragma once
// A tally of named checks, printed one a line and summed up at the end. A check that cannot be
// made here is counted as skipped, with its reason: never as passed.

#include <cstdio>
#include <string>

namespace e2e {

class Tally {
 public:
  bool Check(const std::string& name, bool ok, const std::string& detail = "") {
    if (ok) {
      ++passed_;
      std::printf("ok    %s\n", name.c_str());
    } else {
      ++failed_;
      std::printf("FAIL  %s%s%s\n", name.c_str(), detail.empty() ? "" : ": ", detail.c_str());
    }
    std::fflush(stdout);
    return ok;
  }
  void Skip(const std::string& name, const std::string& why) {
    ++skipped_;
    std::printf("skip  %s: %s\n", name.c_str(), why.c_str());
    std::fflush(stdout);
  }
  void Note(const std::string& text) {
    std::printf("note  %s\n", text.c_str());
    std::fflush(stdout);
  }
  int Summary() const {
    std::printf("%d passed, %d failed, %d skipped\n", passed_, failed_, skipped_);
    return failed_ == 0 ? 0 : 1;
  }

 private:
  int passed_ = 0;
  int failed_ = 0;
  int skipped_ = 0;
};

}  // namespace e2e
