#!/usr/bin/env bash
# run_wayland_case.sh CASE PROGRAMDIR TESTSDIR: one end-to-end case on a
# Wayland test desktop of its own (wayland_desktop.sh). The user types with
# wtype; the target is foot running `cat`, which writes each line it reads
# to a file.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/wayland_desktop.sh"
name="$1"
programdir="$2"
testsdir="$3"

trap 'status=$?; wayland_stop; exit $status' EXIT
wayland_start || exit 1

# foot with the app id "target" running `cat > FILE` (the terminal's line
# editing applies: a line reaches FILE at Return); sets TARGET_FILE.
start_target() {
  TARGET_FILE="$WAYLAND_TMP/typed.txt"
  session_spawn foot --app-id=target sh -c "exec cat >'$TARGET_FILE'" \
    2>>"$WAYLAND_TMP/foot.log"
  wait_for_app target
}
_target_holds() { [[ "$(cat "$TARGET_FILE" 2>/dev/null)" == "$1" ]]; }
expect_target() {  # expect_target TEXT: the lines the target has written
  wait_until 20 _target_holds "$1" || {
    echo "expected [$1], the target wrote [$(cat "$TARGET_FILE" 2>/dev/null)]" >&2
    return 1
  }
}

case "$name" in
  desktop_offers_protocols)
    # What Wordloom needs of a wlroots compositor, and the typing tools.
    session_run wayland-info >"$WAYLAND_TMP/globals" || exit 1
    missing=0
    for global in zwp_input_method_manager_v2 zwp_text_input_manager_v3 \
      zwp_virtual_keyboard_manager_v1 zwlr_foreign_toplevel_manager_v1 \
      zwlr_data_control_manager_v1 zwlr_layer_shell_v1; do
      grep -q "interface: '$global'" "$WAYLAND_TMP/globals" || {
        echo "the compositor lacks $global" >&2
        missing=1
      }
    done
    ((missing == 0)) || exit 1
    start_target || exit 1
    session_type "Hello World ÄÖü ж" && session_key Return || exit 1
    expect_target "Hello World ÄÖü ж"
    ;;
  *)
    echo "no such case: $name" >&2
    exit 2
    ;;
esac
