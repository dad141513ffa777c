#!/usr/bin/env bash
# Installs what is missing, builds and starts Glyndora.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set); run it under Xvfb: xvfb-run -a scripts/run.sh" >&2
  exit 2
fi
bash scripts/setup.sh
echo "Building Glyndora (the first build takes a minute or two)..."
bash scripts/build.sh Release >/dev/null
exec build/release/glyndora "$@"
