#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
# startup-time.sh PROGRAM CARD_FILE [RUNS]: the time from starting the desktop program until its
# main window is mapped (the window manager lists it), with CARD_FILE as the current user's
# cards, in a fresh installation of its own; prints the median of RUNS (default 7) in ms.
# Needs an X server with a window manager (scripts/with-x-server.sh gives one).
set -euo pipefail
program=$(realpath "$1")
cards=$2
runs=${3:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/Aldervane" "$work/data/dicts"
printf '[General]\nFiles="%s"\nDicts="%s"\n' "$work/data" "$work/data/dicts" \
  >"$work/config/Aldervane/Vocanto.conf"
printf '[State]\nLastUser=0\n[User0]\nName=Bench\nVoc=UV0.VKT\nTestL=1\n' >"$work/data/lexo.ini"
times=()
for _ in $(seq 0 "$runs"); do  # the first run warms the caches and is not counted
  cp "$cards" "$work/data/UV0.VKT"
  rm -f "$work/data/UV0.BAK"
  coproc SPY { exec stdbuf -oL xprop -root -spy _NET_CLIENT_LIST; }
  spy=$SPY_PID
  read -r _ <&"${SPY[0]}"  # the list as it is before the start
  start=$(date +%s%N)
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" "$program" >/dev/null 2>&1 &
  pid=$!
  while read -r line <&"${SPY[0]}"; do
    case "$line" in *0x*) break ;; esac
  done
  end=$(date +%s%N)
  kill "$pid" "$spy" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  wait "$spy" 2>/dev/null || true
  times+=($(((end - start) / 1000000)))
done
counted=("${times[@]:1}")
sorted=($(printf '%s\n' "${counted[@]}" | sort -n))
echo "${sorted[$((${#sorted[@]} / 2))]}"
