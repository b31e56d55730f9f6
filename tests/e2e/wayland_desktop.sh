# The Wayland test desktop, to be sourced by bash scripts.
#
#   wayland_start          a headless sway in a session of its own
#                          (user_session.sh: the test user when run as root,
#                          as sway refuses root). WAYLAND_TMP is the session's
#                          folder, WAYLAND_USER its user. Sets WAYLAND_DISPLAY
#                          and SWAYSOCK.
#   wayland_stop           ends everything wayland_start and session_spawn
#                          started and removes WAYLAND_TMP.
#   session_run, session_spawn (user_session.sh)  commands run as the
#                          session's user in the session.
#   session_type TEXT, session_key KEY...  the user's typing: a keyboard of
#                          its own for each call (wtype), whose keymap the
#                          compositor takes before the first key.
#   focused_app            the app id of the window that has the focus.
#   wait_for_app APPID     waits until a window of APPID has the focus.
#   focus_app APPID        gives a window of APPID the focus and waits for it.
#   wait_for_window_of APPID  waits until a window of APPID is on the desktop.
#   wait_until TIMEOUT CMD...  (waiting.sh) runs CMD until it succeeds.

source "$(dirname "${BASH_SOURCE[0]}")/user_session.sh"

WAYLAND_TMP=""

_first_match() {  # _first_match GLOB: the first path it matches, if any
  local path
  for path in $1; do
    [[ -e "$path" ]] && { echo "$path"; return 0; }
  done
  return 1
}

_sway_ready() {
  local runtime="$WAYLAND_TMP/runtime" socket ipc
  socket=$(_first_match "$runtime/wayland-[0-9]") || return 1
  ipc=$(_first_match "$runtime/sway-ipc.*.sock") || return 1
  WAYLAND_DISPLAY="${socket##*/}"
  SWAYSOCK="$ipc"
  session_run SWAYSOCK="$ipc" swaymsg -t get_outputs -r | jq -e 'any(.[]; .active)'
}

wayland_start() {
  session_begin wayland XDG_SESSION_TYPE=wayland || return 1
  WAYLAND_TMP="$SESSION_TMP"
  WAYLAND_USER="$SESSION_USER"
  cat >"$WAYLAND_TMP/sway.config" <<'CONFIG'
xwayland disable
output HEADLESS-1 resolution 1280x800
CONFIG
  chown "$WAYLAND_USER:" "$WAYLAND_TMP/sway.config"

  session_spawn WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$WAYLAND_TMP/sway.config" >"$WAYLAND_TMP/sway.log" 2>&1
  wait_until 30 _sway_ready || {
    echo "wayland desktop: sway did not start:" >&2
    tail -n 20 "$WAYLAND_TMP/sway.log" >&2
    return 1
  }
  export WAYLAND_DISPLAY SWAYSOCK
  SESSION_ENV+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY" SWAYSOCK="$SWAYSOCK")
}

wayland_stop() {
  session_end
  WAYLAND_TMP=""
}

session_type() { session_run wtype -s 200 -- "$1"; }
session_key() {  # session_key KEY...: each a key name as xkbcommon names it (Return, BackSpace)
  local arguments=(-s 200) key
  for key in "$@"; do arguments+=(-k "$key"); done
  session_run wtype "${arguments[@]}"
}

focused_app() {
  session_run swaymsg -t get_tree -r |
    jq -r 'first(.. | objects | select(.focused? == true and .app_id? != null) | .app_id)'
}
_app_focused() { [[ "$(focused_app)" == "$1" ]]; }
wait_for_app() {  # wait_for_app APPID
  wait_until 30 _app_focused "$1" || {
    echo "no window of $1 has the focus" >&2
    return 1
  }
}
focus_app() {  # focus_app APPID
  session_run swaymsg "[app_id=\"$1\"] focus" >/dev/null
  wait_for_app "$1"
}
_app_shown() {
  session_run swaymsg -t get_tree -r | jq -e --arg id "$1" 'any(.. | objects; .app_id? == $id)'
}
wait_for_window_of() {  # wait_for_window_of APPID
  wait_until 30 _app_shown "$1" || {
    echo "no window of $1" >&2
    return 1
  }
}
