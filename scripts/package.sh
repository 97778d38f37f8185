#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/package.sh: builds the Debian package (build/package/vocanto_*.deb) with the
# distribution's compiler and linker flags and all its hardening (dpkg-buildflags), and checks
# it: lintian (no error, no warning), desktop-file-validate, appstreamcli validate --pedantic,
# the file types through xdg-mime, the manual pages and the bash completion, all on the files
# as the package holds them.
set -euo pipefail
cd "$(dirname "$0")/.."
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake --preset package -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build build/package -j "${JOBS:-$(nproc)}"
rm -f build/package/vocanto_*.deb
(cd build/package && cpack -G DEB >/dev/null)
deb=$(ls build/package/vocanto_*.deb)
echo "=== package: $deb"

echo "=== package: lintian"
lintian --fail-on error,warning --display-info "$deb"

root=$(mktemp -d /tmp/vocanto-package.XXXXXX)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
echo "=== package: desktop entry, metainfo"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.metainfo.xml
echo "=== package: file types"
python3 tests/package/file_types.py --root "$root/usr"
echo "=== package: command lines, manual pages, completion"
python3 tests/package/command_lines.py "$root/usr/bin/vocanto" "$root/usr/bin/vocanto-cli" \
  "$root/usr/share/man/man1" "$root/usr/share/bash-completion/completions/vocanto-cli"
