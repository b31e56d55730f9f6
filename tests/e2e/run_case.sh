#!/usr/bin/env bash
# run_case.sh CASE PROGRAMDIR TESTSDIR: one end-to-end case on a test desktop
# of its own. The user types on the outer display; Wordloom runs inside.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/desktop.sh"
source "$here/session.sh"
name="$1"
programdir="$2"
testsdir="$3"

trap 'status=$?; desktop_stop; exit $status' EXIT
desktop_start || exit 1

# The triggers the cases type.
write_set() {  # write_set FOLDER
  cat >"$DESKTOP_TMP/set.json" <<JSON
{"nodes": [{"folder": "Tests", "children": [
  {"description": "Greeting", "abb": "sig", "aditional1": "0", "text": "Kind regards"},
  {"description": "Marker", "abb": "brb", "aditional1": "0", "text": "be right back"},
  {"description": "Two lines", "abb": "two", "aditional1": "0", "text": "first line\r\nsecond line"},
  {"description": "Form", "abb": "lgn", "aditional1": "4", "text": "alice???s3cret"},
  {"description": "Folder", "abb": "fold", "aditional1": "1", "text": "$1"},
  {"description": "First of two", "abb": "dup", "aditional1": "0", "text": "one"},
  {"description": "Second of two", "abb": "dup", "aditional1": "0", "text": "two"},
  {"description": "Mail", "abb": "m@üß", "aditional1": "0", "text": "mail sent"},
  {"description": "Held", "abb": "qzx", "aditional1": "0", "text": "WRONG"},
  {"description": "Lines", "abb": "nl", "aditional1": "0", "text": "Grüße, Привет €\r\nzweite Zeile 日本"}
]}]}
JSON
}
write_set "$DESKTOP_TMP/folder"
mkdir -p "$DESKTOP_TMP/folder"
wordloom_prepare "$programdir" "$testsdir" "$DESKTOP_TMP/set.json"

# "Quick expansion" ticked in the settings Wordloom starts with.
quick_expansion() {
  mkdir -p "$SETTINGS"
  printf '[Form5]\nsuiCheckBox14.checked=True\n' >"$SETTINGS/settings.ini"
}

# Twenty times a trigger, the action key and three letters without a pause,
# into Mousepad, a program that fetches the pasted text after the paste key.
typed_ahead_in_mousepad() {
  local file="$DESKTOP_TMP/notes.txt"
  : >"$file"
  desktop_spawn mousepad --disable-server "$file" 2>/dev/null
  local win
  win=$(wait_for_window "$file - Mousepad") || return 1
  activate_window "$win" && wordloom_start || return 1
  local expected=""
  for _ in $(seq 20); do
    DISPLAY="$OUTER" xdotool key --delay 0 s i g shift a b c space
    expected+="Kind regardsabc "
    sleep 0.5
  done
  saved() { user_key ctrl+s; sleep 0.3; [[ "$(cat "$file")" == "$expected" ]]; }
  wait_until 20 saved || { echo "mousepad holds [$(cat "$file")]" >&2; return 1; }
}

# The user's clipboard text, then an expansion into the tests' editor started
# with OPTIONS: the editor gets the expansion, the clipboard the text again.
clipboard_comes_back() {  # clipboard_comes_back [OPTION...]
  start_editor Target "$@" || return 1
  desktop_spawn sh -c 'printf %s "the user text" | exec xclip -quiet -selection clipboard -i' \
    2>/dev/null
  clip() { [[ "$(xclip -o -selection clipboard 2>/dev/null)" == "$1" ]]; }
  wait_until 20 clip "the user text" || return 1
  wordloom_start || return 1
  user_type "sig"
  user_key shift
  expect_text "$EDITOR_FILE" "Kind regards" || return 1
  wait_until 20 clip "the user text" || {
    echo "the clipboard holds [$(xclip -o -selection clipboard)]" >&2
    return 1
  }
}

