# The measuring scripts' shared pieces, to be sourced after the test
# desktop's scripts: the clock, the median, the editor's text and its
# change times, a process's context switches.

now_us() { echo $(($(date +%s%N) / 1000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
textlength() { local text; text=$(editor_text "$EDITOR_FILE"); echo "${#text}"; }
_length_is() { [[ $(textlength) -eq $1 ]]; }
# The editor's first change after $1 that left the text $2 characters long.
changed_at() { awk -v after="$1" -v len="$2" '$1 >= after && $2 == len { print $1; exit }' "$WL_EDITOR_TIMES"; }
# Context switches of every thread of process $1.
switches() {
  cat /proc/"$1"/task/*/status |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { sum += $2 } END { print sum }'
}
# Starts the test desktop for a measuring script; it is stopped on exit.
measure_desktop_start() {
  source "$root/tests/e2e/desktop.sh"
  source "$root/tests/e2e/session.sh"
  trap desktop_stop EXIT
  desktop_start >/dev/null 2>&1 || { echo "the test desktop did not start" >&2; exit 1; }
}
