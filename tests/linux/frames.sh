# Sourced, after scripts/lib.sh: the program's window under a window manager, seen and moved
# from outside.
#   find_framed_window PID   sets id to the window of that process once a manager has framed
#                            it, and fl fr ft fb to its frame extents
#   find_framed_window_by SEARCH...
#                            the same for the window xdotool search SEARCH finds first
#   frame                    the frame's top-left on the root, "x,y"
#   settled_at X,Y           the frame's top-left once it is there, or after 3 s
#   drag_to X Y              drags the title bar until the frame is at X,Y; the button stays down
#   pointer_to X Y, pointer_down, pointer_up
#                            the mouse, by XTEST; a desk whose compositor takes no XTEST events
#                            for its frames defines them anew

find_framed_window() {
  find_framed_window_by --all --pid "$1" --name "$caption"
}

find_framed_window_by() {
  id=$(window_found_by "$@")
  for _ in $(seq 1 100); do
    [ -n "$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -oE '[0-9]+')" ] && break
    sleep 0.1
  done
  sleep 0.5
  read -r fl fr ft fb <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | grep -oE '[0-9]+' | tr '\n' ' ')"
}

frame() {
  local x y
  x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $4}')
  echo "$((x - fl)),$((y - ft))"
}

settled_at() {
  local at
  for _ in $(seq 1 30); do
    at=$(frame)
    [ "$at" = "$1" ] && break
    sleep 0.1
  done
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
# Between the steps of a drag; and after the last, before the button may be let go: longer than
# the program's pause before it snaps, to show it waits for the button.
step_pause=0.05 hold_pause=0.3

pointer_to() { xdotool mousemove "$1" "$2"; }
pointer_down() { xdotool mousedown 1; }
pointer_up() { xdotool mouseup 1; }
