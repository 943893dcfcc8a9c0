#pragma once
// How the benchmarks time things: medians over rounds that alternate between what is measured
// and its floor, so that both see the same machine.

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The time one call of each takes, in microseconds.
template <class F, class G>
std::pair<double, double> MicrosecondsPerCall(F first, G second, int perRound = 1000,
                                              int rounds = 15) {
  std::vector<double> a, b;
  const auto time = [perRound](auto& call) {
    const auto start = Clock::now();
    for (int i = 0; i < perRound; ++i) call();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / perRound;
  };
  for (int r = 0; r < rounds; ++r) {
    a.push_back(time(first));
    b.push_back(time(second));
  }
  return {Median(a), Median(b)};
}

}  // namespace bench
