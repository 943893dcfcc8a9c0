# Sourced by tests/linux/desk: GNOME Shell's headless Wayland session, one virtual monitor for
# each of the desk's, and the program on the shell's XWayland.
# shellcheck source=tests/linux/desks/gnome-shell.sh
source "$desks/gnome-shell.sh"
start_desk() {
  gnome_shell_prepared
  local monitors=() monitor
  for monitor in "${desk_monitors[@]}"; do monitors+=(--virtual-monitor "${monitor%%+*}"); done
  RUNNING_UNDER_GDM=1 XDG_SESSION_TYPE=wayland gnome-shell --headless --wayland \
    --wayland-display wayland-panomet "${monitors[@]}" --unsafe-mode >"$work/shell.log" 2>&1 &
  manager=$!
  local display
  display=$(xwayland_display "$work/shell.log")
  [ -n "$display" ] || { echo "desk: no XWayland started"; cat "$work/shell.log"; return 1; }
  export DISPLAY=$display WAYLAND_DISPLAY=wayland-panomet XDG_SESSION_TYPE=wayland
  local key
  for key in "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*; do [ -f "$key" ] && export XAUTHORITY=$key; done
  within 10 xprop -root >/dev/null 2>&1
  dbus-update-activation-environment DISPLAY XAUTHORITY 2>/dev/null
  # The compositor's frames answer a pointer of its own, not XTEST's.
  coproc pointer { "$desks/virtual-pointer"; }
  pointer_says
  # XWayland is not told of the compositor's own drags: the program cannot see the button held.
  # So the drags of the edge table go on without a pause and are let go at once, a not yet
  # snapped window under a held button is not judged, and drags held still before they are let
  # go are.
  step_pause=0.01 hold_pause=0 judge_held="" held_unseen=yes
  gnome_shell_up
}
pointer_by_coprocess
