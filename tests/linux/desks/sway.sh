# Sourced by tests/linux/desk: sway on its headless backend, one output for each of the desk's
# monitors, with its own bar; the program on sway's XWayland. sway publishes no work area to X
# and its bar is no X window: its area is told over its IPC alone. It frames X windows with no
# X window of its own and no _NET_FRAME_EXTENTS (its tree tells the frame), centres a window
# that asks to be moved, and takes no XTEST for its frames: windows are moved as sway moves
# them, and the mouse is a virtual pointer of its own. The desk runs as an unprivileged user in
# X folders of its own (tests/linux/desk, desks/own-x-folders).
sway_config() {  # [bar position [height]]
  local i w h x y
  {
    echo 'xwayland force'
    for ((i = 0; i < ${#desk_monitors[@]}; i++)); do
      IFS='x+' read -r w h x y <<<"${desk_monitors[i]}"
      echo "output HEADLESS-$((i + 1)) resolution ${w}x$h position $x $y"
    done
    echo 'for_window [instance="panomet-plain-client"] floating enable'
    [ -z "${1:-}" ] || printf 'bar {\n  position %s\n  height %s\n}\n' "$1" "${2:-30}"
  } >"$work/sway.config"
}

start_desk() {
  sway_config
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    WLR_HEADLESS_OUTPUTS=${#desk_monitors[@]} sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
  manager=$!
  sway_answers() {
    SWAYSOCK=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n1)
    [ -n "$SWAYSOCK" ] && SWAYSOCK=$SWAYSOCK swaymsg -t get_version >/dev/null 2>&1
  }
  within 20 sway_answers || { echo "desk: sway did not answer"; cat "$work/sway.log"; return 1; }
  export SWAYSOCK WAYLAND_DISPLAY=wayland-1 XDG_SESSION_TYPE=wayland
  x_there() { [ -S /tmp/.X11-unix/X0 ] && DISPLAY=:0 xprop -root >/dev/null 2>&1; }
  within 20 x_there || { echo "desk: sway's XWayland did not answer"; cat "$work/sway.log"; return 1; }
  export DISPLAY=:0
  dbus-update-activation-environment DISPLAY WAYLAND_DISPLAY SWAYSOCK 2>/dev/null
  local bottom right
  read -r _ bottom right <<<"$desktop"
  coproc pointer { "$desks/wlr-pointer" "$right" "$bottom"; }
  pointer_says
  # XWayland is not told of sway's own drags: the program cannot see the button held.
  step_pause=0.01 hold_pause=0 judge_held="" held_unseen=yes
}

# The visible workspace's rectangle on the primary output (the first), x y w h.
sway_work_area() {
  swaymsg -t get_workspaces 2>/dev/null | /usr/bin/python3 -c 'import json, sys
w = [w for w in json.load(sys.stdin) if w["visible"] and w["output"] == "HEADLESS-1"][0]["rect"]
print(w["x"], w["y"], w["width"], w["height"])'
}

# The bar at the bottom or the top, SIZE pixels high, by the configuration read again; gone, by
# a configuration without it.
swaybar_panel() {  # position [size]
  sway_config "$1" "${2:-30}"
  swaymsg reload >/dev/null
  panel=swaybar
}
swaybar_gone() {
  sway_config
  swaymsg reload >/dev/null
}

# A window's frame extents as sway's tree tells them: left right top bottom.
extents_of() {
  swaymsg -t get_tree 2>/dev/null | /usr/bin/python3 -c 'import json, sys
def find(n):
    if n.get("window") == int(sys.argv[1], 0):
        return n
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        found = find(c)
        if found:
            return found
n = find(json.load(sys.stdin))
if n:
    r, w, bar = n["rect"], n["window_rect"], n["deco_rect"]["height"]
    print(w["x"], r["width"] - w["x"] - w["width"], bar + w["y"], r["height"] - w["y"] - w["height"])' "$1"
}
move_window() { swaymsg "[id=$(($1))] move absolute position $2 $3" >/dev/null; }
close_by_the_manager() { swaymsg "[id=$((id))] kill" >/dev/null; }
close_how="by sway's kill"
pointer_by_coprocess
first=(bottom 30) moved=(top 30) grown=(top 40) changes=(moved grown)
