# Wordloom's IBus component on a test desktop, to be sourced.
#
#   wordloom_component_xml PROGRAMFOLDER  the IBus component file the
#                         package installs, for the program in PROGRAMFOLDER
#   wordloom_test_set FILE  the set the cases expand from (JSON for wlset):
#                         sig, mlt (two lines beyond Latin-1), acct (a login)
#   wordloom_component_install PROGRAM TMP  IBus starts the program in
#                         PROGRAM for its engine as the package's component
#                         file says, here through a script PROGRAM/start that
#                         gives it the timeline TMP/timeline and keeps its
#                         messages in TMP/wordloom.log; the component file is
#                         TMP/component/wordloom.xml

_WL_COMPONENT_TEMPLATE="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../packaging" && pwd)/wordloom-ibus-component.xml.in"

wordloom_component_xml() {  # wordloom_component_xml PROGRAMFOLDER
  local exec
  exec=$(sed -e 's/[&|\\]/\\&/g' <<<"$1/wordloom")
  sed -e "s|@WL_IBUS_EXEC@|$exec|" -e 's|@PROJECT_VERSION@|1.0|' \
    -e 's|@WL_LICENSE_DEBIAN@|proprietary|' "$_WL_COMPONENT_TEMPLATE"
}

wordloom_component_install() {  # wordloom_component_install PROGRAM TMP
  mkdir -p "$2/component"
  cat >"$1/start" <<SCRIPT
#!/bin/sh
exec env WL_TIMELINE='$2/timeline' '$1/wordloom' "\$@" 2>>'$2/wordloom.log'
SCRIPT
  chmod +x "$1/start"
  wordloom_component_xml "$1" | sed 's|/wordloom --ibus<|/start --ibus<|' \
    >"$2/component/wordloom.xml"
}

# The set the IBus cases expand from, as wlset's JSON: a plain text, two
# lines beyond Latin-1, and a login (user name ??? password).
wordloom_test_set() {  # wordloom_test_set FILE
  cat >"$1" <<'JSON'
{"nodes": [{"folder": "Tests", "children": [
  {"description": "Greeting", "abb": "sig", "aditional1": "0", "text": "Kind regards"},
  {"description": "Non-Latin lines", "abb": "mlt", "aditional1": "0",
   "text": "Grüße aus Köln\r\n— ∑ 日本語"},
  {"description": "Account", "abb": "acct", "aditional1": "4", "text": "jörg???пароль1"}
]}]}
JSON
}
