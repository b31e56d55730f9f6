#!/usr/bin/env bash
# run_wayland_case.sh CASE PROGRAMDIR TESTSDIR: one end-to-end case on a
# Wayland test desktop of its own (wayland_desktop.sh). The user types with
# wtype; the target is foot running `cat`, which writes each line it reads
# to a file, or the test editor (wltesteditor) where the text has to come
# through the clipboard.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/wayland_desktop.sh"
source "$here/session.sh"
source "$here/wayland_session.sh"
name="$1"
programdir="$2"
testsdir="$3"

trap 'status=$?; wayland_stop; exit $status' EXIT
wayland_start || exit 1

# foot with the app id APPID running `cat > FILE` (the terminal's line
# editing applies: a line reaches FILE at Return), focused.
start_foot() {  # start_foot APPID FILE
  session_spawn foot --app-id="$1" sh -c "exec cat >'$2'" 2>>"$WAYLAND_TMP/foot.log"
  wait_for_app "$1"
}
# The target: foot with the app id "target"; sets TARGET_FILE and TARGET_APP.
start_target() {
  TARGET_FILE="$WAYLAND_TMP/typed.txt"
  TARGET_APP=target
  start_foot target "$TARGET_FILE"
}
# The GTK 3 test editor (gtk_editor.py), which speaks text-input; with
# --form two entries, user name and password. It writes its text to
# TARGET_FILE on every change.
start_gtk_editor() {  # start_gtk_editor [--form]
  TARGET_FILE="$WAYLAND_TMP/gtk.txt"
  TARGET_APP=gtktesteditor
  : >"$TARGET_FILE" && chown "$WAYLAND_USER:" "$TARGET_FILE"
  session_spawn GDK_BACKEND=wayland "$here/gtk_editor/gtk_editor.py" "$@" Editor "$TARGET_FILE" \
    2>>"$WAYLAND_TMP/gtk.log"
  wait_for_app "$TARGET_APP"
}
_file_holds() { [[ "$(cat "$1" 2>/dev/null)" == "$2" ]]; }
expect_file() {  # expect_file FILE TEXT: the lines a target has written to FILE
  wait_until 20 _file_holds "$1" "$2" || {
    echo "expected [$2] in $(basename "$1"), it holds [$(cat "$1" 2>/dev/null)]" >&2
    return 1
  }
}
expect_target() { expect_file "$TARGET_FILE" "$1"; }  # expect_target TEXT

cat >"$WAYLAND_TMP/set.json" <<'JSON'
{"nodes": [{"folder": "Tests", "children": [
  {"description": "Greeting", "abb": "sig", "aditional1": "0", "text": "Kind regards"},
  {"description": "Non-Latin lines", "abb": "mlt", "aditional1": "0",
   "text": "Grüße aus Köln\r\n— ∑ 日本語"},
  {"description": "Account", "abb": "acct", "aditional1": "4", "text": "jörg???пароль1"},
  {"description": "First of three", "abb": "dup", "aditional1": "0", "text": "one"},
  {"description": "Second of three", "abb": "dup", "aditional1": "0", "text": "two"},
  {"description": "Third", "abb": "dup", "aditional1": "0", "text": "three"}
]}]}
JSON

# The user's clipboard, held by wl-copy; it holds TEXT.
_clipboard_holds() { [[ "$(session_run wl-paste --no-newline 2>/dev/null)" == "$1" ]]; }
user_clipboard() {  # user_clipboard TEXT
  session_spawn wl-copy --foreground -- "$1"
  wait_until 20 _clipboard_holds "$1" || { echo "the clipboard is not [$1]" >&2; return 1; }
}
expect_clipboard() {  # expect_clipboard TEXT: waits until the clipboard holds it
  wait_until 20 _clipboard_holds "$1" || {
    echo "the clipboard holds [$(session_run wl-paste --no-newline)], not [$1]" >&2
    return 1
  }
}

# ROUNDS times a trigger, Shift and three letters in one wtype, without a
# pause; sets TYPED_AHEAD to what the target then holds.
type_ahead() {  # type_ahead ROUNDS
  local arguments=()
  TYPED_AHEAD=""
  for _ in $(seq "$1"); do
    # wtype puts a space between two texts: the space goes as a key.
    arguments+=(sig -k Shift_L abc -k space)
    TYPED_AHEAD+="Kind regardsabc "
  done
  session_run wtype -s 200 "${arguments[@]}"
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
  forwards_typing_unchanged)
    # Every key goes through Wordloom's keyboard grab and on to the program.
    wayland_wordloom_prepare "$WAYLAND_TMP/set.json"
    start_target && wayland_wordloom_start || exit 1
    session_type "Hello World ÄÖü ж" && session_key Return || exit 1
    session_type "The QUICK brown fox, 1234 — Grüße!" && session_key Return || exit 1
    session_type "abc" && session_key BackSpace && session_type "d" && session_key Return || exit 1
    expect_target "Hello World ÄÖü ж
