#!/usr/bin/env bash
# Installs what is missing, builds, and starts dorva on the demo job. On the
# user's display when DISPLAY is set; otherwise under a private X server it
# walks through every screen that works (the steps in scripts/demo_steps/,
# in name order), saving a screenshot of each and the files the program
# writes under out/, and lists them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_missing_packages
configure_and_build

JOB=examples/demo/demo
DEMO_OPTIONS=(-j "$JOB")
# The demo database is built from examples/demo/demo.db.txt with the project.
if [ -f build/demo/demo.lst ]; then DEMO_OPTIONS+=(-db build/demo/demo.lst); fi
# The RasMol link is on: the PDB-linked entry's file is found under the
# demo's pdb folder by the link's default search.
DEMO_OPTIONS+=(ZELPDB 1)
if [ -n "${DISPLAY:-}" ]; then
  ZELPDBHOME="$(pwd)/examples/demo/pdb" exec build/dorva "${DEMO_OPTIONS[@]}"
fi

XVFB_PID=""
DORVA_PID=""
cleanup() {
  [ -n "$DORVA_PID" ] && kill "$DORVA_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
start_private_xvfb

OUT="$(pwd)/out"
rm -rf "$OUT"
mkdir -p "$OUT"
# The program runs in a scratch copy of the demo folder, so that the files
# it writes land beside the job and are then collected under out/.
WORK="$(mktemp -d)"
cp -r examples/demo/. "$WORK/"
[ -d build/demo ] && cp -r build/demo/. "$WORK/"
DORVA_BIN="$(pwd)/build/dorva"
DEMO_OPTIONS=(-j demo)
if [ -f "$WORK/demo.lst" ]; then DEMO_OPTIONS+=(-db demo.lst); fi
DEMO_OPTIONS+=(ZELPDB 1)
(cd "$WORK" && ZELPDBHOME="$WORK/pdb" exec "$DORVA_BIN" "${DEMO_OPTIONS[@]}" >"$OUT/dorva-stdout.txt" 2>"$OUT/dorva-stderr.txt") &
DORVA_PID=$!

WIN=""
for _ in $(seq 1 100); do
  WIN="$(xdotool search --name dorva 2>/dev/null | head -n 1 || true)"
  [ -n "$WIN" ] && break
  sleep 0.1
done
if [ -z "$WIN" ]; then
  echo "The dorva window did not appear." >&2
  exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$WIN")"
WIN_W=$WIDTH
WIN_H=$HEIGHT

# xdotool, without its warning that a server with no window manager has
# focus on the root (every key sent to the focus says so).
xdo() { xdotool "$@" 2> >(grep -v 'XGetInputFocus returned the focused window of 1' >&2); }
# Device units (0..4095 across, 0..3130 up) to window pixels, as the driver maps them.
demo_click() {
  local x=$(( ($1 * WIN_W + 2047) / 4095 )) y=$(( ((3130 - $2) * WIN_H + 1565) / 3130 ))
  xdo mousemove --window "$WIN" "$x" "$y" click 1
  sleep "${3:-1}"
}
demo_key() { xdo key --window "$WIN" "$@"; sleep 0.5; }
demo_type() { xdo type --delay 20 "$1"; sleep 0.5; }
demo_shot() {
  xwd -id "$WIN" -silent > "$OUT/$1.xwd"
  convert "$OUT/$1.xwd" "$OUT/$1.png"
  rm -f "$OUT/$1.xwd"
}
# Copies a file the program wrote in the job folder to out/.
demo_collect() { [ -f "$WORK/$1" ] && cp "$WORK/$1" "$OUT/$1" || echo "not written: $1" >&2; }

for step in scripts/demo_steps/*.sh; do
  [ -f "$step" ] || continue
  echo "Demo step: $(basename "$step" .sh)"
  source "$step"
done

if kill -0 "$DORVA_PID" 2>/dev/null; then
  kill "$DORVA_PID" 2>/dev/null || true
fi
wait "$DORVA_PID" 2>/dev/null || true
DORVA_PID=""
rm -rf "$WORK"
echo "Saved under $OUT:"
ls -1 "$OUT" | sed 's/^/  /'
