#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time.
# Usage: scripts/fuzz.sh [SECONDS]   (the whole run, build included, stays near SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."
budget="${1:-60}"
build=build/fuzz
targets=(fuzz_numbering fuzz_messages)

start=$(date +%s)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DGLYNDORA_FUZZ=ON -DGLYNDORA_TESTS=OFF -DGLYNDORA_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

# Seeds: the small real maps (copied; the maps folder is never written to),
# and for the message reader also the compiler texts of its test table.
seeds="$build/seeds"
mkdir -p "$seeds" "$build/seeds_messages"
find tests/maps -name '*.map' -size -64k -exec cp {} "$seeds/" \;
grep -o '{"[a-z0-9]*", "[^"]*' tests/cli/test_compiler_messages.cpp | sed 's/^{"[a-z0-9]*", "//' |
  awk -v dir="$build/seeds_messages" '{ print > (dir "/row" NR) }'

left=$(( budget - ($(date +%s) - start) - 5 ))
per=$(( left / ${#targets[@]} ))
[ "$per" -lt 5 ] && per=5
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target for ${per}s"
  case "$target" in
    fuzz_messages) dict=fuzz/messages.dict; extra="$build/seeds_messages" ;;
    *) dict=fuzz/numbering.dict; extra= ;;
  esac
  "$build/fuzz/$target" -max_total_time="$per" -max_len=16384 -timeout=10 -artifact_prefix="$build/" -print_final_stats=1 \
    -dict="$dict" "$corpus" "$seeds" $extra
done
