# The IBus test desktop: an X server (Xvfb) without a window manager and
# ibus-daemon, in a session of its own (user_session.sh: the test user when
# run as root); to be sourced by bash scripts.
#
#   ibus_start             ibus_desktop_start, then ibus_daemon_start.
#   ibus_desktop_start     the session and Xvfb on a free display. IBUS_TMP
#                          is the session's folder, IBUS_USER its user;
#                          component files put into "$IBUS_TMP/component"
#                          before ibus_daemon_start are known to the daemon
#                          (it reads them only when it starts).
#   ibus_daemon_start      ibus-daemon without panel, emoji picker and
#                          settings service, knowing the engines of
#                          "$IBUS_TMP/component" and the stock ones.
#   ibus_stop              ends everything and removes IBUS_TMP.
#   ibus_engine NAME       makes NAME the engine of every input context.
#   ibus_focused_context   the object path of the input context IBus has
#                          focused: IBUS_IDLE_CONTEXT, the daemon's own, when
#                          no program's has the focus.
#   focus_window WINDOW    gives the X window WINDOW the focus and waits
#                          until IBus has its program's input context focused
#                          (fails for a program that does not use IBus).
#   session_type TEXT, session_key KEY...  the user's typing (xdotool), into
#                          the focused window; KEY as X names keys (Return,
#                          BackSpace, shift+Tab).
#   session_run, session_spawn (user_session.sh)  commands run as the
#                          session's user in the session.

source "$(dirname "${BASH_SOURCE[0]}")/user_session.sh"

IBUS_TMP=""
IBUS_USER=""
IBUS_IDLE_CONTEXT=""
# Between two keys: IBus 1.5.27's GTK 4 module loses or reorders keys that
# come quicker on a busy machine.
IBUS_KEY_DELAY_MS="${IBUS_KEY_DELAY_MS:-100}"

# The user's keyboard: a US one with keys of its own, on spare key codes,
# for the letters the tests type beyond it, each with its capital on the
# Shift level. xdotool types any other character on a spare key that it
# binds for that key press and unbinds at once, which a busy client may read
# too late.
_ibus_keymap() {
  cat <<'KEYMAP'
xkb_keymap {
  xkb_keycodes { include "evdev+aliases(qwerty)" };
  xkb_types { include "complete" };
  xkb_compat { include "complete" };
  xkb_symbols {
    include "pc+us+inet(evdev)"
    key <AE13> { [ adiaeresis, Adiaeresis ] };
    key <FK19> { [ odiaeresis, Odiaeresis ] };
    key <FK24> { [ udiaeresis, Udiaeresis ] };
    key <I248> { [ Cyrillic_zhe, Cyrillic_ZHE ] };
  };
  xkb_geometry { include "pc(pc105)" };
};
KEYMAP
}

_display_written() { [[ "$(cat "$IBUS_TMP/display" 2>/dev/null)" =~ ^[0-9]+$ ]]; }
_display_answers() { session_run xdotool getdisplaygeometry; }

ibus_desktop_start() {
  session_begin ibus XDG_SESSION_TYPE=x11 || return 1
  IBUS_TMP="$SESSION_TMP"
  IBUS_USER="$SESSION_USER"
  mkdir -p "$IBUS_TMP/component"
  chown "$IBUS_USER:" "$IBUS_TMP/component"
  # An X server not run by root makes no socket folder of its own.
  if ((EUID == 0)) && [[ ! -d /tmp/.X11-unix ]]; then mkdir -m 1777 /tmp/.X11-unix; fi

  # -noreset: the server keeps its keymap when its last client leaves.
  session_spawn Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset \
    3>"$IBUS_TMP/display" >"$IBUS_TMP/xvfb.log" 2>&1
  wait_until 30 _display_written || {
    echo "ibus desktop: Xvfb did not start:" >&2
    tail -n 20 "$IBUS_TMP/xvfb.log" >&2
    return 1
  }
  DISPLAY=":$(head -n 1 "$IBUS_TMP/display")"
  export DISPLAY
  SESSION_ENV+=(DISPLAY="$DISPLAY")
  wait_until 30 _display_answers || { echo "ibus desktop: $DISPLAY does not answer" >&2; return 1; }
  _ibus_keymap >"$IBUS_TMP/keymap.xkb"
  session_run xkbcomp -w 0 "$IBUS_TMP/keymap.xkb" "$DISPLAY" || {
    echo "ibus desktop: the keymap was not taken" >&2
    return 1
  }
}

