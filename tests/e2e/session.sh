# Wordloom on the test desktop, to be sourced after desktop.sh.
#
#   wordloom_prepare PROGRAMDIR TESTSDIR [SETJSON]
#                         a program folder of its own in DESKTOP_TMP (the
#                         settings folder sits beside the executable), with
#                         the set SETJSON as its default set (else the
#                         shipped one); sets PROGRAM and SETTINGS
#   wordloom_start [ARG]  starts it and waits until both hooks run; it starts
#                         in the tray, as the start-up entry starts it, unless
#                         ARG is "" (then the main window shows)
#   start_editor TITLE [OPTION...]  the tests' editor (--form, --paste-delay MS);
#                         sets EDITOR_WIN, EDITOR_FILE
#   editor_text FILE      the text the editor holds
#   expect_text FILE TEXT waits until the editor holds TEXT
#   main_window_active    the main window, shown and active: prints its id
#   wait_for_dialog MAINWIN NAME   the dialog NAME has become active: its id
#   wait_until_closed WINDOW       waits until WINDOW is no longer shown
#   open_options MAINWIN  opens the options dialog from the keyboard: its id
#   shown_menu, wait_for_menu [COUNT]   the id of the menu on screen; waits
#                         until COUNT menus show and one has the keyboard
#   wait_for_restore TEXT the clipboard holds TEXT no more (an expansion ended)
#   user_clipboard TEXT   the user's clipboard holds TEXT
#   wordloom_restrict OWNER ENTRY...  triggers do nothing in the listed programs
#   set_stamp, wait_for_set_written STAMP  the working set written since STAMP
#   start_mousepad FILE, expect_mousepad_text FILE TEXT
#                         the third-party editor; its text as saved by Ctrl+S

TESTS_DIR=""

wordloom_prepare() {
  local programdir="$1"
  TESTS_DIR="$2"
  PROGRAM="$DESKTOP_TMP/program"
  SETTINGS="$PROGRAM/Settings"
  mkdir -p "$PROGRAM"
  cp "$programdir/wordloom" "$programdir/wlk.dat" "$programdir/wlm.dat" "$PROGRAM/"
  if [[ -n "${3:-}" ]]; then
    "$programdir/wlset" build "$3" "$PROGRAM/default_set.wls" >/dev/null
  else
    cp "$programdir/default_set.wls" "$PROGRAM/"
  fi
}

_wordloom_running() { grep -q '^wordloom: running' "$DESKTOP_TMP/wordloom.log"; }
# The program said that keyboard monitoring is now on or off.
_monitoring_said() { grep -q "^wordloom: keyboard monitoring $1\$" "$DESKTOP_TMP/wordloom.log"; }

wordloom_start() {
  local argument="${1-a}"
  "$PROGRAM/wordloom" ${argument:+"$argument"} 2>"$DESKTOP_TMP/wordloom.log" &
  WORDLOOM_PID=$!
  DESKTOP_PIDS+=("$WORDLOOM_PID")
  wait_until 30 _wordloom_running || {
    echo "Wordloom did not start:" >&2
    cat "$DESKTOP_TMP/wordloom.log" >&2
    return 1
  }
}

start_editor() {  # start_editor TITLE [OPTION...]
  EDITOR_FILE="$DESKTOP_TMP/$1.txt"
  desktop_spawn "$TESTS_DIR/wltesteditor" "$1" "$EDITOR_FILE" "${@:2}"
  EDITOR_WIN=$(wait_for_window "$1") || return 1
  activate_window "$EDITOR_WIN"
}

editor_text() { cat "$1" 2>/dev/null; }

_holds() { [[ "$(editor_text "$1")" == "$2" ]]; }

expect_text() {  # expect_text FILE TEXT
  if ! wait_until 20 _holds "$1" "$2"; then
    echo "expected [$2], the editor holds [$(editor_text "$1")]" >&2
    return 1
  fi
}

