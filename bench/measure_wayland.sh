#!/usr/bin/env bash
# measure_wayland.sh [BUILDDIR]: measures Wordloom's Wayland backend on the
# Wayland test desktop (a headless sway) and prints the figures. Not a test:
# nothing here passes or fails. The machine's other work shows in the
# figures: run it more than once. The user types with wtype, each call of it
# a keyboard of its own; a timed key goes after wtype's pause (the
# compositor takes a new keyboard's keymap meanwhile), and its time is when
# wtype sent it, as strace sees it.
#
#  1. A plain key's latency to the test editor (a Qt program with an input
#     method of its own): from wtype sending it to the editor's change,
#     median of 20, without Wordloom and with it.
#  2. With "Quick expansion" off, then on:
#     - expansion latency to the editor (the text comes through the
#       clipboard): from wtype sending the action key (Shift) to the editor
#       showing the text, median of 20, and how many of the 20 left exactly
#       the expected text;
#     - expansion latency in foot (the text comes in the input method's
#       commit): foot runs a shell that reads the terminal raw and notes the
#       time of every character; from wtype sending Shift to the last
#       character of the text, median of 20, and the program's own part, the
#       timeline's "expansion starts" to "text committed".
#  3. 1000 keys typed (20 ms apart), into the editor and into foot: the
#     delay Wordloom's forwarding adds to each key, from the timeline's "key
#     pressed" to "key forwarded" (median, 90th percentile, maximum), and the
#     CPU time of Wordloom (all its threads) per 1000 keys.
#  4. resident memory when idle with the default set.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
source "$root/tests/e2e/wayland_desktop.sh"
source "$root/tests/e2e/session.sh"
source "$root/tests/e2e/wayland_session.sh"
source "$root/bench/measure_common.sh"
programdir="$build/wordloom"
testsdir="$build/tests"

fail() { echo "$*" >&2; exit 1; }
command -v strace >/dev/null || fail "strace is needed to time the keys"
trap wayland_stop EXIT
wayland_start || exit 1

expansion="Best regards,
Your Name"
wayland_wordloom_prepare ""  # the default set

# foot running a shell that reads its terminal raw and appends "MICROSECONDS
# COUNT CODE" (wall-clock time, characters so far, the character's code) to
# FOOT_TIMES for every character it gets.
FOOT_TIMES="$WAYLAND_TMP/foot.times"
# shellcheck disable=SC2016  # expanded by the shell inside foot
reader='stty raw -echo; n=0
while IFS= read -r -s -n 1 -d "" c; do
  t=$EPOCHREALTIME; n=$((n + 1)); printf "%s %d %x\n" "${t/./}" "$n" "'\''$c" >>"$1"
done'
session_spawn foot --app-id=measured bash -c "$reader" bash "$FOOT_TIMES" 2>>"$WAYLAND_TMP/foot.log"
wait_for_app measured || exit 1
footcount() { tail -n 1 "$FOOT_TIMES" 2>/dev/null | awk '{ print $2 + 0 }'; }
_footcount_is() { [[ $(footcount) -eq $1 ]]; }
# When foot's shell got character number $1, and the codes of the
# characters after number $2 (hexadecimal, space-separated).
arrived_at() { awk -v n="$1" '$2 == n { print $1; exit }' "$FOOT_TIMES"; }
codes_after() { awk -v n="$1" '$2 > n { printf "%s ", $3 }' "$FOOT_TIMES"; }

export WL_EDITOR_TIMES="$WAYLAND_TMP/times"  # read by changed_at
start_editor WL_EDITOR_TIMES="$WL_EDITOR_TIMES" || exit 1
EDITOR_FILE=$TARGET_FILE