# Holds KEY down until CHECK succeeds, the desktop repeating it meanwhile.
hold_key_until() {  # hold_key_until KEY CHECK
  user_keydown "$1"
  wait_until 20 "$2"
  local status=$?
  user_keyup "$1"
  ((status == 0)) || { echo "no autorepeat: [$(editor_text "$EDITOR_FILE")]" >&2; return 1; }
  sleep 0.3  # the last repeats reach the editor
}

# A later expansion proves that Wordloom has handled every earlier key.
expand_marker() {  # expand_marker FILE EXPECTED_TEXT_BEFORE
  user_type " brb"
  user_key shift
  expect_text "$1" "$2 be right back"
}

case "$name" in
  expands_in_own_editor)
    start_editor Target && wordloom_start || exit 1
    user_type "sig"
    user_key shift
    expect_text "$EDITOR_FILE" "Kind regards"
    ;;
  expands_in_mousepad)
    file="$DESKTOP_TMP/notes.txt"
    : >"$file"
    desktop_spawn mousepad --disable-server "$file" 2>/dev/null
    win=$(wait_for_window "$file - Mousepad") || exit 1
    activate_window "$win" && wordloom_start || exit 1
    user_type "sig"
    user_key shift
    # Mousepad writes its file on Ctrl+S; saving again until the text is there.
    saved() { user_key ctrl+s; sleep 0.3; [[ "$(cat "$file")" == "Kind regards" ]]; }
    wait_until 20 saved || { echo "mousepad holds [$(cat "$file")]" >&2; exit 1; }
    ;;
  ctrl_action_key)
    start_editor Target && wordloom_start || exit 1
    user_type "sig"
    user_key ctrl
    expect_text "$EDITOR_FILE" "Kind regards"
    ;;
  backspace_inside_word)
    start_editor Target && wordloom_start || exit 1
    user_type "sigx"
    user_key BackSpace shift
    expect_text "$EDITOR_FILE" "Kind regards"
    ;;
  word_over_two_windows)
    start_editor Second || exit 1
    second_win="$EDITOR_WIN" second_file="$EDITOR_FILE"
    start_editor First && wordloom_start || exit 1
    user_type "si"
    activate_window "$second_win" || exit 1
    user_type "g"
    user_key shift
    expand_marker "$second_file" "g" || exit 1
    expect_text "$EDITOR_FILE" "si"
    ;;
  click_inside_word)
    start_editor Target && wordloom_start || exit 1
    user_type "si"
    eval "$(xdotool getwindowgeometry --shell "$EDITOR_WIN")"
    user_click $((X + 250)) $((Y + 200))
    activate_window "$EDITOR_WIN" || exit 1
    user_type "g"
    user_key shift
    expand_marker "$EDITOR_FILE" "sig"
    ;;
  two_line_text)
    start_editor Target && wordloom_start || exit 1
    user_type "two"
    user_key shift
    expect_text "$EDITOR_FILE" $'first line\nsecond line'
    ;;
  login_form)
    start_editor Login --form && wordloom_start || exit 1
    user_type "lgn"
    user_key shift
    expect_text "$EDITOR_FILE" $'alice\ns3cret'
    ;;
  clipboard_restored)
    clipboard_comes_back
    ;;
  disabled_for_listed_program)
    # The listed program is the editor; a copy under another name is not listed.
    cp "$testsdir/wltesteditor" "$DESKTOP_TMP/othereditor"
    mkdir -p "$SETTINGS"
    "$testsdir/wlmkignorelist" "$SETTINGS/ignorelist.dat" "$testsdir/wltesteditor" || exit 1
    printf '[Form5]\nsuiRadioButton1.checked=True\nsuiRadioButton2.checked=False\n' \
      >"$SETTINGS/settings.ini"
    other_file="$DESKTOP_TMP/Other.txt"
    desktop_spawn "$DESKTOP_TMP/othereditor" Other "$other_file"
    other_win=$(wait_for_window Other) || exit 1
    start_editor Listed && wordloom_start || exit 1
    user_type "sig"
    user_key shift
    activate_window "$other_win" || exit 1
    user_type "x"
    expand_marker "$other_file" "x" || exit 1
    expect_text "$EDITOR_FILE" "sig"
    ;;
  monitoring_off)
    mkdir -p "$SETTINGS"
    printf '[Form5]\nsuiCheckBox5.checked=False\n' >"$SETTINGS/settings.ini"
    start_editor Target && wordloom_start || exit 1
    user_type "sig"
    user_key shift
    expect_text "$EDITOR_FILE" "sig" || exit 1
    # Nothing to wait for when nothing may happen: give it twice the time an
    # expansion takes on a loaded machine.
    sleep 3
    expect_text "$EDITOR_FILE" "sig"
    ;;
  open_folder)
    # The desktop's opener, replaced by one that notes what it was asked.
    mkdir -p "$DESKTOP_TMP/bin"
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$DESKTOP_TMP/opened" >"$DESKTOP_TMP/bin/xdg-open"
    chmod +x "$DESKTOP_TMP/bin/xdg-open"
    export PATH="$DESKTOP_TMP/bin:$PATH"
    start_editor Target && wordloom_start || exit 1
    user_type "fold"
    user_key shift
    opened() { grep -qx "file://$DESKTOP_TMP/folder\|$DESKTOP_TMP/folder" "$DESKTOP_TMP/opened"; }
    wait_until 20 opened || { echo "opened: [$(cat "$DESKTOP_TMP/opened" 2>/dev/null)]" >&2; exit 1; }
    expect_text "$EDITOR_FILE" ""
    ;;
  shift_held_through_expansion)
    start_editor Target && wordloom_start || exit 1
    user_type "sig"
    user_keydown shift
    expect_text "$EDITOR_FILE" "Kind regards"
    status=$?
    user_keyup shift
    exit $status
    ;;
  altgr_characters_in_trigger)
    # On a German keyboard "@" is AltGr+Q: it is part of the word, not a shortcut.
    desktop_layout de
    start_editor Target && wordloom_start || exit 1
    user_type "m@üß"
    user_key shift
    expect_text "$EDITOR_FILE" "mail sent"
    ;;
  typed_ahead_keys_follow)
    # Letters typed right behind the action key reach the editor after the
    # expansion, none erased; the same again, twenty times.
    start_editor Target && wordloom_start || exit 1
    expected=""
    for _ in $(seq 20); do
      DISPLAY="$OUTER" xdotool key --delay 0 s i g shift a b c space
      expected+="Kind regardsabc "
      expect_text "$EDITOR_FILE" "$expected" || exit 1
    done
    ;;
  typed_ahead_keys_follow_in_mousepad)
    typed_ahead_in_mousepad
    ;;
  quick_typed_ahead_keys_follow_in_mousepad)
    quick_expansion
    typed_ahead_in_mousepad
    ;;
  quick_two_lines_exact)
    # Without the fixed pauses a two-line text of many scripts is exact.
    quick_expansion
    start_editor Target && wordloom_start || exit 1
    expected=""
    for _ in $(seq 20); do
      DISPLAY="$OUTER" xdotool key --delay 0 n l shift space
      expected+=$'Grüße, Привет €\nzweite Zeile 日本 '
      expect_text "$EDITOR_FILE" "$expected" || exit 1
    done
    ;;
  login_into_late_target)
    # The form fetches each paste 300 ms after Ctrl+V: the Tab waits for it.
    start_editor Login --form --paste-delay 300 && wordloom_start || exit 1
    user_type "lgn"
    user_key shift
    expect_text "$EDITOR_FILE" $'alice\ns3cret'
    ;;
  clipboard_restored_after_late_fetch)
    # The editor fetches 2 s after Ctrl+V, after the usual restore time.
    clipboard_comes_back --paste-delay 2000
    ;;
  two_triggers_without_pause)
    # The second trigger is typed while the first expansion runs: both expand.
    start_editor Target && wordloom_start || exit 1
    DISPLAY="$OUTER" xdotool key --delay 0 s i g shift b r b shift x
    expect_text "$EDITOR_FILE" "Kind regardsbe right backx"
    ;;
  held_letter_prevents_match)
    # Every autorepeat of the held x is a key of the word: qzxxxx is no trigger.
    desktop_autorepeat 250 20
    start_editor Target && wordloom_start || exit 1
    user_type " qz"
    repeated() { [[ "$(editor_text "$EDITOR_FILE")" == " qzxxxx"* ]]; }
    hold_key_until x repeated || exit 1
    held=$(editor_text "$EDITOR_FILE")
    user_key shift
    expand_marker "$EDITOR_FILE" "$held"
    ;;
  held_backspace_keeps_word)
    # Each autorepeat of Backspace drops one character from the word too.
    # A slow rate: a loaded machine delays the desktop's repeats, not their
    # count, when the release comes well between two of them.
    desktop_autorepeat 300 10
    start_editor Target && wordloom_start || exit 1
    user_type "sigabcd"
    short() { (($(editor_text "$EDITOR_FILE" | wc -m) <= 3)); }
    hold_key_until BackSpace short || exit 1
    left=$(editor_text "$EDITOR_FILE")
    [[ "sig" == "$left"* ]] || { echo "unexpected [$left]" >&2; exit 1; }
    rest="sig"
    rest="${rest:${#left}}"
    [[ -z "$rest" ]] || user_type "$rest"
    user_key shift
    expect_text "$EDITOR_FILE" "Kind regards"
    ;;
  action_menu_request_to_stderr)
    # Two actions share the trigger: until the menus exist, the request is told.
    start_editor Target && wordloom_start || exit 1
    user_type "dup"
    user_key shift
    told() {
      grep 'action menu requested for "dup":' "$DESKTOP_TMP/wordloom.log" |
        grep '\[First of two\]' | grep -q '\[Second of two\]'
    }
    wait_until 20 told || { cat "$DESKTOP_TMP/wordloom.log" >&2; exit 1; }
    expect_text "$EDITOR_FILE" "dup"
    ;;
  second_instance_ends_silently)
    wordloom_start || exit 1
    "$PROGRAM/wordloom" >"$DESKTOP_TMP/second.out" 2>&1
    status=$?
    [[ $status -eq 0 && ! -s "$DESKTOP_TMP/second.out" ]] || {
      echo "second start: status $status, said [$(cat "$DESKTOP_TMP/second.out")]" >&2
      exit 1
    }
    kill -0 "$WORDLOOM_PID" || { echo "the first instance is gone" >&2; exit 1; }
    ;;
  stop_writes_settings)
    mkdir -p "$SETTINGS"
    printf '[Form5]\nsuiCheckBox5.checked=false\n' >"$SETTINGS/settings.ini"
    wordloom_start || exit 1
    kill -TERM "$WORDLOOM_PID"
    wait "$WORDLOOM_PID"
    # Rewritten whole, in the written form: the 23 options, then "Quick expansion".
    grep -qx 'suiCheckBox5.checked=False' "$SETTINGS/settings.ini" &&
      [[ $(grep -c '=' "$SETTINGS/settings.ini") -eq 24 ]] &&
      [[ $(tail -n 1 "$SETTINGS/settings.ini") == suiCheckBox14.checked=False* ]] || {
      echo "settings.ini: [$(cat "$SETTINGS/settings.ini")]" >&2
      exit 1
    }
    ;;
  refuses_without_keyboard_hook)
    rm "$PROGRAM/wlk.dat"
    "$PROGRAM/wordloom" >"$DESKTOP_TMP/out" 2>&1
    status=$?
    [[ $status -ne 0 ]] && grep -q 'wlk.dat' "$DESKTOP_TMP/out" || {
      echo "status $status, said [$(cat "$DESKTOP_TMP/out")]" >&2
      exit 1
    }
    ;;
  *)
    echo "no such case: $name" >&2
    exit 2
    ;;
esac
