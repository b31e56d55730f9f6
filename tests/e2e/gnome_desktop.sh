# The GNOME test desktop, to be sourced by bash scripts.
#
#   gnome_start            a headless GNOME Shell (Wayland only, one virtual
#                          monitor, software rendering) with a session bus and
#                          a private bus in the system bus's place, in a
#                          session of its own (user_session.sh: the test user
#                          when run as root, else the caller; HOME, the XDG
#                          folders and the private runtime folder in a fresh
#                          folder GNOME_TMP). The input source is IBus's engine
#                          GNOME_INPUT_SOURCE (xkb:us::eng unless set); IBus
#                          looks for components in "$GNOME_TMP/component"
#                          first, where a test may put its own: gnome_start
#                          runs the function gnome_setup, if there is one,
#                          once GNOME_TMP is made. Returns once the shell
#                          runs, takes remote input, has started ibus-daemon
#                          and has left the overview. Sets WAYLAND_DISPLAY and
#                          GNOME_USER.
#   gnome_stop             ends everything gnome_start and session_spawn
#                          started and removes GNOME_TMP.
#   session_run, session_spawn (user_session.sh)  commands run as the
#                          session's user in the session.
#   session_keys ARG...    the user's typing: gnome_keys.py's arguments (TEXT,
#                          -k KEY, -P KEY, -p KEY, -s MS, -H MS, -u, -T), sent by
#                          the session's one keyboard; returns once sent.
#   session_type TEXT, session_key KEY...  the same for a text, for keys.
#   overview_active        the shell shows the overview.
#   gnome_leave_overview   hides the overview (the shell starts in it) and
#                          waits until it is gone; gnome_start calls it.
#   gnome_show_overview    opens the overview with the Super key, waits for it.
#   focused_window         "APPID<TAB>WMCLASS<TAB>TITLE" of the window that has
#                          the focus (gnome_windows.py), empty when none has.
#   wait_for_window TITLE  waits until the window titled TITLE has the focus.
#   ibus_engine            the engine IBus uses now.
#   ibus_address           the address of IBus's bus.
#   wait_until TIMEOUT CMD...  (waiting.sh) runs CMD until it succeeds.

source "$(dirname "${BASH_SOURCE[0]}")/user_session.sh"

GNOME_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
GNOME_TMP=""
GNOME_USER=""

# The bus in the system bus's place: anyone may own any name and send
# anything, as on the session bus, and no service is started on demand (the
# shell copes without logind, accounts, power and network services).
_gnome_system_bus_config() {
  cat <<CONFIG
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONFIG
}

# The settings the shell and the programs read (GSETTINGS_BACKEND=keyfile):
# the input source; no animations, so that the overview comes and goes at
# once; and no key repeat, which a key held a moment by a busy machine
# would otherwise set off.
_gnome_settings() {
  cat <<SETTINGS
[org/gnome/desktop/input-sources]
sources=[('ibus', '$1')]
mru-sources=[('ibus', '$1')]

[org/gnome/desktop/interface]
enable-animations=false

[org/gnome/desktop/peripherals/keyboard]
repeat=false

[org/gnome/shell]
welcome-dialog-last-shown-version='999'
SETTINGS
}

_bus_has_name() {  # _bus_has_name ADDRESS NAME
  session_run gdbus call --address "$1" --dest org.freedesktop.DBus \
    --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.NameHasOwner "$2" |
    grep -q true
}

ibus_engine() { session_run WAYLAND_DISPLAY=wayland-0 ibus engine 2>/dev/null; }

_gnome_ready() {
  [[ -S "$GNOME_TMP/runtime/wayland-0" ]] || return 1
  _bus_has_name "unix:path=$GNOME_TMP/runtime/bus" org.gnome.Mutter.RemoteDesktop || return 1
  _bus_has_name "unix:path=$GNOME_TMP/runtime/bus" org.gnome.Shell || return 1
  [[ -n "$(ibus_engine)" ]]
}

_gnome_fail() {  # _gnome_fail WHAT: says what did not start, with the shell's last words
  echo "gnome desktop: $1" >&2
  [[ -f "$GNOME_TMP/gnome-shell.log" ]] && tail -n 30 "$GNOME_TMP/gnome-shell.log" >&2
  return 1
}

gnome_start() {
  local source="${GNOME_INPUT_SOURCE:-xkb:us::eng}"
  session_begin gnome XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME \
    GSETTINGS_BACKEND=keyfile GTK_A11Y=none || return 1
  GNOME_TMP="$SESSION_TMP"
  GNOME_USER="$SESSION_USER"
  SESSION_ENV+=(IBUS_COMPONENT_PATH="$GNOME_TMP/component:/usr/share/ibus/component")
  mkdir -p "$GNOME_TMP"/{config/glib-2.0/settings,component}
  local system_bus="unix:path=$GNOME_TMP/system_bus"
  _gnome_system_bus_config "$GNOME_TMP/system_bus" >"$GNOME_TMP/system-bus.conf"
  _gnome_settings "$source" >"$GNOME_TMP/config/glib-2.0/settings/keyfile"
  if declare -F gnome_setup >/dev/null; then
    gnome_setup || _gnome_fail "the test's setup failed" || return 1
  fi
  chown -R "$GNOME_USER:" "$GNOME_TMP"

  session_spawn dbus-daemon --config-file="$GNOME_TMP/system-bus.conf" --nofork --nopidfile \
    >>"$GNOME_TMP/buses.log" 2>&1
  wait_until 20 test -S "$GNOME_TMP/system_bus" ||
    _gnome_fail "the system bus did not start" || return 1
  SESSION_ENV+=(DBUS_SYSTEM_BUS_ADDRESS="$system_bus")

  # Headless, mutter needs neither a seat nor logind nor a GPU: it renders
  # with llvmpipe into a virtual monitor. The services the shell asks for
  # and does not find (accounts, polkit, notifications, calendars) only
  # cost it a warning in its log.
  session_spawn LIBGL_ALWAYS_SOFTWARE=1 gnome-shell --headless --wayland --no-x11 \
    --virtual-monitor 1280x800 >"$GNOME_TMP/gnome-shell.log" 2>&1
  wait_until 90 _gnome_ready || _gnome_fail "the shell did not start" || return 1
  WAYLAND_DISPLAY=wayland-0
  export WAYLAND_DISPLAY
  SESSION_ENV+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY")
  _gnome_keyboard_start && gnome_leave_overview
}

