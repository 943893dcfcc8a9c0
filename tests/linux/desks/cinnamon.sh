# Sourced by tests/linux/desk: Cinnamon (its shell on Muffin) as the X11 window manager of the
# desk's Xvfb, with its own panel, put where its settings say (in the desk's home). Without a
# panel Cinnamon asks, in a modal dialog, whether to add one: "no panel" is one that hides
# itself and leaves the monitor whole.
start_desk() {
  x_display_of_the_desk || return 1
  own_system_bus
  cinnamon_gone  # until the desk puts it
  cinnamon --replace --sm-disable >"$work/cinnamon.log" 2>&1 &
  manager=$!
  area_published() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= '; }
  within 30 area_published ||
    { echo "desk: Cinnamon published no work area"; tail -n 20 "$work/cinnamon.log"; return 1; }
}
cinnamon_panel() {  # position (bottom|left), size
  gsettings set org.cinnamon panels-height "['1:$2']"
  gsettings set org.cinnamon panels-enabled "['1:0:$1']"
  gsettings set org.cinnamon panels-autohide "['1:false']"
  panel=cinnamon
}
cinnamon_gone() { gsettings set org.cinnamon panels-autohide "['1:true']"; }
# Its title bar (Adwaita's, drawn by Muffin) keeps 6 pixels right of the close button, which is
# 24 across.
close_button_inset=18
