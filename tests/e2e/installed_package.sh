#!/usr/bin/env bash
# installed_package.sh DEB TESTSDIR: the Debian package installed as a user
# installs it (dpkg -i), then used by a user of no rights with an empty home:
# Wordloom started from its menu entry's Exec line shows its window, a
# trigger of the default set expands in a third-party editor, the user's
# files are in ~/.config/wordloom for the user alone, nothing was written
# under /usr; then the package is removed (also when something failed) and
# leaves none of its files behind. Prints the time from dpkg -i to the first
# expansion.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/desktop.sh"
source "$here/session.sh"
deb="$1"
TESTS_DIR="$2"
tester=wordloom-tester
entry=/usr/share/applications/org.wordloom.Wordloom.desktop
fail() {
  echo "installed package: $*" >&2
  exit 1
}

if dpkg-query -W -f='${Status}' wordloom 2>/dev/null | grep -q 'ok installed'; then
  fail "a wordloom package is installed on this machine already; this test installs and" \
    "removes its own: remove that one first (dpkg -r wordloom)"
fi
[[ $(id -u) -eq 0 ]] || fail "installing a package needs root rights"

userhome=""
createduser=false
finish() {
  local status=$?
  desktop_stop
  dpkg -r wordloom >/dev/null 2>&1
  [[ -n "$userhome" ]] && rm -rf "$(dirname "$userhome")"
  if $createduser; then
    pkill -KILL -u "$tester" 2>/dev/null
    userdel "$tester" 2>/dev/null
  fi
  exit $status
}
trap finish EXIT

# The user: no rights, an empty home of its own.
if ! id "$tester" >/dev/null 2>&1; then
  useradd --system --user-group --no-create-home --home-dir /nonexistent \
    --shell /usr/sbin/nologin "$tester" || fail "cannot create the user $tester"
  createduser=true
fi
userroot=$(mktemp -d /tmp/wordloom-user.XXXXXX)
chmod 755 "$userroot"
userhome="$userroot/home"
mkdir -m 700 "$userhome" "$userroot/runtime"
chown "$tester:$tester" "$userhome" "$userroot/runtime"

desktop_start || fail "no test desktop"
# A command as the user, in a fresh environment (setpriv and env exec it:
# the process started is the command's own).
as_user=(setpriv --reuid="$tester" --regid="$tester" --init-groups --reset-env
  env HOME="$userhome" USER="$tester" LOGNAME="$tester" DISPLAY="$DISPLAY"
  PATH=/usr/local/bin:/usr/bin:/bin XDG_RUNTIME_DIR="$userroot/runtime" LANG=C.UTF-8
  NO_AT_BRIDGE=1)
file="$DESKTOP_TMP/notes.txt"
start_mousepad "$file" || fail "no mousepad"

started=$(date +%s%N)
dpkg -i "$deb" >"$DESKTOP_TMP/dpkg.log" 2>&1 || {
  cat "$DESKTOP_TMP/dpkg.log" >&2
  fail "dpkg -i failed"
}
installed=$(date +%s%N)
marker="$DESKTOP_TMP/installed"
touch "$marker"
for path in /usr/bin/wordloom /usr/lib/wordloom/wlk.dat /usr/lib/wordloom/wlm.dat \
  /usr/lib/wordloom/wlset /usr/lib/wordloom/wlreplay /usr/share/wordloom/default_set.wls \
  /usr/share/wordloom/help/1.html /usr/share/icons/hicolor/scalable/apps/wordloom.svg \
  /usr/share/icons/hicolor/48x48/apps/wordloom.png /usr/share/man/man1/wordloom.1.gz \
  /usr/share/metainfo/org.wordloom.Wordloom.metainfo.xml "$entry"; do
  [[ -f "$path" ]] || fail "$path is not installed"
done
"${as_user[@]}" wordloom --help | grep -q -- '--settings DIR' || fail "wordloom --help says nothing of --settings"

# Started as the menu starts it: the Exec line, field codes left out, found
# on the PATH.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ *%[fFuUdDnNickvm]//g')
read -r -a command <<<"$exec_line"
"${as_user[@]}" "${command[@]}" 2>"$DESKTOP_TMP/wordloom.log" &
WORDLOOM_PID=$!
DESKTOP_PIDS+=("$WORDLOOM_PID")
wait_until 30 _wordloom_running || {
  cat "$DESKTOP_TMP/wordloom.log" >&2
  fail "Wordloom did not start from [$exec_line]"
}
wait_until 20 _main_window_shown || fail "no main window"
class=$(xprop -id "$(main_window)" WM_CLASS | sed 's/.*", "\(.*\)"/\1/')
[[ "$class" == "$(sed -n 's/^StartupWMClass=//p' "$entry")" ]] ||
  fail "the window's class [$class] is not the menu entry's StartupWMClass"

activate_window "$MOUSEPAD_WIN" || fail "mousepad did not get the focus"
user_type "hello"
user_key shift
wait_for_restore "Hello, and thank you for trying Wordloom!" || fail "no expansion"
expanded=$(date +%s%N)
expect_mousepad_text "$file" "Hello, and thank you for trying Wordloom!" || fail "wrong text"

# The user's files, after a normal end (which writes the options too).
kill -TERM "$WORDLOOM_PID"
wait "$WORDLOOM_PID"
config="$userhome/.config/wordloom"
[[ "$(stat -c %a "$config")" == 700 ]] || fail "$config has mode $(stat -c %a "$config"), not 700"
for name in workingset.dat default_set.wls settings.ini; do
  [[ -f "$config/$name" ]] || fail "$config/$name was not written"
done
while IFS= read -r -d '' path; do
  [[ "$(stat -c %a:%U "$path")" == "600:$tester" ]] ||
    fail "$path has mode and owner $(stat -c %a:%U "$path"), not 600:$tester"
done < <(find "$config" -type f -print0)
written=$(find /usr -newer "$marker" -print 2>/dev/null | head)
[[ -z "$written" ]] || fail "written under /usr while Wordloom ran: $written"

# Removal leaves nothing of the package behind.
files=$(dpkg -L wordloom | while read -r path; do [[ -f "$path" ]] && echo "$path"; done)
dpkg -r wordloom >"$DESKTOP_TMP/dpkg.log" 2>&1 || fail "dpkg -r failed: $(cat "$DESKTOP_TMP/dpkg.log")"
for path in $files /usr/lib/wordloom /usr/share/wordloom; do
  [[ ! -e "$path" ]] || fail "$path is left after removal"
done

ms() { echo $((($2 - $1) / 1000000)); }
echo "installed package: dpkg -i took $(ms "$started" "$installed") ms; from dpkg -i to the" \
  "first expansion $(ms "$started" "$expanded") ms; the user's files: $(ls "$config" | tr '\n' ' ')"
