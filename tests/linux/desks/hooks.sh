# Sourced by tests/linux/desk before the desk's manager file, desks/MANAGER.sh: every name a
# manager's file may set or define anew, each with its default. A manager's file defines
# start_desk and changes only what differs on its desk.
#
# Must be defined by the manager's file:
#   start_desk               starts the manager (and the server or session it runs on, with
#                            x_display_of_the_desk for an X11 manager), exports DISPLAY for the
#                            program, sets `manager` to the manager's pid; fails if it cannot
#
# May be defined anew:
#   close_by_the_manager     closes the window as the manager's users do (default: a click at the
#                            right end of the title bar, where the close button is:
#                            close_button_inset pixels left of the frame's right edge);
#                            `close_how` says how, for the check's name
#   pointer_to X Y, pointer_down, pointer_up
#                            the mouse (default: XTEST on DISPLAY); a compositor that takes no
#                            XTEST events for its frames brings a pointer of its own (a
#                            coprocess `pointer` that answers each command: pointer_by_coprocess)
#   move_window ID X Y       moves the frame of window ID to X,Y as another program does
#                            (default: xdotool's request to the window manager)
#   AREA_work_area           where the desks table's area column is no root property (no leading
#                            "_"), its word AREA names this function: the manager's own work area
#                            of the primary monitor, "x y w h", as it tells it
#   PANEL_panel POSITION [SIZE], PANEL_gone
#                            a panel panels.sh does not know (the manager's own bar, as i3bar):
#                            put there, or hidden
#
# May be set (the panel's places, in panels.sh's words):
#   first=(POSITION SIZE)    where the panel is when the program starts
#   moved=(…) grown=(…)      where it is moved and then grown while the program runs
#   changes=(moved grown)    the changes made, in order, by the names of their places
#   judge_held=yes           a window held near an edge is judged not yet snapped ("": the
#                            program cannot see the button, as on a Wayland compositor's XWayland)
#   held_unseen=""           yes: drags held still a while before they are let go are judged too
#   step_pause, hold_pause   seconds between a drag's steps, and after its last before the button
#                            may be let go
#   desk_pids                more processes of the desk's, ended with it
#   system_bus               a system bus of the desk's own, ended with it
#   pointer                  a coprocess of that name (a pointer of the desk's own), whose
#                            pointer_PID is ended with the desk
#   plasma_platform          the Qt platform Plasma's programs take (default xcb)
# In them the manager's file may use the desk's names: work (its folder), desk_monitors
# (WxH+X+Y each, the first the primary), desktop, and, once the window is found, id and its
# frame extents fl fr ft fb, with w and h the framed size.

first=(bottom 30) moved=(left 40) grown=(left 60) changes=(moved grown)
judge_held=yes held_unseen=""
step_pause=0.05 hold_pause=0.3
desk_pids="" system_bus="" pointer_PID="" plasma_platform=xcb

close_how="from the manager's close button" close_button_inset=12
close_by_the_manager() {
  local at
  at=$(frame)
  pointer_to $((${at%,*} + w - close_button_inset)) $((${at#*,} + ft / 2))
  pointer_down
  pointer_up
}

pointer_to() { xdotool mousemove "$1" "$2"; }
pointer_down() { xdotool mousedown 1; }
pointer_up() { xdotool mouseup 1; }
move_window() { xdotool windowmove "$@"; }

# The mouse as a coprocess `pointer` (desks/virtual-pointer, desks/wlr-pointer) that the
# manager's file starts: "to X Y", "down" and "up", each answered "ok" once taken.
pointer_says() {
  local answer
  read -r -t 10 answer <&"${pointer[0]}"
  [ "$answer" = ok ] || echo "desk: the pointer of the desk: ${answer:-no answer}" >&2
}
pointer_by_coprocess() {
  pointer_to() { echo "to $1 $2" >&"${pointer[1]}" && pointer_says; }
  pointer_down() { echo down >&"${pointer[1]}" && pointer_says; }
  pointer_up() { echo up >&"${pointer[1]}" && pointer_says; }
}

# A system bus of the desk's own, standing in for the machine's (a shell asks its login manager
# there).
own_system_bus() {
  dbus-daemon --session --nofork --address="unix:path=$work/system-bus" >/dev/null 2>&1 &
  system_bus=$!
  export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/system-bus
  sleep 0.5
}

# KWin's own snapping off, so that what snaps is the program (both KWin desks).
kwin_snapping_off() {
  mkdir -p "$XDG_CONFIG_HOME"
  printf '%s\n' "[Windows]" "BorderSnapZone=0" "WindowSnapZone=0" "CenterSnapZone=0" \
    >"$XDG_CONFIG_HOME/kwinrc"
}
