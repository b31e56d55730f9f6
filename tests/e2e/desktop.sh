# The test desktop, to be sourced by bash scripts.
#
#   desktop_start [tray]   Xvfb (the outer display, where the user's keyboard
#                          and mouse live), Xephyr inside it (the desktop the
#                          programs run on), a session bus, openbox and, when
#                          asked, tint2. Sets DISPLAY to the inner display,
#                          OUTER to the outer one, and HOME and the XDG folders
#                          to a fresh temporary folder (DESKTOP_TMP), and
#                          XEPHYR_PID to the inner display's server.
#   desktop_stop           ends everything desktop_start and desktop_spawn
#                          started and removes DESKTOP_TMP.
#   desktop_spawn CMD...   starts CMD in the background on the desktop and
#                          remembers it for desktop_stop.
#   user_type TEXT, user_key KEYS..., user_keydown KEY, user_keyup KEY,
#   user_click BUTTON      the user's input, through the outer display.
#   desktop_layout LAYOUT  the keyboard layout of both displays (setxkbmap).
#   desktop_autorepeat DELAY RATE  autorepeat on for the desktop (the outer
#                          display keeps it off: the desktop repeats by itself).
#   wait_until TIMEOUT CMD...  (waiting.sh) runs CMD until it succeeds.
#   wait_for_window NAME   the id of the visible window whose name is NAME.
#   activate_window ID     gives ID the focus and waits until it is active.

source "$(dirname "${BASH_SOURCE[0]}")/waiting.sh"

DESKTOP_PIDS=()
DESKTOP_TMP=""

# Starts an X server that picks a free display number; sets SERVER_DISPLAY.
_start_server() {
  local fifo="$DESKTOP_TMP/displayfd.$RANDOM"
  mkfifo "$fifo"
  "$@" -displayfd 7 7>"$fifo" >>"$DESKTOP_TMP/servers.log" 2>&1 &
  DESKTOP_PIDS+=($!)
  local number=""
  read -r -t 30 number <"$fifo" || true
  rm -f "$fifo"
  [[ -n "$number" ]] || return 1
  SERVER_DISPLAY=":$number"
}

_has_root_property() {  # _has_root_property DISPLAY PROPERTY
  xprop -display "$1" -root "$2" 2>/dev/null | grep -qv 'not found\|no such atom'
}

desktop_spawn() {
  "$@" &
  DESKTOP_PIDS+=($!)
}

desktop_start() {
  local tray="${1:-}"
  # A desktop's programs answer the user before background work does: the
  # clipboard owners must answer within Wordloom's 100 ms while other builds
  # keep every core busy. (Only root may raise the priority; others go on.)
  renice -n -10 -p $$ >/dev/null 2>&1 || true
  DESKTOP_TMP=$(mktemp -d /tmp/wordloom-desktop.XXXXXX)
  mkdir -p "$DESKTOP_TMP"/{home,config,data,cache,runtime}
  chmod 700 "$DESKTOP_TMP/runtime"
  export HOME="$DESKTOP_TMP/home" XDG_CONFIG_HOME="$DESKTOP_TMP/config"
  export XDG_DATA_HOME="$DESKTOP_TMP/data" XDG_CACHE_HOME="$DESKTOP_TMP/cache"
  export XDG_RUNTIME_DIR="$DESKTOP_TMP/runtime"
  export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
  unset SESSION_MANAGER DESKTOP_SESSION XDG_CURRENT_DESKTOP WAYLAND_DISPLAY

  _start_server Xvfb -screen 0 1600x1000x24 -nolisten tcp -noreset || {
    echo "desktop: Xvfb did not start" >&2
    return 1
  }
  export OUTER="$SERVER_DISPLAY"
  DISPLAY="$OUTER" xset r off
  DISPLAY="$OUTER" _start_server Xephyr -screen 1280x800 -ac -nolisten tcp -noreset \
    -no-host-grab || {
    echo "desktop: Xephyr did not start" >&2
    return 1
  }
  XEPHYR_PID="${DESKTOP_PIDS[-1]}"
  export DISPLAY="$SERVER_DISPLAY"
  xset r off
  local ephyr
  ephyr=$(DISPLAY="$OUTER" xdotool search --sync --limit 1 --class Xephyr) || return 1
  DISPLAY="$OUTER" xdotool windowfocus --sync "$ephyr"
  DISPLAY="$OUTER" xdotool mousemove --window "$ephyr" 640 400

  eval "$(dbus-launch --sh-syntax)"
  DESKTOP_PIDS+=("$DBUS_SESSION_BUS_PID")
  desktop_spawn openbox --sm-disable 2>>"$DESKTOP_TMP/servers.log"
  wait_until 20 _has_root_property "$DISPLAY" _NET_SUPPORTING_WM_CHECK || {
    echo "desktop: openbox did not start" >&2
    return 1
  }
  if [[ "$tray" == tray ]]; then
    desktop_spawn tint2 >>"$DESKTOP_TMP/servers.log" 2>&1
    wait_until 20 sh -c 'xprop -root _NET_SYSTEM_TRAY_S0 >/dev/null 2>&1 ||
      xdotool search --classname tint2 >/dev/null' || return 1
  fi
}

desktop_stop() {
  end_processes "${DESKTOP_PIDS[@]}"
  DESKTOP_PIDS=()
  [[ -n "$DESKTOP_TMP" ]] && rm -rf "$DESKTOP_TMP"
  DESKTOP_TMP=""
}

desktop_layout() {
  DISPLAY="$OUTER" setxkbmap "$1" && setxkbmap "$1"
}

desktop_autorepeat() {
  xset r on && xset r rate "$1" "$2"
}

user_type() { DISPLAY="$OUTER" xdotool type --delay 20 -- "$1"; }
user_key() { DISPLAY="$OUTER" xdotool key --delay 20 "$@"; }
user_keydown() { DISPLAY="$OUTER" xdotool keydown "$1"; }
user_keyup() { DISPLAY="$OUTER" xdotool keyup "$1"; }
# A click at a point of the inner display (its window sits at the outer origin).
user_click() {  # user_click X Y [BUTTON]
  local ephyr
  ephyr=$(DISPLAY="$OUTER" xdotool search --limit 1 --class Xephyr)
  DISPLAY="$OUTER" xdotool mousemove --window "$ephyr" "$1" "$2" click "${3:-1}"
}

wait_for_window() {  # prints the id of a visible window named exactly $1
  local id=""
  local deadline=$((SECONDS + 30))
  while ((SECONDS < deadline)); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

active_window() {
  xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'
}

_is_active() { [[ $(($(active_window))) -eq $(($1)) ]]; }

activate_window() {
  xdotool windowactivate "$1" 2>/dev/null || true
  wait_until 20 _is_active "$1"
}
