# Sourced by tests/linux/desk, after scripts/lib.sh: the program's window under a window manager,
# seen and moved from outside.
#   find_framed_window_by SEARCH...
#                            the window xdotool search SEARCH finds first, once a manager has
#                            framed it, and its frame extents: "id left right top bottom"
#   find_framed_window PID   the same for the program's window of that process
#   frame                    the frame's top-left on the root, "x,y", of the window id with the
#                            extents fl and ft (the caller's, or a function's own locals)
#   settled_at X,Y           the frame's top-left once it is there, or after 5 s
#   drag_to X Y              drags the title bar until the frame is at X,Y; the button stays down
# With the mouse of desks/hooks.sh (pointer_to, pointer_down, pointer_up) and its step_pause and
# hold_pause.

extents_of() {
  local published
  published=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -oE '[0-9]+' | tr '\n' ' ')
  if [ -z "$published" ] && ! xprop -root _NET_SUPPORTED | grep -q _NET_FRAME_EXTENTS; then
    extents_in_the_tree "$1"
  else
    echo "$published"
  fi
}
# Where the manager publishes no extents: the frame is the window's ancestor that is a child of
# the root, and its extents how far its edges lie from the window's; a manager that reparents
# nothing frames a window by its X border alone.
parent_of() { xwininfo -tree -id "$1" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p'; }
extents_in_the_tree() {
  local frame=$1 parent cx cy cw ch fx fy fw fh
  while parent=$(parent_of "$frame") && [ -n "$parent" ] &&
    ! xwininfo -tree -id "$frame" | grep -q 'Parent window id: .*(the root window)'; do
    frame=$parent
  done
  if [ "$frame" = "$1" ]; then  # not reparented: the frame is the window's own border, if any
    local border
    border=$(xwininfo -id "$1" | awk '/Border width:/ {print $3}')
    [ "${border:-0}" -eq 0 ] || echo "$border $border $border $border"
    return 0
  fi
  read -r cx cy cw ch <<<"$(geometry_of "$1" inside)"
  read -r fx fy fw fh <<<"$(geometry_of "$frame" outside)"
  echo "$((cx - fx)) $((fx + fw - cx - cw)) $((cy - fy)) $((fy + fh - cy - ch))"
}
geometry_of() {  # window, inside|outside its X border: x y w h
  xwininfo -id "$1" | awk -v side="$2" '/Absolute upper-left X/ {x = $4}
    /Absolute upper-left Y/ {y = $4} /^ +Width:/ {w = $2} /^ +Height:/ {h = $2}
    /Border width:/ {b = $3}
    END {if (side == "inside") print x + b, y + b, w, h; else print x, y, w + 2 * b, h + 2 * b}'
}

find_framed_window_by() {
  local found
  found=$(window_found_by "$@")
  framed() { [ -n "$(extents_of "$found")" ]; }
  within 10 framed
  sleep 0.5
  echo "$found $(extents_of "$found")"
}

find_framed_window() { find_framed_window_by --all --pid "$1" --name "$caption"; }

# xwininfo's corner is outside the window's X border: the client's own origin lies inside it.
frame() {
  local x y
  read -r x y _ <<<"$(geometry_of "$id" inside)"
  echo "$((x - fl)),$((y - ft))"
}

settled_at() {
  local at
  there() { at=$(frame) && [ "$at" = "$1" ]; }
  within 5 there "$1"
  echo "$at"
}

drag_to() {
  local at x0 y0
  at=$(frame)
  x0=${at%,*}
  y0=${at#*,}
  local gx=$((x0 + 200)) gy=$((y0 + ft / 2))  # a point on the title bar
  pointer_to "$gx" "$gy"
  pointer_down
  for step in 1 2 3 4; do
    pointer_to $((gx + ($1 - x0) * step / 4)) $((gy + ($2 - y0) * step / 4))
    sleep "$step_pause"
  done
  sleep "$hold_pause"
}
