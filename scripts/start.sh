#!/usr/bin/env bash
# Sets up and builds the editor, the group tool and the delivered files (see
# setup.sh; the test command builds the rest), then starts the editor. Without
# a display it starts the editor on a virtual display, saves a screenshot and
# says where.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh cryva_start
editor="build/bundle/bin/cryva-answer-editor"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$editor"
fi

shot="$PWD/build/screenshot.png"
echo "No display found: starting the editor on a virtual display (Xvfb)."
# This run only shows the window: without a network of its own (loop-back
# only) where that can be had, it sends no look-up for the built-in addresses.
offline=(scripts/offline.sh --any-user)
if ! "${offline[@]}" true; then
  offline=()
  echo "(No network namespace can be had here: the editor runs with the machine's network.)"
fi
"${offline[@]}" xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  "$1" & pid=$!
  for _ in $(seq 1 120); do
    xwininfo -root -tree 2>/dev/null | grep -q "Edit CRYVA Answer File" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  sleep 1
  import -window root "$2"
  convert "$2" -trim +repage "$2"   # crop the black screen around the window
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' _ "$editor" "$shot"
echo "The editor ran on a virtual display; a screenshot of its window is in $shot"
echo "To use it interactively, run this command on a machine with a desktop session."
