#!/usr/bin/env bash
# Memory of the headless program:
#  (a) a whole scripted session (introduction, dialogues, chart, clicks,
#      restarts A and S, end) under valgrind memcheck: no invalid access, no
#      use of uninitialised values, no leak;
#  (b) a long session of 100 000 clicks and 1 000 restarts (A and S in turn,
#      100 clicks on each chart) with its resident memory (VmRSS) sampled
#      every 0.1 s: it must stay flat once the script is loaded, and the peak
#      must match that of a run that only reads the same script (the headless
#      front-end holds the whole script's events in memory).
# Usage: bench/memory.sh [PATH/TO/planetarium] [CLICKS] [RESTARTS] [INTERVAL]
#        (default build/planetarium, 100000 clicks, 1000 restarts, 0.1 s)
# Slow (valgrind, then about a thousand charts): not part of ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build/planetarium}")
clicks=${2:-100000}
restarts=${3:-1000}
interval=${4:-0.1}
work=$(mktemp -d "${TMPDIR:-/tmp}/memory_bench.XXXXXX")
app_pid=""
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Place, date and time questions and the stop question with their defaults,
# figure lines O, menu 0; the introduction's Enter is not part of it.
defaults_to_chart='enter
enter
enter
enter
enter
enter
enter
type O
enter
enter'

# ---- (a) memcheck over one whole session ------------------------------------
cat >"$work/session.txt" <<'EOF'
# introduction
enter
# latitude 19, longitude 8.2, 29.4.1976 10:45 GMT (a solar eclipse), go on
type 19
enter
type 8.2
enter
type 1976
enter
type 4
enter
type 29
enter
type 10:45
enter
enter
# figure lines, all constellations
type O
enter
enter
click 330 200
click 321 240
click 320 240
click 100 100
press 300 300
move 310 300
release 310 300
esc
# A: new dialogues, 4.4.1996 00:15 (a lunar eclipse), no lines, Orion only
type A
enter
enter
enter
type 1996
enter
type 4
enter
type 4
enter
type 00:15
enter
enter
type N
enter
type 34
enter
click 250 250
esc
# S: the bodies only on the same sky
type S
enter
type 56
enter
click 400 300
esc
# end
enter
EOF
echo "== (a) valgrind memcheck, one session: dialogues, 3 charts, clicks, A and S"
if valgrind --tool=memcheck --error-exitcode=1 --leak-check=full \
  --log-file="$work/memcheck.log" \
  "$bin" --script "$work/session.txt" --png "$work/session.png" --grid "$work/session.grid" \
  --today 03-15-2024; then
  memcheck=clean
else
  memcheck="FAILED (status $?)"
fi
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable|in use at exit|total heap usage" \
  "$work/memcheck.log" | sed 's/^==[0-9]*== */   /'
if ! grep -q "^Press any key to continue" "$work/session.grid"; then
  memcheck="FAILED (the session did not reach its end)"
fi
echo "   memcheck: $memcheck"
[[ $memcheck == clean ]] || sed 's/^/   | /' "$work/memcheck.log"

# ---- (b) resident memory over a long session ---------------------------------
# 1 000 restarts: A (dialogues with defaults, lines O, menu 0) and S (menu 0)
# in turn, with clicks spread over the chart between them; the script ends in
# the interaction loop of the last chart.
per_chart=$((clicks / (restarts + 1)))
awk -v clicks="$clicks" -v restarts="$restarts" -v per="$per_chart" -v start="$defaults_to_chart" '
  BEGIN {
    print "enter"; print start
    done = 0
    for (r = 0; r <= restarts; ++r) {
      n = (r == restarts) ? clicks - done : per
      for (i = 0; i < n; ++i) {
        k = done + i
        printf "click %d %d\n", 150 + (k * 37) % 340, 70 + (k * 53) % 340
      }
      done += n
      if (r == restarts) break
      print "esc"
      if (r % 2 == 0) {
        print "type A"; print "enter"; print start
      } else {
        print "type S"; print "enter"; print "enter"
      }
    }
  }' >"$work/long.txt"
echo
echo "== (b) resident memory: $clicks clicks, $restarts restarts (A and S in turn)"

# Peak resident memory (kB) of one run of the script $1.
peak_of() {
  /usr/bin/time -f "%M" -o "$work/peak" \
    "$bin" --script "$1" --png "$work/peak.png" --today 03-15-2024
  tail -n 1 "$work/peak"
}
# One chart and its end.
printf 'enter\n%s\nclick 330 200\nesc\nenter\n' "$defaults_to_chart" >"$work/short.txt"
short_peak=$(peak_of "$work/short.txt")
# The long script read and parsed, but S at the stop question ends the program
# before any chart: the cost of holding the script's events.
awk 'NR == 8 { print "type S" } { print }' "$work/long.txt" >"$work/parsed.txt"
parsed_peak=$(peak_of "$work/parsed.txt")

start_ns=$(date +%s%N)
/usr/bin/time -f "%M" -o "$work/long.rss" \
  "$bin" --script "$work/long.txt" --png "$work/long.png" --grid "$work/long.grid" \
  --today 03-15-2024 &
time_pid=$!
# The program is the child of /usr/bin/time.
for _ in $(seq 200); do
  app_pid=$(awk '{ print $1 }' "/proc/$time_pid/task/$time_pid/children" 2>/dev/null || true)
  [[ -n $app_pid ]] && break
  sleep 0.005
done
: >"$work/samples"
while [[ -n $app_pid ]] && [[ -r /proc/$app_pid/status ]]; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status" 2>/dev/null || true)
  [[ -n $rss ]] && echo "$rss" >>"$work/samples"
  sleep "$interval"
done
wait "$time_pid"
app_pid=""
end_ns=$(date +%s%N)
long_peak=$(tail -n 1 "$work/long.rss")
# The script ends on the last chart: the program must still be in its
# interaction loop there, which it is only if every answer landed where meant.
if [[ $(sed -n 28p "$work/long.grid") != " Continuer avec ESC"* ]]; then
  echo "   the long session did not end on its last chart:" >&2
  sed 's/^/   | /' "$work/long.grid" >&2
  exit 1
fi

awk -v interval="$interval" -v secs="$(((end_ns - start_ns) / 1000000))e-3" '
  { v[NR] = $1 }
  END {
    n = NR
    printf "   run time %.1f s; VmRSS (kB) every %s s, %d samples:\n", secs, interval, n
    line = ""
    for (i = 1; i <= n; ++i) {
      line = line " " v[i]
      if (i % 15 == 0 || i == n) { print "    " line; line = "" }
    }
    # After the first quarter of the run the script is loaded; from there on
    # the memory must not grow.
    q = int(n / 4) + 1
    if (n >= 3) {
      min = max = v[q]
      for (i = q; i <= n; ++i) { if (v[i] < min) min = v[i]; if (v[i] > max) max = v[i] }
      printf "   from sample %d to the end: min %d kB, max %d kB; last - sample %d: %+d kB\n",
        q, min, max, q, v[n] - v[q]
    }
  }' "$work/samples"
echo "   peak RSS (/usr/bin/time): one chart $short_peak kB;" \
  "long script parsed, no chart $parsed_peak kB;" \
  "long session $long_peak kB ($((long_peak - parsed_peak)) kB over the parsed script)"
echo "   memcheck (a): $memcheck"
[[ $memcheck == clean ]]
