# Waiting for a state, shared by the test desktops; to be sourced.
#
#   wait_until TIMEOUT CMD...  runs CMD until it succeeds; fails after TIMEOUT s.

wait_until() {
  local timeout="$1"
  shift
  local deadline=$((SECONDS + timeout))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}
