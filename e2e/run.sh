#!/usr/bin/env bash
# Runs every end-to-end journey (e2e/journey_*.py) against a built program, each on an
# Xvfb display of its own with a fresh profile and at most 90 seconds.
# Usage: bash e2e/run.sh [build folder]   (default: $GLYNDORA_BUILD, else build/release)
# Only some journeys: GLYNDORA_E2E_ONLY="caps_lock options_colour" bash e2e/run.sh
# Keep the temp folders of failed journeys: GLYNDORA_E2E_KEEP=1.
set -uo pipefail
cd "$(dirname "$0")/.."

build="${1:-${GLYNDORA_BUILD:-build/release}}"
if [ ! -x "$build/glyndora" ] || [ ! -x "$build/glyndora-number" ]; then
  echo "e2e: $build/glyndora and $build/glyndora-number must be built first" >&2
  echo "0 passed, 1 failed"
  exit 1
fi
GLYNDORA_BUILD="$(cd "$build" && pwd)"
export GLYNDORA_BUILD

for tool in Xvfb xdotool xclip import convert python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e: $tool is missing (bash scripts/setup.sh installs it)" >&2
    echo "0 passed, 1 failed"
    exit 1
  fi
done

limit="${GLYNDORA_E2E_LIMIT:-90}"
passed=0
failed=0
skipped=0
failures=()
for journey in e2e/journey_*.py; do
  name="$(basename "$journey" .py)"
  name="${name#journey_}"
  if [ -n "${GLYNDORA_E2E_ONLY:-}" ] && [[ " $GLYNDORA_E2E_ONLY " != *" $name "* ]]; then
    continue
  fi
  echo "-- $name"
  timeout -k 5 "$limit" python3 "$journey"
  status=$?
  if [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
  elif [ "$status" -eq 77 ]; then
    # The machine cannot run it at all; the journey printed why.
    skipped=$((skipped + 1))
  else
    [ "$status" -eq 124 ] && echo "FAIL $name: still running after $limit s, stopped"
    failed=$((failed + 1))
    failures+=("$name")
  fi
done

[ "$failed" -gt 0 ] && echo "failed: ${failures[*]}"
echo "$passed passed, $failed failed$([ "$skipped" -gt 0 ] && echo ", $skipped skipped")"
[ "$failed" -eq 0 ]