# Types wtype's KEYS after its pause; prints when the first of them went
# out (the first message wtype sent after the pause), in microseconds.
timed_keys() {  # timed_keys KEYS...
  session_run strace -ttt -e trace=nanosleep,clock_nanosleep,sendmsg \
    -o "$WAYLAND_TMP/wtype.trace" wtype -s 200 "$@" || fail "wtype failed"
  awk '/nanosleep\(/ { slept = 1; next }
    slept && / sendmsg\(/ { sub(/\./, "", $1); print $1; exit }' "$WAYLAND_TMP/wtype.trace"
}

# Sets PLAIN_KEY, the median latency of a plain key to the editor over 20.
plain_key_latency() {
  local latencies=() before t0
  for _ in $(seq 20); do
    before=$(textlength)
    t0=$(timed_keys x)
    wait_until 20 _length_is $((before + 1)) || fail "a typed key did not reach the editor"
    latencies+=($(($(changed_at "$t0" $((before + 1))) - t0)))
  done
  PLAIN_KEY=$(printf '%s\n' "${latencies[@]}" | median)
}

marks() { grep -c " $1\$" "$TIMELINE" 2>/dev/null; }  # marks LABEL: how many so far
_marks_reach() { (($(marks "$1") >= $2)); }
action_key() { timed_keys -k Shift_L; }  # prints when it went out

# Sets EDITOR_LATENCY (microseconds) and EDITOR_EXACT (runs out of 20).
editor_expansions() {
  local latencies=() text target restored t0
  focus_app wltesteditor || exit 1
  EDITOR_EXACT=0
  for _ in $(seq 20); do
    text=$(editor_text "$EDITOR_FILE")
    session_type " sig"
    wait_until 20 _length_is $((${#text} + 4)) || fail "the trigger did not reach the editor"
    restored=$(marks "clipboard restored")
    t0=$(action_key)
    target=$((${#text} + 1 + ${#expansion}))
    wait_until 20 _length_is "$target" || fail "no expansion in the editor"
    latencies+=($(($(changed_at "$t0" "$target") - t0)))
    [[ "$(editor_text "$EDITOR_FILE")" == "$text $expansion" ]] && EDITOR_EXACT=$((EDITOR_EXACT + 1))
    # Keys typed before the user's clipboard is back are not part of a word.
    wait_until 20 _marks_reach "clipboard restored" $((restored + 1)) ||
      fail "the clipboard was not restored"
  done
  EDITOR_LATENCY=$(printf '%s\n' "${latencies[@]}" | median)
}

# The codes foot's shell gets for an expansion after the trigger: three
# Backspaces (DEL) and the text.
expected_codes=$(printf '7f 7f 7f '; printf '%s' "$expansion" |
  while IFS= read -r -n 1 -d '' c; do printf '%x ' "'$c"; done)
expected_count=$(wc -w <<<"$expected_codes")

# Sets FOOT_LATENCY and FOOT_OWN (microseconds) and FOOT_EXACT (of 20).
foot_expansions() {
  local latencies=() own=() before committed t0 target
  focus_app measured || exit 1
  FOOT_EXACT=0
  for _ in $(seq 20); do
    before=$(footcount)
    session_type " sig"
    wait_until 20 _footcount_is $((before + 4)) || fail "the trigger did not reach foot"
    committed=$(marks "text committed")
    t0=$(action_key)
    wait_until 20 _marks_reach "text committed" $((committed + 1)) || fail "no commit to foot"
    target=$((before + 4 + expected_count))
    wait_until 20 _footcount_is "$target" || fail "the expansion did not reach foot"
    latencies+=($(($(arrived_at "$target") - t0)))
    [[ "$(codes_after $((before + 4)))" == "$expected_codes" ]] && FOOT_EXACT=$((FOOT_EXACT + 1))
    own+=("$(awk -v t0="$t0" '$1 >= t0 && / expansion starts$/ && !start { start = $1 }
      $1 >= t0 && / text committed$/ { print $1 - start; exit }' "$TIMELINE")")
  done
  FOOT_LATENCY=$(printf '%s\n' "${latencies[@]}" | median)
  FOOT_OWN=$(printf '%s\n' "${own[@]}" | median)
}

# 1000 keys typed 20 ms apart into the app APPID, whose received count
# COUNTFN gives; sets FORWARDING (median, 90th percentile and maximum of
# the forwarding's delay per key, microseconds; keys paired), CPU_TICKS
# ("USER SYSTEM" in clock ticks) and CPU_NS (all threads' run time).
type_thousand() {  # type_thousand APPID COUNTFN
  local before from to user0 system0 user1 system1 cpu0 delays
  focus_app "$1" || exit 1
  before=$("$2")
  from=$(now_us)
  read -r user0 system0 < <(cpu_ticks "$WORDLOOM_PID")
  cpu0=$(cpu_ns "$WORDLOOM_PID")
  session_run wtype -s 200 -d 20 -- "$THOUSAND_KEYS"
  _arrived() { (($("$1") >= $2)); }
  wait_until 60 _arrived "$2" $((before + 1000)) || fail "the typing did not reach $1"
  read -r user1 system1 < <(cpu_ticks "$WORDLOOM_PID")
  CPU_NS=$(($(cpu_ns "$WORDLOOM_PID") - cpu0))
  CPU_TICKS="$((user1 - user0)) $((system1 - system0))"
  to=$(now_us)
  # The n-th key pressed is the n-th forwarded.
  delays=$(awk -v from="$from" -v to="$to" '$1 >= from && $1 <= to {
      if (/ key pressed$/) pressed[++p] = $1
      else if (/ key forwarded$/ && f < p) print $1 - pressed[++f]
    }' "$TIMELINE")
  FORWARDING="$(median <<<"$delays") $(percentile 90 <<<"$delays") $(percentile 100 <<<"$delays") $(wc -l <<<"$delays")"
}

# Wordloom with "Quick expansion" ticked (True) or not (False).
start_with_quick() {
  quick_expansion_setting "$SETTINGS" "$1"
  chown -R "$WAYLAND_USER:" "$SETTINGS"
  TARGET_APP=wltesteditor
  wayland_wordloom_start || exit 1
}
stop_wordloom() {
  kill -TERM "$WORDLOOM_PID" 2>/dev/null
  wait "$WORDLOOM_PID" 2>/dev/null
}

report_mode() {  # report_mode NAME
  printf '%s:\n' "$1"
  printf '  expansion latency to the editor (clipboard), median of 20: %6s ms, exact: %s of 20\n' \
    "$(ms "$EDITOR_LATENCY")" "$EDITOR_EXACT"
  printf '  expansion latency in foot (commit), median of 20:          %6s ms, exact: %s of 20\n' \
    "$(ms "$FOOT_LATENCY")" "$FOOT_EXACT"
  printf '    of it "expansion starts" to "text committed":            %6s ms\n' "$(ms "$FOOT_OWN")"
}

report_typing() {  # report_typing TARGET
  local median ninety max keys user system
  read -r median ninety max keys <<<"$FORWARDING"
  read -r user system <<<"$CPU_TICKS"
  printf '1000 keys typed into %s:\n' "$1"
  printf '  forwarding delay per key ("key pressed" to "key forwarded", %s keys):\n' "$keys"
  printf '    median %s ms, 90th percentile %s ms, maximum %s ms\n' \
    "$(awk -v v="$median" 'BEGIN { printf "%.3f", v / 1000 }')" \
    "$(awk -v v="$ninety" 'BEGIN { printf "%.3f", v / 1000 }')" "$(ms "$max")"
  printf '  CPU time of Wordloom (utime+stime): %s ms (user %s, system %s); run time of its threads %s ms\n' \
    "$(ticks_ms $((user + system)))" "$(ticks_ms "$user")" "$(ticks_ms "$system")" \
    "$(awk -v v="$CPU_NS" 'BEGIN { printf "%.1f", v / 1e6 }')"
}

focus_app wltesteditor || exit 1
plain_key_latency
without=$PLAIN_KEY

start_with_quick False
plain_key_latency
with=$PLAIN_KEY
editor_expansions
foot_expansions
slow_report=$(report_mode 'Quick expansion off')
stop_wordloom

start_with_quick True
editor_expansions
foot_expansions
quick_report=$(report_mode 'Quick expansion on')

type_thousand wltesteditor textlength
editor_typing=$(report_typing 'the editor')
type_thousand measured footcount
foot_typing=$(report_typing 'foot')
sleep 2  # idle
rss=$(rss_kb "$WORDLOOM_PID")

printf 'a plain key to the editor, median of 20: %s ms without Wordloom, %s ms with it (difference %s ms)\n' \
  "$(ms "$without")" "$(ms "$with")" "$(ms $((${with%.*} - ${without%.*})))"
printf '%s\n%s\n%s\n%s\n' "$slow_report" "$quick_report" "$editor_typing" "$foot_typing"
printf 'resident memory when idle, default set: %.1f MB\n' "$(awk -v v="$rss" 'BEGIN { print v / 1024 }')"
