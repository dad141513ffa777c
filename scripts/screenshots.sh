#!/usr/bin/env bash
# Makes screenshots of the program at work under Xvfb: two maps side by side, a numbered
# map, the Go To Brush, Go To Line and Options dialogs.
# Usage: bash scripts/screenshots.sh [output folder] (default: screenshots/out)
#        --readme also copies the three that the README shows into readme/screenshots/.
# The program is taken from $GLYNDORA_BUILD, else build/release (built when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
readme=0
if [ "${1:-}" = "--readme" ]; then readme=1; shift; fi
out="${1:-screenshots/out}"
export GLYNDORA_BUILD="${GLYNDORA_BUILD:-build/release}"
if [ ! -x "$GLYNDORA_BUILD/glyndora" ]; then
  bash scripts/setup.sh
  bash scripts/build.sh Release >/dev/null
fi
python3 e2e/screenshots.py "$out"
if [ "$readme" -eq 1 ]; then
  mkdir -p readme/screenshots
  for shot in main-two-maps go-to-brush options; do
    # Fewer colours keep the committed pictures small; the program uses few anyway.
    convert "$out/$shot.png" -strip -dither None -colors 32 "PNG8:readme/screenshots/$shot.png"
  done
  echo "README screenshots updated in readme/screenshots/"
fi
