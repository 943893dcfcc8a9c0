#include "platform/x11/struts.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/x11/connection.h"

namespace vcl::x11 {

namespace {
// The windows looked at for struts at most, top-level ones and then the clients inside their
// frames: far beyond any desk, and what a read keeps stays bounded.
constexpr size_t kMostWindows = 1024;
}  // namespace

// What a probe found: whether the window is shown, its strut if it has one, and its children
// where they were asked for.
struct Struts::Found {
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
  for (size_t i = 0; i + 1 < probes.size(); ++i) use(Take(c, probes[i]));
  use(std::move(last));
}

void Struts::Read(Connection& c, DesktopLayout& layout) {
  const auto treeAsked = xcb_query_tree(c.c, c.root);
  const auto geometryAsked = xcb_get_geometry(c.c, c.root);
  const auto geometry = c.Wait<xcb_get_geometry_reply_t>(geometryAsked, xcb_get_geometry_reply);
  const auto tree = c.Wait<xcb_query_tree_reply_t>(treeAsked, xcb_query_tree_reply);
  if (!geometry || !tree) return;
  const Rect rootArea = MonitorFrom(0, 0, geometry->width, geometry->height);
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const size_t count = std::min(size_t(xcb_query_tree_children_length(tree.get())), kMostWindows);
  topLevel_.clear();
  for (size_t i = 0; i < count; ++i) topLevel_.push_back(Ask(c, children[i], true));
  framed_.clear();
  TakeInOrder(c, topLevel_, [&](Found found) {
    if (found.shown && found.strut) layout.AddStrut(*found.strut, rootArea);
    // A shown window without a strut may be a frame: its clients are looked at.
    if (!found.shown || found.strut || !found.children) return;
    const xcb_window_t* inside = xcb_query_tree_children(found.children.get());
    const int n = xcb_query_tree_children_length(found.children.get());
    for (int k = 0; k < n && framed_.size() < kMostWindows; ++k) {
      framed_.push_back(Ask(c, inside[k], false));
    }
  });
  TakeInOrder(c, framed_, [&](Found found) {
    if (found.shown && found.strut) layout.AddStrut(*found.strut, rootArea);
  });
}

}  // namespace vcl::x11
