#pragma once
// The moves near the work area's edges (edge_moves.inc) as a table, and where each one puts the
// window and where it must end: plain numbers, so that the in-process suites and the
// end-to-end driver, which knows nothing of the class library, read the same table.

#include <string>

namespace panomet_test {

enum class Edge { kLeft, kTop, kRight, kBottom };
enum class Outcome { kSnaps, kStays };

struct EdgeMove {
  Edge edge;
  int distance;  // from the edge, inside the work area
  Outcome outcome;
};

inline constexpr EdgeMove kEdgeMoves[] = {
#define EDGE_MOVE(edge, distance, outcome) {Edge::edge, distance, Outcome::outcome},
#include "edge_moves.inc"
#undef EDGE_MOVE
};

struct Spot {
  long x, y;
  friend bool operator==(const Spot&, const Spot&) = default;
};

// A window of w × h in the work area (left, top, right, bottom): the top-left a move goes to,
// `across` the other coordinate, and where the window must end.
struct EdgeMoveOn {
  long left, top, right, bottom, w, h;

  Spot To(const EdgeMove& m, long across) const { return At(m, m.distance, across); }
  Spot Expected(const EdgeMove& m, long across) const {
    return At(m, m.outcome == Outcome::kSnaps ? 0 : m.distance, across);
  }
  static std::string Name(const EdgeMove& m) {
    static const char* const kEdges[] = {"left", "top", "right", "bottom"};
    return std::string(kEdges[int(m.edge)]) + " " + std::to_string(m.distance);
  }

 private:
  Spot At(const EdgeMove& m, long inside, long across) const {
    switch (m.edge) {
      case Edge::kLeft:
        return {left + inside, across};
      case Edge::kTop:
        return {across, top + inside};
      case Edge::kRight:
        return {right - w - inside, across};
      case Edge::kBottom:
        return {across, bottom - h - inside};
    }
    return {};
  }
};

}  // namespace panomet_test
