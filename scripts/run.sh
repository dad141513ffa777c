#!/usr/bin/env bash
# Installs what is missing, builds and starts Glyndora.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
echo "Building Glyndora (the first build takes a minute or two)..."
bash scripts/build.sh Release >/dev/null
# Installed and built first, so that a machine without a display is ready for xvfb-run.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Built build/release/glyndora, but there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run it on a virtual one (xvfb-run is installed now): xvfb-run -a bash scripts/run.sh" >&2
  exit 2
fi
exec build/release/glyndora "$@"
