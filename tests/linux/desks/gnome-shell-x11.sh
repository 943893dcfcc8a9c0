# Sourced by tests/linux/desk: GNOME Shell as the X11 window manager of the desk's Xvfb, with its
# own top bar.
# shellcheck source=tests/linux/desks/gnome-shell.sh
source "$desks/gnome-shell.sh"
start_desk() {
  x_display_of_the_desk || return 1
  gnome_shell_prepared
  gnome-shell --x11 --replace --unsafe-mode >/dev/null 2>&1 &
  manager=$!
  gnome_shell_up
}
