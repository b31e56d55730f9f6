#!/usr/bin/env bash
# measure_gnome_ibus.sh PROGRAMDIR TESTSDIR [ROUNDS]: measures typing on the
# GNOME test desktop (tests/e2e/gnome_desktop.sh) through IBus and prints the
# figures. Not a test: nothing here passes or fails. Each figure is the
# median (and the least and the most) of ROUNDS (20 unless given), in
# milliseconds, from the key press the keyboard sends (gnome_keys.py -T) to
# the GTK 4 window's change that holds the text (gtk_editor.py's WL_EDITOR_TIMES):
#  - a plain key with the stock US engine (xkb:us::eng), Wordloom not there;
#  - a plain key with Wordloom's engine as the input source;
#  - an expansion: from the Shift that follows a trigger to its text in the
#    window, and, from Wordloom's timeline, from the expansion's start to
#    its commit.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/tests/e2e/gnome_desktop.sh"
source "$root/tests/e2e/session.sh"
source "$root/tests/e2e/gnome_session.sh"
programdir="$1"
testsdir="$2"
rounds="${3:-20}"

# The time the last stamped key press was sent, in microseconds.
_last_press() { sed -n 's/^gnome_keys: .* pressed at \([0-9]*\)$/\1/p' "$GNOME_TMP/keys.log" | tail -n 1; }
# The time of the window's last change, in microseconds.
_last_change() { tail -n 1 "$GNOME_TMP/gtk.times" | cut -d ' ' -f 1; }
# The time of the timeline's last mark LABEL, in microseconds.
_last_mark() { grep " $1\$" "$TIMELINE" | tail -n 1 | cut -d ' ' -f 1; }

# The median, the least and the most of the numbers on standard input, as
# milliseconds with one decimal.
_summary() {
  sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "no figures"; exit }
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %.1f  least %.1f  most %.1f  (%d rounds)\n", m / 1000, v[1] / 1000, v[NR] / 1000, NR }'
}

# ROUNDS plain keys "x", each waited for in the window: the microseconds
# each took go to FILE (no subshell: the keyboard numbers its requests).
_plain_keys() {  # _plain_keys FILE
  local expected="" i
  for ((i = 0; i < rounds; i++)); do
    expected+="x"
    session_keys -H 40 -T x && wait_until 20 _file_holds "$TARGET_FILE" "$expected" || {
      echo "plain key: the window holds [$(cat "$TARGET_FILE")]" >&2
      return 1
    }
    echo $(($(_last_change) - $(_last_press))) >>"$1"
  done
}

# ROUNDS expansions of " sig": the microseconds from the Shift to the text
# in the window go to FILE, the engine's part (expansion start to commit)
# to ENGINEFILE.
_expansions() {  # _expansions FILE ENGINEFILE
  local expected i
  expected=$(cat "$TARGET_FILE")
  for ((i = 0; i < rounds; i++)); do
    expected+=" Kind regards"
    session_type " sig" && session_keys -H 40 -T -k Shift_L &&
      wait_until 20 _file_holds "$TARGET_FILE" "$expected" || {
      echo "expansion: the window holds [$(cat "$TARGET_FILE")]" >&2
      return 1
    }
    echo $(($(_last_change) - $(_last_press))) >>"$1"
    echo $(($(_last_mark "text committed") - $(_last_mark "expansion starts"))) >>"$2"
  done
}

_editor() { start_gtk4_editor WL_EDITOR_TIMES="$GNOME_TMP/gtk.times" && rm -f "$GNOME_TMP/gtk.times"; }

figures=$(mktemp -d)
trap 'gnome_stop; rm -rf "$figures"' EXIT
GNOME_INPUT_SOURCE=xkb:us::eng gnome_start && _editor && _plain_keys "$figures/without" || exit 1
gnome_stop

gnome_setup() { gnome_wordloom_prepare; }
GNOME_INPUT_SOURCE=wordloom gnome_start && gnome_wordloom_start && _editor || exit 1
_plain_keys "$figures/with" && _expansions "$figures/expansions" "$figures/engine" || exit 1

printf '%-34s %s\n' "plain key, stock engine:" "$(_summary <"$figures/without")"
printf '%-34s %s\n' "plain key, Wordloom's engine:" "$(_summary <"$figures/with")"
printf '%-34s %s\n' "expansion, Shift to window:" "$(_summary <"$figures/expansions")"
printf '%-34s %s\n' "expansion, start to commit:" "$(_summary <"$figures/engine")"
