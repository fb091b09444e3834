#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: exactly the program, its desktop entry,
# its icon, its AppStream metainfo and its manual page, at the places the
# README lists; the installed program runs, the desktop entry is valid and
# names that program and icon, the icon is the square PNG the program drew of
# its own chart, the metainfo validates and the manual page formats cleanly
# and describes every option of --help.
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
  share/metainfo/org.example.planetarium.metainfo.xml
  share/man/man1/planetarium.1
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

# The AppStream description: valid, for the desktop entry and this version.
metainfo=$prefix/share/metainfo/org.example.planetarium.metainfo.xml
command -v appstreamcli >/dev/null || fail "no appstreamcli (scripts/deps.sh test installs it)"
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) ||
  fail "appstreamcli validate: $report"
grep -qF '<launchable type="desktop-id">planetarium.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch planetarium.desktop"
grep -qF "<release version=\"${version#planetarium }\"" "$metainfo" ||
  fail "the metainfo has no release ${version#planetarium }"

# The manual page: no groff warning, this version, every option of --help.
manual=$prefix/share/man/man1/planetarium.1
command -v groff >/dev/null || fail "no groff (scripts/deps.sh test installs it)"
report=$(groff -man -ww -z -Kutf8 "$manual" 2>&1) || fail "groff: $report"
[[ -z $report ]] || fail "groff warns about the manual page: $report"
grep -qF "\"$version\"" "$manual" || fail "the manual page is not for $version"
options=$("$prefix/bin/planetarium" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
[[ -n $options ]] || fail "--help lists no option"
for option in $options; do
  grep -qF -- "${option//-/\\-}" "$manual" || fail "the manual page does not describe $option"
done

echo "install_test: passed"
