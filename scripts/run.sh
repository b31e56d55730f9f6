#!/usr/bin/env bash
# Installs what is missing, builds, and starts Wordloom on the user's display
# (X11, or a Wayland session's compositor).
# Without a display it shows the main job on a virtual test desktop instead:
# an editor, Wordloom, the trigger "sig" of the default set typed and Shift
# pressed as a user would, the editor's text before and after; then it stops
# everything it started.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  bash scripts/deps.sh scripts/packages-wayland.txt scripts/packages-ibus.txt
else
  bash scripts/deps.sh scripts/packages-wayland.txt scripts/packages-ibus.txt scripts/packages-desktop.txt
fi
# The program, its libraries and data, and the demonstration's editor: no
# tests, no benchmarks.
build=build/program
mkdir -p "$build"
bash scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
program=$build/wordloom/wordloom
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$program" "$@"
fi

source tests/e2e/desktop.sh
source tests/e2e/session.sh
trap desktop_stop EXIT
echo "No display: showing Wordloom on a virtual desktop."
desktop_start
wordloom_prepare "$build/wordloom" "$build/tests"
start_editor Editor
wordloom_start
user_type "Greetings. sig"
wait_until 20 _holds "$EDITOR_FILE" "Greetings. sig"
echo "Editor before Shift: [$(editor_text "$EDITOR_FILE")]"
user_key shift
wait_until 20 grep -q "Your Name" "$EDITOR_FILE" || true
echo "Editor after Shift:  [$(editor_text "$EDITOR_FILE")]"
grep -q "Your Name" "$EDITOR_FILE"
