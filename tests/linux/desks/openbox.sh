# Sourced by tests/linux/desk: Openbox on the desk's Xvfb.
start_desk() {
  x_display_of_the_desk || return 1
  openbox >/dev/null 2>&1 &
  manager=$!
}
