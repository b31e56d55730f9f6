#!/usr/bin/env bash
# measure_desktop.sh [BUILDDIR]: measures Wordloom on the test desktop and
# prints the figures. Not a test: nothing here passes or fails.
#
#  1. expansion latency: from the action key's press (just before xdotool
#     sends it) to the expanded text in the editor, median of 20; and its
#     part beyond the 150 ms of pauses an expansion makes. The input path's
#     own latency (a plain key to the editor) is measured the same way and
#     shown beside it.
#  2. CPU time of Wordloom (all its threads) per 1000 typed keys.
#  3. resident memory when idle with the default set.
#  4. wake-ups (context switches of all its threads) per second when idle and
#     while the mouse moves, and the share of a core it uses meanwhile.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
source "$root/tests/e2e/desktop.sh"
source "$root/tests/e2e/session.sh"
trap desktop_stop EXIT
desktop_start >/dev/null 2>&1 || { echo "the test desktop did not start" >&2; exit 1; }
wordloom_prepare "$build/wordloom" "$build/tests"
export WL_EDITOR_TIMES="$DESKTOP_TMP/times"
start_editor Editor && wordloom_start || exit 1

now_us() { echo $(($(date +%s%N) / 1000)); }
textlength() { local text; text=$(editor_text "$EDITOR_FILE"); echo "${#text}"; }
# The editor's first change after $1 that left the text $2 characters long.
changed_at() { awk -v after="$1" -v len="$2" '$1 >= after && $2 == len { print $1; exit }' "$WL_EDITOR_TIMES"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
_length_is() { [[ $(textlength) -eq $1 ]]; }

expansion="Best regards,
Your Name"
latencies=()
baselines=()
for _ in $(seq 20); do
  # The input path alone: one plain key.
  before=$(textlength)
  t0=$(now_us)
  user_key x
  wait_until 20 _length_is $((before + 1)) || exit 1
  baselines+=($(($(changed_at "$t0" $((before + 1))) - t0)))
  user_type " sig"
  wait_until 20 _length_is $((before + 5)) || exit 1
  sleep 0.3  # past the 100 ms after an earlier paste that drops keys
  t0=$(now_us)
  user_key shift
  target=$((before + 2 + ${#expansion}))
  wait_until 20 _length_is "$target" || { echo "no expansion" >&2; exit 1; }
  latencies+=($(($(changed_at "$t0" "$target") - t0)))
  sleep 0.3
done
latency=$(printf '%s\n' "${latencies[@]}" | median)
baseline=$(printf '%s\n' "${baselines[@]}" | median)

pid=$WORDLOOM_PID
cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{ sum += $1 } END { print sum }'; }
# User and system CPU of the whole process, in clock ticks.
ticks() { awk '{ print $14, $15 }' /proc/"$pid"/stat; }
switches() {
  cat /proc/"$pid"/task/*/status |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { sum += $2 } END { print sum }'
}

# 1000 keys of text without a trigger, in words, through the real keyboard.
words=$(for i in $(seq 100); do printf 'lorem%04d ' "$i"; done)  # 10 keys a word
before=$(textlength)
cpu0=$(cpu_ns)
read -r user0 system0 < <(ticks)
s_keys0=$(switches)
user_type "$words"
wait_until 120 _length_is $((before + 1000)) || { echo "typing did not arrive" >&2; exit 1; }
sleep 0.5
cpu1=$(cpu_ns)
read -r user1 system1 < <(ticks)
s_keys1=$(switches)
hz=$(getconf CLK_TCK)

sleep 2
rss=$(awk '/^VmRSS/ { print $2 }' /proc/"$pid"/status)

s0=$(switches); c0=$(cpu_ns); sleep 10; s1=$(switches); c1=$(cpu_ns)
idle_wakeups=$(awk -v d=$((s1 - s0)) 'BEGIN { printf "%.1f", d / 10 }')

ephyr=$(DISPLAY="$OUTER" xdotool search --limit 1 --class Xephyr)
s0=$(switches); c0=$(cpu_ns); t0=$(now_us)
for i in $(seq 100); do  # about 5 s of continuous movement
  DISPLAY="$OUTER" xdotool mousemove --window "$ephyr" $((200 + (i * 7) % 800)) $((200 + (i * 3) % 400)) \
    sleep 0.05
done
s1=$(switches); c1=$(cpu_ns); t1=$(now_us)
move_seconds=$(awk -v d=$((t1 - t0)) 'BEGIN { print d / 1e6 }')
move_wakeups=$(awk -v d=$((s1 - s0)) -v s="$move_seconds" 'BEGIN { printf "%.1f", d / s }')
move_cpu=$(awk -v c=$((c1 - c0)) -v s="$move_seconds" 'BEGIN { printf "%.2f", c / 1e9 / s * 100 }')

printf 'expansion latency, median of 20:      %6.1f ms (beyond the 150 ms of pauses: %.1f ms)\n' \
  "$(awk -v v="$latency" 'BEGIN { print v / 1000 }')" "$(awk -v v="$latency" 'BEGIN { print v / 1000 - 150 }')"
printf 'input path alone (plain key), median: %6.1f ms\n' "$(awk -v v="$baseline" 'BEGIN { print v / 1000 }')"
printf 'CPU time per 1000 typed keys:         %6.1f ms\n' "$(awk -v v=$((cpu1 - cpu0)) 'BEGIN { print v / 1e6 }')"
printf '  of which in user space:             %6.1f ms, in the kernel: %.1f ms; wake-ups: %d\n' \
  "$(awk -v t=$((user1 - user0)) -v hz="$hz" 'BEGIN { print t * 1000 / hz }')" \
  "$(awk -v t=$((system1 - system0)) -v hz="$hz" 'BEGIN { print t * 1000 / hz }')" \
  $((s_keys1 - s_keys0))
printf 'resident memory when idle:            %6.1f MB\n' "$(awk -v v="$rss" 'BEGIN { print v / 1024 }')"
printf 'wake-ups per second, idle:            %6s\n' "$idle_wakeups"
printf 'wake-ups per second, mouse moving:    %6s (CPU %s%% of a core over %.1f s)\n' \
  "$move_wakeups" "$move_cpu" "$move_seconds"
