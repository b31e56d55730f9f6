# The Wayland test desktop, to be sourced by bash scripts.
#
#   wayland_start          a headless sway with a session bus, run by the
#                          session's user: the test user when run as root
#                          (sway refuses root; the user is made on first use),
#                          else the caller. HOME, the XDG folders and the
#                          private 0700 runtime folder lie in a fresh
#                          temporary folder WAYLAND_TMP that the user owns.
#                          Sets WAYLAND_DISPLAY and SWAYSOCK.
#   wayland_stop           ends everything wayland_start and session_spawn
#                          started and removes WAYLAND_TMP.
#   session_run [VAR=VALUE...] CMD...    runs CMD as the session's user in
#                          the session (its environment only, and the
#                          variables given) and waits for it.
#   session_spawn [VAR=VALUE...] CMD...  the same in the background,
#                          remembered for wayland_stop; SESSION_PID is its pid.
#   session_type TEXT, session_key KEY...  the user's typing: a keyboard of
#                          its own for each call (wtype), whose keymap the
#                          compositor takes before the first key.
#   focused_app            the app id of the window that has the focus.
#   wait_for_app APPID     waits until a window of APPID has the focus.
#   focus_app APPID        gives a window of APPID the focus and waits for it.
#   wait_for_window_of APPID  waits until a window of APPID is on the desktop.
#   wait_until TIMEOUT CMD...  (waiting.sh) runs CMD until it succeeds.

source "$(dirname "${BASH_SOURCE[0]}")/waiting.sh"

WAYLAND_TEST_USER="${WAYLAND_TEST_USER:-wordloomtest}"
WAYLAND_PIDS=()
WAYLAND_TMP=""
SESSION_ENV=()
SESSION_PREFIX=()

# The user the session runs as; as root a system user without a home or a
# shell, made once (a second test making it at the same moment is no error).
_session_user() {
  if ((EUID != 0)); then
    id -un
    return
  fi
  id "$WAYLAND_TEST_USER" >/dev/null 2>&1 ||
    useradd --system --user-group --no-create-home --home-dir /nonexistent \
      --shell /usr/sbin/nologin "$WAYLAND_TEST_USER" >/dev/null 2>&1 ||
    id "$WAYLAND_TEST_USER" >/dev/null 2>&1 || return 1
  echo "$WAYLAND_TEST_USER"
}

# What runs a command as the session's user with the session's environment
# only; a simple command, so that a program started in the background with
# it has the pid $! names.
_session_prefix() {
  SESSION_PREFIX=(env -i)
  ((EUID == 0)) &&
    SESSION_PREFIX=(setpriv --reuid="$WAYLAND_USER" --regid="$WAYLAND_USER" --init-groups env -i)
}

session_run() { "${SESSION_PREFIX[@]}" "${SESSION_ENV[@]}" "$@"; }

session_spawn() {
  "${SESSION_PREFIX[@]}" "${SESSION_ENV[@]}" "$@" &
  SESSION_PID=$!
  WAYLAND_PIDS+=("$SESSION_PID")
}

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
  WAYLAND_USER=$(_session_user) || {
    echo "wayland desktop: the test user cannot be made" >&2
    return 1
  }
  _session_prefix
  WAYLAND_TMP=$(mktemp -d /tmp/wordloom-wayland.XXXXXX)
  mkdir -p "$WAYLAND_TMP"/{home,config,data,cache,runtime}
  chmod 700 "$WAYLAND_TMP/runtime"
  cat >"$WAYLAND_TMP/sway.config" <<'CONFIG'
xwayland disable
output HEADLESS-1 resolution 1280x800
CONFIG
  chown -R "$WAYLAND_USER:" "$WAYLAND_TMP"
  local runtime="$WAYLAND_TMP/runtime"
  SESSION_ENV=(PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 HOME="$WAYLAND_TMP/home"
    XDG_CONFIG_HOME="$WAYLAND_TMP/config" XDG_DATA_HOME="$WAYLAND_TMP/data"
    XDG_CACHE_HOME="$WAYLAND_TMP/cache" XDG_RUNTIME_DIR="$runtime"
    XDG_SESSION_TYPE=wayland GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1)

  session_spawn dbus-daemon --session --nofork --nopidfile --address="unix:path=$runtime/bus"
  wait_until 20 test -S "$runtime/bus" || {
    echo "wayland desktop: the session bus did not start" >&2
    return 1
  }
  SESSION_ENV+=(DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus")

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
  end_processes "${WAYLAND_PIDS[@]}"
  WAYLAND_PIDS=()
  [[ -n "$WAYLAND_TMP" ]] && rm -rf "$WAYLAND_TMP"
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
