#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite, the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, a bounded fuzz run and the end-to-end runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"

echo "== style (clang-format) and layers"
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
bash scripts/check_layers.sh
echo "== Python style (black) and lint (pyflakes3)"
black --check --quiet e2e bench
pyflakes3 e2e bench

echo "== build (warnings are errors in CI)"
bash scripts/build.sh Release
echo "== tests"
(cd build/release && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 600)

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
bash scripts/build.sh Asan -DGLYNDORA_BENCH=OFF
(cd build/asan && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
   QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 900)

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzzing (bounded)"
  bash scripts/fuzz.sh 60
fi
if [ -x e2e/run.sh ]; then
  echo "== end-to-end under Xvfb"
  bash e2e/run.sh
fi
echo "== all tests passed"
