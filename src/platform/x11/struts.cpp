#include "platform/x11/struts.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <utility>

#include "platform/x11/connection.h"

namespace vcl::x11 {

namespace {
// The windows looked at for struts at most, top-level ones and then the clients inside their
// frames: far beyond any desk, and what a read keeps stays bounded.
constexpr size_t kMostWindows = 1024;
constexpr size_t kMostKnown = 2 * kMostWindows;
// The events one read takes at most: past them, what is known is given up for the walk (and the
// events no longer asked for), as a client that changes its windows faster than any desk does
// would otherwise keep the read taking them.
constexpr int kMostEvents = 16384;

constexpr uint32_t kRootEvents =
    XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
constexpr uint32_t kTopLevelEvents =
    XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
constexpr uint32_t kClientEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;

// On the program's own connection only: every client chooses its own events of a window.
void Select(Connection& c, xcb_window_t window, uint32_t events) {
  xcb_change_window_attributes(c.c, window, XCB_CW_EVENT_MASK, &events);
}
}  // namespace

// What a probe found: whether the window is shown, its strut if it has one, and its children
// where they were asked for.
struct Struts::Found {
  bool gone = false;    // no window of that id any more
  bool mapped = false;  // mapped, its ancestors or not
  bool shown = false;
  std::optional<DesktopLayout::Strut> strut;
  Reply<xcb_query_tree_reply_t> children;
};

Struts::Probe Struts::Ask(Connection& c, xcb_window_t window, bool withChildren) {
  Probe p{window, xcb_get_window_attributes(c.c, window), c.Ask(c.strutPartial, 0, 12, window),
          c.Ask(c.strut, 0, 4, window), std::nullopt};
  if (withChildren) p.children = xcb_query_tree(c.c, window);
  return p;
}

// The probe's replies, its last request's first.
Struts::Found Struts::Take(Connection& c, const Probe& p) {
  Found found;
  if (p.children)
    found.children = c.Wait<xcb_query_tree_reply_t>(*p.children, xcb_query_tree_reply);
  const Cardinals whole = c.Take(p.whole);
  const Cardinals partial = c.Take(p.partial);
  const auto attributes =
      c.Wait<xcb_get_window_attributes_reply_t>(p.attributes, xcb_get_window_attributes_reply);
  found.gone = !attributes;
  found.mapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
  found.shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  DesktopLayout::Strut words{};
  if (partial.count == 12) {
    for (uint32_t i = 0; i < 12; ++i) words[i] = partial[i];
    found.strut = words;
  } else if (whole.count == 4) {
    for (uint32_t i = 0; i < 4; ++i) words[i] = whole[i];
    for (size_t i = 4; i < 12; i += 2) words[i + 1] = UINT32_MAX;  // each band the whole edge
    found.strut = words;
  }
  return found;
}

// Each probe's findings in the order the probes went out. The last probe's replies are taken
// first: with its last reply in, every earlier one is too, and the whole batch costs one wait.
template <class Use>
void Struts::TakeInOrder(Connection& c, const std::vector<Probe>& probes, Use use) {
  if (probes.empty()) return;
  Found last = Take(c, probes.back());
  for (size_t i = 0; i + 1 < probes.size(); ++i) use(probes[i], Take(c, probes[i]));
  use(probes.back(), std::move(last));
}

void Struts::Walk(Connection& c, DesktopLayout& layout) {
  const auto treeAsked = xcb_query_tree(c.c, c.root);
  const auto geometryAsked = xcb_get_geometry(c.c, c.root);
  const auto geometry = c.Wait<xcb_get_geometry_reply_t>(geometryAsked, xcb_get_geometry_reply);
  const auto tree = c.Wait<xcb_query_tree_reply_t>(treeAsked, xcb_query_tree_reply);
  if (!geometry || !tree) return;
  const Rect rootArea = MonitorFrom(0, 0, geometry->width, geometry->height);
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const size_t all = size_t(xcb_query_tree_children_length(tree.get()));
  // Few enough again to be known: the next read watches them.
  if (watch_ == Watch::kWalking && all <= kMostWindows / 2) watch_ = Watch::kNot;
  const size_t count = std::min(all, kMostWindows);
  topLevel_.clear();
  for (size_t i = 0; i < count; ++i) topLevel_.push_back(Ask(c, children[i], true));
  framed_.clear();
  TakeInOrder(c, topLevel_, [&](const Probe&, Found found) {
    if (found.shown && found.strut) layout.AddStrut(*found.strut, rootArea);
    // A shown window without a strut may be a frame: its clients are looked at.
    if (!found.shown || found.strut || !found.children) return;
    const xcb_window_t* inside = xcb_query_tree_children(found.children.get());
    const int n = xcb_query_tree_children_length(found.children.get());
    for (int k = 0; k < n && framed_.size() < kMostWindows; ++k) {
      framed_.push_back(Ask(c, inside[k], false));
    }
  });
  TakeInOrder(c, framed_, [&](const Probe&, Found found) {
    if (found.shown && found.strut) layout.AddStrut(*found.strut, rootArea);
  });
}

void Struts::Read(Connection& c, DesktopLayout& layout) {
  TakeEvents(c);
  if (watch_ == Watch::kNot && StartWatching(c)) changed_ = true;
  if (watch_ == Watch::kWatching) AskAgain(c);
  if (watch_ == Watch::kWatching) {
    Fold(layout);
  } else {
    Walk(c, layout);
  }
}

void Struts::TakeEvents(Connection& c) {
  int taken = 0;
  while (taken < kMostEvents) {
    xcb_generic_event_t* event = xcb_poll_for_event(c.c);
    if (event == nullptr) break;
    ++taken;
    if (watch_ == Watch::kWatching) Take(c, *event);
    std::free(event);
  }
  if (taken == kMostEvents && watch_ == Watch::kWatching) StopWatching(c);
}

// The root's structure first, then its children: whatever changes after the one shows in an
// event, whatever changed before in the other's reply.
bool Struts::StartWatching(Connection& c) {
  Select(c, c.root, kRootEvents);
  const auto treeAsked = xcb_query_tree(c.c, c.root);
  const auto geometryAsked = xcb_get_geometry(c.c, c.root);
  const auto geometry = c.Wait<xcb_get_geometry_reply_t>(geometryAsked, xcb_get_geometry_reply);
  const auto tree = c.Wait<xcb_query_tree_reply_t>(treeAsked, xcb_query_tree_reply);
  if (!geometry || !tree) return false;
  const size_t count = size_t(xcb_query_tree_children_length(tree.get()));
  if (count > kMostWindows) {
    StopWatching(c);
    return false;
  }
  root_ = MonitorFrom(0, 0, geometry->width, geometry->height);
  known_.reserve(kMostKnown);
  counting_.reserve(kMostKnown);
  frames_.reserve(kMostKnown);
  stale_.reserve(kMostKnown);
  known_.clear();
  watch_ = Watch::kWatching;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (size_t i = 0; i < count; ++i) Add(children[i], 0);
  return true;
}

void Struts::StopWatching(Connection& c) {
  for (const Known& k : known_) Select(c, k.window, 0);
  Select(c, c.root, 0);
  known_.clear();
  watch_ = Watch::kWalking;
  changed_ = true;
}

void Struts::Take(Connection& c, const xcb_generic_event_t& event) {
  // Any client may send any event to the root's listeners: only the server's own are believed.
  if ((event.response_type & 0x80) != 0) return;
  switch (event.response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_create_notify_event_t&>(event);
      const Known* frame = e.parent == c.root ? nullptr : Find(e.parent);
      if (e.parent == c.root) {
        Add(e.window, 0);
      } else if (frame != nullptr && frame->frame == 0) {
        Add(e.window, e.parent);
      }
      return;
    }
    case XCB_DESTROY_NOTIFY:
      Remove(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
      return;
    case XCB_MAP_NOTIFY:
      Mapped(reinterpret_cast<const xcb_map_notify_event_t&>(event).window, true);
      return;
    case XCB_UNMAP_NOTIFY:
      Mapped(reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window, false);
      return;
    case XCB_REPARENT_NOTIFY: {
      // Told to the old parent and to the new one: the second finds it where it belongs.
      const auto& e = reinterpret_cast<const xcb_reparent_notify_event_t&>(event);
      const Known* parent = e.parent == c.root ? nullptr : Find(e.parent);
      const bool kept = e.parent == c.root || (parent != nullptr && parent->frame == 0);
      const xcb_window_t frame = e.parent == c.root ? 0 : e.parent;
      const Known* known = Find(e.window);
      if (known != nullptr && kept && known->frame == frame) return;
      Remove(e.window);
      if (kept) Add(e.window, frame);
      return;
    }
    case XCB_PROPERTY_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      if (e.atom != c.strut && e.atom != c.strutPartial) return;
      if (Known* k = Find(e.window)) k->stale = true;
      return;
    }
    case XCB_CONFIGURE_NOTIFY: {
      const auto& e = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
      if (e.window != c.root) return;
      root_ = MonitorFrom(0, 0, e.width, e.height);
      changed_ = true;
      return;
    }
    default:
      return;  // errors of the windows gone before their events were chosen among them
  }
}

