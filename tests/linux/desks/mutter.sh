# Sourced by tests/linux/desk: Mutter as the X11 window manager of the desk's Xvfb.
start_desk() {
  x_display_of_the_desk || return 1
  mutter --x11 --replace --sm-disable >/dev/null 2>&1 &
  manager=$!
}
