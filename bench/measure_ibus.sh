#!/usr/bin/env bash
# measure_ibus.sh [BUILDDIR]: measures Wordloom's IBus backend on the IBus
# test desktop (Xvfb and ibus-daemon, tests/e2e/ibus_desktop.sh) and prints
# the figures. Not a test: nothing here passes or fails. The machine's other
# work shows in the figures: run it more than once. The user types with
# xdotool (XTEST); a timed key's time is when xdotool wrote its press to the
# X server, as strace sees it. The targets are the GTK test windows
# (gtk_editor.py), which note the time of every change of their text.
#
#  1. A plain key's latency to a GTK 3 and a GTK 4 window: from xdotool
#     sending it to the window's change, median of 20, with the stock engine
#     (xkb:us::eng) and with Wordloom's (wordloom).
#  2. With "Quick expansion" off, then on, in the GTK 3 window: expansion
#     latency, from xdotool sending the action key (Shift) after "sig" to the
#     window holding the text, median of 20; how many of the 20 left exactly
#     the expected text; the program's own part, the timeline's "expansion
#     starts" to "text committed".
#  3. 1000 keys typed 20 ms apart into the GTK 3 window: the delay the engine
#     adds to each key, from the timeline's "key pressed" to its "key
#     answered" (median, 90th percentile, maximum), beside it "key pressed"
#     to "key to engine" (the key reaching the program's engine), and the
#     CPU time of Wordloom (all its threads) per 1000 keys.
#     The same typing again, its system calls counted by strace in a pass
#     of its own.
#  4. resident memory when idle, and wake-ups (context switches of all its
#     threads) per second when idle.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
here="$root/tests/e2e"  # where ibus_session.sh finds the GTK window
source "$here/ibus_desktop.sh"
source "$here/session.sh"
source "$here/ibus_session.sh"
source "$root/bench/measure_common.sh"
programdir="$build/wordloom"
testsdir="$build/tests"

fail() { echo "$*" >&2; exit 1; }
command -v strace >/dev/null || fail "strace is needed to time the keys"
command -v xdpyinfo >/dev/null || fail "xdpyinfo is needed to read the keys xdotool sends"

expansion="Kind regards"
SET_JSON=$(mktemp "${TMPDIR:-/tmp}/wordloom-measure-set.XXXXXX")
trap 'rm -f "$SET_JSON"; ibus_stop' EXIT
cat >"$SET_JSON" <<JSON
{"nodes": [{"folder": "Measured", "children": [
  {"description": "Greeting", "abb": "sig", "aditional1": "0", "text": "$expansion"}
]}]}
JSON

ibus_desktop_start || exit 1
ibus_wordloom_prepare "$SET_JSON" || exit 1
quick_expansion_setting "$SETTINGS" False
chown -R "$IBUS_USER:" "$SETTINGS"
ibus_daemon_start || exit 1
ibus_engine xkb:us::eng || exit 1

# The windows note "MICROSECONDS LENGTH" for every change (read by
# changed_at); both write to the same file, only one changes at a time.
export WL_EDITOR_TIMES="$IBUS_TMP/times"
: >"$WL_EDITOR_TIMES" && chown "$IBUS_USER:" "$WL_EDITOR_TIMES"
SESSION_ENV+=(WL_EDITOR_TIMES="$WL_EDITOR_TIMES")
start_gtk_editor 4 || exit 1
GTK4_WINDOW=$TARGET_WINDOW GTK4_FILE=$TARGET_FILE
start_gtk_editor 3 || exit 1
GTK3_WINDOW=$TARGET_WINDOW GTK3_FILE=$TARGET_FILE

# The X server's number of XTEST: a key press xdotool sends is an XTEST
# FakeInput request (this number, 2, a length of 9 words, type 2 = press).
xtest=$(session_run xdpyinfo -queryExtensions | sed -n 's/^ *XTEST *(opcode: \([0-9]*\).*/\1/p')
[[ -n "$xtest" ]] || fail "the X server has no XTEST"
# strace -xx writes its bytes as \xNN.
export PRESS_REQUEST
PRESS_REQUEST=$(printf '\\x%02x\\x02\\x09\\x00\\x02' "$xtest")

# Presses and releases KEY (xdotool's name); prints when xdotool wrote the
# press to the X server, in microseconds.
timed_key() {  # timed_key KEY
  session_run strace -ttt -xx -s 512 -e trace=write,writev,sendmsg \
    -o "$IBUS_TMP/xdotool.trace" xdotool key --delay 20 -- "$1" || fail "xdotool failed"
  awk 'index($0, ENVIRON["PRESS_REQUEST"]) { sub(/\./, "", $1); print $1; exit }' \
    "$IBUS_TMP/xdotool.trace"
}

