#pragma once
// The floor of a tick on X11: the six reads it cannot avoid, made bare on XCB with nothing of the
// program. Each desktop value is one RandR monitor list, folded into its bounds; each work-area
// value is the monitor list with the three root properties asked for alongside, taken in one wait.

#include <xcb/xcb.h>

#include <cstdint>

namespace bench {

class BareXReads {
 public:
  BareXReads();
  ~BareXReads();
  BareXReads(const BareXReads&) = delete;
  BareXReads& operator=(const BareXReads&) = delete;
  bool Connected() const { return c_ != nullptr; }
  // All six; returns something of what was read, so that nothing is left out.
  int64_t operator()();

 private:
  int64_t MonitorBounds();
  int64_t WorkArea();
  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_atom_t current_ = 0, net_ = 0, gtk_ = 0;
};

}  // namespace bench
