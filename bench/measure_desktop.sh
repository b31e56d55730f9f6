#!/usr/bin/env bash
# measure_desktop.sh [BUILDDIR]: measures Wordloom on the test desktop and
# prints the figures. Not a test: nothing here passes or fails. The machine's
# other work shows in the figures: run it more than once.
#
#  1. With "Quick expansion" off, then on, in two targets (the tests' Qt
#     editor and a Tk text field, bench/tk_editor.tcl):
#     - the steps of an expansion, from the program's timeline (WL_TIMELINE):
#       the key's arrival, the clipboard saved and taken, the keys sent, the
#       keys' arrival in the editor, the target's requests and fetch, the
#       typing released, the editor's change; and the plain key's steps;
#     - expansion latency: from the action key's press (when it goes to the
#       display) to the expanded text in the editor, median of 20; beside it
#       the input path's own latency (a plain key to the editor), measured the
#       same way;
#     - exactness: how many of those 20 expansions left exactly the expected
#       text;
#     - typed-ahead letters kept: the trigger, the action key and three
#       letters sent without a pause, 20 times: how many runs end with the
#       expansion followed by the three letters;
#     - for comparison, the targets alone: an expansion's erase and paste
#       keys sent at once with the text already on the clipboard and no
#       expander running, beside a plain key.
#  2. CPU time of Wordloom (all its threads) per 1000 typed keys, and the
#     system calls it makes per key (counted by strace in a pass of its own).
#  3. resident memory when idle with the default set.
#  4. wake-ups (context switches of all its threads) per second when idle and
#     while the mouse moves, and the share of a core it uses meanwhile.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
source "$root/bench/measure_common.sh"
measure_desktop_start
wordloom_prepare "$build/wordloom" "$build/tests"
export WL_EDITOR_TIMES="$DESKTOP_TMP/times"
# The program's own marks of its steps (base/timeline.h).
export WL_TIMELINE="$DESKTOP_TMP/timeline"
# Two targets: the tests' Qt editor (its paste asks for the formats, then
# the text) and a Tk text field (its paste asks for the text at once).
TK_FILE="$DESKTOP_TMP/TkEditor.txt"
desktop_spawn wish "$root/bench/tk_editor.tcl" TkEditor "$TK_FILE"
TK_WIN=$(wait_for_window TkEditor) || exit 1
start_editor Editor || exit 1
QT_FILE=$EDITOR_FILE
QT_WIN=$EDITOR_WIN
# The measured keys come from a keyboard program that is already running:
# each key's time is when it went to the display, and no program start
# comes with it. A key goes up once its text has arrived, as a person's
# tap of some 50 to 100 ms would.
coproc INJECTOR { DISPLAY="$OUTER" exec "$build/bench/wlkeyinjector"; }
inject() {  # inject down|up KEYSYM [down|up KEYSYM...]: SENT is when they went out
  echo "$*" >&"${INJECTOR[1]}"
  read -r SENT <&"${INJECTOR[0]}"
  [[ $SENT != error ]] || { echo "no key in [$*]" >&2; exit 1; }
}

expansion="Best regards,
Your Name"

# Wordloom with "Quick expansion" ticked (True) or not (False).
start_with_quick() {
  quick_expansion_setting "$SETTINGS" "$1"
  wordloom_start || exit 1
}
stop_wordloom() {
  kill -TERM "$WORDLOOM_PID" 2>/dev/null
  wait "$WORDLOOM_PID" 2>/dev/null
}

# The steps of one expansion from T0 (the action key sent) to END (the
# editor shows the text) and up to AFTER microseconds beyond (1.5 s unless
# given: the restore comes later), as "OFFSET_US STEP" lines: the first mark
# of each step, and the keys of the paste (the last keys sent before the
# fetch).
expansion_steps() {  # expansion_steps T0 END [AFTER]
  awk -v t0="$1" -v end="$2" -v after="${3:-1500000}" '
    $1 >= t0 && $1 <= end + after {
      label = substr($0, index($0, " ") + 1)
      if (!(label in first)) { first[label] = $1; order[++n] = label }
      if (label == "keys sent" && !("paste fetched" in first)) lastkeys = $1
    }
    END {
      for (i = 1; i <= n; i++) printf "%d %s\n", first[order[i]] - t0, order[i]
      if (lastkeys) printf "%d %s\n", lastkeys - t0, "keys sent (the paste)"
      printf "%d %s\n", end - t0, "the editor shows the text"
    }' "$WL_TIMELINE"
}

# The median of each step over the runs in STEPS, in the order of the steps.
report_steps() {  # report_steps STEPSFILE
  local label
  cut -d' ' -f2- "$1" | sort -u | while IFS= read -r label; do
    awk -v l="$label" 'substr($0, index($0, " ") + 1) == l { print $1 }' "$1" | sort -n |
      awk -v l="$label" '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%10.1f ms  %s (%d of the runs)\n", m / 1000, l, NR }'
  done | sort -n | sed 's/^/    /'
}