void Struts::Mapped(xcb_window_t window, bool mapped) {
  if (Known* k = Find(window)) {
    k->mapped = mapped;
    changed_ = true;
  }
}

Struts::Known* Struts::Find(xcb_window_t window) {
  for (Known& k : known_) {
    if (k.window == window) return &k;
  }
  return nullptr;
}

void Struts::Add(xcb_window_t window, xcb_window_t frame) {
  if (watch_ != Watch::kWatching || Find(window) != nullptr) return;
  if (known_.size() == kMostKnown) return;  // marked: AskAgain gives up what is known
  known_.push_back({window, frame, false, true, frame == 0, std::nullopt});
  changed_ = true;
}

void Struts::Remove(xcb_window_t window) {
  const auto gone = std::remove_if(known_.begin(), known_.end(), [window](const Known& k) {
    return k.window == window || k.frame == window;
  });
  if (gone == known_.end()) return;
  known_.erase(gone, known_.end());
  changed_ = true;
}

// The windows an event named, and the new ones, asked again: their struts and whether they are
// mapped, and the children of new top-level windows; then the clients found among them. Two
// waits at most, none where nothing is stale.
void Struts::AskAgain(Connection& c) {
  for (int round = 0; round < 2; ++round) {
    if (known_.size() == kMostKnown) {  // more windows than are watched: the walk, from now on
      StopWatching(c);
      return;
    }
    // Every window's events chosen before any is asked: a change after its answer is an event.
    bool any = false;
    for (const Known& k : known_) {
      if (!k.stale) continue;
      Select(c, k.window, k.frame == 0 ? kTopLevelEvents : kClientEvents);
      any = true;
    }
    if (!any) return;
    stale_.clear();
    for (const Known& k : known_) {
      if (k.stale) stale_.push_back(Ask(c, k.window, k.frame == 0 && k.childrenStale));
    }
    TakeInOrder(c, stale_, [&](const Probe& p, Found found) {
      Known* k = Find(p.window);
      if (k == nullptr) return;
      if (found.gone) {  // destroyed meanwhile: its event follows, or has come
        Remove(p.window);
        return;
      }
      k->stale = false;
      k->mapped = found.mapped;
      k->strut = found.strut;
      changed_ = true;
      if (!found.children) return;
      k->childrenStale = false;
      const xcb_window_t frame = k->window;
      const xcb_window_t* inside = xcb_query_tree_children(found.children.get());
      const int n = xcb_query_tree_children_length(found.children.get());
      for (int i = 0; i < n; ++i) Add(inside[i], frame);  // within the reserve: k stays valid
    });
  }
}

void Struts::Fold(DesktopLayout& layout) {
  if (changed_) {
    changed_ = false;
    counting_.clear();
    frames_.clear();
    for (size_t i = 0; i < known_.size(); ++i) {
      if (known_[i].frame == 0) frames_.push_back(i);
    }
    const auto byWindow = [this](size_t a, size_t b) {
      return known_[a].window < known_[b].window;
    };
    std::sort(frames_.begin(), frames_.end(), byWindow);
    for (const Known& k : known_) {
      if (!k.mapped || !k.strut) continue;
      if (k.frame != 0) {
        // A client counts where its frame is mapped and has no strut of its own.
        const auto at =
            std::lower_bound(frames_.begin(), frames_.end(), k.frame,
                             [this](size_t i, xcb_window_t w) { return known_[i].window < w; });
        if (at == frames_.end() || known_[*at].window != k.frame) continue;
        const Known& frame = known_[*at];
        if (!frame.mapped || frame.strut) continue;
      }
      counting_.push_back(*k.strut);
    }
  }
  for (const DesktopLayout::Strut& strut : counting_) layout.AddStrut(strut, root_);
}

}  // namespace vcl::x11
