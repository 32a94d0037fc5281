# Shared by the project's commands: installs what is missing and builds.
# shellcheck shell=bash

TELLUMBRA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Debian 12 packages, by what they are needed for.
# Building the program (and its Debian package):
TELLUMBRA_BUILD_PACKAGES=(
  build-essential cmake pkg-config
  libfltk1.3-dev libx11-dev libxrandr-dev libxinerama-dev libgl-dev libglu1-mesa-dev
  libwayland-dev wayland-protocols libdecor-0-dev libegl-dev libcairo2-dev libpango1.0-dev libxkbcommon-dev
  libsystemd-dev
)
# Running it here: Mesa's drivers, the fonts behind "Arial", and libdecor's frame for Wayland
# compositors that draw none.
TELLUMBRA_RUN_PACKAGES=(libgl1-mesa-dri libegl1 fonts-liberation libdecor-0-plugin-1-cairo)
# Testing it: the test framework, a virtual display with a window manager, input and window
# tools, the package and metadata checkers, and the Windows cross compiler that the shared code
# is checked with.
TELLUMBRA_TEST_PACKAGES=(
  libgtest-dev libxtst-dev libpng-dev
  xvfb openbox xfwm4 mutter icewm dbus-daemon dbus-x11 x11-utils x11-xserver-utils xdotool mesa-utils
  weston kwin-wayland plasma-wayland-protocols libglib2.0-dev sway
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  desktop-file-utils lintian appstream appstream-compose groff-base
  g++-mingw-w64-x86-64-posix
)

# The Windows build: the cross compiler and its resource compiler, and Wine to run it here.
TELLUMBRA_WINDOWS_PACKAGES=(cmake g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 xvfb)
# Packaging it: the installer and the zip (and unzip, to try the zip).
TELLUMBRA_WINDOWS_PACKAGE_PACKAGES=(nsis zip unzip)

# The browser build: Debian's emscripten (with the Node.js modules it runs on), and the
# browsers it is tested in, with what drives them.
TELLUMBRA_WEB_PACKAGES=(emscripten nodejs node-acorn python3 chromium chromium-driver firefox-esr python3-selenium
                        webkit2gtk-driver)

# Everything above: what the test command, the benchmark and the other tools need.
TELLUMBRA_ALL_PACKAGES=("${TELLUMBRA_BUILD_PACKAGES[@]}" "${TELLUMBRA_RUN_PACKAGES[@]}" "${TELLUMBRA_TEST_PACKAGES[@]}"
                        "${TELLUMBRA_WINDOWS_PACKAGES[@]}" "${TELLUMBRA_WINDOWS_PACKAGE_PACKAGES[@]}"
                        "${TELLUMBRA_WEB_PACKAGES[@]}")

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# ensure_packages PACKAGE...: installs those that are missing.
ensure_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ensure_compositor_user: the unprivileged user that the tests run sway as when they run as
# root (sway refuses root); made once, with no home and no login.
ensure_compositor_user() {
  [ "$(id -u)" -eq 0 ] || return 0
  id -u tellumbra-compositor >/dev/null 2>&1 ||
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin tellumbra-compositor
}

# build_tree DIR [cmake options...] [-- build options...]: configures DIR and builds it. A build
# folder that was made for another checkout (copied along with this one) is made anew.
build_tree() {
  local dir=$1; shift
  local configure=() build=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do configure+=("$1"); shift; done
  [ "${1:-}" = -- ] && shift
  build=("$@")
  if [ -f "$dir/CMakeCache.txt" ] &&
     ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$TELLUMBRA_ROOT" "$dir/CMakeCache.txt"; then
    echo "Build folder $dir belongs to another checkout: making it anew"
    rm -rf "$dir"
  fi
  cmake -S "$TELLUMBRA_ROOT" -B "$dir" "${configure[@]}" >/dev/null
  cmake --build "$dir" -j "$(nproc)" "${build[@]}"
}

# build_windows: the Windows build in build-windows/ (the exe, its data and its tests).
build_windows() {
  build_tree "$TELLUMBRA_ROOT/build-windows" -DCMAKE_TOOLCHAIN_FILE="$TELLUMBRA_ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTELLUMBRA_TESTS=ON "$@"
}

# build_web: the browser build in build-web/ (the page, its test pages and tellumbra_data), with
# Debian's emscripten, which finds its Node.js modules only through NODE_PATH.
build_web() {
  export NODE_PATH=/usr/share/nodejs
  local dir=$TELLUMBRA_ROOT/build-web
  if [ -f "$dir/CMakeCache.txt" ] &&
     ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$TELLUMBRA_ROOT" "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  emcmake cmake -S "$TELLUMBRA_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

# wine_prefix DIR: a Wine prefix in DIR, made once (on the current display), with Wine's own
# fonts where Windows programs look for them and "Arial" as Liberation Sans.
wine_prefix() {
  local dir=$1
  export WINEPREFIX=$dir WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
  [ -f "$dir/.tellumbra-ready" ] && return 0
  rm -rf "$dir"
  wineboot --init >/dev/null 2>&1 </dev/null
  wineserver -w
  mkdir -p "$dir/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/*.ttf "$dir/drive_c/windows/Fonts/" 2>/dev/null || true
  local face
  for face in "Arial:Liberation Sans" "Times New Roman:Liberation Serif" "Courier New:Liberation Mono"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${face%%:*}" /t REG_SZ /d "${face#*:}" /f \
      >/dev/null 2>&1 </dev/null
  done
  wineserver -w
  touch "$dir/.tellumbra-ready"
}