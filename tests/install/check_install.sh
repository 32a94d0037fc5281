#!/usr/bin/env bash
# check_install.sh BUILD_DIR INSTALLED_TESTS: installs the build to a temporary prefix, checks the
# layout and the desktop entry, then starts the installed program through its symlink.
set -euo pipefail
build=$1
installed_tests=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "check_install: $*" >&2; exit 1; }
[ -x "$prefix/lib/tellumbra/tellumbra" ] || fail "no lib/tellumbra/tellumbra"
for module in x11 wayland; do
  [ -f "$prefix/lib/tellumbra/desktops/tellumbra-$module.so" ] || fail "no lib/tellumbra/desktops/tellumbra-$module.so"
done
[ "$(readlink "$prefix/lib/tellumbra/tellumbra_data")" = ../../share/tellumbra ] ||
  fail "lib/tellumbra/tellumbra_data is not a link to share/tellumbra"
for f in Flare.bmp sonne.bmp erde.bmp mond.bmp schein.bmp; do
  [ -f "$prefix/share/tellumbra/$f" ] || fail "no share/tellumbra/$f"
done
[ -L "$prefix/bin/tellumbra" ] || fail "bin/tellumbra is not a symlink"
[ "$(readlink "$prefix/bin/tellumbra")" = ../lib/tellumbra/tellumbra ] || fail "bin/tellumbra points elsewhere"
for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/tellumbra.png
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no PNG icon at $size pixels"
done
desktop-file-validate "$prefix/share/applications/tellumbra.desktop" || fail "invalid desktop entry"
TELLUMBRA_INSTALLED_PROGRAM=$prefix/bin/tellumbra "$installed_tests" ||
  fail "the installed program did not run as it should"
echo "check_install: the installed layout works"
