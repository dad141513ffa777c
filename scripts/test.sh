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
log="build/release/ctest-output.txt"
(cd build/release && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 600) | tee "$log"
# Tests that did not run: the DISABLED_ ones are the child halves of fault tests, which
# their parent test starts in a process of its own; the skipped ones need what this machine
# lacks (root, a user namespace), as their own output says.
disabled=$(grep -c 'Not Run (Disabled)' "$log" || true)
skipped=$(grep -c '\*\*\*Skipped' "$log" || true)
grep '\*\*\*Skipped' "$log" | sed -E 's/^.*Test +#[0-9]+: ([^ ]+) .*/  skipped: \1/' || true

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
echo "== all tests passed; not run on their own: $disabled disabled (child halves that their parent tests run" \
  "in a process of their own), $skipped skipped (listed above: most need root or a user namespace)"
