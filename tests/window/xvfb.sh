# Sourced by the window tests and bench/window.sh: start_xvfb WORK SIZE starts
# a virtual X server of its own (Xvfb picks a free display number and tells it
# on fd 5), sets xvfb_pid and DISPLAY (and LANG for UTF-8 titles), and fails
# with the server's log when it does not come up within 10 s. stop_x ends the
# program under test (app_pid, when the script has set it) and the server.
xvfb_pid=""
app_pid=""

stop_x() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}

start_xvfb() {  # WORK_DIR WIDTHxHEIGHT
  Xvfb -displayfd 5 -noreset -nolisten tcp -screen 0 "$2x24" \
    5>"$1/display" >"$1/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s $1/display ]] && break; sleep 0.1; done
  if [[ ! -s $1/display ]]; then
    echo "Xvfb did not start: $(cat "$1/xvfb.log")" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$1/display")"
  export LANG=C.UTF-8
}
