#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: exactly the program, its desktop entry
# and its icon, at the places the README lists; the installed program runs,
# the desktop entry is valid and names that program and icon, and the icon is
# the square PNG the program drew of its own chart.
# Usage: install_test.sh CMAKE BUILD_DIR README
set -euo pipefail

cmake=$1
build=$2
readme=$3
prefix=$(mktemp -d "${TMPDIR:-/tmp}/install_test.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "install_test: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null ||
  fail "cmake --install failed (is the whole build done, the icon included?)"

expected=(
  bin/planetarium
  share/applications/planetarium.desktop
  share/pixmaps/planetarium.png
)
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
[[ $actual == "$(printf '%s\n' "${expected[@]}" | sort)" ]] ||
  fail "installed files differ from the expected ones:"$'\n'"$actual"
for file in "${expected[@]}"; do
  grep -qF "$file" "$readme" || fail "the README does not say where $file goes"
done

# The program runs from the prefix.
[[ -x $prefix/bin/planetarium ]] || fail "bin/planetarium is not executable"
version=$("$prefix/bin/planetarium" --version) || fail "planetarium --version failed"
[[ $version =~ ^planetarium\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"

# The desktop entry: valid (hints allowed), launching the program with its icon.
desktop=$prefix/share/applications/planetarium.desktop
if command -v desktop-file-validate >/dev/null; then
  report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
  ! grep -E 'error:|warning:' <<<"$report" || fail "desktop-file-validate complains"
fi
[[ $(head -n1 "$desktop") == "[Desktop Entry]" ]] || fail "no [Desktop Entry] group first"
for line in "Type=Application" "Name=Planétarium" "Exec=planetarium" "Icon=planetarium" \
  "Terminal=false" "Categories=Science;Astronomy;"; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry lacks the line $line"
done
grep -qx 'Comment=.\+' "$desktop" || fail "the desktop entry has no Comment"
[[ $(grep -c '^Exec=' "$desktop") == 1 ]] || fail "more than one Exec line"

# The icon: a PNG of 361 x 361 pixels (the horizon circle and its square).
icon=$prefix/share/pixmaps/planetarium.png
[[ $(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
  fail "the icon is not a PNG file"
[[ $(head -c 16 "$icon" | tail -c 4) == IHDR ]] || fail "the icon has no IHDR chunk first"
size=$(head -c 24 "$icon" | tail -c 8 | od -An -tu1 | tr -s ' ' | sed 's/^ //')
[[ $size == "0 0 1 105 0 0 1 105" ]] || fail "the icon is not 361 x 361 pixels (IHDR: $size)"

echo "install_test: passed"
