#!/usr/bin/env bash
# Installs what is missing, builds, and starts Wordloom.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/deps.sh
mkdir -p build
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
program=build/wordloom/wordloom
if [[ ! -x "$program" ]]; then
  echo "Built the program folder build/wordloom (its tools and default set);"
  echo "the program entry itself is not part of this build yet."
  exit 0
fi
exec "$program" "$@"
