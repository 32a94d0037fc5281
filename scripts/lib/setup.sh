# Shared by the project's commands: installs what is missing and builds.
# shellcheck shell=bash

TELLUMBRA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Everything the build, the program and the tests need, as Debian 12 packages.
TELLUMBRA_PACKAGES=(
  build-essential cmake pkg-config
  libfltk1.3-dev libx11-dev libxtst-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libgtest-dev fonts-liberation
  xvfb openbox x11-utils xdotool mesa-utils desktop-file-utils
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
  local missing=() pkg
  for pkg in "${TELLUMBRA_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_tree DIR [cmake options...]: configures (once) and builds the tree in DIR.
build_tree() {
  local dir=$1; shift
  cmake -S "$TELLUMBRA_ROOT" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
