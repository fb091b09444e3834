#!/usr/bin/env bash
# Costs of the window front-end under a virtual X server: the time from start
# to the window being mapped (several starts, median), the resident memory,
# and the CPU used while the program waits for the user, at a prompt (the
# introduction's, blinking cursor) and on the chart (interaction loop).
# Usage: bench/window.sh [PATH/TO/planetarium] [SECONDS] [STARTS]
#        (default build/planetarium, 10 s, 5 starts)
# With WINDOW_BENCH_SHOTS=DIR the window is saved as DIR/prompt.png and
# DIR/chart.png, to check which screens were measured.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build/planetarium}")
seconds=${2:-10}
starts=${3:-5}
shots=${WINDOW_BENCH_SHOTS:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/window_bench.XXXXXX")
xvfb_pid=""
app_pid=""
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 5 -noreset -nolisten tcp -screen 0 1600x1200x24 \
  5>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export LANG=C.UTF-8
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # utime + stime
idle_cpu() {  # PID: percent of one core over $seconds
  local before after
  before=$(cpu_ticks "$1")
  sleep "$seconds"
  after=$(cpu_ticks "$1")
  awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * d / (t * s)}'
}
memory() { awk '/^VmRSS|^VmHWM/ {printf "%s %d MiB  ", $1, $2 / 1024}' "/proc/$1/status"; }

# Start-up: exec to the window mapped (polled every 5 ms, so a few ms of
# resolution). Every start but the last is ended once mapped; the last one
# goes on to the idle measures.
start_program() {
  local start mapped
  start=$(date +%s%N)
  "$bin" --today 03-15-2024 >/dev/null 2>&1 &
  app_pid=$!
  until win=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1) && [[ -n $win ]]; do
    kill -0 "$app_pid" || { echo "the program ended" >&2; exit 1; }
    sleep 0.005
  done
  mapped=$(date +%s%N)
  startup_ms+=($(((mapped - start) / 1000000)))
}
startup_ms=()
for ((i = 1; i <= starts; ++i)); do
  start_program
  if ((i < starts)); then
    kill "$app_pid" && wait "$app_pid" 2>/dev/null || true
    app_pid=""
  fi
done
median=$(printf '%s\n' "${startup_ms[@]}" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
echo "start-up to window mapped: median $median ms over $starts starts (${startup_ms[*]} ms)"
sleep 1
[[ -n $shots ]] && mkdir -p "$shots" && import -window "$win" "$shots/prompt.png"
echo "memory at the introduction: $(memory "$app_pid")"
xvfb_before=$(cpu_ticks "$xvfb_pid")
echo "idle CPU at a prompt (blinking cursor), program: $(idle_cpu "$app_pid") % of a core"
xvfb_after=$(cpu_ticks "$xvfb_pid")
echo "  X server over the same time: $(awk -v d=$((xvfb_after - xvfb_before)) -v t="$ticks" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * d / (t * s)}') %"

xdotool windowfocus --sync "$win"
for _ in $(seq 8); do xdotool key --delay 20 Return; done
xdotool type --delay 20 O
xdotool key --delay 20 Return Return
sleep 1
xdotool mousemove --window "$win" 330 200 click 1
sleep 1
[[ -n $shots ]] && import -window "$win" "$shots/chart.png"
echo "memory on the chart: $(memory "$app_pid")"
echo "idle CPU on the chart (interaction loop), program: $(idle_cpu "$app_pid") % of a core"
