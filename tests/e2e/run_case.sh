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
# Cases about the tray icon get a panel with a notification area.
if [[ "$name" == tray_* ]]; then desktop_start tray || exit 1; else desktop_start || exit 1; fi

# The triggers the cases type.
write_set() {  # write_set FOLDER
  cat >"$DESKTOP_TMP/set.json" <<JSON
{"nodes": [
  {"description": "Edge", "abb": "", "aditional1": "0", "text": "from the edge"},
  {"description": "Gone", "abb": "", "aditional1": "1", "text": "$DESKTOP_TMP/no such folder"},
  {"folder": "Matched", "abb": "grp", "children": [
    {"description": "Alpha", "abb": "", "aditional1": "0", "text": "alpha"},
    {"description": "Beta", "abb": "", "aditional1": "0", "text": "beta"}
  ]},
  {"folder": "Tests", "children": [
  {"description": "Greeting", "abb": "sig", "aditional1": "0", "text": "Kind regards"},
  {"description": "Marker", "abb": "brb", "aditional1": "0", "text": "be right back"},
  {"description": "Two lines", "abb": "two", "aditional1": "0", "text": "first line\r\nsecond line"},
  {"description": "Form", "abb": "lgn", "aditional1": "4", "text": "alice???s3cret"},
  {"description": "Folder", "abb": "fold", "aditional1": "1", "text": "$1"},
  {"description": "First of two", "abb": "dup", "aditional1": "0", "text": "one"},
  {"description": "Second of two", "abb": "dup", "aditional1": "0", "text": "two"},
  {"description": "Third", "abb": "dup", "aditional1": "0", "text": "three"},
  {"description": "Non-Latin", "abb": "uni", "aditional1": "0", "text": "Grüße — 日本語"},
  {"description": "Non-Latin lines", "abb": "mlt", "aditional1": "0",
   "text": "Grüße aus Köln\r\n— ∑ 日本語"},
  {"description": "Shell lines", "abb": "cmds", "aditional1": "0",
   "text": "echo one >$DESKTOP_TMP/first\r\necho two >$DESKTOP_TMP/second"},
  {"description": "Mail", "abb": "m@üß", "aditional1": "0", "text": "mail sent"},
  {"description": "Held", "abb": "qzx", "aditional1": "0", "text": "WRONG"},
  {"description": "Lines", "abb": "nl", "aditional1": "0", "text": "Grüße, Привет €\r\nzweite Zeile 日本"},
  {"description": "Stamp", "abb": "stamp", "aditional1": "0", "text": "(#{cursor}) #{date}"},
  {"description": "Letter", "abb": "dear", "aditional1": "0",
   "text": "Dear #{input:Name},#{cursor}\r\n#{input:Name} ##{x}"}
]}]}
JSON
}
write_set "$DESKTOP_TMP/folder"
mkdir -p "$DESKTOP_TMP/folder"
wordloom_prepare "$programdir" "$testsdir" "$DESKTOP_TMP/set.json"

# The screen-edge Favorites menu, opened over the editor after "typed".
open_screen_edge_menu() {
  mkdir -p "$SETTINGS"
  printf '[Form5]\ncheckbox1.checked=True\nCombobox2.itemindex=0\n' >"$SETTINGS/settings.ini"
  start_editor Target && wordloom_start || return 1
  user_type "typed"
  expect_text "$EDITOR_FILE" "typed" || return 1
  local ephyr
  ephyr=$(DISPLAY="$OUTER" xdotool search --limit 1 --class Xephyr)
  DISPLAY="$OUTER" xdotool mousemove --window "$ephyr" 500 40 sleep 0.2 mousemove --window "$ephyr" 500 0
  # Shown and holding the keyboard and the mouse: a click now reaches it.
  wait_for_menu || { echo "no screen-edge menu" >&2; return 1; }
}

# Clicks entry N of the open menu (entries are 21 pixels high).
# The menu's place no longer changes (a menu that does not fit where it
# opens is moved once it is shown).
_same_origin() {  # _same_origin WINDOW: the same as the last read
  local now
  now=$(window_origin "$1")
  [[ -n "$now" && "$now" == "${_last_origin:-}" ]] && return 0
  _last_origin="$now"
  return 1
}
click_menu_entry() {  # click_menu_entry N
  local menu x y
  menu=$(shown_menu)
  [[ -n "$menu" ]] || { echo "no menu to click" >&2; return 1; }
  _last_origin=""
  wait_until 20 _same_origin "$menu" || { echo "the menu kept moving" >&2; return 1; }
  read -r x y <<<"$(window_origin "$menu")"
  user_click $((x + 40)) $((y + 21 * $1 - 8))
}

# The keyboard is the user's after the menu: typing reaches the editor.
typing_goes_on() {  # typing_goes_on TEXT_BEFORE
  wait_until 20 _is_active "$EDITOR_WIN" || { echo "the focus did not come back" >&2; return 1; }
  user_type " more"
  expect_text "$EDITOR_FILE" "$1 more"
}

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
    sleep 0.5  # the pace of a quick typist, not a wait for Wordloom
  done
  # The last restore comes after the last expansion has let the keyboard go.
  wait_until 20 _clipboard_is_not "Kind regards" || return 1
  expect_mousepad_text "$file" "$expected"
}

# The user's clipboard text, then an expansion into the tests' editor started
# with OPTIONS: the editor gets the expansion, the clipboard the text again.
user_text_comes_back() {  # user_text_comes_back [OPTION...]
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
}

