#!/usr/bin/env bash
# package.sh [BUILDDIR]: builds the Debian package build/wordloom_VERSION_ARCH.deb
# and checks it: lintian (fails on an error), the menu entry with
# desktop-file-validate, the AppStream metainfo with appstreamcli.
#
# Without BUILDDIR it configures and builds a Release tree of its own in
# build/package; with BUILDDIR it packages that tree as it is built (the test
# command passes its own).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/deps.sh scripts/packages-package.txt
build="${1:-build/package}"
if [[ -z "${1:-}" ]]; then
  bash scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DWL_PACKAGE=ON
fi
build="$(cd "$build" && pwd)"
rm -f "$build"/wordloom_*.deb
(cd "$build" && cpack -G DEB >"$build/cpack.log" 2>&1) || {
  cat "$build/cpack.log" >&2
  exit 1
}
deb=$(ls "$build"/wordloom_*.deb)
# CPack adds maintainer scripts that run ldconfig whenever a shared object
# lies below /usr/lib, also in a private folder that ldconfig never reads.
# The package needs no maintainer script: the icon cache and the menu are
# refreshed by the triggers of the packages that own them.
unpacked="$build/unpacked"
rm -rf "$unpacked"
dpkg-deb -R "$deb" "$unpacked"
rm -f "$unpacked/DEBIAN/postinst" "$unpacked/DEBIAN/postrm"
dpkg-deb --root-owner-group -Zxz -b "$unpacked" "$deb" >/dev/null
rm -rf "$unpacked"
mkdir -p build
[[ "$(dirname "$deb")" == "$root/build" ]] || mv -f "$deb" build/
deb="build/$(basename "$deb")"

echo "=== lintian"
# Each tag left out here is explained in the README ("Package checks").
lintian --fail-on error --display-level ">=info" --suppress-tags-from-file scripts/lintian-accepted.txt "$deb"
echo "=== desktop-file-validate"
desktop-file-validate packaging/org.wordloom.Wordloom.desktop
echo "=== appstreamcli validate"
appstreamcli validate --no-net --pedantic "$build/packaging/org.wordloom.Wordloom.metainfo.xml"
echo "Package: $deb ($(du -k "$deb" | cut -f1) KiB; installed $(dpkg-deb -f "$deb" Installed-Size) KiB)"
