#!/usr/bin/env bash
# Only the window loads the window's libraries: --version, --help,
# --ephemeris, --render and --script run without loading SDL2 or the X
# libraries (as the dynamic loader reports them), while the window mode does
# load SDL2 (so the check sees what it looks for), from the module beside the
# program.
# Usage: libraries.sh PATH/TO/planetarium
set -euo pipefail

bin=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/libraries.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "libraries: $*" >&2
  exit 1
}

loaded() {  # ARGS...: the libraries the loader opened for this run, one a line
  LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/ld" "$bin" "$@" >/dev/null 2>&1 || true
  cat "$work"/ld.* | sed -n 's/.*calling init: //p' | sort -u
  rm -f "$work"/ld.*
}

printf 'enter\nenter\n' >"$work/script.txt"
runs=(
  "--version"
  "--help"
  "--ephemeris --lat 46.52 --lon 6.63 --date 2024-03-15 --time 21:00"
  "--ephemeris --json --lat 46.52 --lon 6.63 --date 2024-03-15 --time 21:00"
  "--render $work/chart.png --lat 46.52 --lon 6.63 --date 2024-03-15 --time 21:00"
  "--script $work/script.txt --png $work/shot.png --today 03-15-2024"
)
for run in "${runs[@]}"; do
  # shellcheck disable=SC2086
  libraries=$(loaded $run)
  [[ -n $libraries ]] || fail "no loader report for $run"
  ! grep -E 'libSDL2|libX11|libxcb|planetarium-window' <<<"$libraries" ||
    fail "$run loads the window's libraries"
done

# The window mode with no display: it loads the module and SDL2, then says
# it cannot open the window (status 1).
libraries=$(unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER; loaded --today 03-15-2024)
grep -q 'planetarium-window\.so' <<<"$libraries" || fail "the window mode did not load the module: $libraries"
grep -q 'libSDL2' <<<"$libraries" || fail "the window mode did not load SDL2"
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --today 03-15-2024 2>&1) || status=$?
((status == 1)) || fail "the window mode without a display ended with status $status"
[[ $message == "planetarium: cannot open the window: "* && $(wc -l <<<"$message") == 1 ]] ||
  fail "without a display: '$message'"
echo "libraries: passed"