# Waits until the editor's text matches the pattern PATTERN (bash regex).
_matches() { [[ "$(editor_text "$1")" =~ $2 ]]; }
expect_match() {  # expect_match FILE PATTERN
  wait_until 20 _matches "$1" "$2" || {
    echo "the editor holds [$(editor_text "$1")], not /$2/" >&2
    return 1
  }
}

# A later expansion proves that Wordloom has handled every earlier key.
expand_marker() {  # expand_marker FILE EXPECTED_TEXT_BEFORE
  user_type " brb"
  user_key shift
  expect_text "$1" "$2 be right back"
}

# The user's clipboard as another program offers it (wlclipowner); each
# target's bytes read before an expansion must read the same after it.
clip_targets() {
  xclip -o -selection clipboard -t TARGETS 2>/dev/null |
    grep -vx 'TARGETS\|MULTIPLE\|TIMESTAMP\|SAVE_TARGETS' | sort
}
clip_snapshot() {  # clip_snapshot DIR: the target list and each target's bytes
  rm -rf "$1" && mkdir -p "$1"
  clip_targets >"$1/targets"
  local target
  while read -r target; do
    xclip -o -selection clipboard -t "$target" >"$1/${target//\//_}" || return 1
  done <"$1/targets"
  [[ -s "$1/targets" ]]
}
offer_clipboard() {  # offer_clipboard TARGET=FILE[@DELAYMS]...
  desktop_spawn "$TESTS_DIR/wlclipowner" "$@" >"$DESKTOP_TMP/owner.out"
  wait_until 20 grep -q ready "$DESKTOP_TMP/owner.out"
}
expand_sig() {
  wordloom_start || return 1
  user_type "sig"
  user_key shift
  expect_text "$EDITOR_FILE" "Kind regards"
}
clipboard_comes_back() {  # after offer_clipboard: expands, then compares
  local before="$DESKTOP_TMP/before" after="$DESKTOP_TMP/after"
  clip_snapshot "$before" || { echo "nothing offered" >&2; return 1; }
  expand_sig || return 1
  same() { clip_snapshot "$after" && diff -r "$before" "$after"; }
  wait_until 20 same || {
    echo "offered before: [$(cat "$before/targets")], after: [$(clip_targets)]" >&2
    diff -r "$before" "$after" >&2
    return 1
  }
}
data() {  # data NAME BYTES...: a file of the case's data
  printf "${@:2}" >"$DESKTOP_TMP/$1"
  echo "$DESKTOP_TMP/$1"
}

# Terminals: a terminal titled Term runs COMMAND in a UTF-8 locale.
start_terminal() {  # start_terminal xterm|urxvt COMMAND
  case "$1" in
    xterm) desktop_spawn env LC_ALL=C.UTF-8 xterm -u8 -T Term -e sh -c "$2" ;;
    urxvt) desktop_spawn env LC_ALL=C.UTF-8 urxvt -title Term -e sh -c "$2" ;;
  esac
  TERMINAL_WIN=$(wait_for_window Term) || return 1
  activate_window "$TERMINAL_WIN"
}
clip_is() { [[ "$(xclip -o -selection "$1" 2>/dev/null)" == "$2" ]]; }
# The user's own clipboard and PRIMARY selection, as two other programs hold them.
user_selections() {
  desktop_spawn sh -c 'printf %s "the user’s clipboard" | exec xclip -quiet -selection clipboard -i' \
    2>/dev/null
  desktop_spawn sh -c 'printf %s "the user’s selection" | exec xclip -quiet -selection primary -i' \
    2>/dev/null
  wait_until 20 clip_is clipboard "the user’s clipboard" &&
    wait_until 20 clip_is primary "the user’s selection"
}
# Waits until the paste of TEXT happened and both selections are the user's
# again: the terminal has had the text by then.
pasted_and_restored() {  # pasted_and_restored TEXT
  wait_until 20 clip_is primary "$1" || { echo "never pasted [$1]" >&2; return 1; }
  wait_until 20 clip_is clipboard "the user’s clipboard" &&
    wait_until 20 clip_is primary "the user’s selection" || {
    echo "after the restore: clipboard [$(xclip -o -selection clipboard)]," \
      "primary [$(xclip -o -selection primary)]" >&2
    return 1
  }
}
# Types TRIGGER and Shift into a terminal whose cat writes OUT, then Enter;
# KEYS first when given (urxvt asks before it pastes a line break).
terminal_expands() {  # terminal_expands KIND TRIGGER PASTED EXPECTED [KEYS]
  local out="$DESKTOP_TMP/terminal.txt"
  user_selections && start_terminal "$1" "exec cat >'$out'" && wordloom_start || return 1
  user_type "$2"
  user_key shift
  pasted_and_restored "$3" || return 1
  [[ -z "${5:-}" ]] || user_key "$5"
  user_key Return
  expect_text "$out" "$4"
}

