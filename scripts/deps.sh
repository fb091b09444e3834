#!/usr/bin/env bash
# Installs the Debian packages that are missing, so that a second run costs
# nothing:
#   scripts/deps.sh run    what building and running the program needs;
#   scripts/deps.sh test   that, and what the tests need (GoogleTest, Xvfb and
#                          the X tools of the window test, the desktop-file and
#                          AppStream validators, groff for the manual page),
#                          the benchmarks, fuzzing (clang) and memory checks.
# Not as root, it installs nothing: it names the missing packages, gives the
# command to install them with sudo, and fails.
set -euo pipefail
run=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libpng-dev libcli11-dev liberfa-dev
)
test=(
  googletest libgtest-dev libbenchmark-dev
  xvfb xdotool x11-apps x11-xserver-utils imagemagick
  desktop-file-utils appstream groff-base
  clang-14 libclang-rt-14-dev valgrind
)
case ${1:-} in
  run) packages=("${run[@]}") ;;
  test) packages=("${run[@]}" "${test[@]}") ;;
  *)
    echo "usage: scripts/deps.sh run|test" >&2
    exit 2
    ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]})) || exit 0
if ((EUID != 0)); then
  cat >&2 <<MESSAGE
scripts/$1 needs these Debian packages, which are not installed:
  ${missing[*]}
Install them as root, for instance with sudo:
  sudo apt-get update
  sudo apt-get install --no-install-recommends ${missing[*]}
then run scripts/$1 again.
MESSAGE
  exit 1
fi
echo "installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
