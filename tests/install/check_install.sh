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
for f in Flare.bmp sonne.bmp erde.bmp mond.bmp schein.bmp; do
  [ -f "$prefix/lib/tellumbra/tellumbra_data/$f" ] || fail "no tellumbra_data/$f"
done
[ -L "$prefix/bin/tellumbra" ] || fail "bin/tellumbra is not a symlink"
[ "$(readlink "$prefix/bin/tellumbra")" = ../lib/tellumbra/tellumbra ] || fail "bin/tellumbra points elsewhere"
[ -f "$prefix/share/icons/hicolor/32x32/apps/tellumbra.png" ] || fail "no icon"
head -c 8 "$prefix/share/icons/hicolor/32x32/apps/tellumbra.png" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' ||
  fail "the icon is not a PNG"
desktop-file-validate "$prefix/share/applications/tellumbra.desktop" || fail "invalid desktop entry"
TELLUMBRA_INSTALLED_PROGRAM=$prefix/bin/tellumbra "$installed_tests" ||
  fail "the installed program did not run as it should"
echo "check_install: the installed layout works"
