#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: exactly the program, its window
# module, its desktop entry and its icons, at the places the README lists; the
# installed program runs and finds its window module, the desktop entry is
# valid and names that program and icon, and the icons are square PNGs of the
# theme's sizes.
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

sizes=(16 24 32 48 64 128 256)
expected=(
  bin/planetarium
  lib/planetarium/planetarium-window.so
  share/applications/planetarium.desktop
)
for file in "${expected[@]}" share/icons/hicolor/NxN/apps/planetarium.png; do
  grep -qF "$file" "$readme" || fail "the README does not say where $file goes"
done
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/planetarium.png"); done
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
[[ $actual == "$(printf '%s\n' "${expected[@]}" | sort)" ]] ||
  fail "installed files differ from the expected ones:"$'\n'"$actual"

# The program runs from the prefix.
[[ -x $prefix/bin/planetarium ]] || fail "bin/planetarium is not executable"
version=$("$prefix/bin/planetarium" --version) || fail "planetarium --version failed"
[[ $version =~ ^planetarium\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
# It finds its window module (then, with no display, cannot open the window).
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$prefix/bin/planetarium" 2>&1) || true
[[ $message == "planetarium: cannot open the window: "* && $message != *"not installed"* ]] ||
  fail "the installed program without a display said '$message'"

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

# The icons: PNG files of their size, square.
for size in "${sizes[@]}"; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/planetarium.png
  [[ $(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
    fail "the $size-pixel icon is not a PNG file"
  [[ $(head -c 16 "$icon" | tail -c 4) == IHDR ]] || fail "the $size-pixel icon has no IHDR chunk first"
  dimensions=$(head -c 24 "$icon" | tail -c 8 | od -An -tu4 --endian=big | tr -s ' ' | sed 's/^ //')
  [[ $dimensions == "$size $size" ]] || fail "the $size-pixel icon is $dimensions pixels"
done

echo "install_test: passed"
