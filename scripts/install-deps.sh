#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Vocanto needs when they are missing.
#   install-deps.sh run    what building and running the programs needs
#   install-deps.sh test   that, and what the tests, sanitizers, benchmarks and fuzzer need, and
#                          the package checks (lintian, the desktop entry, AppStream, the file
#                          types through xdg-mime, the manual pages, the bash completion)
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
          fonts-dejavu-core libicu-dev libexpat1-dev libcli11-dev libx11-dev libxkbregistry-dev xkb-data dpkg-dev
          python3 gettext qt6-translations-l10n)
if [ "${1:-run}" = test ]; then
  packages+=(clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev python3
             xvfb xauth openbox xdotool x11-xkb-utils dbus imagemagick appstream reuse
             lintian desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
             libglib2.0-bin bash-completion man-db at-spi2-core python3-pyatspi
             libsm-dev libice-dev libkeduvocdocument-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
