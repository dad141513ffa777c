#!/usr/bin/env bash
# Configures and builds into build/<type> (default: build/release). Usage: build.sh [Release|Asan|Debug] [cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
type="${1:-Release}"; shift || true
dir="build/$(echo "$type" | tr '[:upper:]' '[:lower:]')"
werror=OFF; [ "${CI:-}" = "true" ] && werror=ON
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DGLYNDORA_WERROR="$werror" "$@" >/dev/null
fi
cmake --build "$dir" --parallel "$(nproc)"
