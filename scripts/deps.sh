#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# only those that are missing, so that a second run costs nothing.
# Usage: scripts/deps.sh [native] [web] [browser]   (default: native)
#   native   the program, its tests and benchmarks
#   web      the web page's build (Debian's Emscripten)
#   browser  the web page's test in a real browser (chromium, node, npm)
set -euo pipefail
native=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libpng-dev libcli11-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xdotool x11-apps x11-xserver-utils imagemagick desktop-file-utils
  clang-14 libclang-rt-14-dev valgrind
)
web=(cmake ninja-build python3 emscripten)
# "package:command": enough when the command is there already (a node from
# elsewhere brings its own npm, which Debian's npm package would clash with).
browser=(chromium nodejs npm:npm)
packages=()
for group in "${@:-native}"; do
  case "$group" in
    native) packages+=("${native[@]}") ;;
    web) packages+=("${web[@]}") ;;
    browser) packages+=("${browser[@]}") ;;
    *) echo "scripts/deps.sh: unknown group $group (native, web, browser)" >&2; exit 2 ;;
  esac
done
missing=()
for entry in "${packages[@]}"; do
  p=${entry%%:*}
  if [[ "$entry" == *:* ]] && command -v "${entry#*:}" >/dev/null; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
