#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what Vocanto needs (Debian, apt-get), builds it, makes a personal installation when
# there is none, and starts the program. Arguments go to the program.
#
# The personal installation: $XDG_CONFIG_HOME/Aldervane/Vocanto.conf (default ~/.config) names
# the data directory ("Files") and the dictionary directory ("Dicts"); the data directory
# ($XDG_DATA_HOME/Vocanto, default ~/.local/share/Vocanto) gets the help document, a sample
# days-off file and the sample dictionaries. Existing files are never overwritten.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake --preset run >/dev/null
cmake --build build/run -j "$(nproc)"
scripts/make-installation.sh
exec build/run/vocanto "$@"
