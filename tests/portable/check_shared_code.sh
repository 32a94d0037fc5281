#!/usr/bin/env bash
# check_shared_code.sh SRC_DIR: compiles every source outside the backend folders (and the
# Linux desktops' accessibility bus, platform/atspi/) for Windows
# with the mingw-w64 cross compiler and the program's warnings made errors, so that a toolkit
# header, a POSIX call or a name that <windows.h> turns into a macro in shared code fails here.
set -euo pipefail
src=$(cd "$1" && pwd)
cxx=x86_64-w64-mingw32-g++-posix
command -v "$cxx" >/dev/null || { echo "check_shared_code: $cxx is not installed" >&2; exit 1; }
mapfile -t files < <(find "$src" -name '*.cpp' -not -path "$src/platform/x11/*" \
  -not -path "$src/platform/posix/*" -not -path "$src/platform/wayland/*" -not -path "$src/platform/win32/*" \
  -not -path "$src/platform/web/*" -not -path "$src/platform/atspi/*" | sort)
[ ${#files[@]} -gt 20 ] || { echo "check_shared_code: only ${#files[@]} sources found in $src" >&2; exit 1; }
# Each file on its own: a header that one file includes must not hide what another lacks.
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -I{} sh -c '
  "$0" -std=c++17 -fsyntax-only -Werror -Wall -Wextra -Wpedantic -Wshadow -Wconversion \
    -Wno-sign-conversion -DTELLUMBRA_VERSION="\"0\"" -I"$1" "$2" || { echo "in $2" >&2; exit 255; }
' "$cxx" "$src" {}

# No name in shared code may be one that <windows.h> defines as a macro (MessageBox,
# DefWindowProc, DrawText, ...): where both meet it is renamed in some files and not in others.
# The standard library's own macros, and the three the GL header defines, are not names of ours.
macros=$(mktemp)
words=$(mktemp)
trap 'rm -f "$macros" "$words"' EXIT
echo '#include <windows.h>' | "$cxx" -dM -E -x c++ -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN -DNOMINMAX - |
  awk '{ sub(/\(.*/, "", $2); print $2 }' | sort -u >"$macros"
mapfile -t headers < <(find "$src" -name '*.h' -not -path "$src/platform/x11/*" \
  -not -path "$src/platform/posix/*" -not -path "$src/platform/wayland/*" -not -path "$src/platform/win32/*" \
  -not -path "$src/platform/web/*" -not -path "$src/platform/atspi/*")
for f in "${files[@]}" "${headers[@]}"; do
  # Comments stripped, nothing expanded: the names the code itself uses.
  "$cxx" -fpreprocessed -E -x c++ -w "$f" | { grep -v '^#' || true; } | { grep -ow '[A-Za-z_][A-Za-z0-9_]*' || true; }
done | sort -u >"$words"
allowed='^(APIENTRY|WINGDIAPI|CALLBACK|_WIN32|__declspec|__stdcall|ERANGE|EINTR|INT_MAX|INT32_MAX|UINT32_MAX|SIZE_MAX|errno|NULL|EOF|stderr|stdout|stdin)$'
clashes=$(comm -12 "$macros" "$words" | grep -Ev "$allowed" || true)
if [ -n "$clashes" ]; then
  echo "check_shared_code: names that <windows.h> defines as macros:" $clashes >&2
  exit 1
fi
echo "check_shared_code: ${#files[@]} shared sources compile for Windows, and none uses a name <windows.h> takes"
