#!/usr/bin/env bash
# Renders every window of Wordloom to a PNG file in build/screenshots/, on
# Qt's offscreen platform (no display needed): installs what is missing,
# builds, then writes one picture per window and menu.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/deps.sh
mkdir -p build
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
rm -rf build/screenshots
QT_QPA_PLATFORM=offscreen build/tests/wlscreenshots build/screenshots 2>/dev/null
