#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a personal Vocanto installation when there is none (see scripts/run.sh); prints where.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# Beside the script when installed with cmake --install, else in the source tree.
if [ -f "$here/vkhlp.html" ]; then help="$here"; else help="$here/../assets/help"; fi
# The sample dictionaries: installed beside the script, or made by a build of the source tree.
dicts=""
for d in "$here/dictionaries" "$here/../build/run/dictionaries" "$here/../build/debug/dictionaries"; do
  if [ -d "$d" ]; then dicts="$d"; break; fi
done
config="${XDG_CONFIG_HOME:-$HOME/.config}/Aldervane/Vocanto.conf"
data="${XDG_DATA_HOME:-$HOME/.local/share}/Vocanto"
if [ ! -f "$config" ]; then
  if [ ${#data} -gt 143 ]; then
    echo "make-installation: the data directory path $data is longer than 143 characters" >&2
    exit 1
  fi
  mkdir -p "$(dirname "$config")" "$data/dicts"
  quote() { local v=${1//\\/\\\\}; printf '"%s"' "${v//\"/\\\"}"; }
  printf '[General]\nFiles=%s\nDicts=%s\n' "$(quote "$data")" "$(quote "$data/dicts")" > "$config"
  echo "Vocanto installed: settings $config, data $data"
fi
files=$(sed -n 's/^Files=//p' "$config" | head -n 1 | sed 's/^"\(.*\)"$/\1/')
if [ -n "$files" ] && [ -d "$files" ]; then
  cp -n "$help/vkhlp.html" "$files/" 2>/dev/null || true
  # The help document in the languages of the translations.
  for doc in "$help"/vkhlp-*.html; do
    if [ -f "$doc" ]; then cp -n "$doc" "$files/" 2>/dev/null || true; fi
  done
  cp -n "$help/dates.vkt" "$files/" 2>/dev/null || true
  # Dictionaries are looked for in the data directory, beside the card files.
  if [ -n "$dicts" ]; then
    for dic in "$dicts"/*.DIC; do
      if [ -f "$dic" ]; then cp -n "$dic" "$files/" 2>/dev/null || true; fi
    done
  fi
fi
