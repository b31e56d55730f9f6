#!/usr/bin/env bash
# measure_gnome_desktop.sh [ROUNDS]: measures the GNOME test desktop
# (tests/e2e/gnome_desktop.sh) and prints the figures. Not a test: nothing
# here passes or fails. ROUNDS times (5 unless given):
#  - the seconds gnome_start takes, from nothing to a shell that takes
#    remote typing and runs ibus-daemon, the overview left;
#  - the resident memory of the shell alone and of all the desktop's
#    processes (the buses, the shell, IBus and its helpers, the keyboard);
#  - the seconds gnome_stop takes.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/tests/e2e/gnome_desktop.sh"
rounds="${1:-5}"

# The resident memory in KiB of the session's processes named NAME, or of
# all of them.
_rss_of() {  # _rss_of [NAME]
  local pids
  pids=$(_gnome_session_pids | paste -sd,)
  ps -p "$pids" -o rss=,comm= | awk -v name="${1:-}" 'name == "" || $2 == name { sum += $1 } END { print sum + 0 }'
}

trap 'gnome_stop' EXIT
printf '%-6s %10s %14s %14s %10s\n' round start_s shell_rss_MiB all_rss_MiB stop_s
for round in $(seq "$rounds"); do
  start=$(date +%s.%N)
  gnome_start || exit 1
  started=$(date +%s.%N)
  shell=$(_rss_of gnome-shell)
  all=$(_rss_of)
  [[ -n "${MEASURE_LIST:-}" ]] && ps -p "$(_gnome_session_pids | paste -sd,)" -o rss=,args= >&2
  gnome_stop
  stopped=$(date +%s.%N)
  printf '%-6s %10.2f %14.1f %14.1f %10.2f\n' "$round" "$(bc <<<"$started - $start")" \
    "$(bc <<<"scale=1; $shell / 1024")" "$(bc <<<"scale=1; $all / 1024")" \
    "$(bc <<<"$stopped - $started")"
done
