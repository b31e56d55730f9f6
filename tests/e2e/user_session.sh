# The user's session of a test desktop (the Wayland and the IBus ones), to
# be sourced by the desktop's script.
#
#   session_begin KIND [VAR=VALUE...]  the session's user: the test user
#                          when run as root (made on first use), else the
#                          caller. HOME, the XDG folders and the private 0700
#                          runtime folder lie in a fresh temporary folder
#                          SESSION_TMP (/tmp/wordloom-KIND.*) that the user
#                          owns; a session bus runs. The variables given join
#                          the session's environment. Sets SESSION_USER.
#   session_end            ends everything session_spawn started, the last
#                          first, and removes SESSION_TMP.
#   session_run [VAR=VALUE...] CMD...    runs CMD as the session's user in
#                          the session (its environment only, and the
#                          variables given) and waits for it.
#   session_spawn [VAR=VALUE...] CMD...  the same in the background,
#                          remembered for session_end; SESSION_PID is its pid.

source "$(dirname "${BASH_SOURCE[0]}")/waiting.sh"

SESSION_TEST_USER="${SESSION_TEST_USER:-wordloomtest}"
SESSION_USER=""
SESSION_PIDS=()
SESSION_TMP=""
SESSION_ENV=()
SESSION_PREFIX=()

# The user the session runs as; as root a system user without a home or a
# shell, made once (a second test making it at the same moment is no error).
_session_user() {
  if ((EUID != 0)); then
    id -un
    return
  fi
  id "$SESSION_TEST_USER" >/dev/null 2>&1 ||
    useradd --system --user-group --no-create-home --home-dir /nonexistent \
      --shell /usr/sbin/nologin "$SESSION_TEST_USER" >/dev/null 2>&1 ||
    id "$SESSION_TEST_USER" >/dev/null 2>&1 || return 1
  echo "$SESSION_TEST_USER"
}

# What runs a command as the session's user with the session's environment
# only; a simple command, so that a program started in the background with
# it has the pid $! names.
_session_prefix() {
  SESSION_PREFIX=(env -i)
  ((EUID == 0)) &&
    SESSION_PREFIX=(setpriv --reuid="$SESSION_USER" --regid="$SESSION_USER" --init-groups env -i)
}

session_run() { "${SESSION_PREFIX[@]}" "${SESSION_ENV[@]}" "$@"; }

session_spawn() {
  "${SESSION_PREFIX[@]}" "${SESSION_ENV[@]}" "$@" &
  SESSION_PID=$!
  SESSION_PIDS+=("$SESSION_PID")
}

session_begin() {  # session_begin KIND [VAR=VALUE...]
  SESSION_USER=$(_session_user) || {
    echo "test desktop: the test user cannot be made" >&2
    return 1
  }
  _session_prefix
  SESSION_TMP=$(mktemp -d "/tmp/wordloom-$1.XXXXXX")
  mkdir -p "$SESSION_TMP"/{home,config,data,cache,runtime}
  chmod 700 "$SESSION_TMP/runtime"
  chown -R "$SESSION_USER:" "$SESSION_TMP"
  local runtime="$SESSION_TMP/runtime"
  SESSION_ENV=(PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 HOME="$SESSION_TMP/home"
    XDG_CONFIG_HOME="$SESSION_TMP/config" XDG_DATA_HOME="$SESSION_TMP/data"
    XDG_CACHE_HOME="$SESSION_TMP/cache" XDG_RUNTIME_DIR="$runtime"
    GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 "${@:2}")

  session_spawn dbus-daemon --session --nofork --nopidfile --address="unix:path=$runtime/bus" \
    >>"$SESSION_TMP/session-bus.log" 2>&1
  wait_until 20 test -S "$runtime/bus" || {
    echo "test desktop: the session bus did not start" >&2
    return 1
  }
  SESSION_ENV+=(DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus")
}

session_end() {
  end_processes "${SESSION_PIDS[@]}"
  SESSION_PIDS=()
  [[ -n "$SESSION_TMP" ]] && rm -rf "$SESSION_TMP"
  SESSION_TMP=""
}
