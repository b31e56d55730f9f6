#!/usr/bin/env bash
# measure_dialogs.sh [BUILDDIR]: the item editor with 10,000 actions, from
# "Add new" to the editor shown and from Ok to the new trigger usable, on
# Qt's offscreen platform and on the test desktop's X server (a window
# manager maps the editor there). Prints Google Benchmark's tables; not a
# test: nothing here passes or fails.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
bench="$build/bench/dialogs_bench"
[[ -x "$bench" ]] || { echo "build $bench first" >&2; exit 1; }
source "$root/tests/e2e/desktop.sh"

echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$bench" 2>/dev/null
trap desktop_stop EXIT
desktop_start >/dev/null 2>&1 || { echo "the test desktop did not start" >&2; exit 1; }
echo "== X server with a window manager (Xephyr, openbox)"
QT_QPA_PLATFORM=xcb "$bench" 2>/dev/null
