# Sourced by the GNOME Shell desks: what the shell needs before it starts, and what the desk
# does once it runs (in its unsafe mode, which lets the desk ask it what it knows).

# A system bus of the desk's own stands in for the machine's (the shell asks its login manager
# there).
gnome_shell_prepared() {
  dbus-daemon --session --nofork --address="unix:path=$work/system-bus" >/dev/null 2>&1 &
  system_bus=$!
  export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/system-bus
  sleep 0.5
}

shell_eval() {
  gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.gnome.Shell.Eval "$1" 2>/dev/null | sed -nE "s/^\(true, '\"?([^\"']*)\"?'\)$/\1/p"
}

overview_hidden() { [ "$(shell_eval "Main.overview.hide(); 'hidden'")" = hidden ]; }
# Its own top bar takes its part of the monitor a moment after the shell is up; and it opens in
# its overview, as at login.
gnome_shell_up() {
  area_settles "$area" "0 0 1280 1024"
  within 10 overview_hidden
}
