#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time.
# Usage: scripts/fuzz.sh [SECONDS]   (the whole run, build included, stays near SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."
budget="${1:-60}"
build=build/fuzz
targets=(fuzz_numbering fuzz_messages fuzz_profile)

start=$(date +%s)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DGLYNDORA_FUZZ=ON -DGLYNDORA_TESTS=OFF -DGLYNDORA_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

# Seeds: the small real maps (copied; the maps folder is never written to), the compiler
# texts of the message reader's test table, and profiles as the program writes them and as
# people edit them.
seeds="$build/seeds"
mkdir -p "$seeds/fuzz_numbering" "$seeds/fuzz_messages" "$seeds/fuzz_profile"
find tests/maps -name '*.map' -size -64k -exec cp {} "$seeds/fuzz_numbering/" \;
grep -o '{"[a-z0-9]*", "[^"]*' tests/cli/test_compiler_messages.cpp | sed 's/^{"[a-z0-9]*", "//' |
  awk -v dir="$seeds/fuzz_messages" '{ print > (dir "/row" NR) }'
printf '[Recent File List]\nFile1=text:/maps/a.map\n\n[Settings]\nBgCol=int:16777215\nDefMapDir=text:C:\\\\My Documents\nFgCol=int:0\nFont=bytes:f3ffffff000000000000000000000000900100000000000000000000436f7572696572204e657700000000000000000000000000000000000000\n' \
  >"$seeds/fuzz_profile/written.profile"
printf '\xef\xbb\xbf; a comment\r\n[Settings]\r\nFgCol=int:4294967295\r\nOld=dword:5\r\n# more\r\n[Na%%5Bme]\r\nx%%3Dy=text:a\\nb\\0c\r\n' \
  >"$seeds/fuzz_profile/edited.profile"

left=$(( budget - ($(date +%s) - start) - 5 ))
per=$(( left / ${#targets[@]} ))
[ "$per" -lt 5 ] && per=5
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target for ${per}s"
  "$build/fuzz/$target" -max_total_time="$per" -max_len=16384 -timeout=10 -artifact_prefix="$build/" -print_final_stats=1 \
    -dict="fuzz/${target#fuzz_}.dict" "$corpus" "$seeds/$target"
done