# The main window, when it is visible: prints its id.
main_window() { xdotool search --onlyvisible --name '^Wordloom$' 2>/dev/null |
  while read -r id; do
    [[ $(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p') -gt 100 ]] &&
      echo "$id" && break
  done; }
_main_window_shown() { [[ -n "$(main_window)" ]]; }
picker_window() { xdotool search --onlyvisible --name '^Find an action$' 2>/dev/null | head -n 1; }
_picker_active() { local win; win=$(picker_window); [[ -n "$win" ]] && _is_active "$win"; }
_picker_gone() { [[ -z "$(picker_window)" ]]; }
# Starts Wordloom with its main window shown and active.
start_with_window() {
  wordloom_start "" || return 1
  wait_until 20 _main_window_shown || { echo "no main window" >&2; return 1; }
  wait_until 20 _is_active "$(main_window)" || activate_window "$(main_window)"
}
_main_window_hidden() { [[ -z "$(main_window)" ]]; }
# The main window, shown and active: prints its id.
main_window_active() {
  wait_until 20 _main_window_shown || { echo "no main window" >&2; return 1; }
  local win
  win=$(main_window)
  wait_until 20 _is_active "$win" || activate_window "$win" || return 1
  echo "$win"
}
_dialog_active() {  # _dialog_active MAINWIN NAME
  local active=$(($(active_window)))
  # Qt adds " — Wordloom" to a title that does not hold the program's name.
  ((active != 0 && active != $(($1)))) && [[ "$(xdotool getwindowname "$active")" == "$2"* ]]
}
# One of Wordloom's dialogs, whose title starts with NAME, has become the
# active window: prints its id.
wait_for_dialog() {  # wait_for_dialog MAINWIN NAME
  wait_until 20 _dialog_active "$1" "$2" || { echo "no dialog \"$2\"" >&2; return 1; }
  printf '%d\n' "$(active_window)"
}
# Tab follows the screen. The main window, from the top: "Disable", "Close to
# tray", "Maximize", "Close", the monitoring picture, "Options", "Help",
# "About", "Groups", "Actions", the groups tree, the actions list, "Add
# Group", "Add Subgroup", "Delete selected", "Rename", "Export set", "Load
# set", the search box, "Search", "Show all", "Add new", "Edit", "Duplicate",
# "Delete", "Execute". From the groups tree: "Options" is 5 shift+Tab back,
# "Close" 7, "Close to tray" 9; the actions list 1 Tab on, "Add Group" 2,
# "Load set" 7, "Add new" 11.
# The item editor: help, "Auto Text", "Open folder", "Start application",
# "Launch file", "Login", the description, the trigger, "use in action menu",
# the text box (or the kind's fields with "Browse" and "Active Programs"),
# "Cancel", "Ok". The options dialog goes group by group, down the left
# column and then the right one, from its help picture to "Cancel" and "Ok".
TAB_TO_OPTIONS=5       # shift+Tab from the groups tree
TAB_TO_CLOSE=7         # shift+Tab from the groups tree
TAB_TO_CLOSE_TO_TRAY=9 # shift+Tab from the groups tree
TAB_TO_ADD_GROUP=2     # Tab from the groups tree
TAB_TO_LOAD_SET=7      # Tab from the groups tree
TAB_TO_ADD_NEW=11      # Tab from the groups tree
# KEY N: KEY pressed N times, as xdotool key arguments.
keys_times() {  # keys_times KEY N
  local i
  for ((i = 0; i < $2; i++)); do printf '%s ' "$1"; done
}

# "Options" from the keyboard, five back from the groups tree: the dialog's id.
open_options() {  # open_options MAINWIN
  user_key $(keys_times shift+Tab "$TAB_TO_OPTIONS") space
  wait_for_dialog "$1" Options
}
_not_viewable() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
wait_until_closed() {  # wait_until_closed WINDOW
  wait_until 20 _not_viewable "$1" || { echo "window $1 stayed open" >&2; return 1; }
}
# Mousepad on FILE, the third-party editor; sets MOUSEPAD_WIN.
start_mousepad() {  # start_mousepad FILE
  : >"$1"
  desktop_spawn mousepad --disable-server "$1" 2>/dev/null
  MOUSEPAD_WIN=$(wait_for_window "$1 - Mousepad") || return 1
}
# Saves Mousepad's file (Ctrl+S) until it holds TEXT. The Ctrl of Ctrl+S
# must not come while an expansion runs (it lets go of held modifiers):
# wait_for_restore first.
expect_mousepad_text() {  # expect_mousepad_text FILE TEXT
  _saved() { user_key ctrl+s; sleep 0.3; [[ "$(cat "$1")" == "$2" ]]; }
  wait_until 20 _saved "$1" "$2" || { echo "mousepad holds [$(cat "$1")], not [$2]" >&2; return 1; }
}

# "X Y" of the main window's top-left corner.
window_origin() { xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'; }

# Wordloom's menus on screen (override-redirect windows wider than an icon):
# their ids, one a line.
shown_menus() {
  local id info
  for id in $(xdotool search --onlyvisible --classname '^wordloom$' 2>/dev/null); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    grep -q 'Override Redirect State: yes' <<<"$info" || continue
    (($(sed -n 's/.*Width: \([0-9]*\).*/\1/p' <<<"$info") > 40)) && echo "$id"
  done
}
shown_menu() { shown_menus | head -n 1; }  # prints its id
_menu_shown() { shown_menus | grep -q .; }
# At least N menus are on screen (a menu and its open submenu: 2).
_menus_shown() { (($(shown_menus | wc -l) >= $1)); }  # _menus_shown N
_keyboard_grabbed() { "$TESTS_DIR/wlkeyboardgrabbed"; }
# A menu is on screen and has taken the keyboard: keys typed now reach it.
wait_for_menu() {  # wait_for_menu [COUNT]
  wait_until 20 _menus_shown "${1:-1}" || { echo "no menu" >&2; return 1; }
  wait_until 20 _keyboard_grabbed || { echo "the menu did not take the keyboard" >&2; return 1; }
}
# The clipboard no longer holds TEXT: an expansion of it has ended and put
# the user's clipboard back (what comes after the paste has run by then).
# The paste keeps TEXT on the clipboard for a second at least.
_clipboard_is() { [[ "$(xclip -o -selection clipboard 2>/dev/null)" == "$1" ]]; }
_clipboard_is_not() { ! _clipboard_is "$1"; }
# The user's clipboard holds TEXT, offered by a program of the user's.
user_clipboard() {  # user_clipboard TEXT
  desktop_spawn sh -c 'printf %s "$1" | exec xclip -quiet -selection clipboard -i' sh "$1" \
    2>/dev/null
  wait_until 20 _clipboard_is "$1" || { echo "the user's clipboard is not [$1]" >&2; return 1; }
}
wait_for_restore() {  # wait_for_restore TEXT
  wait_until 20 _clipboard_is "$1" || { echo "[$1] never reached the clipboard" >&2; return 1; }
  wait_until 20 _clipboard_is_not "$1" || { echo "the clipboard still holds [$1]" >&2; return 1; }
}
# When the working set was last written; it has been written again since
# STAMP once it differs.
set_stamp() { stat -c %y "$SETTINGS/workingset.dat" 2>/dev/null; }
_set_written() { [[ "$(set_stamp)" != "$1" ]]; }
wait_for_set_written() {  # wait_for_set_written STAMP
  wait_until 20 _set_written "$1" || { echo "the working set was not written" >&2; return 1; }
}
_menu_gone() { ! _menu_shown; }

# The centre of Wordloom's icon in the panel's notification area: "X Y".
tray_icon_point() {
  xwininfo -root -tree 2>/dev/null | awk '
    /\("wordloom" "Wordloom"\)/ {
      split($0, parts, /\) +/); split(parts[2], geometry, /[x+ ]+/)
      if (geometry[1] <= 64) { print geometry[5] + int(geometry[1] / 2), geometry[6] + int(geometry[2] / 2); exit }
    }'
}
_tray_icon_shown() { [[ -n "$(tray_icon_point)" ]]; }
# Clicks Wordloom's tray icon COUNT times (a double click with 2) with the
# mouse button BUTTON (1 left, the default; 2 middle; 3 right).
click_tray_icon() {  # click_tray_icon [COUNT] [BUTTON]
  local point
  point=$(tray_icon_point)
  [[ -n "$point" ]] || { echo "no tray icon" >&2; return 1; }
  local ephyr
  ephyr=$(DISPLAY="$OUTER" xdotool search --limit 1 --class Xephyr)
  # shellcheck disable=SC2086
  DISPLAY="$OUTER" xdotool mousemove --window "$ephyr" $point click --repeat "${1:-1}" --delay 60 "${2:-1}"
}

# The program restrictions list ENTRY... (ticked) and triggers do nothing in
# their programs ("Disable for listed programs"); the settings belong to
# OWNER.
wordloom_restrict() {  # wordloom_restrict OWNER ENTRY...
  local owner="$1"
  shift
  mkdir -p "$SETTINGS"
  "$TESTS_DIR/wlmkignorelist" "$SETTINGS/ignorelist.dat" "$@" || return 1
  printf '[Form5]\nsuiRadioButton1.checked=True\nsuiRadioButton2.checked=False\n' \
    >"$SETTINGS/settings.ini"
  chown -R "$owner:" "$SETTINGS"
}
