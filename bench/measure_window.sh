#!/usr/bin/env bash
# measure_window.sh [BUILDDIR]: measures the main window on the test desktop
# and prints the figures. Not a test: nothing here passes or fails.
#
#  1. time from launch to the main window mapped, median of 5 starts, with the
#     shipped default set and with 100,000 actions (1,000 groups of 100);
#  2. resident memory with the main window shown and when started in the tray;
#  3. wake-ups (context switches of all its threads) per second with the
#     window shown and nothing happening.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
source "$root/bench/measure_common.sh"
measure_desktop_start

rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' /proc/"$1"/status; }
stop_wordloom() {
  kill -TERM "$WORDLOOM_PID" 2>/dev/null
  wait "$WORDLOOM_PID" 2>/dev/null
}

# LAUNCH_US: microseconds from launch to the main window in the window
# manager's list.
launch_time() {  # launch_time SETJSON ("" for the shipped set)
  rm -rf "$DESKTOP_TMP/program"
  wordloom_prepare "$build/wordloom" "$build/tests" ${1:+"$1"}
  local spy="$DESKTOP_TMP/spy"
  stdbuf -oL xprop -root -spy _NET_CLIENT_LIST >"$spy" 2>/dev/null </dev/null &
  local spypid=$!
  sleep 0.3
  local before
  before=$(wc -l <"$spy")
  local t0
  t0=$(now_us)
  "$PROGRAM/wordloom" >/dev/null 2>&1 &
  WORDLOOM_PID=$!
  local deadline=$((SECONDS + 60))
  while (($(wc -l <"$spy") == before && SECONDS < deadline)); do sleep 0.002; done
  local t1
  t1=$(now_us)
  kill "$spypid" 2>/dev/null
  wait "$spypid" 2>/dev/null
  LAUNCH_US=$((t1 - t0))
}

awk 'BEGIN {
  printf "{\"nodes\": ["
  for (g = 0; g < 1000; g++) {
    printf "%s{\"folder\": \"Group %d\", \"children\": [", (g ? "," : ""), g
    for (a = 0; a < 100; a++) {
      printf "%s{\"description\": \"Action %d.%d\", \"abb\": \"t%dx%d\", \"aditional1\": \"0\", \"text\": \"%s\"}",
        (a ? "," : ""), g, a, g, a, "Some stored text of about one line, with a few words in it for the list to show."
    }
    printf "]}"
  }
  printf "]}\n"
}' >"$DESKTOP_TMP/big.json"

for set in "" "$DESKTOP_TMP/big.json"; do
  times=()
  for _ in 1 2 3 4 5; do
    launch_time "$set"
    times+=("$LAUNCH_US")
    stop_wordloom
  done
  label=${set:+"100,000 actions"}
  printf 'launch to main window, %-16s median of 5: %7.1f ms (all: %s)\n' "${label:-default set,}" \
    "$(printf '%s\n' "${times[@]}" | median | awk '{ print $1 / 1000 }')" \
    "$(printf '%s ' "${times[@]}" | awk '{ for (i = 1; i <= NF; i++) printf "%.0f ", $i / 1000 }')"
done

rm -rf "$DESKTOP_TMP/program"
wordloom_prepare "$build/wordloom" "$build/tests"
wordloom_start "" >/dev/null || exit 1
wait_until 20 _main_window_shown
sleep 3
printf 'resident memory, main window shown:   %6s MB\n' "$(rss_mb "$WORDLOOM_PID")"
s0=$(switches "$WORDLOOM_PID")
sleep 10
s1=$(switches "$WORDLOOM_PID")
printf 'wake-ups per second, window shown:    %6s\n' "$(awk -v d=$((s1 - s0)) 'BEGIN { printf "%.1f", d / 10 }')"
stop_wordloom
wordloom_start a >/dev/null || exit 1
sleep 3
printf 'resident memory, in the tray:         %6s MB\n' "$(rss_mb "$WORDLOOM_PID")"
stop_wordloom
