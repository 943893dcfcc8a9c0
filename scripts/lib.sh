# Sourced by the test scripts and by the scripts that show the program: what they all need.
#   caption                      what every caption of the program's window holds
#   check WHAT EXPECTED ACTUAL   says ok or FAIL; sets wrong=1 on a failure
#   check_that WHAT COMMAND...   the same, for a command that decides
#   package_manager_free SECONDS WHO
#                                waits while another package manager (apt, dpkg) is at work,
#                                SECONDS at most, saying once that it waits and for whom ("WHO:
#                                waiting for another package manager (pid N: NAME) to finish");
#                                fails, saying so, if the lock is still held then
#   within SECONDS COMMAND...    runs COMMAND (a function may set variables) every tenth of a
#                                second until it succeeds, SECONDS at most; fails if it never did
#   finish [SECONDS]             waits SECONDS (10) at most for the process $pid to end: sets code
#                                to its exit code and empties pid, or sets code to "running"
#   window_found_by SEARCH...    the first window xdotool search SEARCH finds, once there is
#                                one (10 s at most), or nothing
#   window_of PID                the window of that start of the program, not one that is
#                                still going away
#   in_a_session_of_its_own ARGS...
#                                first thing in a script: runs the script again with ARGS in a
#                                home, runtime folder and D-Bus session of its own, in the folder
#                                `session` then names (and `work`, where the script has none yet),
#                                and ends with its exit code; `session_set_up` and
#                                `session_taken_down`, where the script defines them, run in that
#                                home before and after
#   xwayland_display LOG         the X display a Wayland compositor names in its log (30 s at
#                                most), or nothing
#   shown_values [SECONDS]       the six values as a screen reader reads them over AT-SPI, in
#                                the program's D-Bus session ("0 1024 1280 0 994 1280")
#   focused_field [SECONDS]      the name and text of the field that has the focus, read so
#   wine_for PROGRAM             the Wine loader to start PROGRAM with: the 32-bit one for a
#                                32-bit exe, else the 64-bit one (Wine's own tools among them)
#   with_wine32_half ARGS...     first thing in a script that runs Wine: runs the script again
#                                with ARGS where Wine's 32-bit half is in place
#                                (scripts/wine32-layer), so that both builds run, in prefixes
#                                made with both halves; where the half is not ready, here

wrong=0
caption="Anzeige der Monitor-Daten"
lib_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

check() {
  if [ "$2" = "$3" ]; then
    echo "ok    $1: $3"
  else
    wrong=1
    echo "FAIL  $1: expected $2, got $3"
  fi
}

check_that() {
  local what=$1
  shift
  if "$@"; then
    echo "ok    $what"
  else
    wrong=1
    echo "FAIL  $what"
  fi
}

# The pid of another package manager at work (apt, apt-get, aptitude, dpkg), which may hold
# dpkg's or apt's lock; nothing when none runs. (Who holds the lock itself cannot be told
# cheaply: the kernel's list of locks names an overlay's lower inode, not the file's.) apt's
# own wait for the lock covers a manager that starts between.
package_lock_holder() {
  local comm name
  for comm in /proc/[0-9]*/comm; do
    read -r name 2>/dev/null <"$comm" || continue
    case $name in
      apt | apt-get | aptitude | dpkg)
        comm=${comm#/proc/}
        echo "${comm%%/*}"
        return 0
        ;;
    esac
  done
}
package_manager_free() {  # seconds, who is waiting
  local limit=$1 who=$2 holder said="" end=$((SECONDS + $1))
  while holder=$(package_lock_holder) && [ -n "$holder" ]; do
    local name
    name=$(cat "/proc/$holder/comm" 2>/dev/null || echo gone)
    if ((SECONDS >= end)); then
      echo "$who: another package manager (pid $holder: $name) still holds the lock after ${limit} s" >&2
      return 1
    fi
    [ -n "$said" ] || echo "$who: waiting for another package manager (pid $holder: $name) to finish"
    said=yes
    sleep 1
  done
}

within() {
  local limit=$1 end
  shift
  end=$((${EPOCHREALTIME/./} + $(awk -v s="$limit" 'BEGIN { printf "%d", s * 1000000 }')))
  until "$@"; do
    ((${EPOCHREALTIME/./} < end)) || return 1
    sleep 0.1
  done
}

ended() { ! kill -0 "$pid" 2>/dev/null; }
finish() {
  if ! within "${1:-10}" ended; then
    code=running
    return
  fi
  wait "$pid"
  code=$?
  pid=""
}

window_found_by() {
  local found=""
  found_by() { found=$(xdotool search "$@" 2>/dev/null | head -n1) && [ -n "$found" ]; }
  within 10 found_by "$@"
  echo "$found"
}

window_of() { window_found_by --all --pid "$1" --name "$caption"; }

in_a_session_of_its_own() {
  if [ -n "${PANOMET_OWN_SESSION:-}" ]; then
    session=$PANOMET_OWN_SESSION
    work=${work:-$session}
    return 0
  fi
  local outer_work=${work:-}
  session=$(mktemp -d)
  chmod 700 "$session"
  work=$session
  export HOME=$session XDG_CONFIG_HOME=$session/config XDG_CACHE_HOME=$session/cache \
    XDG_DATA_HOME=$session/data XDG_STATE_HOME=$session/state XDG_RUNTIME_DIR=$session
  ! declare -F session_set_up >/dev/null || session_set_up
  # The bus daemons' chatter is not the test's.
  dbus-run-session -- env PANOMET_OWN_SESSION="$session" "$0" "$@" 2>/dev/null
  local status=$?
  ! declare -F session_taken_down >/dev/null || session_taken_down
  rm -rf "$session"
  work=$outer_work
  exit "$status"
}

xwayland_display() {
  local display=""
  named_in_log() {
    display=$(grep -oE 'xserver listening on display :[0-9]+|Using public X11 display :[0-9]+' \
      "$1" 2>/dev/null | grep -oE ':[0-9]+$' | head -n1) && [ -n "$display" ]
  }
  within 30 named_in_log "$1"
  echo "$display"
}

shown_values() { "$lib_root/tests/linux/atspi-window" --values "${1:-5}"; }
focused_field() { "$lib_root/tests/linux/atspi-window" --focused "${1:-5}"; }

with_wine32_half() {
  [ -z "${PANOMET_WINE32_LAYER:-}" ] || return 0
  "$lib_root/scripts/wine32-layer" present || return 0
  exec "$lib_root/scripts/wine32-layer" run "$0" "$@"
}

# Debian's wine command starts every program with the 32-bit loader wherever that is in place,
# which under an emulated CPU makes a 64-bit program wait for an emulated start first.
wine_for() {
  local machine=""
  if [ -f "$1" ]; then
    local header
    header=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ')
    [ -n "$header" ] && machine=$(od -An -tx2 -j $((header + 4)) -N2 "$1" 2>/dev/null | tr -d ' ')
  fi
  if [ "$machine" = 014c ]; then echo wine; else echo /usr/lib/wine/wine64; fi
}
