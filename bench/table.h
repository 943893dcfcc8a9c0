#pragma once
// The benchmarks' output: one Markdown table, a row per figure beside its floor.

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline std::string Fixed(double v, int digits = 1) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

inline std::string Ratio(double ours, double floor) { return Fixed(ours / floor, 2) + " x"; }

class Table {
 public:
  struct Row {
    std::string figure, ours, floor, last;
  };
  // `last` names the fourth column: the ratio to the floor, or the figure's aim.
  explicit Table(std::string last) : last_(std::move(last)) {}
  void Add(Row row) { rows_.push_back(std::move(row)); }
  // A figure beside its floor and their ratio; without a floor, the figure alone.
  void Add(const std::string& figure, double ours, double floor, const std::string& floorName,
           int digits = 1) {
    if (floor > 0) {
      Add({figure, Fixed(ours, digits), Fixed(floor, digits) + " (" + floorName + ")",
           Ratio(ours, floor)});
    } else {
      Add({figure, Fixed(ours, digits), "", ""});
    }
  }
  void Print() const {
    std::printf("| figure | ours | floor | %s |\n|---|---|---|---|\n", last_.c_str());
    for (const Row& r : rows_) {
      std::printf("| %s | %s | %s | %s |\n", r.figure.c_str(), r.ours.c_str(), r.floor.c_str(),
                  r.last.c_str());
    }
    std::fflush(stdout);
  }

 private:
  std::string last_;
  std::vector<Row> rows_;
};

}  // namespace bench
