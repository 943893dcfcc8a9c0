# Sourced by tests/linux/desk: KWin's Wayland session, nested on the desk's Xvfb (its output a
# window there, so that XTEST on the Xvfb drives KWin's own drags and buttons), for Plasma's
# panel; the program on KWin's XWayland, which KWin gives a display of the tests' range.
start_desk() {
  x_display_of_the_desk || return 1
  host_display=$DISPLAY
  mkdir -p "$XDG_CONFIG_HOME"
  printf '%s\n' "[Windows]" "BorderSnapZone=0" "WindowSnapZone=0" "CenterSnapZone=0" \
    >"$XDG_CONFIG_HOME/kwinrc"
  # Debian's binary carries a file capability; where the bounding set lacks it, the kernel
  # refuses to start it. A copy carries none.
  local kwin=/usr/bin/kwin_wayland n
  if getcap "$kwin" 2>/dev/null | grep -q 'cap_'; then
    cp "$kwin" "$work/kwin_wayland"
    kwin=$work/kwin_wayland
  fi
  for n in $(seq 150 199); do
    forget_dead_server "$n"
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  local size=${desk_monitors[0]%%+*}
  KWIN_COMPOSE=Q "$desks/with-x-sockets" "$n" "$kwin" --x11-display "$host_display" \
    --width "${size%x*}" --height "${size#*x}" --xwayland --socket wayland-panomet \
    --no-lockscreen >"$work/kwin.log" 2>&1 &
  manager=$!
  export DISPLAY=:$n WAYLAND_DISPLAY=wayland-panomet XDG_SESSION_TYPE=wayland
  within 20 xprop -root >/dev/null 2>&1 || { echo "desk: KWin's XWayland did not answer"; cat "$work/kwin.log"; return 1; }
  dbus-update-activation-environment DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_RUNTIME_DIR \
    2>/dev/null
  # Plasma's shell will not load without its activity manager.
  kactivitymanagerd >/dev/null 2>&1 &
  desk_pids+=" $!"
  plasma_platform=wayland
  # XWayland is not told of KWin's own drags: the program cannot see the button held.
  judge_held="" held_unseen=yes
}
pointer_to() { DISPLAY=$host_display xdotool mousemove "$1" "$2"; }
pointer_down() { DISPLAY=$host_display xdotool mousedown 1; }
pointer_up() { DISPLAY=$host_display xdotool mouseup 1; }
