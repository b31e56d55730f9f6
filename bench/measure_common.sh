# The measuring scripts' shared pieces, to be sourced after the test
# desktop's scripts: the clock, the median and percentiles, the editor's
# text and its change times, a process's CPU time, memory and context
# switches, the option "Quick expansion", the typing of 1000 keys.

now_us() { echo $(($(date +%s%N) / 1000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The P-th percentile of the numbers on standard input (nearest rank).
percentile() {  # percentile P
  sort -n | awk -v p="$1" '{ v[NR] = $1 } END { r = int(NR * p / 100 + 0.999999); print v[r < 1 ? 1 : r] }'
}
ms() { awk -v v="$1" 'BEGIN { printf "%.1f", v / 1000 }'; }  # microseconds as milliseconds
textlength() { local text; text=$(editor_text "$EDITOR_FILE"); echo "${#text}"; }
_length_is() { [[ $(textlength) -eq $1 ]]; }
# The editor's first change after $1 that left the text $2 characters long.
changed_at() { awk -v after="$1" -v len="$2" '$1 >= after && $2 == len { print $1; exit }' "$WL_EDITOR_TIMES"; }
# Context switches of every thread of process $1.
switches() {
  cat /proc/"$1"/task/*/status |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { sum += $2 } END { print sum }'
}
# CPU time of every thread of process $1 so far, in nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f\n", sum }'; }
# User and system CPU time of process $1 (all its threads), in clock ticks.
cpu_ticks() { awk '{ print $14, $15 }' /proc/"$1"/stat; }
ticks_ms() { awk -v t="$1" -v hz="$(getconf CLK_TCK)" 'BEGIN { print t * 1000 / hz }'; }
rss_kb() { awk '/^VmRSS/ { print $2 }' /proc/"$1"/status; }  # resident memory of process $1
# "Quick expansion" ticked (True) or not (False) in the settings folder $1.
quick_expansion_setting() {  # quick_expansion_setting SETTINGS True|False
  mkdir -p "$1"
  printf '[Form5]\nsuiCheckBox14.checked=%s\n' "$2" >"$1/settings.ini"
}
# 1000 keys of text without a trigger: 100 words of 10 keys.
THOUSAND_KEYS=$(for i in $(seq 100); do printf 'lorem%04d ' "$i"; done)
# Starts the test desktop for a measuring script; it is stopped on exit.
measure_desktop_start() {
  source "$root/tests/e2e/desktop.sh"
  source "$root/tests/e2e/session.sh"
  trap desktop_stop EXIT
  desktop_start >/dev/null 2>&1 || { echo "the test desktop did not start" >&2; exit 1; }
}

# The number of system calls process PID (its threads too) makes while
# CMD... runs; strace's summary goes to FILE.
count_syscalls() {  # count_syscalls PID FILE CMD...
  local pid="$1" file="$2" tracer
  shift 2
  strace -f -c -p "$pid" -o "$file" 2>/dev/null &
  tracer=$!
  sleep 1  # strace attaches to every thread first
  "$@"
  kill -INT "$tracer"
  wait "$tracer" 2>/dev/null
  awk '$NF == "total" { print $(NF - 2) }' "$file"
}