# Focuses WINDOW, whose text is in FILE (read by textlength).
use_window() {  # use_window WINDOW FILE
  EDITOR_FILE=$2
  focus_window "$1" || exit 1
}

# Prints the median latency of a plain key to the focused window over 20,
# in microseconds, or "lost" when a key did not arrive.
plain_key_latency() {
  local latencies=() before t0 changed
  for _ in $(seq 20); do
    before=$(textlength)
    t0=$(timed_key x)
    wait_until 10 _length_is $((before + 1)) || { echo lost; return; }
    changed=$(changed_at "$t0" $((before + 1)))
    [[ -n "$t0" && -n "$changed" ]] || { echo lost; return; }
    latencies+=($((changed - t0)))
  done
  printf '%s\n' "${latencies[@]}" | median
}

marks() { grep -c " $1\$" "$TIMELINE" 2>/dev/null; }  # marks LABEL: how many so far
_marks_reach() { (($(marks "$1") >= $2)); }

# Sets LATENCY and OWN (microseconds, medians) and EXACT (runs out of 20):
# "sig" and Shift typed 20 times into the focused window.
measure_expansions() {
  local latencies=() own=() text target committed t0 changed
  EXACT=0
  for _ in $(seq 20); do
    text=$(editor_text "$EDITOR_FILE")
    session_type " sig"
    wait_until 20 _length_is $((${#text} + 4)) || fail "the trigger did not reach the window"
    committed=$(marks "text committed")
    t0=$(timed_key shift)
    target=$((${#text} + 1 + ${#expansion}))
    wait_until 20 _length_is "$target" || fail "no expansion: [$(editor_text "$EDITOR_FILE")]"
    wait_until 20 _marks_reach "text committed" $((committed + 1)) || fail "no commit marked"
    changed=$(changed_at "$t0" "$target")
    latencies+=($((changed - t0)))
    [[ "$(editor_text "$EDITOR_FILE")" == "$text $expansion" ]] && EXACT=$((EXACT + 1))
    own+=("$(awk -v t0="$t0" '$1 >= t0 && / expansion starts$/ && !start { start = $1 }
      start && / text committed$/ { print $1 - start; exit }' "$TIMELINE")")
  done
  LATENCY=$(printf '%s\n' "${latencies[@]}" | median)
  OWN=$(printf '%s\n' "${own[@]}" | median)
}

# The delays from each "key pressed" to its answer, in microseconds, for
# the marks between FROM and TO: the first "key answered" after it (every
# press and release is answered, a press at once).
answer_delays() {  # answer_delays FROM TO
  awk -v from="$1" -v to="$2" '$1 >= from && $1 <= to {
      if (/ key pressed$/) { pressed = $1; waiting = 1 }
      else if (waiting && / key answered$/) { print $1 - pressed; waiting = 0 }
    }' "$TIMELINE"
}
# The delays from each "key pressed" to its "key to engine", in
# microseconds, for the marks between FROM and TO: the n-th press is the
# n-th to reach the engine (keys typed quickly can reach it after the next
# press).
engine_delays() {  # engine_delays FROM TO
  awk -v from="$1" -v to="$2" '$1 >= from && $1 <= to {
      if (/ key pressed$/) pressed[++p] = $1
      else if (/ key to engine$/ && f < p) print $1 - pressed[++f]
    }' "$TIMELINE"
}
# "MEDIAN P90 MAX COUNT" of the numbers on standard input.
spread() {
  local numbers
  numbers=$(cat)
  echo "$(median <<<"$numbers") $(percentile 90 <<<"$numbers") $(percentile 100 <<<"$numbers")" \
    "$(wc -l <<<"$numbers")"
}

# 1000 keys typed 20 ms apart into the focused window; sets ANSWERING and
# TO_ENGINE (spread of the delays per key), CPU_TICKS ("USER SYSTEM" in
# clock ticks) and CPU_NS (all threads' run time).
type_thousand() {
  local before from to user0 system0 user1 system1 cpu0
  before=$(textlength)
  from=$(now_us)
  read -r user0 system0 < <(cpu_ticks "$WORDLOOM_PID")
  cpu0=$(cpu_ns "$WORDLOOM_PID")
  session_run xdotool type --delay 20 -- "$THOUSAND_KEYS"
  wait_until 60 _length_is $((before + 1000)) ||
    fail "the typing did not arrive: $(($(textlength) - before)) of 1000 characters"
  read -r user1 system1 < <(cpu_ticks "$WORDLOOM_PID")
  CPU_NS=$(($(cpu_ns "$WORDLOOM_PID") - cpu0))
  CPU_TICKS="$((user1 - user0)) $((system1 - system0))"
  to=$(now_us)
  ANSWERING=$(answer_delays "$from" "$to" | spread)
  TO_ENGINE=$(engine_delays "$from" "$to" | spread)
}

_ended() { ! kill -0 "$1" 2>/dev/null; }
# Wordloom with "Quick expansion" ticked (True) or not (False): IBus starts
# it again when its engine is chosen again.
restart_with_quick() {
  kill -TERM "$WORDLOOM_PID" 2>/dev/null
  wait_until 20 _ended "$WORDLOOM_PID" || fail "Wordloom did not end"
  quick_expansion_setting "$SETTINGS" "$1"
  chown -R "$IBUS_USER:" "$SETTINGS"
  : >"$IBUS_TMP/wordloom.log"
  ibus_engine xkb:us::eng || exit 1
  ibus_wordloom_start || exit 1
}

report_spread() {  # report_spread "MEDIAN P90 MAX COUNT"
  local median ninety max count
  read -r median ninety max count <<<"$1"
  printf 'median %s ms, 90th percentile %s ms, maximum %s ms (%s keys)\n' \
    "$(awk -v v="$median" 'BEGIN { printf "%.3f", v / 1000 }')" \
    "$(awk -v v="$ninety" 'BEGIN { printf "%.3f", v / 1000 }')" "$(ms "$max")" "$count"
}
report_mode() {  # report_mode NAME
  printf '%s, in the GTK 3 window:\n' "$1"
  printf '  expansion latency, median of 20:              %6s ms, exact: %s of 20\n' \
    "$(ms "$LATENCY")" "$EXACT"
  printf '    of it "expansion starts" to "text committed": %6s ms\n' "$(ms "$OWN")"
}
report_typing() {
  local user system
  read -r user system <<<"$CPU_TICKS"
  printf '1000 keys typed 20 ms apart into the GTK 3 window:\n'
  printf '  "key pressed" to "key answered": %s\n' "$(report_spread "$ANSWERING")"
  printf '  "key pressed" to "key to engine": %s\n' "$(report_spread "$TO_ENGINE")"
  printf '  CPU time of Wordloom (utime+stime): %s ms (user %s, system %s); run time of its threads %s ms\n' \
    "$(ticks_ms $((user + system)))" "$(ticks_ms "$user")" "$(ticks_ms "$system")" \
    "$(awk -v v="$CPU_NS" 'BEGIN { printf "%.1f", v / 1e6 }')"
}
latency_ms() { if [[ "$1" == lost ]]; then echo "keys lost"; else echo "$(ms "$1") ms"; fi; }

use_window "$GTK3_WINDOW" "$GTK3_FILE"
stock3=$(plain_key_latency)
use_window "$GTK4_WINDOW" "$GTK4_FILE"
stock4=$(plain_key_latency)

TARGET_WINDOW=$GTK3_WINDOW
ibus_wordloom_start || exit 1
use_window "$GTK3_WINDOW" "$GTK3_FILE"
with3=$(plain_key_latency)
measure_expansions
slow_report=$(report_mode 'Quick expansion off')
use_window "$GTK4_WINDOW" "$GTK4_FILE"
with4=$(plain_key_latency)

restart_with_quick True
use_window "$GTK3_WINDOW" "$GTK3_FILE"
measure_expansions
quick_report=$(report_mode 'Quick expansion on')

type_thousand
typing_report=$(report_typing)
# The same typing again, Wordloom's system calls counted.
syscalls=$(count_syscalls "$WORDLOOM_PID" "$IBUS_TMP/strace" type_thousand)

sleep 2  # idle
rss=$(rss_kb "$WORDLOOM_PID")
s0=$(switches "$WORDLOOM_PID"); sleep 10; s1=$(switches "$WORDLOOM_PID")
idle_wakeups=$(awk -v d=$((s1 - s0)) 'BEGIN { printf "%.1f", d / 10 }')

printf 'a plain key, median of 20, engine xkb:us::eng / wordloom:\n'
printf '  GTK 3 window: %s / %s\n' "$(latency_ms "$stock3")" "$(latency_ms "$with3")"
printf '  GTK 4 window: %s / %s\n' "$(latency_ms "$stock4")" "$(latency_ms "$with4")"
printf '%s\n%s\n' "$slow_report" "$quick_report"
printf '%s\n' "$typing_report"
printf '  system calls per typed key: %.1f\n' "$(awk -v n="$syscalls" 'BEGIN { print n / 1000 }')"
printf 'resident memory when idle: %.1f MB\n' "$(awk -v v="$rss" 'BEGIN { print v / 1024 }')"
printf 'wake-ups per second, idle: %s\n' "$idle_wakeups"
