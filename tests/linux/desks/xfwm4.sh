# Sourced by tests/linux/desk: Xfwm4 on the desk's Xvfb, its compositor off.
start_desk() {
  x_display_of_the_desk || return 1
  xfwm4 --compositor=off >/dev/null 2>&1 &
  manager=$!
  sleep 1.5
  # The manager's own snapping off, so that what snaps is the program.
  xfconf-query -c xfwm4 -p /general/snap_to_border -n -t bool -s false
  xfconf-query -c xfwm4 -p /general/snap_to_windows -n -t bool -s false
}
