#!/usr/bin/env bash
# check_windows_package.sh WINE_TESTS: builds the Windows installer and zip twice and checks
# that the two are the same bytes; then, under Wine on $DISPLAY, in a prefix of its own: a
# silent install, its files, shortcut and uninstall key, the installed program starting and
# drawing (WINE_TESTS, the end-to-end program), a silent uninstall that leaves nothing of it,
# and the zip unpacked into a folder with a space and non-ASCII characters, run from there.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
wine_tests=$1
out=$(mktemp -d)
trap 'WINEPREFIX=$out/prefix wineserver -k >/dev/null 2>&1 || true; rm -rf "$out"' EXIT
fail() { echo "check_windows_package: $*" >&2; exit 1; }

"$root/scripts/package-windows" "$out/1" >/dev/null
"$root/scripts/package-windows" "$out/2" >/dev/null
setup=$(ls "$out"/1/tellumbra-*-setup.exe)
zip=$(ls "$out"/1/tellumbra-*-win64.zip)
cmp "$setup" "$out/2/$(basename "$setup")" || fail "two builds gave different installers"
cmp "$zip" "$out/2/$(basename "$zip")" || fail "two builds gave different zips"

source "$root/scripts/lib/setup.sh"
[ -f "${WINEPREFIX:-}/.tellumbra-ready" ] || fail "WINEPREFIX is not a prepared prefix"
cp -a "$WINEPREFIX" "$out/prefix"
export WINEPREFIX=$out/prefix
wineserver -p >/dev/null 2>&1 </dev/null
wine cmd /c exit >/dev/null 2>&1 </dev/null || true

# Everything of the program a look at the prefix can find: files, the shortcut, the key.
c=$WINEPREFIX/drive_c
installed="$c/Program Files/Tellumbra"
shortcut="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tellumbra.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tellumbra'
query() { wine reg query "$key" /reg:64 2>/dev/null </dev/null | tr -d '\r'; }
before=$(cd "$c" && find . -path ./windows -prune -o -print | LC_ALL=C sort)

wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the installer failed"
for f in tellumbra.exe LICENSE.txt uninstall.exe tellumbra_data/Flare.bmp tellumbra_data/erde.bmp \
         tellumbra_data/CREDITS.md; do
  [ -f "$installed/$f" ] || fail "not installed: $f"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
entry=$(query)
for v in "DisplayName    REG_SZ    Tellumbra" "Publisher    REG_SZ    The Tellumbra authors" \
         "DisplayVersion    REG_SZ" "DisplayIcon    REG_SZ" "EstimatedSize    REG_DWORD" \
         "UninstallString    REG_SZ" "QuietUninstallString    REG_SZ"; do
  grep -qF "$v" <<<"$entry" || fail "the uninstall key lacks '$v': $entry"
done

TELLUMBRA_INSTALLED_EXE="$installed/tellumbra.exe" "$wine_tests" --gtest_filter='WineInstalled.*' ||
  fail "the installed program did not start and draw"

wine "$installed/uninstall.exe" /S </dev/null >/dev/null 2>&1 || true
# The uninstaller copies itself away and returns before it has finished.
for _ in $(seq 600); do [ -e "$installed" ] || break; sleep 0.1; done
[ ! -e "$installed" ] || fail "the program's folder is still there: $(ls -R "$installed")"
[ ! -e "$shortcut" ] || fail "the shortcut is still there"
if wine reg query "$key" /reg:64 </dev/null >/dev/null 2>&1; then fail "the uninstall key is still there"; fi
after=$(cd "$c" && find . -path ./windows -prune -o -print | LC_ALL=C sort)
leftover=$(comm -13 <(echo "$before") <(echo "$after") | grep -v '^./users/' || true)
[ -z "$leftover" ] || fail "left behind: $leftover"

portable="$out/J\xc3\xb6rg Tellumbra"
portable=$(printf "$portable")
mkdir -p "$portable"
(cd "$portable" && unzip -q "$zip")
TELLUMBRA_INSTALLED_EXE=$(ls "$portable"/tellumbra-*-win64/tellumbra.exe) "$wine_tests" --gtest_filter='WineInstalled.*' ||
  fail "the unpacked zip did not start and draw"
echo "check_windows_package: $(basename "$setup") and $(basename "$zip") are sound"