# The processes of this session: the user's that run in its runtime folder
# (ibus-daemon and what it started may outlive the shell).
_gnome_session_pids() {
  local pid
  for pid in $(pgrep -u "$GNOME_USER"); do
    grep -qzx "XDG_RUNTIME_DIR=$GNOME_TMP/runtime" "/proc/$pid/environ" 2>/dev/null && echo "$pid"
  done
}

gnome_stop() {
  local leftovers=()
  [[ -n "$GNOME_TMP" ]] && session_run WAYLAND_DISPLAY=wayland-0 timeout 5 ibus exit >/dev/null 2>&1
  end_processes "${SESSION_PIDS[@]}"
  SESSION_PIDS=()
  [[ -n "$GNOME_TMP" ]] && mapfile -t leftovers < <(_gnome_session_pids)
  end_processes "${leftovers[@]}"
  session_end
  GNOME_TMP=""
}

# The session's keyboard: gnome_keys.py serving requests written to a fifo,
# one remote desktop session for the whole test (a new keyboard device loses
# its first key, and one going away resets the input method). It throws its
# first key away while the overview shows, where no window takes it.
_gnome_keyboard_start() {
  GNOME_KEYS_SENT=0
  session_spawn "$GNOME_DIR/gnome_keys.py" --serve "$GNOME_TMP/keys" 2>>"$GNOME_TMP/keys.log"
  GNOME_KEYBOARD_PID=$SESSION_PID
  wait_until 30 test -e "$GNOME_TMP/keys.ready" || {
    echo "gnome desktop: the keyboard did not start:" >&2
    cat "$GNOME_TMP/keys.log" >&2
    return 1
  }
}

_keys_done() { grep -qx -e "$1" -e "$1 failed" "$GNOME_TMP/keys.done"; }
session_keys() {  # session_keys ARG...: gnome_keys.py's arguments
  local number=$((++GNOME_KEYS_SENT)) IFS=$'\x1f'
  kill -0 "$GNOME_KEYBOARD_PID" 2>/dev/null || { echo "the keyboard has ended" >&2; return 1; }
  timeout 20 tee -a "$GNOME_TMP/keys" >/dev/null <<<"$number"$'\x1f'"$*" &&
    wait_until 120 _keys_done "$number" || {
    echo "the keyboard did not send: $*" >&2
    return 1
  }
  ! grep -qx "$number failed" "$GNOME_TMP/keys.done" || {
    echo "the keyboard failed to send: $*" >&2
    tail -n 1 "$GNOME_TMP/keys.log" >&2
    return 1
  }
}
# Each key is held a moment, as a user's is: the shell hands keys to IBus
# and on to the window asynchronously, and a modifier released at once
# would be up again before the key it modifies arrives.
session_type() { session_keys -H 40 -s 10 -- "$1"; }
session_key() {  # session_key KEY...: each a key name as xkbcommon names it
  local arguments=(-H 40 -s 10) key
  for key in "$@"; do arguments+=(-k "$key"); done
  session_keys "${arguments[@]}"
}

ibus_address() {
  sed -n 's/^IBUS_ADDRESS=//p' "$GNOME_TMP/config/ibus/bus/"*-unix-wayland-0 2>/dev/null | head -n 1
}

_shell_property() {  # _shell_property METHOD ARG...: org.gnome.Shell's properties
  session_run gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method "org.freedesktop.DBus.Properties.$1" org.gnome.Shell "${@:2}"
}
overview_active() { _shell_property Get OverviewActive | grep -q true; }
_overview_hidden() { ! overview_active && _shell_property Get OverviewActive >/dev/null; }
# org.gnome.Shell's OverviewActive may be set by anyone on the session bus.
gnome_leave_overview() {
  _shell_property Set OverviewActive '<false>' >/dev/null &&
    wait_until 20 _overview_hidden || {
    echo "the overview stayed" >&2
    return 1
  }
}
gnome_show_overview() {
  session_key Super_L && wait_until 20 overview_active || {
    echo "the overview did not come" >&2
    return 1
  }
}

focused_window() { session_run "$GNOME_DIR/gnome_windows.py" | sed -n 's/^\*\t//p'; }
_window_focused() { [[ "$(focused_window)" == *$'\t'"$1" ]]; }
wait_for_window() {  # wait_for_window TITLE
  wait_until 30 _window_focused "$1" || {
    echo "the window \"$1\" does not have the focus; the windows:" >&2
    session_run "$GNOME_DIR/gnome_windows.py" >&2
    return 1
  }
}
