#!/usr/bin/env bash
# Costs of the window front-end under a virtual X server, beside a bare SDL2
# window (bench/window_floor, the floor) in the same run: the time from start
# to the window being mapped (several starts of each, alternating, median),
# the resident memory, and the CPU used (the process's and the X server's,
# from the scheduler's nanosecond counts) while the program waits at a prompt
# (the introduction's, blinking cursor) against the bare window blinking its
# cursor, and on the chart (interaction loop).
# Usage: bench/window.sh [PATH/TO/planetarium] [SECONDS] [STARTS] [PATH/TO/bare-sdl-window]
#        (default build/planetarium, 10 s, 5 starts, build/release/bench/bare-sdl-window)
# With WINDOW_BENCH_SHOTS=DIR the window is saved as DIR/prompt.png and
# DIR/chart.png, to check which screens were measured.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build/planetarium}")
seconds=${2:-10}
starts=${3:-5}
bare=$(realpath "${4:-build/release/bench/bare-sdl-window}")
shots=${WINDOW_BENCH_SHOTS:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/window_bench.XXXXXX")
source tests/window/xvfb.sh
trap 'stop_x; rm -rf "$work"' EXIT

start_xvfb "$work" 1600x1200

cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{n += $1} END {print n}'; }  # all threads
percent() { awk -v d="$1" -v s="$seconds" 'BEGIN {printf "%.3f", 100 * d / (s * 1e9)}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "x%.2f", a / b; else print "-"}'; }
idle_ns=()  # PID: CPU of the process and of the X server over $seconds, in ns
idle_cpu() {
  local before after xbefore xafter
  before=$(cpu_ns "$1")
  xbefore=$(cpu_ns "$xvfb_pid")
  sleep "$seconds"
  after=$(cpu_ns "$1")
  xafter=$(cpu_ns "$xvfb_pid")
  idle_ns=($((after - before)) $((xafter - xbefore)))
}
memory() { awk '/^VmRSS|^VmHWM/ {printf "%s %d MiB  ", $1, $2 / 1024}' "/proc/$1/status"; }

# Start-up: exec to the window mapped (polled every 5 ms, so a few ms of
# resolution), the program and the bare window in turn. Every start but the
# program's last is ended once mapped; that one goes on to the idle measures.
start_window() {  # COMMAND...: starts it and waits for its window; sets app_pid, win, mapped_ms
  local start mapped
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  app_pid=$!
  until win=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1) && [[ -n $win ]]; do
    kill -0 "$app_pid" || { echo "the program ended" >&2; exit 1; }
    sleep 0.005
  done
  mapped=$(date +%s%N)
  mapped_ms=$(((mapped - start) / 1000000))
}
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
startup_ms=()
bare_ms=()
for ((i = 1; i <= starts; ++i)); do
  start_window "$bare"
  bare_ms+=("$mapped_ms")
  kill "$app_pid" && wait "$app_pid" 2>/dev/null || true
  start_window "$bin" --today 03-15-2024
  startup_ms+=("$mapped_ms")
  if ((i < starts)); then
    kill "$app_pid" && wait "$app_pid" 2>/dev/null || true
    app_pid=""
  fi
done
program_pid=$app_pid
program_win=$win
median=$(median "${startup_ms[@]}")
bare_median=$(median "${bare_ms[@]}")
echo "start-up to window mapped: median $median ms over $starts starts (${startup_ms[*]} ms)"
echo "  bare SDL2 window: median $bare_median ms (${bare_ms[*]} ms); ratio $(ratio "$median" "$bare_median")"
sleep 1
[[ -n $shots ]] && mkdir -p "$shots" && import -window "$win" "$shots/prompt.png"
echo "memory at the introduction: $(memory "$app_pid")"
idle_cpu "$app_pid"
program_idle=("${idle_ns[@]}")
echo "idle CPU at a prompt (blinking cursor), over ${seconds} s: program $(percent "${program_idle[0]}") % of a core, X server $(percent "${program_idle[1]}") %"
start_window "$bare"
sleep 1
echo "  bare SDL2 window: memory $(memory "$app_pid")"
idle_cpu "$app_pid"
echo "  bare SDL2 window blinking a cursor: $(percent "${idle_ns[0]}") % of a core, X server $(percent "${idle_ns[1]}") %"
echo "  ratio program / bare: process $(ratio "${program_idle[0]}" "${idle_ns[0]}"), X server $(ratio "${program_idle[1]}" "${idle_ns[1]}")"
kill "$app_pid" && wait "$app_pid" 2>/dev/null || true
app_pid=$program_pid
win=$program_win

xdotool windowfocus --sync "$win"
for _ in $(seq 8); do xdotool key --delay 20 Return; done
xdotool type --delay 20 O
xdotool key --delay 20 Return Return
sleep 1
xdotool mousemove --window "$win" 330 200 click 1
sleep 1
[[ -n $shots ]] && import -window "$win" "$shots/chart.png"
echo "memory on the chart: $(memory "$app_pid")"
idle_cpu "$app_pid"
echo "idle CPU on the chart (interaction loop), over ${seconds} s: program $(percent "${idle_ns[0]}") % of a core, X server $(percent "${idle_ns[1]}") %"
