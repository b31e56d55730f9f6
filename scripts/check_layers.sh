#!/usr/bin/env bash
# check_layers.sh [ROOT]: the folders' include arrows point one way. Each
# folder may include only the folders its line names (a folder always may
# include itself); "platform" alone means the interfaces at the top of
# platform/, a subfolder is named with its path. Lists every arrow that is
# not allowed and fails when there is one.
set -uo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

declare -A allowed=(
  [base]=""
  [library]="base platform"
  [platform]="base platform/x11 platform/wayland platform/ibus"
  [platform/fake]="base platform platform/selection"
  [platform/selection]="base platform"
  [platform/sodium]="base platform platform/xdg"
  [platform/xdg]="base platform"
  [platform/qt]="base platform"
  [platform/linux]="base platform hooks"
  [platform/keysyms]="base platform"
  [platform/x11]="base platform platform/keysyms platform/linux platform/qt platform/selection platform/sodium platform/xdg hooks"
  [platform/typing]="base platform platform/keysyms"
  [platform/wayland]="base platform platform/keysyms platform/typing platform/linux platform/qt platform/selection platform/sodium platform/xdg"
  [platform/ibus]="base platform platform/keysyms platform/typing"
  [hooks]="base platform platform/x11"
  [settings]="base library platform"
  [engine]="base library settings platform"
  [import]="base library engine"
  [resources]="base"
  [menus]="base library settings engine platform resources"
  [ui]="base library settings engine import platform resources"
  [app]="base library settings engine menus ui platform platform/qt platform/linux platform/xdg resources"
  [tools]="base library settings engine platform platform/fake platform/linux platform/sodium"
)

# The folder an include names or a file is in: platform/x11/x.h is
# "platform/x11", platform/x.h is "platform", engine/x.h is "engine".
folderof() {
  local path="$1" top rest
  top="${path%%/*}"
  rest="${path#*/}"
  if [[ "$top" == platform && "$rest" == */* ]]; then
    echo "platform/${rest%%/*}"
  else
    echo "$top"
  fi
}

bad=0
while IFS= read -r file; do
  from=$(folderof "$file")
  [[ -v "allowed[$from]" ]] || continue
  while IFS= read -r included; do
    to=$(folderof "$included")
    [[ "$to" == "$from" ]] && continue
    [[ " ${allowed[$from]} " == *" $to "* ]] && continue
    echo "$file includes $included: $from may not depend on $to"
    bad=1
  done < <(sed -n 's/^#include "\([a-z_0-9]*\/[^"]*\)".*/\1/p' "$file")
done < <(find base library platform settings engine import hooks menus ui app tools resources \
  \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

if ((bad)); then
  echo "An arrow up: move the code to the lower folder, or behind an interface."
  exit 1
fi
echo "Every include points down."