The QUICK brown fox, 1234 — Grüße!
abd" || exit 1
    _timeline_has "key to engine" || { echo "the engine heard no key" >&2; exit 1; }
    ;;
  engine_sees_trigger_and_shift)
    wayland_wordloom_prepare "$WAYLAND_TMP/set.json"
    start_target && wayland_wordloom_start || exit 1
    session_type "sig" && session_key Shift_L || exit 1
    wait_until 20 _timeline_has "expansion starts" || {
      echo "no expansion started; the timeline:" >&2
      cat "$TIMELINE" >&2
      exit 1
    }
    ;;
  expands_in_foot)
    # foot speaks text-input: the text comes in the input method's commit,
    # and the user's clipboard stays as it was.
    wayland_wordloom_prepare "$WAYLAND_TMP/set.json"
    user_clipboard "the user text" || exit 1
    start_target && wayland_wordloom_start || exit 1
    session_type "sig" && session_key Shift_L Return || exit 1
    expect_target "Kind regards" || exit 1
    session_type "mlt" && session_key Shift_L Return || exit 1
    expect_target "Kind regards
Grüße aus Köln
— ∑ 日本語" || exit 1
    _clipboard_holds "the user text" || {
      echo "the clipboard holds [$(session_run wl-paste --no-newline)]" >&2
      exit 1
    }
    ;;
  typed_ahead_keys_follow)
    # Twenty times a trigger, Shift and three letters without a pause: the
    # letters come after each expansion's text, none lost, none doubled.
    wayland_wordloom_prepare "$WAYLAND_TMP/set.json"
    start_target && wayland_wordloom_start || exit 1
    type_ahead 20 && session_key Return || exit 1
    expect_target "$TYPED_AHEAD"
    ;;
  expands_through_clipboard)
    # Without text-input the trigger goes with Backspaces and the text comes
    # through the clipboard; the user's clipboard holds the user's text again.
    wayland_wordloom_prepare "$WAYLAND_TMP/set.json"
    user_clipboard "the user text" || exit 1
    start_editor && wayland_wordloom_start || exit 1
    session_type "sig" && session_key Shift_L || exit 1
    expect_target "Kind regards" || exit 1
    expect_clipboard "the user text" || exit 1
    session_key Return && session_type "mlt" && session_key Shift_L || exit 1
    expect_target "Kind regards
Grüße aus Köln
— ∑ 日本語" || exit 1
    expect_clipboard "the user text" || exit 1
    ! _timeline_has "text committed" || { echo "the text came as a commit" >&2; exit 1; }
    ;;
  typed_ahead_keys_follow_clipboard)
    # Five times a trigger, Shift and three letters without a pause into a
    # program without text-input: the letters come after each pasted text.
    wayland_wordloom_prepare "$WAYLAND_TMP/set.json"
    start_editor && wayland_wordloom_start || exit 1
    type_ahead 5 || exit 1
    expect_target "$TYPED_AHEAD"
    ;;
  login_commits_both_texts)
    # A Login in foot: the user name and the password come in commits with
    # a Tab key between them; the clipboard stays the user's.
    wayland_wordloom_prepare "$WAYLAND_TMP/set.json"
    user_clipboard "the user text" || exit 1
    start_target && wayland_wordloom_start || exit 1
    session_type "acct" && session_key Shift_L Return || exit 1
    expect_target "jörg"$'\t'"пароль1" || exit 1
    _clipboard_holds "the user text" || {
      echo "the clipboard holds [$(session_run wl-paste --no-newline)]" >&2
      exit 1
    }
    ;;
  focus_change_ends_the_word)
    # Half a trigger, the focus away and back: the word starts again, so the
    # rest of the trigger and Shift expand nothing; a whole one then does.
    wayland_wordloom_prepare "$WAYLAND_TMP/set.json"
    start_target && wayland_wordloom_start || exit 1
    session_spawn foot --app-id=other sh -c "exec cat >/dev/null" 2>>"$WAYLAND_TMP/foot.log"
    wait_for_app other && focus_app target || exit 1
    session_type "si" || exit 1
    focus_app other && focus_app target || exit 1
    session_type "g" && session_key Shift_L Return || exit 1
    expect_target "sig" || exit 1
    session_type "sig" && session_key Shift_L Return || exit 1
    expect_target "sig
