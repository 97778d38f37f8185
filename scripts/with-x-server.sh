#!/usr/bin/env bash
# with-x-server.sh CMD...: runs CMD with a real X server of its own: Xvfb on a free display
# (-noreset, so keyboard layouts set with setxkbmap stay) with the openbox window manager, and
# a private D-Bus session bus. CMD sees VOCANTO_X11_DISPLAY (and DISPLAY) naming that display;
# the tests that need a real X server run on it, the offscreen ones stay offscreen.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: scripts/with-x-server.sh CMD..." >&2; exit 2; }
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "with-x-server: no free display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -noreset -nolisten tcp >/tmp/vocanto-xvfb-${display#:}.log 2>&1 &
xvfb=$!
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.05
done
[ -e "/tmp/.X11-unix/X${display#:}" ] || { echo "with-x-server: Xvfb did not start" >&2; exit 1; }
DISPLAY="$display" openbox >/dev/null 2>&1 &
wm=$!
sleep 0.3
export VOCANTO_X11_DISPLAY="$display"
export DISPLAY="$display"
exec_status=0
dbus-run-session -- "$@" || exec_status=$?
exit $exec_status
