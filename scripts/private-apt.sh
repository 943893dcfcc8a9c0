# Sourced by the scripts that fetch packages for a tree of their own (scripts/wine32-layer,
# scripts/arm64-root): apt with its own lists and cache under a folder of theirs, the system's
# release and its backports for sources, and the architectures they name; the system's dpkg
# database and architectures are only read.
#   private_apt STATE NATIVE [MORE...]   sets apt_options for apt-get, and updates its lists
private_apt() {
  local apt=$1/apt codename arch
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  printf '%s\n' "deb http://deb.debian.org/debian $codename main" \
    "deb http://deb.debian.org/debian $codename-updates main" \
    "deb http://deb.debian.org/debian-security $codename-security main" \
    "deb http://deb.debian.org/debian $codename-backports main" >"$apt/sources.list"
  chown -R _apt "$apt" 2>/dev/null || true
  apt_options=(-o "Dir::State=$apt" -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
    -o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
    -o "APT::Architecture=$2" -o "APT::Architectures::=$2")
  for arch in "${@:3}"; do apt_options+=(-o "APT::Architectures::=$arch"); done
  apt-get "${apt_options[@]}" update -qq
}

# Downloads the packages named (name:arch=version each) into DIR, owned by apt's own user.
private_download() {  # dir packages...
  mkdir -p "$1"
  chown _apt "$1" 2>/dev/null || true
  (cd "$1" && apt-get "${apt_options[@]}" download -q "${@:2}" 2>&1 | grep -E '^(E|W):' || true)
}
