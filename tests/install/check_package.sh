#!/usr/bin/env bash
# check_package.sh BUILD_DIR: builds the Debian package and checks its layout and dependencies.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/tellumbra_*.deb)
fail() { echo "check_package: $*" >&2; exit 1; }

info=$(dpkg-deb --info "$deb")
contents=$(dpkg-deb --contents "$deb")
echo "$info" | sed -n '/Package:/,$p'
echo "$contents" | awk '{print $6, $7, $8}'
depends=$(echo "$info" | sed -n 's/^ Depends: //p')
# Computed from the linked libraries, plus what is loaded without linking.
for lib in libfltk1.3 libglx0 libopengl0 libglu1-mesa libx11-6 libc6 libstdc++6 libgl1-mesa-dri fonts-liberation; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done
for path in ./usr/lib/tellumbra/tellumbra ./usr/lib/tellumbra/tellumbra_data/erde.bmp \
            ./usr/share/applications/tellumbra.desktop ./usr/share/icons/hicolor/32x32/apps/tellumbra.png; do
  echo "$contents" | grep -q " $path\$" || fail "the package lacks $path"
done
echo "$contents" | grep -q ' ./usr/bin/tellumbra -> ../lib/tellumbra/tellumbra$' || fail "no bin/tellumbra symlink"
# Every dependency can be had: apt resolves the package without installing it.
if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  apt-get install -s -qq "$deb" >/dev/null || fail "apt cannot resolve the package's dependencies"
fi
echo "check_package: $(basename "$deb") is sound"
