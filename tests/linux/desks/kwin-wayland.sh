# Sourced by tests/linux/desk: KWin's Wayland session, nested on the desk's Xvfb (each output a
# window there, laid out as the desk's monitors, so that XTEST on the Xvfb drives KWin's own
# drags and buttons), for Plasma's panel; the program on KWin's XWayland, which KWin gives a
# display of the tests' range.
start_desk() {
  local bottom right
  read -r _ bottom right <<<"$desktop"
  start_display "${right}x${bottom}x24" || return 1
  dbus-update-activation-environment DISPLAY XAUTHORITY 2>/dev/null
  host_display=$DISPLAY
  kwin_snapping_off
  # Debian's binary carries a file capability; where the bounding set lacks it, the kernel
  # refuses to start it. A copy carries none.
  local kwin=/usr/bin/kwin_wayland n
  if getcap "$kwin" 2>/dev/null | grep -q 'cap_'; then
    cp "$kwin" "$work/kwin_wayland"
    kwin=$work/kwin_wayland
  fi
  n=$(free_display 150 199) || return 1
  local size=${desk_monitors[0]%%+*}
  # KWin keeps the list of windows (the protocol Plasma's task manager reads them by) for
  # Plasma's own programs; the desk reads it as the task manager does, from a qmlscene.
  KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_COMPOSE=Q "$desks/with-x-sockets" "$n" "$kwin" \
    --x11-display "$host_display" --output-count "${#desk_monitors[@]}" \
    --width "${size%x*}" --height "${size#*x}" --xwayland --socket wayland-panomet \
    --no-lockscreen >"$work/kwin.log" 2>&1 &
  manager=$!
  export DISPLAY=:$n WAYLAND_DISPLAY=wayland-panomet XDG_SESSION_TYPE=wayland
  within 20 xprop -root >/dev/null 2>&1 ||
    { echo "desk: KWin's XWayland did not answer"; cat "$work/kwin.log"; return 1; }
  dbus-update-activation-environment DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_RUNTIME_DIR \
    2>/dev/null
  outputs_laid_out ||
    { echo "desk: KWin's outputs are not laid out as ${desk_monitors[*]}"; return 1; }
  # Plasma's shell will not load without its activity manager.
  kactivitymanagerd >/dev/null 2>&1 &
  desk_pids+=" $!"
  plasma_platform=wayland
  # XWayland is not told of KWin's own drags: the program cannot see the button held.
  judge_held="" held_unseen=yes
}
# Each output after the first: its window on the Xvfb sized and placed as its monitor, then
# KWin told where it lies (its work areas stay stale until it is).
outputs_laid_out() {
  local windows i w h x y
  ((${#desk_monitors[@]} > 1)) || return 0
  windows() {
    mapfile -t windows < <(DISPLAY=$host_display xwininfo -root -children |
      sed -n 's/^ *\(0x[0-9a-f]*\) "KDE Wayland Compositor.*/\1/p' | sort)
    ((${#windows[@]} == ${#desk_monitors[@]}))
  }
  within 10 windows || return 1
  for ((i = 1; i < ${#desk_monitors[@]}; i++)); do
    IFS='x+' read -r w h x y <<<"${desk_monitors[i]}"
    DISPLAY=$host_display xdotool windowsize "${windows[i]}" "$w" "$h" \
      windowmove "${windows[i]}" "$x" "$y"
    output_sized() { [ -n "$(kscreen_output_of "$w" "$h")" ]; }
    within 10 output_sized || return 1
    QT_QPA_PLATFORM=wayland kscreen-doctor "output.$(kscreen_output_of "$w" "$h").position.$x,$y" \
      >/dev/null 2>&1
  done
  # As XWayland lists them: "W/mmxH/mm+X+Y", the first its primary.
  monitors_listed() {
    xrandr --listmonitors | grep -oE '[0-9]+/[0-9-]+x[0-9]+/[0-9-]+\+[0-9]+\+[0-9]+' |
      sed -E 's,/[0-9-]+,,g' | tr '\n' ' '
  }
  laid_out() { [ "$(monitors_listed)" = "${desk_monitors[*]} " ]; }
  within 10 laid_out
}
kscreen_output_of() {  # width height: KWin's output of that size
  QT_QPA_PLATFORM=wayland kscreen-doctor -j 2>/dev/null | python3 -c 'import json, sys
for o in json.load(sys.stdin)["outputs"]:
    mode = [m for m in o["modes"] if m["id"] == o["currentModeId"]]
    if mode and mode[0]["size"] == {"width": int(sys.argv[1]), "height": int(sys.argv[2])}:
        print(o["id"])' "$1" "$2" | head -n1
}
pointer_to() { DISPLAY=$host_display xdotool mousemove "$1" "$2"; }
pointer_down() { DISPLAY=$host_display xdotool mousedown 1; }
pointer_up() { DISPLAY=$host_display xdotool mouseup 1; }
