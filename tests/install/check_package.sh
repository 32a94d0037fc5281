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
for lib in libfltk1.3 libglx0 libopengl0 libglu1-mesa libx11-6 libxrandr2 libxinerama1 libc6 libstdc++6 fonts-liberation \
           libwayland-client0 libdecor-0-0 libcairo2 libpango-1.0-0 libxkbcommon0 libegl1 libsystemd0; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -q libgl1-mesa-dri <<<"$depends" && fail "Depends forces Mesa's drivers: $depends"
# Screen readers bring the accessibility bus; the program only serves it where it runs.
grep -q at-spi2-core <<<"$(dpkg-deb --field "$deb" Suggests)" || fail "Suggests lacks at-spi2-core"
for path in ./usr/lib/tellumbra/tellumbra ./usr/lib/tellumbra/desktops/tellumbra-x11.so ./usr/lib/tellumbra/desktops/tellumbra-wayland.so \
            ./usr/share/tellumbra/erde.bmp \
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

# The program and the desktops' modules: position-independent, bound at start, read-only
# relocations, a stack protector and checked string calls, stripped of symbols and compiler
# notes; the program links no desktop's toolkit, and each module exports its entry alone.
for elf in tellumbra desktops/tellumbra-x11.so desktops/tellumbra-wayland.so; do
  file=$files/usr/lib/tellumbra/$elf
  header=$(readelf -hW "$file")
  dynamic=$(readelf -dW "$file")
  segments=$(readelf -lW "$file")
  symbols=$(readelf -sW --dyn-syms "$file")
  sections=$(readelf -SW "$file")
  grep -q 'Type: *DYN' <<<"$header" || fail "$elf: not position-independent"
  grep -q 'FLAGS.*NOW' <<<"$dynamic" || fail "$elf: not bound now"
  grep -q GNU_RELRO <<<"$segments" || fail "$elf: no RELRO"
  grep -q __stack_chk_fail <<<"$symbols" || fail "$elf: no stack protector"
  grep -q '__[a-z]*_chk@' <<<"$symbols" || fail "$elf: no fortified calls"
  grep -qE '\.(symtab|comment) ' <<<"$sections" && fail "$elf: not stripped of .symtab and .comment"
done
grep -q 'FLAGS_1.*PIE' <<<"$(readelf -dW "$files/usr/lib/tellumbra/tellumbra")" || fail "the program is no PIE"
needed=$(readelf -dW "$files/usr/lib/tellumbra/tellumbra" | grep NEEDED)
grep -qE 'libfltk|libwayland|libdecor|libcairo|libpango|libxkbcommon|libX11' <<<"$needed" &&
  fail "the program links a desktop's libraries: $needed"
for module in x11 wayland; do
  exported=$(readelf -sW --dyn-syms "$files/usr/lib/tellumbra/desktops/tellumbra-$module.so" |
    awk '($5 == "GLOBAL" || $5 == "WEAK") && $7 != "UND" { print $8 }' | sort -u)
  [ "$exported" = tellumbra_open_desktop ] || fail "tellumbra-$module.so exports more than its entry: $exported"
done

# Every dependency can be had: apt resolves the package without installing it.
if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  apt-get install -s -qq "$deb" >/dev/null || fail "apt cannot resolve the package's dependencies"
fi
echo "check_package: $(basename "$deb") is sound"