Kind regards"
    ;;
  expands_in_gtk)
    # A GTK 3 window speaks text-input: the two-line non-Latin text comes in
    # the input method's commit, exactly, and the clipboard stays the user's.
    wayland_wordloom_prepare "$WAYLAND_TMP/set.json"
    user_clipboard "the user text" || exit 1
    start_gtk_editor && wayland_wordloom_start || exit 1
    session_type "mlt" && session_key Shift_L || exit 1
    expect_target "Grüße aus Köln
— ∑ 日本語" || exit 1
    session_type "sig" && session_key Shift_L || exit 1
    expect_target "Grüße aus Köln
— ∑ 日本語Kind regards" || exit 1
    _timeline_has "text committed" || { echo "the text did not come in a commit" >&2; exit 1; }
    expect_clipboard "the user text"
    ;;
  login_in_gtk_form)
    # A Login into a GTK form of two entries: the user name, Tab, the password.
    wayland_wordloom_prepare "$WAYLAND_TMP/set.json"
    user_clipboard "the user text" || exit 1
    start_gtk_editor --form && wayland_wordloom_start || exit 1
    session_type "acct" && session_key Shift_L || exit 1
    expect_target "jörg"$'\t'"пароль1" || exit 1
    expect_clipboard "the user text"
    ;;
  action_menu_digit_chooses)
    # Three actions share the trigger: the action menu comes up with the
    # focus, and "2" puts the second one's text in place of the trigger once
    # the GTK window has the focus again.
    wayland_wordloom_prepare "$WAYLAND_TMP/set.json"
    start_gtk_editor && wayland_wordloom_start || exit 1
    session_type "dup" && session_key Shift_L || exit 1
    _menu_focused() {
      session_run swaymsg -t get_tree -r |
        jq -e 'any(.. | objects; .app_id? == "org.wordloom.Wordloom" and .focused? == true)'
    }
    wait_until 20 _menu_focused || { echo "no action menu took the focus" >&2; exit 1; }
    session_key 2 || exit 1
    expect_target "two" || exit 1
    wait_for_app "$TARGET_APP" && session_type "x" && expect_target "twox"
    ;;
  another_input_method_is_named)
    # Another input method holds the seat (a second Wordloom, with a runtime
    # folder and settings of its own, on the same compositor): it says what
    # is missing on standard error and in a box, and its windows come up.
    wayland_wordloom_prepare "$WAYLAND_TMP/set.json"
    start_target && wayland_wordloom_start || exit 1
    other="$WAYLAND_TMP/other"
    mkdir -p "$other/runtime" && chmod 700 "$other/runtime" && chown -R "$WAYLAND_USER:" "$other"
    session_spawn XDG_RUNTIME_DIR="$other/runtime" \
      WAYLAND_DISPLAY="$WAYLAND_TMP/runtime/$WAYLAND_DISPLAY" \
      "$PROGRAM/wordloom" --settings "$other/settings" 2>"$WAYLAND_TMP/second.log"
    _second_said() { grep -q "^wordloom: typing is not watched on this desktop: another input method" "$WAYLAND_TMP/second.log"; }
    wait_until 30 _second_said || {
      echo "the second Wordloom said:" >&2
      cat "$WAYLAND_TMP/second.log" >&2
      exit 1
    }
    _warning_shown() {
      session_run swaymsg -t get_tree -r | jq -e 'any(.. | objects; (.name? // "") | startswith("Warning!"))'
    }
    wait_until 30 _warning_shown || {
      echo "no warning box came up; the windows:" >&2
      session_run swaymsg -t get_tree -r | jq -r '.. | objects | select(.app_id?) | "\(.app_id) \(.name)"' >&2
      cat "$WAYLAND_TMP/second.log" >&2
      exit 1
    }
    # The first one still expands.
    focus_app target || exit 1
    session_type "sig" && session_key Shift_L Return || exit 1
    expect_target "Kind regards"
    ;;
  restricted_app_does_not_expand)
    # The restriction names the target's app id: there the trigger stays as
    # typed, while a foot with another app id expands it.
    wayland_wordloom_prepare "$WAYLAND_TMP/set.json"
    wordloom_restrict "$WAYLAND_USER" target || exit 1
    other_file="$WAYLAND_TMP/other.txt"
    start_foot other "$other_file" && start_target && wayland_wordloom_start || exit 1
    session_type "sig" && session_key Shift_L Return || exit 1
    expect_target "sig" || exit 1
    focus_app other || exit 1
    session_type "sig" && session_key Shift_L Return || exit 1
    expect_file "$other_file" "Kind regards" || exit 1
    _file_holds "$TARGET_FILE" "sig" || { echo "the target wrote [$(cat "$TARGET_FILE")]" >&2; exit 1; }
    ;;
  *)
    echo "no such case: $name" >&2
    exit 2
    ;;
esac
