#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
# with-x-server.sh CMD...: runs CMD with a real X server of its own: Xvfb on a free display
# (-noreset, so keyboard layouts set with setxkbmap stay) with the openbox window manager, and
# a private D-Bus session bus. CMD sees VOCANTO_X11_DISPLAY (and DISPLAY) naming that display;
# the tests that need a real X server run on it, the offscreen ones stay offscreen.
# VOCANTO_X11_SCREEN sets the screen (default 1280x1024x24), for example 1920x1080x24.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: scripts/with-x-server.sh CMD..." >&2; exit 2; }
# Xvfb picks a free display itself and names it on a descriptor (-displayfd), so two of these
# started at the same moment never fight over one display.
log=$(mktemp /tmp/vocanto-xvfb.XXXXXX)
numberfile=$(mktemp /tmp/vocanto-xvfb-display.XXXXXX)
Xvfb -displayfd 3 -screen 0 "${VOCANTO_X11_SCREEN:-1280x1024x24}" -noreset -nolisten tcp 3>"$numberfile" >"$log" 2>&1 &
xvfb=$!
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -f "$numberfile" "$log"
}
trap cleanup EXIT
# A loaded machine can take a while to bring the server up.
display=""
for _ in $(seq 1 600); do
  number=$(tr -dc '0-9' <"$numberfile")
  if [ -n "$number" ] && [ -e "/tmp/.X11-unix/X$number" ]; then display=":$number"; break; fi
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
[ -n "$display" ] || { echo "with-x-server: Xvfb did not start" >&2; cat "$log" >&2; exit 1; }
DISPLAY="$display" openbox >/dev/null 2>&1 &
wm=$!
sleep 0.3
export VOCANTO_X11_DISPLAY="$display"
export DISPLAY="$display"
exec_status=0
dbus-run-session -- "$@" || exec_status=$?
exit $exec_status
