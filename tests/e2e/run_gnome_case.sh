#!/usr/bin/env bash
# run_gnome_case.sh CASE PROGRAMDIR TESTSDIR: one end-to-end case on a GNOME
# test desktop of its own (gnome_desktop.sh): a headless GNOME Shell whose
# input method is IBus. The user types through the shell's remote desktop
# interface; the target is the GTK 4 test window, which speaks text-input.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/gnome_desktop.sh"
source "$here/session.sh"
source "$here/gnome_session.sh"
name="$1"
programdir="$2"
testsdir="$3"

trap 'status=$?; gnome_stop; exit $status' EXIT

# The desktop whose input source is Wordloom's engine, which the shell's
# IBus started, with the GTK 4 window focused.
wordloom_desktop() {  # wordloom_desktop [--form]
  gnome_setup() { gnome_wordloom_prepare; }
  GNOME_INPUT_SOURCE=wordloom gnome_start && gnome_wordloom_start && start_gtk4_editor "$@"
}

case "$name" in
  desktop_types_through_ibus)
    # The shell hands each key to IBus's engine for the input source, and
    # the window gets the text IBus commits: the characters beyond the
    # keymap come through the engine's Unicode entry (Ctrl+Shift+U, hex).
    GNOME_INPUT_SOURCE=xkb:us::eng gnome_start || exit 1
    [[ "$(ibus_engine)" == "xkb:us::eng" ]] || { echo "IBus's engine is [$(ibus_engine)]" >&2; exit 1; }
    start_gtk4_editor && ibus_watch_start || exit 1
    session_type "Hello World " && session_keys -H 40 -s 10 -u "ÄÖü ж" -k Return || exit 1
    expect_target "Hello World ÄÖü ж
" || exit 1
    # "W" (0x57) went to the engine, and the engine committed "ж".
    wait_until 20 ibus_watched '^ *uint32 87$' || { echo "no key reached IBus" >&2; exit 1; }
    wait_until 20 ibus_watched 'string "ж"' || { echo "IBus committed no ж" >&2; exit 1; }
    ;;
  component_engine_is_the_input_source)
    # A component in the test's folder, named as the input source, is what
    # the shell's IBus runs: its engine's commits reach the window, and the
    # keys it lets through too.
    gnome_setup() {
      gnome_component org.freedesktop.IBus.Probe probe "$here/gnome_probe_engine.py --ibus"
    }
    GNOME_INPUT_SOURCE=probe gnome_start || exit 1
    [[ "$(ibus_engine)" == "probe" ]] || { echo "IBus's engine is [$(ibus_engine)]" >&2; exit 1; }
    start_gtk4_editor || exit 1
    session_type "aqb" && session_key Return || exit 1
    expect_target "a[q]b
"
    ;;
  overview_search_takes_typing)
    # Typing in the overview goes to its search, not to the window below:
    # with text in the search, Escape only clears it and the overview stays
    # (a "q" then is searched for too); a second Escape leaves it, and the
    # window holds only what was typed into it.
    gnome_start && start_gtk4_editor || exit 1
    session_type "ab" && expect_target "ab" || exit 1
    gnome_show_overview || exit 1
    session_type "xyz" && session_key Escape && session_type "q" && session_key Escape Escape || exit 1
    wait_until 20 _overview_hidden || { echo "the overview stayed" >&2; exit 1; }
    wait_for_window Editor && session_type "c" || exit 1
    expect_target "abc"
    ;;
  expands_in_gtk4)
    # Non-Latin text in two lines replaces the trigger exactly, and the
    # typing goes on after it.
    wordloom_desktop || exit 1
    session_type "a mlt" && session_key Shift_L || exit 1
    expect_target "a Grüße aus Köln"$'\n'"— ∑ 日本語" || exit 1
    session_type " ok" && expect_target "a Grüße aus Köln"$'\n'"— ∑ 日本語 ok"
    ;;
  typed_ahead_keys_follow)
    # Keys typed while an expansion runs come after its text, in their
    # order, round after round, typed at the typing tool's own pace.
    wordloom_desktop || exit 1
    rounds=() expected=""
    for _ in $(seq 20); do
      rounds+=(sig -k Shift_L "abc ")
      expected+="Kind regardsabc "
    done
    session_keys -H 40 -s 10 "${rounds[@]}" || exit 1
    expect_target "$expected"
    ;;
  login_fills_form)
    # A login types the user name, Tab, and the password into the form.
    wordloom_desktop --form || exit 1
    session_type "acct" && session_key Shift_L || exit 1
    expect_target "jörg"$'\t'"пароль1"
    ;;
  overview_search_never_expands)
    # A trigger typed into the overview's search is not expanded there; the
    # window below works on afterwards, where the same trigger expands
    # (what shows that the watch sees the engine's commits).
    wordloom_desktop && ibus_watch_start || exit 1
    gnome_show_overview || exit 1
    session_type "sig" && session_key Shift_L || exit 1
    # The keys reached the engine, and it left them to the search.
    wait_until 20 ibus_watched '^ *uint32 103$' || { echo "no key reached IBus" >&2; exit 1; }
    ! _timeline_has "expansion starts" || { echo "the overview's search expanded" >&2; exit 1; }
    gnome_leave_overview && wait_for_window Editor || exit 1
    ! ibus_watched 'string "Kind regards"' || { echo "IBus committed into the overview" >&2; exit 1; }
    session_type "x" && expect_target "x" || exit 1
    session_type " sig" && session_key Shift_L && expect_target "x Kind regards" || exit 1
    wait_until 20 ibus_watched 'string "Kind regards"' || { echo "the watch saw no commit" >&2; exit 1; }
    # One expansion in all: none came late for the overview's keys.
    [[ "$(timeline_count "expansion starts")" == 1 ]] || {
      echo "$(timeline_count "expansion starts") expansions, not 1" >&2
      exit 1
    }
    ;;
  killed_wordloom_typing_goes_on)
    # With the engine's program gone at once (IBus may start it anew), the
    # keys typed next still reach the window.
    wordloom_desktop || exit 1
    session_type "sig" && session_key Shift_L && expect_target "Kind regards" || exit 1
    kill -9 "$WORDLOOM_PID" || exit 1
    session_type "xyz" && expect_target "Kind regardsxyz"
    ;;
  *)
    echo "no such case: $name" >&2
    exit 2
    ;;
esac
