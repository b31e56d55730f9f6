# Waiting for a state, and ending what a test started, shared by the test
# desktops; to be sourced.
#
#   wait_until TIMEOUT CMD...  runs CMD until it succeeds; fails after TIMEOUT s.
#   end_processes PID...       ends each, the last given first, each before
#                              the next, so that programs end while the
#                              server they use still runs.

wait_until() {
  local timeout="$1"
  shift
  local deadline=$((SECONDS + timeout))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

end_processes() {
  local pids=("$@") pid i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid="${pids[i]}"
    kill "$pid" 2>/dev/null
    # Wait for our own children; others (a bus) are given a moment.
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
