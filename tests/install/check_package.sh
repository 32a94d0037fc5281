#!/usr/bin/env bash
# check_package.sh: builds the Debian package twice with scripts/package and checks that the
# two are the same bytes, that lintian finds nothing to say beyond pedantry, and the package's
# layout, dependencies, metadata, man page and the hardening of its program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "check_package: $*" >&2; exit 1; }

"$root/scripts/package" "$out/1" >/dev/null
"$root/scripts/package" "$out/2" >/dev/null
deb=$(ls "$out"/1/tellumbra_*.deb)
cmp "$deb" "$out/2/$(basename "$deb")" || fail "two package runs gave different files"

info=$(dpkg-deb --info "$deb")
contents=$(dpkg-deb --contents "$deb")
echo "$info" | sed -n '/Package:/,$p'
depends=$(dpkg-deb --field "$deb" Depends)
# Computed from the linked libraries, plus the fonts, which are loaded without linking; the GL
# driver is the system's own.
for lib in libfltk1.3 libglx0 libopengl0 libglu1-mesa libx11-6 libxrandr2 libxinerama1 libc6 libstdc++6 fonts-liberation; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -q libgl1-mesa-dri <<<"$depends" && fail "Depends forces Mesa's drivers: $depends"
for path in ./usr/lib/tellumbra/tellumbra ./usr/share/tellumbra/erde.bmp \
            ./usr/share/applications/tellumbra.desktop ./usr/share/metainfo/org.tellumbra.tellumbra.metainfo.xml \
            ./usr/share/man/man1/tellumbra.1.gz ./usr/share/doc/tellumbra/copyright \
            ./usr/share/doc/tellumbra/changelog.gz; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
for size in 16 32 48 64 128 256; do
  grep -q " ./usr/share/icons/hicolor/${size}x$size/apps/tellumbra.png\$" <<<"$contents" ||
    fail "the package lacks the ${size}-pixel icon"
done
grep -q ' ./usr/bin/tellumbra -> ../lib/tellumbra/tellumbra$' <<<"$contents" || fail "no bin/tellumbra link"
grep -q ' ./usr/lib/tellumbra/tellumbra_data -> ../../share/tellumbra$' <<<"$contents" ||
  fail "no tellumbra_data link beside the program"
grep -qE "usr/lib/.*\.bmp$" <<<"$contents" && fail "pictures under usr/lib"

# Nothing but pedantic remarks, overrides aside.
lintian --pedantic --info --fail-on error,warning,info "$deb" || fail "lintian has more to say"

files=$out/files
dpkg-deb -x "$deb" "$files"
appstreamcli validate --pedantic --strict --no-net "$files/usr/share/metainfo/org.tellumbra.tellumbra.metainfo.xml" ||
  fail "the metainfo is not valid"
desktop-file-validate "$files/usr/share/applications/tellumbra.desktop" || fail "invalid desktop entry"
# What a software centre's catalogue is made from: the component, with icons it can show.
appstreamcli compose --no-net --result-root="$out/catalogue" --origin=tellumbra "$files" >/dev/null ||
  fail "appstreamcli compose failed"
catalogue=$(zcat "$out/catalogue/usr/share/swcatalog/xml/tellumbra.xml.gz")
grep -q '<id>org.tellumbra.tellumbra</id>' <<<"$catalogue" || fail "the catalogue lists no component"
grep -q '<icon type="cached" width="64"' <<<"$catalogue" || fail "the catalogue has no icon to show"
warnings=$(zcat "$files/usr/share/man/man1/tellumbra.1.gz" | groff -ww -man -Tutf8 -z 2>&1)
[ -z "$warnings" ] || fail "the man page renders with warnings: $warnings"

# The program: position-independent, bound at start, read-only relocations, a stack protector
# and checked string calls, stripped of symbols and compiler notes.
program=$files/usr/lib/tellumbra/tellumbra
header=$(readelf -hW "$program")
dynamic=$(readelf -dW "$program")
segments=$(readelf -lW "$program")
symbols=$(readelf -sW --dyn-syms "$program")
sections=$(readelf -SW "$program")
grep -q 'Type: *DYN' <<<"$header" || fail "not position-independent"
grep -q 'FLAGS_1.*NOW.*PIE' <<<"$dynamic" || fail "not bound now"
grep -q GNU_RELRO <<<"$segments" || fail "no RELRO"
grep -q __stack_chk_fail <<<"$symbols" || fail "no stack protector"
grep -q '__[a-z]*_chk@' <<<"$symbols" || fail "no fortified calls"
grep -qE '\.(symtab|comment) ' <<<"$sections" && fail "not stripped of .symtab and .comment"

# Every dependency can be had: apt resolves the package without installing it.
if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  apt-get install -s -qq "$deb" >/dev/null || fail "apt cannot resolve the package's dependencies"
fi
echo "check_package: $(basename "$deb") is sound"
