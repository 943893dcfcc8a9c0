# Sourced by tests/linux/desk: KWin on the desk's Xvfb, for Plasma's panel.
start_desk() {
  x_display_of_the_desk || return 1
  # KWin's own snapping off, so that what snaps is the program.
  mkdir -p "$XDG_CONFIG_HOME"
  printf '%s\n' "[Windows]" "BorderSnapZone=0" "WindowSnapZone=0" "CenterSnapZone=0" \
    >"$XDG_CONFIG_HOME/kwinrc"
  kwin_x11 --replace >/dev/null 2>&1 &
  manager=$!
}
