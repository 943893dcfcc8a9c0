# Sourced by the test scripts and by the scripts that show the program: what they all need.
#   caption                      what every caption of the program's window holds
#   check WHAT EXPECTED ACTUAL   says ok or FAIL; sets wrong=1 on a failure
#   check_that WHAT COMMAND...   the same, for a command that decides
#   window_found_by SEARCH...    the first window xdotool search SEARCH finds, once there is
#                                one (10 s at most), or nothing
#   window_of PID                the window of that start of the program, not one that is
#                                still going away

wrong=0
caption="Anzeige der Monitor-Daten"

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

window_found_by() {
  local found=""
  for _ in $(seq 1 100); do
    found=$(xdotool search "$@" 2>/dev/null | head -n1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

window_of() { window_found_by --all --pid "$1" --name "$caption"; }
