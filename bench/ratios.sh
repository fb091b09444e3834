#!/usr/bin/env bash
# The command-line modes and the chart against their floors, as ratios from
# one run: each pair of commands is started in turn (A B A B ...), the ratio
# taken pair by pair and its median printed, so that a machine whose speed
# drifts during the run still gives a meaningful figure.
#   --render of the default chart   against png_floor (writes a 640 x 480
#                                   16-colour PNG with libpng, nothing else)
#   --ephemeris --json              against /bin/true
#   BM_FullChart                    against BM_ChartArithmeticFloor (same run)
# Usage: bench/ratios.sh [BUILD_DIR] [PAIRS] [PROGRAM]
#        (default build/release, 30 pairs, BUILD_DIR/planetarium)
# BUILD_DIR needs the targets png_floor and planetarium_bench (and planetarium
# unless PROGRAM names another build's, e.g. one without the window).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
pairs=${2:-30}
bin=$(realpath "${3:-$build/planetarium}")
floor=$build/bench/png_floor
bench=$build/bench/planetarium_bench
work=$(mktemp -d "${TMPDIR:-/tmp}/ratios.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Wall time of one run of "$@" in microseconds (bash's own clock: no extra process).
run_us() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  local end=$EPOCHREALTIME
  echo $(((${end/./} - ${start/./})))
}

# NAME, then the command A, "--vs", the command B.
paired() {
  local name=$1 a=() b=() ta tb ratios=()
  shift
  while [[ $1 != --vs ]]; do a+=("$1"); shift; done
  shift
  b=("$@")
  "${a[@]}" >/dev/null 2>&1; "${b[@]}" >/dev/null 2>&1  # warm-up
  : >"$work/a"; : >"$work/b"; : >"$work/r"
  for _ in $(seq "$pairs"); do
    ta=$(run_us "${a[@]}")
    tb=$(run_us "${b[@]}")
    echo "$ta" >>"$work/a"
    echo "$tb" >>"$work/b"
    awk -v a="$ta" -v b="$tb" 'BEGIN {print a / b}' >>"$work/r"
  done
  median() { sort -g "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
  printf '%-34s %8.2f ms  vs %8.2f ms   ratio x %.2f (median of %d pairs)\n' "$name" \
    "$(awk -v v="$(median "$work/a")" 'BEGIN {print v / 1000}')" \
    "$(awk -v v="$(median "$work/b")" 'BEGIN {print v / 1000}')" "$(median "$work/r")" "$pairs"
}

chart=(--lat 46.52 --lon 6.63 --date 2024-03-15 --time 21:00)
paired "--render / png_floor" "$bin" --render "$work/chart.png" "${chart[@]}" --vs "$floor" "$work/floor.png"
paired "--ephemeris --json / /bin/true" "$bin" --ephemeris --json "${chart[@]}" --vs /bin/true

# Google Benchmark: both benchmarks interleaved in one run, medians of the repetitions.
"$bench" --benchmark_filter='^BM_(FullChart|ChartArithmeticFloor)$' --benchmark_repetitions=10 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true 2>/dev/null |
  awk '/_median/ {t[$1] = $2; c[$1] = $4}
       END {f = "BM_FullChart_median"; a = "BM_ChartArithmeticFloor_median";
            printf "%-34s %8.1f us  vs %8.1f us   ratio x %.2f (CPU %.1f / %.1f us: x %.2f)\n",
                   "BM_FullChart / arithmetic floor", t[f] / 1000, t[a] / 1000, t[f] / t[a],
                   c[f] / 1000, c[a] / 1000, c[f] / c[a]}'
