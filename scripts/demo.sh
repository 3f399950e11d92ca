#!/usr/bin/env bash
# Installs what is missing, builds, and starts dorva on the demo job. On the
# user's display when DISPLAY is set; otherwise under a private X server,
# saving a screenshot of the screen under out/ after a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_missing_packages
configure_and_build

JOB=examples/demo/demo
if [ -n "${DISPLAY:-}" ]; then
  exec build/dorva -j "$JOB"
fi

XVFB_PID=""
DORVA_PID=""
cleanup() {
  [ -n "$DORVA_PID" ] && kill "$DORVA_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
start_private_xvfb

mkdir -p out
build/dorva -j "$JOB" &
DORVA_PID=$!
sleep 4
shot=out/demo.png
# The program's window when there is one, else the whole screen. A click
# passes the start-up screen, so that the picture shows the spreadsheet.
win="$(xdotool search --name dorva 2>/dev/null | head -n 1 || true)"
if [ -n "$win" ]; then
  xdotool mousemove --window "$win" 200 200 click 1 2>/dev/null || true
  sleep 4
  xwd -id "$win" -silent > out/demo.xwd
else
  xwd -root -silent > out/demo.xwd
fi
convert out/demo.xwd "$shot"
rm -f out/demo.xwd
echo "Screenshot saved to $(pwd)/$shot"
if kill -0 "$DORVA_PID" 2>/dev/null; then
  kill "$DORVA_PID" 2>/dev/null || true
  wait "$DORVA_PID" 2>/dev/null || true
else
  wait "$DORVA_PID" 2>/dev/null || true
fi
DORVA_PID=""
