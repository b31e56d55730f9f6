#!/usr/bin/env bash
# e2e_matrix.sh [RUNS] [CASE...]: runs end-to-end cases RUNS times each (20
# by default) on fresh test desktops and prints how often each passed. By
# default the paste targets: terminals, the tests' own editor and a GTK
# editor. Needs a build in build/ (bash scripts/build.sh build).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-20}"
shift || true
cases=("$@")
((${#cases[@]} > 0)) || cases=(
  terminal_xterm_one_line terminal_xterm_two_lines terminal_xterm_login terminal_xterm_shell
  terminal_urxvt_one_line terminal_urxvt_two_lines terminal_urxvt_login
  expands_in_own_editor two_line_text login_form expands_in_mousepad)
printf '%-28s %s\n' "case" "passed"
for case in "${cases[@]}"; do
  passed=0
  for ((i = 0; i < runs; i++)); do
    bash "$root/tests/e2e/run_case.sh" "$case" "$root/build/wordloom" "$root/build/tests" \
      >/dev/null 2>&1 && passed=$((passed + 1))
  done
  printf '%-28s %d/%d\n' "$case" "$passed" "$runs"
done
