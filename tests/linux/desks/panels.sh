# Sourced by tests/linux/desk: the desk's panel, the work area's other half.
#   put_panel POSITION SIZE   the panel of the desk (desk_panel: tint2, xfce4-panel, plasma,
#                             polybar, top or bottom only, or the manager's own bar, which its
#                             file puts: desks/hooks.sh)
#                             along the bottom or the left edge, SIZE pixels across; again to
#                             move or resize it
#   no_panel                  the panel gone
# In the desk's folder `work` and home; `panel` names what runs.
panel=""

put_panel() {
  case $desk_panel in
    tint2) tint2_panel "$@" ;;
    xfce4-panel) xfce_panel "$@" ;;
    plasma) plasma_panel "$@" ;;
    polybar) polybar_panel "$@" ;;
    *)  # the manager's own bar, as its file puts it
      declare -F "${desk_panel}_panel" >/dev/null || { echo "desk: no panel $desk_panel" >&2; return 2; }
      "${desk_panel}_panel" "$@"
      ;;
  esac
}

no_panel() {
  case $panel in
    xfce) xfce4-panel --quit ;;
    *) if declare -F "${panel}_gone" >/dev/null; then "${panel}_gone"; else kill "$panel"; fi ;;
  esac
  panel=""
}

tint2_panel() {  # position (bottom|left), size
  [ -z "$panel" ] || no_panel
  local place=("bottom center horizontal" "100% $2")
  [ "$1" = left ] && place=("center left vertical" "100% $2")
  printf '%s\n' "panel_items = T" "panel_position = ${place[0]}" "panel_size = ${place[1]}" \
    "panel_layer = top" "strut_policy = follow_size" "autohide = 0" >"$work/tint2rc"
  tint2 -c "$work/tint2rc" >/dev/null 2>&1 &
  panel=$!
}

xfce_panel() {  # position (bottom|left), size
  if [ -z "$panel" ]; then
    # One panel, along the bottom, set here: a fresh home's default would put a bar along the
    # top and a dock at the bottom.
    local settings=$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml
    mkdir -p "$settings"
    cat >"$settings/xfce4-panel.xml" <<'PANEL'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=8;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="mode" type="uint" value="0"/>
      <property name="size" type="uint" value="30"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator"/>
  </property>
</channel>
PANEL
    xfce4-panel >/dev/null 2>&1 &
    panel=xfce
    sleep 3
  fi
  xfconf-query -c xfce4-panel -p /panels/panel-1/size -s "$2"
  if [ "$1" = left ]; then
    xfconf-query -c xfce4-panel -p /panels/panel-1/mode -n -t uint -s 1  # vertical
    xfconf-query -c xfce4-panel -p /panels/panel-1/position -s "p=5;x=0;y=0"
  fi
}

# Plasma's own panel, placed by the shell's scripting interface.
plasma_script() {
  gdbus call --session --dest org.kde.plasmashell --object-path /PlasmaShell \
    --method org.kde.PlasmaShell.evaluateScript "$1"
}
one_plasma_panel() { plasma_script 'print(panels().length)' 2>/dev/null | grep -q 1; }
plasma_panel() {  # position (bottom|left), size
  if [ -z "$panel" ]; then
    QT_QPA_PLATFORM=${plasma_platform:-xcb} plasmashell --no-respawn >/dev/null 2>&1 &
    panel=$!
    within 20 one_plasma_panel
  fi
  plasma_script "var p = panels()[0]; p.location = '$1'; p.height = $2;" >/dev/null
  # A fresh shell shows its default panel first, and on a busy machine that one's area can
  # stand for a while before the asked one comes: done once the panel's own strut is asked's.
  within 20 dock_strut_is "$1" "$2" || echo "desk: the panel's strut is not $1 $2" >&2
}

# A window's _NET_WM_STRUT_PARTIAL, its twelve words joined by commas; nothing without one.
strut_of() { xprop -id "$1" _NET_WM_STRUT_PARTIAL 2>/dev/null | sed -n 's/.*= //p' | tr -d ' '; }
dock_strut_is() {  # position (bottom|left|top), size, [the windows to look at]
  local id strut ids=("${@:3}")
  ((${#ids[@]})) || ids=($(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -oE '0x[0-9a-f]+'))
  for id in "${ids[@]}"; do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DOCK || continue
    strut=$(strut_of "$id")
    case $1 in
      left) [ "$(cut -d, -f1 <<<"$strut")" = "$2" ] && return 0 ;;
      top) [ "$(cut -d, -f3 <<<"$strut")" = "$2" ] && return 0 ;;
      bottom) [ "$(cut -d, -f4 <<<"$strut")" = "$2" ] && return 0 ;;
    esac
  done
  return 1
}

# Polybar across the monitor, started anew for each place; its strut says where it is.
polybar_panel() {  # position (bottom|top), size
  [ -z "$panel" ] || no_panel
  printf '%s\n' '[bar/panel]' "bottom = $([ "$1" = bottom ] && echo true || echo false)" \
    "height = $2" 'width = 100%' 'font-0 = DejaVu Sans:size=8' 'modules-left = words' \
    '[module/words]' 'type = custom/text' 'content = panel' >"$work/polybar.ini"
  polybar --config="$work/polybar.ini" panel >"$work/polybar.log" 2>&1 &
  panel=$!
  # A manager that manages no docks (bspwm) lists none: the bar's own windows.
  polybar_up() { dock_strut_is "$1" "$2" $(xdotool search --class polybar 2>/dev/null); }
  within 10 polybar_up "$1" "$2"
}
