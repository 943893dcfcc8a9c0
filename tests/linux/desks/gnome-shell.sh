# Sourced by the GNOME Shell desks: what the shell needs before it starts, and what the desk
# does once it runs (in its unsafe mode, which lets the desk ask it what it knows).

# The shell asks its login manager on the system bus: one of the desk's own.
gnome_shell_prepared() { own_system_bus; }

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