_ibus_answers() { session_run ibus list-engine | grep -q 'xkb:us::eng'; }

ibus_daemon_start() {
  session_spawn IBUS_COMPONENT_PATH="$IBUS_TMP/component:/usr/share/ibus/component" \
    ibus-daemon --panel=disable --emoji-extension=disable --config=disable --replace \
    >"$IBUS_TMP/ibus.log" 2>&1
  wait_until 30 _ibus_answers || {
    echo "ibus desktop: ibus-daemon does not answer:" >&2
    tail -n 20 "$IBUS_TMP/ibus.log" >&2
    return 1
  }
  IBUS_IDLE_CONTEXT=$(ibus_focused_context)
}

ibus_start() { ibus_desktop_start && ibus_daemon_start; }

ibus_stop() {
  session_end
  IBUS_TMP=""
}

_engine_is() { [[ "$(session_run ibus engine 2>/dev/null)" == "$1" ]]; }
# An engine whose program IBus starts first is in use a moment after the
# command has given up waiting for it.
ibus_engine() {  # ibus_engine NAME
  session_run ibus engine "$1" 2>/dev/null
  wait_until 20 _engine_is "$1" || {
    echo "the engine is [$(session_run ibus engine 2>&1)], not [$1]" >&2
    return 1
  }
}

ibus_focused_context() {
  local address
  address=$(session_run ibus address) || return 1
  session_run gdbus call --address "$address" --dest org.freedesktop.IBus \
    --object-path /org/freedesktop/IBus --method org.freedesktop.IBus.CurrentInputContext \
    2>/dev/null | sed -n "s/^(objectpath '\(.*\)',)\$/\1/p"
}
# A program's input context has the focus, another one than OLD.
_context_focused_other_than() {  # _context_focused_other_than OLD
  local now
  now=$(ibus_focused_context)
  [[ -n "$now" && "$now" != "$IBUS_IDLE_CONTEXT" && "$now" != "$1" ]]
}
_window_focused() { [[ "$(session_run xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }
focus_window() {  # focus_window WINDOW
  local old
  old=$(ibus_focused_context)
  _window_focused "$1" && [[ "$old" != "$IBUS_IDLE_CONTEXT" ]] && return 0
  session_run xdotool windowfocus --sync "$1" &&
    wait_until 20 _context_focused_other_than "$old" || {
    echo "window $1: the X focus is on [$(session_run xdotool getwindowfocus 2>/dev/null)]," \
      "IBus focuses [$(ibus_focused_context)] (before [$old])" >&2
    return 1
  }
}

# A capital beyond ASCII goes as Shift and its key: typed by xdotool, IBus
# gives the small letter.
session_type() {  # session_type TEXT
  local LC_ALL=C.UTF-8 text="$1" run="" char i
  for ((i = 0; i < ${#text}; i++)); do
    char="${text:i:1}"
    if [[ "$char" == [[:upper:]] && "$char" != [A-Z] ]]; then
      _type_run "$run" && session_key "shift+$(printf 'U%04X' "'$char")" || return 1
      run=""
    else
      run+="$char"
    fi
  done
  _type_run "$run"
}
_type_run() { [[ -z "$1" ]] || session_run xdotool type --delay "$IBUS_KEY_DELAY_MS" -- "$1"; }
session_key() { session_run xdotool key --delay "$IBUS_KEY_DELAY_MS" -- "$@"; }  # session_key KEY...
