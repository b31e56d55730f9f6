#!/usr/bin/env bash
# measure_wayland_clipboard.sh [BUILDDIR]: runs wayland_clipboard_bench on
# the Wayland test desktop (a headless sway) and prints its figures. Not a
# test: the machine's other work shows in the figures.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
source "$root/tests/e2e/wayland_desktop.sh"
trap 'wayland_stop' EXIT
wayland_start || exit 1
cp "$build/bench/wayland_clipboard_bench" "$WAYLAND_TMP/"
chown "$WAYLAND_USER:" "$WAYLAND_TMP/wayland_clipboard_bench"
session_run "$WAYLAND_TMP/wayland_clipboard_bench"
