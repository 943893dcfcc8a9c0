# Sourced by tests/linux/desk: the window as the app of the menu entry the .deb lays down, as
# the desk's shell ties them (desk_identity: gnome-shell, or plasma-tasks for Plasma's task
# manager). With PANOMET_PACKAGES naming where the build's packages are.
#   installed_package   the program as the .deb lays it down, its menu entry and icons where the
#                       desktop looks for them; before the desktop starts
#   app_known           once the desktop knows the app of a window of our class; before the
#                       program starts
#   app_of_window       the app the desktop ties the window of $pid to: "ID NAME[ icon ICON
#                       found|missing]"
#   identity            what app_of_window must say

app_id=example.morvane.OrvikPanomet.desktop

installed_package() {
  [ -n "${PANOMET_PACKAGES:-}" ] || { echo "desk: PANOMET_PACKAGES must name the build's packages" >&2; exit 2; }
  dpkg-deb -x "$(ls "$PANOMET_PACKAGES"/orvik-panomet_*_amd64.deb)" "$work/installed"
  export XDG_DATA_DIRS=$work/installed/usr/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
  export PATH=$work/installed/usr/bin:$PATH
  program=$work/installed/usr/bin/orvik-panomet
}

case $desk_identity in
  gnome-shell)
    identity="$app_id Orvik Panomet icon example.morvane.OrvikPanomet found"
    # The shell reads the menu entries in the background after it starts, and ties a window to
    # an app once, when it maps.
    app_for_our_class() {
      shell_eval "imports.gi.Shell.AppSystem.get_default().lookup_startup_wmclass('orvik-panomet')?.get_id() ?? ''"
    }
    our_class_known() { [ "$(app_for_our_class)" = "$app_id" ]; }
    app_known() {
      within 20 our_class_known
      echo "$desk: the shell's app for the class orvik-panomet: $(app_for_our_class)"
    }
    # As its top bar and Alt+Tab show it: its id, its name, and its icon, found or not in the
    # shell's icon theme.
    app_of_window() {
      shell_eval "global.get_window_actors().map(a => a.meta_window).filter(w => w.get_pid() === $pid).map(w => {
        const app = imports.gi.Shell.WindowTracker.get_default().get_window_app(w);
        const icon = app.get_app_info()?.get_icon()?.to_string() ?? 'none';
        let found;
        try { found = imports.gi.Gtk.IconTheme.get_default().has_icon(icon) ? 'found' : 'missing'; }
        catch (e) { found = e.message; }
        return [app.get_id(), app.get_name(), 'icon', icon, found].join(' ');
      }).join(',')"
    }
    ;;
  plasma-tasks)
    identity="$app_id Orvik Panomet"
    app_known() { :; }  # its model reads the menu entries when asked
    # From the model Plasma's task manager shows its tasks by.
    app_of_window() {
      QT_QPA_PLATFORM=${plasma_platform:-xcb} QT_QUICK_BACKEND=software qmlscene "$desks/plasma-tasks.qml" 2>&1 |
        sed -nE "s/^.*task\|([^|]*)\|([^|]*)\|.*$caption.*$/\1 \2/p" | head -n1
    }
    ;;
esac