case "$name" in
  terminal_xterm_one_line | terminal_urxvt_one_line)
    kind=${name#terminal_}
    terminal_expands "${kind%%_*}" uni "Grüße — 日本語" "Grüße — 日本語"
    ;;
  terminal_xterm_two_lines)
    terminal_expands xterm mlt $'Grüße aus Köln\n— ∑ 日本語' $'Grüße aus Köln\n— ∑ 日本語'
    ;;
  terminal_urxvt_two_lines)
    terminal_expands urxvt mlt $'Grüße aus Köln\n— ∑ 日本語' $'Grüße aus Köln\n— ∑ 日本語' y
    ;;
  terminal_xterm_login | terminal_urxvt_login)
    # A read-based prompt: the line holds the name, the Tab and the password.
    kind=${name#terminal_}
    out="$DESKTOP_TMP/login.txt"
    user_selections || exit 1
    start_terminal "${kind%%_*}" "printf 'login: '; IFS= read -r line; printf %s \"\$line\" >'$out'" &&
      wordloom_start || exit 1
    user_type "lgn"
    user_key shift
    pasted_and_restored "s3cret" || exit 1
    user_key Return
    expect_text "$out" $'alice\ts3cret'
    ;;
  terminal_xterm_shell)
    # Bash keeps a pasted text of two lines as one edit: nothing runs until Enter.
    user_selections || exit 1
    start_terminal xterm "PS1='$ ' exec bash --norc -i" && wordloom_start || exit 1
    user_type "cmds"
    user_key shift
    pasted_and_restored $'echo one >'"$DESKTOP_TMP/first"$'\necho two >'"$DESKTOP_TMP/second" || exit 1
    sleep 0.5
    [[ ! -e "$DESKTOP_TMP/first" ]] || { echo "the first line ran on its own" >&2; exit 1; }
    user_key Return
    wait_until 20 test -e "$DESKTOP_TMP/second" || { echo "the lines did not run" >&2; exit 1; }
    [[ "$(cat "$DESKTOP_TMP/first" "$DESKTOP_TMP/second")" == $'one\ntwo' ]]
    ;;
  clipboard_picture)
    head -c 1048576 /dev/urandom >"$DESKTOP_TMP/picture"
    start_editor Target && offer_clipboard "image/png=$DESKTOP_TMP/picture" || exit 1
    clipboard_comes_back
    ;;
  clipboard_html_with_text)
    start_editor Target || exit 1
    offer_clipboard "text/html=$(data html '<meta charset="utf-8"><b>Grüße</b> aus Köln')" \
      "UTF8_STRING=$(data text 'Grüße aus Köln')" "STRING=$(data latin1 'Gr\xfc\xdfe aus K\xf6ln')" ||
      exit 1
    clipboard_comes_back
    ;;
  clipboard_html_alone)
    start_editor Target || exit 1
    offer_clipboard "text/html=$(data html '<table><tr><td>только</td></tr></table>')" || exit 1
    clipboard_comes_back
    ;;
  clipboard_file_list)
    start_editor Target || exit 1
    offer_clipboard "text/uri-list=$(data uris 'file:///tmp/a%%20b.txt\r\nfile:///tmp/c.png\r\n')" \
      "x-special/gnome-copied-files=$(data gnome 'copy\nfile:///tmp/a%%20b.txt')" || exit 1
    clipboard_comes_back
    ;;
  clipboard_non_latin_text)
    start_editor Target || exit 1
    text=$(data text '日本語のテキスト — Ελληνικά — עברית\n')
    offer_clipboard "UTF8_STRING=$text" "text/plain;charset=utf-8=$text" || exit 1
    clipboard_comes_back
    ;;
  clipboard_empty)
    start_editor Target || exit 1
    ! xclip -o -selection clipboard -t TARGETS >/dev/null 2>&1 || exit 1
    expand_sig || exit 1
    # Not an older text: the clipboard has no owner again.
    unowned() { ! xclip -o -selection clipboard -t TARGETS; }
    wait_until 20 unowned || { echo "the clipboard holds [$(xclip -o -selection clipboard)]" >&2; exit 1; }
    ;;
  clipboard_slow_owner)
    # The picture takes 3 s: left out after 100 ms, the text kept.
    export WL_EDITOR_TIMES="$DESKTOP_TMP/times"
    head -c 1048576 /dev/urandom >"$DESKTOP_TMP/picture"
    start_editor Target || exit 1
    offer_clipboard "UTF8_STRING=$(data text 'the user’s text')" \
      "image/png=$DESKTOP_TMP/picture@3000" || exit 1
    wordloom_start || exit 1
    user_type "sig"
    pressed=$(date +%s%6N)
    user_key shift
    expect_text "$EDITOR_FILE" "Kind regards" || exit 1
    pasted=$(awk '$2 == 12 { print $1; exit }' "$WL_EDITOR_TIMES")
    elapsed=$(((pasted - pressed) / 1000))
    echo "expansion took ${elapsed} ms with a slow clipboard owner"
    ((elapsed < 1500)) || { echo "delayed by the slow owner: ${elapsed} ms" >&2; exit 1; }
    back() { [[ "$(xclip -o -selection clipboard)" == 'the user’s text' ]] && [[ "$(clip_targets)" == UTF8_STRING ]]; }
    wait_until 20 back || { echo "after: [$(clip_targets)] [$(xclip -o -selection clipboard)]" >&2; exit 1; }
    ;;
  picker_key_performs_chosen_action)
    # The picker's key from the editor, a trigger typed into the picker,
    # Enter: the action goes to the editor, nothing typed there is erased.
    start_editor Target && wordloom_start || exit 1
    user_type "typed"
    expect_text "$EDITOR_FILE" "typed" || exit 1
    user_key ctrl+alt+space
    wait_until 20 _picker_active || { echo "no picker" >&2; exit 1; }
    user_type "sig"
    user_key Return
    wait_until 20 _picker_gone || { echo "the picker stayed open" >&2; exit 1; }
    expect_text "$EDITOR_FILE" "typedKind regards" || exit 1
    typing_goes_on "typedKind regards"
    ;;
  picker_opened_by_a_later_start)
    # `wordloom --picker` asks the running instance; Escape gives the focus back.
    start_editor Target && wordloom_start || exit 1
    user_type "ab"
    expect_text "$EDITOR_FILE" "ab" || exit 1
    "$PROGRAM/wordloom" --picker >"$DESKTOP_TMP/second.out" 2>&1 || exit 1
    wait_until 20 _picker_active || { echo "no picker" >&2; exit 1; }
    user_key Escape
    wait_until 20 _picker_gone || { echo "the picker stayed open" >&2; exit 1; }
    typing_goes_on "ab"
    ;;
  placeholders_date_and_cursor)
    start_editor Target && wordloom_start || exit 1
    user_type "stamp"
    user_key shift
    today=$(date +%F)
    expect_text "$EDITOR_FILE" "() $today" || exit 1
    # The caret went back between the brackets: the next letter lands there.
    user_type "x"
    expect_text "$EDITOR_FILE" "(x) $today"
    ;;
  placeholders_cursor_in_mousepad)
    # A program that fetches the pasted text after the paste key: the caret
    # moves only once the text is in.
    notes="$DESKTOP_TMP/notes.txt"
    start_mousepad "$notes" && activate_window "$MOUSEPAD_WIN" && wordloom_start || exit 1
    user_type "stamp"
    user_key shift
    today=$(date +%F)
    wait_for_restore "() $today" || exit 1
    user_type "x"
    expect_mousepad_text "$notes" "(x) $today"
    ;;
  placeholders_input_dialog)
    start_editor Target && wordloom_start || exit 1
    user_type "dear"
    user_key shift
    wait_for_dialog "$EDITOR_WIN" Letter >/dev/null || exit 1
    # Escape: the trigger stays, and the editor has the keyboard again.
    user_key Escape
    wait_until 20 _is_active "$EDITOR_WIN" || { echo "the focus did not come back" >&2; exit 1; }
    expect_text "$EDITOR_FILE" "dear" || exit 1
    user_type " dear"
    user_key shift
    wait_for_dialog "$EDITOR_WIN" Letter >/dev/null || exit 1
    user_type "Zoe"
    user_key Return
    expect_text "$EDITOR_FILE" $'dear Dear Zoe,\nZoe #{x}' || exit 1
    user_type "!"
    expect_text "$EDITOR_FILE" $'dear Dear Zoe,!\nZoe #{x}'
    ;;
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
    wait_for_restore "Kind regards" || exit 1
    expect_mousepad_text "$file" "Kind regards"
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
    user_text_comes_back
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
    user_clipboard "mine" || exit 1
    expected=""
    for _ in $(seq 20); do
      DISPLAY="$OUTER" xdotool key --delay 0 s i g shift a b c space
      expected+="Kind regardsabc "
      expect_text "$EDITOR_FILE" "$expected" || exit 1
      # The word buffer empties after the paste, before the clipboard goes back.
      wait_until 20 _clipboard_is "mine" || exit 1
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
    user_clipboard "mine" || exit 1
    expected=""
    for _ in $(seq 20); do
      DISPLAY="$OUTER" xdotool key --delay 0 n l shift space
      expected+=$'Grüße, Привет €\nzweite Zeile 日本 '
      expect_text "$EDITOR_FILE" "$expected" || exit 1
      # The word buffer empties after the paste, before the clipboard goes back.
      wait_until 20 _clipboard_is "mine" || exit 1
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
    user_text_comes_back --paste-delay 2000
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
    user_key shift
    user_type " brb"
    user_key shift
    # The marker comes after every repeat of x, whatever their number.
    expect_match "$EDITOR_FILE" '^ qzx{4,} be right back$'
    ;;
  expansions_exact_with_fast_autorepeat)
    # The desktop repeats a key held for a quarter of a second, 30 times a
    # second: the erasing Backspaces are never down that long, however busy
    # the machine. (The user's own keys come and go well within it.)
    desktop_autorepeat 250 30
    start_editor Target && wordloom_start || exit 1
    expected=""
    for _ in $(seq 5); do
      user_type " sig"
      user_key shift
      expected+=" Kind regards"
      expect_text "$EDITOR_FILE" "$expected" || exit 1
      # The word buffer empties after the paste, before the clipboard goes back.
      wait_for_restore "Kind regards" || exit 1
    done
    ;;
  held_backspace_keeps_word)
    # Each autorepeat of Backspace drops one character from the word too.
    # A slow rate: the engine follows the desktop's repeats by their times, and
    # a loaded machine makes the desktop's ticks late; the key comes up just
    # after a repeat, half a second before the next one.
    desktop_autorepeat 300 2
    start_editor Target && wordloom_start || exit 1
    user_type "sigabcd"
    short() { (($(editor_text "$EDITOR_FILE" | wc -m) <= 3)); }
    hold_key_until BackSpace short || exit 1
    # A letter typed after the repeats reaches the editor after them; it
    # leaves the word as it was once it is erased again.
    user_type "x"
    expect_match "$EDITOR_FILE" 'x$' || exit 1
    left=$(editor_text "$EDITOR_FILE")
    left="${left%x}"
    user_key BackSpace
    expect_text "$EDITOR_FILE" "$left" || exit 1
    [[ "sig" == "$left"* ]] || { echo "unexpected [$left]" >&2; exit 1; }
    rest="sig"
    rest="${rest:${#left}}"
    [[ -z "$rest" ]] || user_type "$rest"
    user_key shift
    expect_text "$EDITOR_FILE" "Kind regards"
    ;;
  action_menu_digit_chooses)
    # Three actions share the trigger: "2" pastes the second in its place.
    start_editor Target && wordloom_start || exit 1
    user_type "dup"
    user_key shift
    wait_until 20 _menu_shown || { echo "no action menu" >&2; exit 1; }
    user_key 2
    expect_text "$EDITOR_FILE" "two" || exit 1
    wait_until 20 _menu_gone || exit 1
    # The word buffer empties after the paste, before the clipboard goes back.
    wait_for_restore "two" || exit 1
    expand_marker "$EDITOR_FILE" "two"
    ;;
  action_menu_escape)
    start_editor Target && wordloom_start || exit 1
    user_type "dup"
    user_key shift
    wait_until 20 _menu_shown || { echo "no action menu" >&2; exit 1; }
    # The desktop is told that the window is a popup menu.
    xprop -id "$(shown_menu)" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_POPUP_MENU' || {
      echo "the menu's window: $(xprop -id "$(shown_menu)" _NET_WM_WINDOW_TYPE)" >&2
      exit 1
    }
    user_key Escape
    wait_until 20 _menu_gone || { echo "the menu stayed open" >&2; exit 1; }
    wait_until 20 _is_active "$EDITOR_WIN" || { echo "the focus did not come back" >&2; exit 1; }
    user_type "xy"
    expect_text "$EDITOR_FILE" "dupxy"
    ;;
  action_menu_letter_typed_on)
    # A letter typed while the menu is open closes it and lands once.
    start_editor Target && wordloom_start || exit 1
    user_type "dup"
    user_key shift
    wait_until 20 _menu_shown || { echo "no action menu" >&2; exit 1; }
    user_type "a"
    wait_until 20 _menu_gone || { echo "the menu stayed open" >&2; exit 1; }
    expect_text "$EDITOR_FILE" "dupa" || exit 1
    # A second "a" would come before the "b".
    user_type "b"
    expect_text "$EDITOR_FILE" "dupab"
    ;;
  action_menu_group_submenu)
    # A matched group's submenu is open at once: "2" chooses its second action.
    start_editor Target && wordloom_start || exit 1
    user_type "grp"
    user_key shift
    wait_for_menu 2 || exit 1
    user_key 2
    expect_text "$EDITOR_FILE" "beta"
    ;;
  screen_edge_menu)
    open_screen_edge_menu || exit 1
    user_key 1
    # The Favorite is pasted into the editor and nothing typed is erased.
    expect_text "$EDITOR_FILE" "typedfrom the edge" || exit 1
    typing_goes_on "typedfrom the edge"
    ;;
  screen_edge_menu_mouse_choice)
    open_screen_edge_menu || exit 1
    click_menu_entry 1
    expect_text "$EDITOR_FILE" "typedfrom the edge" || exit 1
    typing_goes_on "typedfrom the edge"
    ;;
  screen_edge_menu_failed_action)
    # The second Favorite opens a folder that does not exist.
    open_screen_edge_menu || exit 1
    click_menu_entry 2
    wait_until 20 _menu_gone || { echo "the menu stayed open" >&2; exit 1; }
    typing_goes_on "typed"
    ;;
  tray_favorite_to_clipboard)
    start_editor Target && wordloom_start || exit 1
    wait_until 20 _tray_icon_shown || exit 1
    user_type "kept"
    expect_text "$EDITOR_FILE" "kept" || exit 1
    read -r x y <<<"$(tray_icon_point)"
    user_click "$x" "$y" 3
    wait_for_menu || exit 1
    user_key Down Right
    wait_for_menu 2 || exit 1
    user_key Return
    clip() { [[ "$(xclip -o -selection clipboard 2>/dev/null)" == "from the edge" ]]; }
    wait_until 20 clip || { echo "clipboard: [$(xclip -o -selection clipboard 2>/dev/null)]" >&2; exit 1; }
    # Nothing was typed into the editor: a letter typed now follows "kept".
    wait_until 20 _menu_gone || exit 1
    activate_window "$EDITOR_WIN" || exit 1
    user_type "x"
    expect_text "$EDITOR_FILE" "keptx"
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
    # Started in the tray, the first instance shows its window for the
    # second start, as a start from the menu asks.
    wait_until 20 _main_window_shown || { echo "the running instance did not show" >&2; exit 1; }
    ;;
  stop_writes_settings)
    mkdir -p "$SETTINGS"
    printf '[Form5]\nsuiCheckBox5.checked=false\n' >"$SETTINGS/settings.ini"
    wordloom_start || exit 1
    kill -TERM "$WORDLOOM_PID"
    wait "$WORDLOOM_PID"
    # Rewritten whole, in the written form: the 23 options, then "Quick
    # expansion", "Placeholders in Auto Text" and the search picker's key.
    grep -qx 'suiCheckBox5.checked=False' "$SETTINGS/settings.ini" &&
      [[ $(grep -c '=' "$SETTINGS/settings.ini") -eq 26 ]] &&
      [[ $(tail -n 3 "$SETTINGS/settings.ini" | head -n 1) == suiCheckBox14.checked=False* ]] &&
      [[ $(tail -n 2 "$SETTINGS/settings.ini" | head -n 1) == suiCheckBox15.checked=True* ]] &&
      [[ $(tail -n 1 "$SETTINGS/settings.ini") == PickerKey.text=Ctrl+Alt+Space* ]] || {
      echo "settings.ini: [$(cat "$SETTINGS/settings.ini")]" >&2
      exit 1
    }
    ;;
  refuses_without_keyboard_hook)
    rm "$PROGRAM/wlk.dat"
    "$PROGRAM/wordloom" >"$DESKTOP_TMP/out" 2>&1
    status=$?
    # The loader's own reason is in the exception log, as the other hooks' is.
    [[ $status -ne 0 ]] &&
      grep -q '^\[EXCEPTION\] .*/wlk.dat: cannot open shared object file.*_TApplication$' \
        "$DESKTOP_TMP/out" || {
      echo "status $status, said [$(cat "$DESKTOP_TMP/out")]" >&2
      exit 1
    }
    ;;
  main_window_centred)
    # Started without an argument the main window shows, centred.
    wordloom_start "" || exit 1
    wait_until 20 _main_window_shown || { echo "no main window" >&2; exit 1; }
    read -r x y <<<"$(window_origin "$(main_window)")"
    ((x >= 262 && x <= 266 && y >= 120 && y <= 124)) || {
      echo "main window at $x,$y, not centred at 264,122" >&2
      exit 1
    }
    ;;
  tray_start_close_and_show)
    # Any argument: only the tray icon shows.
    wordloom_start x || exit 1
    wait_until 20 _tray_icon_shown || { echo "no tray icon" >&2; exit 1; }
    sleep 1
    _main_window_hidden || { echo "the main window shows" >&2; exit 1; }
    # One click on the icon shows the window (after the 250 ms click rule).
    click_tray_icon 1 || exit 1
    wait_until 20 _main_window_shown || { echo "a click did not show the window" >&2; exit 1; }
    win=$(main_window)
    wait_until 20 _is_active "$win" || exit 1
    # "Close to tray" from the keyboard: back from the groups tree to the label.
    user_key $(keys_times shift+Tab "$TAB_TO_CLOSE_TO_TRAY") space
    wait_until 20 _main_window_hidden || { echo "Close to tray left the window" >&2; exit 1; }
    click_tray_icon 1 || exit 1
    wait_until 20 _main_window_shown || { echo "the window did not come back" >&2; exit 1; }
    ;;
  tray_middle_double_click_shows_window)
    # "Single click" switches monitoring, "Double click" shows the window:
    # the middle button's double click is a double click as the left one's.
    mkdir -p "$SETTINGS"
    printf '[Form5]\nsuiComboBox1.itemindex=0\nsuiComboBox2.itemindex=1\n' >"$SETTINGS/settings.ini"
    start_editor Target && wordloom_start || exit 1
    wait_until 20 _tray_icon_shown || exit 1
    click_tray_icon 2 2 || exit 1
    wait_until 20 _main_window_shown || { echo "a middle double click did not show the window" >&2; exit 1; }
    # No single click switched monitoring off: the trigger expands.
    activate_window "$EDITOR_WIN" || exit 1
    user_type "sig"
    user_key shift
    expect_text "$EDITOR_FILE" "Kind regards"
    ;;
  tray_double_click_switches_monitoring)
    start_editor Target && wordloom_start || exit 1
    wait_until 20 _tray_icon_shown || exit 1
    click_tray_icon 2 || exit 1
    wait_until 20 _monitoring_said off || { echo "monitoring did not switch" >&2; exit 1; }
    _main_window_hidden || { echo "a double click showed the window" >&2; exit 1; }
    activate_window "$EDITOR_WIN" || exit 1
    user_type "sig"
    user_key shift
    expect_text "$EDITOR_FILE" "sig" || exit 1
    sleep 3
    expect_text "$EDITOR_FILE" "sig" || exit 1
    _main_window_hidden || { echo "a double click showed the window" >&2; exit 1; }
    ;;
  geometry_restored_after_close)
    wordloom_start "" || exit 1
    wait_until 20 _main_window_shown || exit 1
    win=$(main_window)
    xdotool windowmove --sync "$win" 100 50
    wait_until 20 _is_active "$win" || activate_window "$win" || exit 1
    # "Close" from the keyboard: seven back from the groups tree.
    user_key $(keys_times shift+Tab "$TAB_TO_CLOSE") space
    wait "$WORDLOOM_PID"
    grep -qx 'left=100' "$SETTINGS/winpos.ini" && grep -qx 'top=50' "$SETTINGS/winpos.ini" || {
      echo "winpos.ini: [$(cat "$SETTINGS/winpos.ini" 2>/dev/null)]" >&2
      exit 1
    }
    wordloom_start "" || exit 1
    wait_until 20 _main_window_shown || exit 1
    read -r x y <<<"$(window_origin "$(main_window)")"
    ((x == 100 && y == 50)) || { echo "restored at $x,$y" >&2; exit 1; }
    # SIGTERM writes it too.
    rm "$SETTINGS/winpos.ini"
    kill -TERM "$WORDLOOM_PID"
    wait "$WORDLOOM_PID"
    grep -qx 'left=100' "$SETTINGS/winpos.ini" || { echo "SIGTERM wrote no winpos.ini" >&2; exit 1; }
    ;;
  expands_with_window_shown)
    wordloom_start "" || exit 1
    wait_until 20 _main_window_shown || exit 1
    start_editor Target || exit 1
    user_type "sig"
    user_key shift
    expect_text "$EDITOR_FILE" "Kind regards"
    ;;
  display_killed_under_the_program)
    # The session ends without the session manager's notice.
    mkdir -p "$SETTINGS"
    printf '[Form5]\nsuiCheckBox5.checked=false\n' >"$SETTINGS/settings.ini"
    start_editor Target && wordloom_start || exit 1
    kill -KILL "$XEPHYR_PID"
    gone() { ! kill -0 "$WORDLOOM_PID" 2>/dev/null; }
    wait_until 20 gone || { echo "Wordloom still runs without its display" >&2; exit 1; }
    wait "$WORDLOOM_PID"
    status=$?
    [[ $status -eq 1 ]] && grep -q '^wordloom: the X display has gone away.*settings.ini written' \
      "$DESKTOP_TMP/wordloom.log" && grep -qx 'suiCheckBox5.checked=False' "$SETTINGS/settings.ini" || {
      echo "status $status, said [$(cat "$DESKTOP_TMP/wordloom.log")]" >&2
      echo "settings.ini: [$(cat "$SETTINGS/settings.ini")]" >&2
      exit 1
    }
    ;;
  refuses_without_program_folder)
    # Without /proc the executable's folder is unknown: a wlk.dat in the
    # current folder must not be loaded in its place.
    cd "$PROGRAM" || exit 1
    unshare --mount --propagation private \
      sh -c 'mount -t tmpfs none /proc && exec ./wordloom' >"$DESKTOP_TMP/out" 2>&1
    status=$?
    [[ $status -eq 1 ]] && grep -q "own folder cannot be found" "$DESKTOP_TMP/out" || {
      echo "status $status, said [$(cat "$DESKTOP_TMP/out")]" >&2
      exit 1
    }
    ;;
  set_trigger_in_list)
    # The first action of the shipped set, "hello", gets the trigger "hi2" in
    # place in the actions list, through the keyboard.
    rm -rf "$PROGRAM"
    wordloom_prepare "$programdir" "$testsdir"
    start_with_window || exit 1
    user_key Tab Menu
    wait_for_menu || exit 1
    stamp=$(set_stamp)
    user_key Down Return
    # The cell editor opens before the menu is gone.
    wait_until 20 _menu_gone || exit 1
    user_type "hi2"
    user_key Return
    wait_for_set_written "$stamp" || exit 1
    start_editor Target || exit 1
    hello="Hello, and thank you for trying Wordloom!"
    user_type "hi2"
    user_key shift
    expect_text "$EDITOR_FILE" "$hello" || exit 1
    wait_for_restore "$hello" || exit 1
    # The old trigger no longer expands; the new one, typed after it, does.
    user_type " hello"
    user_key shift
    user_type " hi2"
    user_key shift
    expect_text "$EDITOR_FILE" "$hello hello $hello"
    ;;
  load_set_replace)
    cat >"$DESKTOP_TMP/other.json" <<'JSON'
{"nodes": [{"folder": "Loaded", "children": [
  {"description": "From the file", "abb": "ldx", "aditional1": "0", "text": "loaded text"}
]}]}
JSON
    "$programdir/wlset" build "$DESKTOP_TMP/other.json" "$DESKTOP_TMP/other.wls" >/dev/null || exit 1
    start_with_window || exit 1
    # Tab from the groups tree to "Load set", its menu, "Replace current set".
    user_key $(keys_times Tab "$TAB_TO_LOAD_SET") space
    wait_until 20 _menu_shown || { echo "no Load set menu" >&2; exit 1; }
    user_key Down Return
    dialog=$(wait_for_window "Open Set") || { echo "no Open Set dialog" >&2; exit 1; }
    wait_until 20 _is_active "$dialog" || exit 1
    stamp=$(set_stamp)
    user_type "$DESKTOP_TMP/other.wls"
    user_key Return
    wait_for_set_written "$stamp" || exit 1
    start_editor Target || exit 1
    user_type "ldx"
    user_key shift
    expect_text "$EDITOR_FILE" "loaded text" || exit 1
    wait_for_restore "loaded text" || exit 1
    # The loaded set is the working set now: the old triggers are gone.
    user_type " sig"
    user_key shift
    user_type " ldx"
    user_key shift
    expect_text "$EDITOR_FILE" "loaded text sig loaded text"
    ;;
  editor_adds_auto_text)
    # "Add new" in the main window, then the item editor from the keyboard.
    notes="$DESKTOP_TMP/notes.txt"
    start_mousepad "$notes" || exit 1
    wordloom_start "" || exit 1
    main=$(main_window_active) || exit 1
    user_key $(keys_times Tab "$TAB_TO_ADD_NEW") space  # from the groups tree to "Add new"
    dialog=$(wait_for_dialog "$main" Wordloom) || exit 1
    # The trigger has the focus: back past the description and the other
    # kinds to "Auto Text", choose it, then past the other kinds to the
    # description.
    user_key $(keys_times shift+Tab 6) space $(keys_times Tab 5)
    user_type "Test greeting"
    user_key Tab
    user_type "zqx"
    user_key Tab Tab
    user_type "Hello from the editor"
    user_key Tab Tab space  # past Cancel to Ok
    wait_until_closed "$dialog" || exit 1
    activate_window "$MOUSEPAD_WIN" || exit 1
    user_type "zqx"
    user_key shift
    wait_for_restore "Hello from the editor" || exit 1
    expect_mousepad_text "$notes" "Hello from the editor"
    ;;
  keyboard_only_group_and_action)
    # The main window, the item editor and the options dialog with the
    # keyboard alone: a new group, an action in it, F7...F12 ticked as action
    # keys; the action's trigger then expands with F9. A dialog that closes
    # leaves the focus on the control that opened it.
    wordloom_start "" || exit 1
    main=$(main_window_active) || exit 1
    # "Add Group" (Enter presses it); the new group's name is edited in place
    # and the group written at once.
    stamp=$(set_stamp)
    user_key $(keys_times Tab "$TAB_TO_ADD_GROUP") Return
    wait_for_set_written "$stamp" || exit 1
    stamp=$(set_stamp)
    user_key ctrl+a
    user_type "Keys"
    user_key Return
    wait_for_set_written "$stamp" || exit 1
    # The arrows go up to the group before and back down to "Keys".
    user_key Up Down
    user_key $(keys_times Tab "$TAB_TO_ADD_NEW") Return
    dialog=$(wait_for_dialog "$main" Wordloom) || exit 1
    # The trigger has the focus; back to the description, then on past the
    # trigger and "use in action menu" to the text box, and past Cancel to Ok.
    user_type "kbq"
    user_key shift+Tab
    user_type "Typed with keys"
    user_key Tab Tab Tab
    user_type "keyboard only"
    stamp=$(set_stamp)
    user_key Tab Tab Return
    wait_until_closed "$dialog" || exit 1
    wait_for_set_written "$stamp" || exit 1
    # Back on "Add new": Space opens the editor again, Escape closes it.
    wait_until 20 _is_active "$main" || { echo "the main window is not active" >&2; exit 1; }
    user_key space
    dialog=$(wait_for_dialog "$main" Wordloom) || exit 1
    user_key Escape
    wait_until_closed "$dialog" || exit 1
    # From "Add new" on past the row's buttons and the title bar to "Options".
    wait_until 20 _is_active "$main" || exit 1
    user_key $(keys_times Tab 10) Return
    dialog=$(wait_for_dialog "$main" Options) || exit 1
    # "Shift key" has the focus: tick "F7...F12 keys"; Enter is Ok.
    user_key Tab Tab Tab space Return
    wait_until_closed "$dialog" || exit 1
    _f7_ticked() { grep -qx 'suiCheckBox11.checked=True' "$SETTINGS/settings.ini"; }
    wait_until 20 _f7_ticked || { echo "settings.ini: [$(cat "$SETTINGS/settings.ini")]" >&2; exit 1; }
    # Back on "Options": Enter opens it again, Escape closes it.
    wait_until 20 _is_active "$main" || exit 1
    user_key Return
    dialog=$(wait_for_dialog "$main" Options) || exit 1
    user_key Escape
    wait_until_closed "$dialog" || exit 1
    start_editor Target || exit 1
    user_type "kbq"
    user_key F9
    expect_text "$EDITOR_FILE" "keyboard only"
    ;;
  options_f7_to_f12_only)
    wordloom_start "" || exit 1
    main=$(main_window_active) || exit 1
    dialog=$(open_options "$main") || exit 1
    # "Shift key" has the focus: untick it and "Ctrl key", tick "F7...F12 keys", Enter.
    user_key space Tab space Tab Tab space Return
    wait_until_closed "$dialog" || exit 1
    grep -qx 'suiCheckBox11.checked=True' "$SETTINGS/settings.ini" || {
      echo "settings.ini: [$(cat "$SETTINGS/settings.ini" 2>/dev/null)]" >&2
      exit 1
    }
    start_editor Target || exit 1
    user_type "sig"
    user_key F9
    expect_text "$EDITOR_FILE" "Kind regards" || exit 1
    user_type " sig"
    user_key shift
    user_type " brb"
    user_key F9
    expect_text "$EDITOR_FILE" "Kind regards sig be right back"
    ;;
  options_disable_for_active_program)
    notes="$DESKTOP_TMP/notes.txt"
    start_mousepad "$notes" || exit 1
    wordloom_start "" || exit 1
    main=$(main_window_active) || exit 1
    dialog=$(open_options "$main") || exit 1
    # From "Shift key" past "Search picker key": "Disable for programs in list", then "Active programs"
    # and the menu's first program (Mousepad; Wordloom leaves itself out).
    user_key $(keys_times Tab 21) space Tab Tab space
    wait_until 20 _menu_shown || { echo "no Active Programs menu" >&2; exit 1; }
    user_key Down Return
    wait_until 20 eval '! _menu_shown' || exit 1
    # Enter would press the focused link again: on past "Browse", the list,
    # "Remove selected" and "Cancel" to "Ok".
    user_key $(keys_times Tab 5) Return
    wait_until_closed "$dialog" || exit 1
    "$TESTS_DIR/wlmkignorelist" --print "$SETTINGS/ignorelist.dat" | grep -qx '\[x\] /usr/bin/mousepad' || {
      echo "ignorelist.dat holds [$("$TESTS_DIR/wlmkignorelist" --print "$SETTINGS/ignorelist.dat")]" >&2
      exit 1
    }
    activate_window "$MOUSEPAD_WIN" || exit 1
    user_type "sig"
    user_key shift
    # Another program still expands, which shows that the keys were handled.
    start_editor Other || exit 1
    user_type "x"
    expand_marker "$EDITOR_FILE" "x" || exit 1
    activate_window "$MOUSEPAD_WIN" || exit 1
    expect_mousepad_text "$notes" "sig"
    ;;
  *)
    echo "no such case: $name" >&2
    exit 2
    ;;
esac
