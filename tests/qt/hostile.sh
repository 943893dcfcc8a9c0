# Sourced by the tables of hostile cases (tests/qt/hostile, tests/qt/hostile-peers): the program
# started in the background with its standard error in a file, its window, and its end.
#   start CMD...                 starts it (any launcher words first); pid names it
#   window                       the window of this start (by its _NET_WM_PID)
#   size_of ID                   a window's client size, WxH
#   alive                        yes or no
#   has_a_window                 whether this start shows its window (10 s at most)
#   one_of TEXT ALLOWED...       whether TEXT is one of them
#   closed_by_sigterm [WHILE [SECONDS]]
#                                SIGTERM, then the exit code 0 checked
# `work` is a folder of the case's own, removed at the end with whatever the case started.
# A sanitizer's report ends the checked program at once, with exit code 99 and the report said.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=99
export ASAN_OPTIONS=detect_leaks=0:exitcode=99
# shellcheck source=scripts/display.sh
source "$root/scripts/display.sh"
# shellcheck source=scripts/lib.sh
source "$root/scripts/lib.sh"
work=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null; stop_all; rm -rf "$work"' EXIT
trap "exit 1" TERM INT


# Starts the program (any launcher words first) in the background; its stderr goes to a file.
start() {
  "$@" >/dev/null 2>"$work/stderr" &
  pid=$!
}
# The window of this start of the program (by its _NET_WM_PID), not one that is still going away.
window() { window_of "$pid"; }
size_of() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
alive() { kill -0 "$pid" 2>/dev/null && echo yes || echo no; }
has_a_window() { [ -n "$(window)" ]; }
one_of() {  # text, what it may be...
  local text=$1 allowed
  shift
  for allowed in "$@"; do [ "$text" = "$allowed" ] && return 0; done
  return 1
}
closed_by_sigterm() {  # [while what, within seconds]
  kill -TERM "$pid" 2>/dev/null
  finish "${2:-10}"
  check "exit code after SIGTERM${1:+, $1}" 0 "$code"
}
