# Sourced: virtual X displays, and their end (with Wine's server, when WINEPREFIX names one).
#   start_display [GEOMETRY [ARGS...]]
#                            starts Xvfb on a free display and exports DISPLAY
#   free_display FIRST LAST  the first display in FIRST..LAST that no server holds
#   start_x_server FIRST LAST CMD ARGS...
#                            starts CMD :N ARGS on the first free N in FIRST..LAST, exports DISPLAY
#   stop_all                 ends Wine and the display; call from an EXIT trap

started_pids=()
declare -F within >/dev/null || source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# A server that was killed outright leaves its lock and socket behind; a lock whose process is
# gone frees the display again.
forget_dead_server() {
  local lock=/tmp/.X$1-lock pid
  [ -f "$lock" ] || return 0
  pid=$(tr -dc 0-9 <"$lock")
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && return 0
  rm -f "$lock" "/tmp/.X11-unix/X$1"
}

# Whether the server PID has display N: its socket is there and its lock is the server's. Another
# run may start a server on the same free display at the same moment, and only one wins.
serves_display() {
  [ -e "/tmp/.X11-unix/X$1" ] && [ "$(tr -dc 0-9 <"/tmp/.X$1-lock" 2>/dev/null)" = "$2" ]
}
server_decided() { serves_display "$@" || ! kill -0 "$2" 2>/dev/null; }

free_display() {
  local n abstract
  # A server's abstract socket belongs to the network namespace, not to the root folder: in a
  # chroot, the servers of the system around it hold displays that leave no file here.
  abstract=" $(grep -oE '@/tmp/.X11-unix/X[0-9]+$' /proc/net/unix 2>/dev/null | tr '\n' ' ')"
  for n in $(seq "$1" "$2"); do
    forget_dead_server "$n"
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] ||
      [[ "$abstract" == *" @/tmp/.X11-unix/X$n "* ]] || { echo "$n"; return 0; }
  done
  echo "display: no free display in $1..$2" >&2
  return 1
}

start_x_server() {
  local first=$1 last=$2 cmd=$3 n pid
  shift 3
  while n=$(free_display "$first" "$last" 2>/dev/null); do
    first=$((n + 1))
    "$cmd" ":$n" "$@" >/dev/null 2>&1 &
    pid=$!
    started_pids+=("$pid")
    within 10 server_decided "$n" "$pid"
    if serves_display "$n" "$pid"; then
      export DISPLAY=":$n"
      return 0
    fi
  done
  echo "display: no $cmd display could be started" >&2
  return 1
}

start_display() {  # [GEOMETRY [XVFB ARGS...]]
  local geometry=${1:-1280x1024x24}
  shift $(($# > 0))
  # -noreset: without it the server resets when its last client leaves.
  start_x_server 90 140 Xvfb -noreset -nolisten tcp -screen 0 "$geometry" "$@"
}

stop_all() {
  [ -n "${WINEPREFIX:-}" ] && { wineserver -k; wineserver -w; } >/dev/null 2>&1 || true
  local pid
  for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
