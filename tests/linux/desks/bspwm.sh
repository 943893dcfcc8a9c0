# Sourced by tests/linux/desk: bspwm on the desk's Xvfb, every window floating. It publishes no
# work area: it pads the monitor by a bar's strut when the bar comes; the program must find the
# same from the bar's strut. Its frame is the window's own X border (no reparenting, no
# _NET_FRAME_EXTENTS); a window is moved with Super held and the first button anywhere on it,
# and there is no close button.
start_desk() {
  x_display_of_the_desk || return 1
  mkdir -p "$XDG_CONFIG_HOME/bspwm"
  printf '%s\n' '#!/bin/sh' 'bspc monitor -d one' 'bspc config border_width 2' \
    "bspc rule -a '*' state=floating" >"$XDG_CONFIG_HOME/bspwm/bspwmrc"
  chmod +x "$XDG_CONFIG_HOME/bspwm/bspwmrc"
  bspwm >"$work/bspwm.log" 2>&1 &
  manager=$!
  bspwm_answers() { bspc query -M >/dev/null 2>&1; }
  within 10 bspwm_answers
}

# The monitor less the struts of the bars shown, x y w h, as bspwm takes its padding from them
# when a bar comes (`bspc query -T -m`). bspwm keeps that padding after the bar is gone, so its
# own area is right only until then.
bspwm_work_area() {
  local id strut top=0 bottom=0 w h
  IFS='x+' read -r w h _ <<<"${desk_monitors[0]}"
  for id in $(xdotool search --onlyvisible --class polybar 2>/dev/null); do
    strut=$(strut_of "$id")
    [ -n "$strut" ] || continue
    top=$((top + $(cut -d, -f3 <<<"$strut"))) bottom=$((bottom + $(cut -d, -f4 <<<"$strut")))
  done
  echo "0 $top $w $((h - top - bottom))"
}
pointer_down() { xdotool keydown super mousedown 1; }
pointer_up() { xdotool mouseup 1 keyup super; }
close_by_the_manager() { bspc node "$id" --close; }
close_how="by bspwm's close"
first=(bottom 30) moved=(top 30) grown=(top 50)
