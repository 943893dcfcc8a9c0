#pragma once
// Inside the X11 room: the work area where no window manager publishes one, from the struts of
// the shown windows (top-level ones, and the clients inside their frames), as the manager would
// count them.
//
// What the windows are is learned once, by a walk of the tree, and kept: their changes come as
// events on the program's own connection (the root's and the top-level windows' structure, the
// struts' properties), taken at each read without waiting, so that a read where nothing changed
// asks the server nothing. What an event names is asked again at the next read, once however
// often it changed. Where more windows are there than the bound, or more events came than a read
// takes, the tree is walked at every read as at the first, until it is small again.

#include <xcb/xcb.h>

#include <optional>
#include <vector>

#include "platform/x11/desktop_layout.h"

namespace vcl::x11 {

struct Connection;

class Struts {
 public:
  // The struts into the layout: from what is known, brought up to date by the events since the
  // last read (at most two waits where something changed, none where nothing did), or from a
  // walk of the tree (three waits).
  void Read(Connection& c, DesktopLayout& layout);
  // The events since the last read, taken where no struts are read (a work area is published),
  // so that none pile up and what is known stays true for when they are read again.
  void TakeEvents(Connection& c);

 private:
  // A window looked at: the requests that went out for it, its children asked for only where
  // it may be a frame.
  struct Probe {
    xcb_window_t window;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t partial;
    xcb_get_property_cookie_t whole;
    std::optional<xcb_query_tree_cookie_t> children;
  };
  struct Found;
  static Probe Ask(Connection& c, xcb_window_t window, bool withChildren);
  static Found Take(Connection& c, const Probe& p);
  template <class Use>
  static void TakeInOrder(Connection& c, const std::vector<Probe>& probes, Use use);

  // A window whose struts may count: top-level, or a client in a top-level window (its frame).
  struct Known {
    xcb_window_t window;
    xcb_window_t frame;  // 0 for a top-level window
    bool mapped = false;
    bool stale = true;          // to be asked again
    bool childrenStale = true;  // a top-level window's children, to be asked for
    std::optional<DesktopLayout::Strut> strut;
  };

  void Walk(Connection& c, DesktopLayout& layout);
  bool StartWatching(Connection& c);
  void StopWatching(Connection& c);
  void Mapped(xcb_window_t window, bool mapped);
  void Take(Connection& c, const xcb_generic_event_t& event);
  Known* Find(xcb_window_t window);
  void Add(xcb_window_t window, xcb_window_t frame);
  void Remove(xcb_window_t window);
  void AskAgain(Connection& c);
  void Fold(DesktopLayout& layout);

  enum class Watch { kNot, kWatching, kWalking };
  Watch watch_ = Watch::kNot;
  std::vector<Known> known_;  // reserved once, never past kMostKnown
  Rect root_;
  bool changed_ = true;  // since the struts that count were last gathered
  std::vector<DesktopLayout::Strut> counting_;
  std::vector<size_t> frames_;  // the top-level windows' places in known_, by window
  std::vector<Probe> topLevel_, framed_, stale_;  // reused, each within its bound
};

}  // namespace vcl::x11