# The input path alone, one plain key, then the trigger " sig": sets TEXT
# (the text before), PLAIN_SENT and PLAIN_CHANGED (the key's send and its
# arrival), and TARGET (the length once the expansion is in).
plain_key_then_trigger() {
  TEXT=$(editor_text "$EDITOR_FILE")
  local before=${#TEXT}
  inject down x
  PLAIN_SENT=$SENT
  wait_until 20 _length_is $((before + 1)) || exit 1
  inject up x
  PLAIN_CHANGED=$(changed_at "$PLAIN_SENT" $((before + 1)))
  user_type " sig"
  wait_until 20 _length_is $((before + 5)) || exit 1
  TARGET=$((before + 2 + ${#expansion}))
}

# Sets LATENCY, BASELINE (microseconds), EXACT and KEPT (runs out of 20),
# and STEPS, the file of each expansion's steps.
measure_expansions() {
  local latencies=() baselines=() t0 changed text
  STEPS=$(mktemp "$DESKTOP_TMP/steps.XXXXXX")
  PLAINSTEPS=$(mktemp "$DESKTOP_TMP/steps.XXXXXX")
  EXACT=0
  for _ in $(seq 20); do
    plain_key_then_trigger
    baselines+=($((PLAIN_CHANGED - PLAIN_SENT)))
    expansion_steps "$PLAIN_SENT" "$PLAIN_CHANGED" 0 >>"$PLAINSTEPS"
    sleep 0.3  # past the 100 ms after an earlier paste that drops keys
    inject down Shift_L
    t0=$SENT
    wait_until 20 _length_is "$TARGET" || { echo "no expansion: [$(editor_text "$EDITOR_FILE")]" >&2; exit 1; }
    inject up Shift_L
    changed=$(changed_at "$t0" "$TARGET")
    latencies+=($((changed - t0)))
    [[ "$(editor_text "$EDITOR_FILE")" == "${TEXT}x $expansion" ]] && EXACT=$((EXACT + 1))
    sleep 0.3
    expansion_steps "$t0" "$changed" >>"$STEPS"
  done
  LATENCY=$(printf '%s\n' "${latencies[@]}" | median)
  BASELINE=$(printf '%s\n' "${baselines[@]}" | median)

  KEPT=0
  for _ in $(seq 20); do
    text=$(editor_text "$EDITOR_FILE")
    DISPLAY="$OUTER" xdotool key --delay 0 space s i g shift a b c
    wait_until 5 _length_is $((${#text} + 1 + ${#expansion} + 3))
    sleep 0.2
    [[ "$(editor_text "$EDITOR_FILE")" == "$text $expansion"abc ]] && KEPT=$((KEPT + 1))
    sleep 0.3
  done
}

# The target alone: the erase and paste keys of an expansion sent at once,
# with the text already on the clipboard and no expander running, what any
# expander that pastes waits for at least. Sets REFERENCE and BASELINE
# (medians, microseconds).
measure_reference() {
  local references=() baselines=() t0
  for _ in $(seq 20); do
    plain_key_then_trigger
    baselines+=($((PLAIN_CHANGED - PLAIN_SENT)))
    inject down BackSpace up BackSpace down BackSpace up BackSpace down BackSpace up BackSpace \
      down Control_L down v up v up Control_L
    t0=$SENT
    wait_until 20 _length_is "$TARGET" || { echo "no paste: [$(editor_text "$EDITOR_FILE")]" >&2; exit 1; }
    references+=($(($(changed_at "$t0" "$TARGET") - t0)))
  done
  REFERENCE=$(printf '%s\n' "${references[@]}" | median)
  BASELINE=$(printf '%s\n' "${baselines[@]}" | median)
}

report_mode() {  # report_mode NAME
  printf '%s:\n' "$1"
  printf '  expansion latency, median of 20:      %6s ms (a plain key: %s ms; difference %s ms)\n' \
    "$(ms "$LATENCY")" "$(ms "$BASELINE")" "$(ms $((${LATENCY%.*} - ${BASELINE%.*})))"
  printf '  exact expansions:                     %6s of 20\n' "$EXACT"
  printf '  typed-ahead letters kept:             %6s of 20\n' "$KEPT"
  printf '  its steps, from the action key sent (medians):\n'
  report_steps "$STEPS"
  printf '  the plain key'"'"'s steps, from the key sent (medians):\n'
  report_steps "$PLAINSTEPS"
}

# Each mode in both targets: sets REPORT. MEASURE names the function that
# measures one target, REPORT_ONE the one that reports it.
each_target() {  # each_target MEASURE REPORT_ONE NAME
  REPORT=""
  local target file win
  for target in Qt Tk; do
    if [[ $target == Qt ]]; then file=$QT_FILE win=$QT_WIN; else file=$TK_FILE win=$TK_WIN; fi
    EDITOR_FILE=$file
    activate_window "$win" || exit 1
    "$1"
    REPORT+=$("$2" "$3, $target target")$'\n'
  done
  EDITOR_FILE=$QT_FILE
  activate_window "$QT_WIN" || exit 1
}
measure_mode() { each_target measure_expansions report_mode "$1"; }

report_reference() {  # report_reference NAME
  printf '  %s: %6s ms (a plain key: %s ms; difference %s ms)\n' "$1" "$(ms "$REFERENCE")" \
    "$(ms "$BASELINE")" "$(ms $((${REFERENCE%.*} - ${BASELINE%.*})))"
}

start_with_quick True
measure_mode 'Quick expansion on'
quick_report=$REPORT
stop_wordloom

user_clipboard "$expansion" || exit 1
each_target measure_reference report_reference 'the erase and paste keys'
reference_report=$REPORT

start_with_quick False
measure_mode 'Quick expansion off'
slow_report=$REPORT

pid=$WORDLOOM_PID

# 1000 keys of text without a trigger, through the real keyboard.
type_words() {
  local before
  before=$(textlength)
  user_type "$THOUSAND_KEYS"
  wait_until 120 _length_is $((before + 1000)) || { echo "typing did not arrive" >&2; exit 1; }
  sleep 0.5
}
cpu0=$(cpu_ns "$pid")
read -r user0 system0 < <(cpu_ticks "$pid")
s_keys0=$(switches "$pid")
type_words
cpu1=$(cpu_ns "$pid")
read -r user1 system1 < <(cpu_ticks "$pid")
s_keys1=$(switches "$pid")

# The same typing again, its system calls counted.
syscalls=""
if command -v strace >/dev/null; then
  syscalls=$(count_syscalls "$pid" "$DESKTOP_TMP/strace" type_words)
fi

sleep 2
rss=$(rss_kb "$pid")

s0=$(switches "$pid"); c0=$(cpu_ns "$pid"); sleep 10; s1=$(switches "$pid"); c1=$(cpu_ns "$pid")
idle_wakeups=$(awk -v d=$((s1 - s0)) 'BEGIN { printf "%.1f", d / 10 }')

ephyr=$(DISPLAY="$OUTER" xdotool search --limit 1 --class Xephyr)
s0=$(switches "$pid"); c0=$(cpu_ns "$pid"); t0=$(now_us)
for i in $(seq 100); do  # about 5 s of continuous movement
  DISPLAY="$OUTER" xdotool mousemove --window "$ephyr" $((200 + (i * 7) % 800)) $((200 + (i * 3) % 400)) \
    sleep 0.05
done
s1=$(switches "$pid"); c1=$(cpu_ns "$pid"); t1=$(now_us)
move_seconds=$(awk -v d=$((t1 - t0)) 'BEGIN { print d / 1e6 }')
move_wakeups=$(awk -v d=$((s1 - s0)) -v s="$move_seconds" 'BEGIN { printf "%.1f", d / s }')
move_cpu=$(awk -v c=$((c1 - c0)) -v s="$move_seconds" 'BEGIN { printf "%.2f", c / 1e9 / s * 100 }')

printf '%s\n%s\n' "$slow_report" "$quick_report"
printf 'The targets alone: an expansion'"'"'s erase and paste keys sent at once, the text\n'
printf 'already on the clipboard, no expander running (the least any expander that\n'
printf 'pastes can take), median of 20:\n%s\n' "$reference_report"
printf 'CPU time per 1000 typed keys:           %6.1f ms\n' "$(awk -v v=$((cpu1 - cpu0)) 'BEGIN { print v / 1e6 }')"
printf '  of which in user space:               %6.1f ms, in the kernel: %.1f ms; wake-ups: %d\n' \
  "$(ticks_ms $((user1 - user0)))" "$(ticks_ms $((system1 - system0)))" \
  $((s_keys1 - s_keys0))
if [[ -n "$syscalls" ]]; then
  printf 'system calls per typed key:             %6.1f\n' "$(awk -v n="$syscalls" 'BEGIN { print n / 1000 }')"
fi
printf 'resident memory when idle:              %6.1f MB\n' "$(awk -v v="$rss" 'BEGIN { print v / 1024 }')"
printf 'wake-ups per second, idle:              %6s\n' "$idle_wakeups"
printf 'wake-ups per second, mouse moving:      %6s (CPU %s%% of a core over %.1f s)\n' \
  "$move_wakeups" "$move_cpu" "$move_seconds"
