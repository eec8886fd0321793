# Sourced by the other scripts. `need PACKAGE...` installs those that this machine lacks, with the
# ones that every build needs.
need() {
  local package missing=() as_root=()
  for package in clang cmake ninja-build "$@"; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  if ((EUID != 0)); then
    # Without sudo only root can install them, so say how, all at once, and stop.
    if ! command -v sudo >/dev/null; then
      echo "Missing Debian packages: ${missing[*]}. As root, install them with:" >&2
      echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
      return 1
    fi
    as_root=(sudo)
  fi
  echo "Installing missing Debian packages: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}"
}
