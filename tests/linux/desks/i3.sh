# Sourced by tests/linux/desk: i3 on the desk's Xvfb. It publishes no work area: its own is the
# workspace's rectangle, which it tells over its IPC; the program must find the same from the
# bar's strut. It frames floating windows without _NET_FRAME_EXTENTS and has no close button.
i3_config() {  # [bar position]
  {
    echo '# i3 config file (v4)'  # first, or i3 reads the file as v3 and opens an error bar
    echo 'font pango:DejaVu Sans 8'
    echo 'for_window [instance="panomet-plain-client"] floating enable'
    [ -z "${1:-}" ] || printf 'bar {\n  position %s\n}\n' "$1"
  } >"$work/i3config"
}

start_desk() {
  x_display_of_the_desk || return 1
  i3_config
  i3 -c "$work/i3config" >"$work/i3.log" 2>&1 &
  manager=$!
  i3_answers() { i3-msg -t get_version >/dev/null 2>&1; }
  within 10 i3_answers
}

# The workspace's rectangle, x y w h, as i3 tiles it: the monitor less its bars.
i3_work_area() {
  i3-msg -t get_workspaces 2>/dev/null |
    python3 -c 'import json, sys
w = [w for w in json.load(sys.stdin) if w["focused"]][0]["rect"]
print(w["x"], w["y"], w["width"], w["height"])'
}

# The bar along the bottom or the top (its thickness is the font's), or hidden: i3bar then
# unmaps its window and leaves the strut on it.
i3bar_panel() {  # position
  i3_config "$1"
  # A reload starts no bar where there was none; a restart does (and keeps the windows).
  if [ -z "$panel" ]; then i3-msg restart >/dev/null; else i3-msg reload >/dev/null; fi
  panel=i3bar
}
i3bar_gone() { i3-msg bar mode hide >/dev/null; }
close_by_the_manager() { i3-msg "[id=$id] kill" >/dev/null; }
close_how="by i3's kill"
first=(bottom) changes=(moved) moved=(top)
