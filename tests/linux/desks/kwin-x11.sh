# Sourced by tests/linux/desk: KWin on the desk's Xvfb, for Plasma's panel.
start_desk() {
  x_display_of_the_desk || return 1
  kwin_snapping_off
  kwin_x11 --replace >/dev/null 2>&1 &
  manager=$!
}
