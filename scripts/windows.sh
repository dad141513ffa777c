#!/usr/bin/env bash
# Builds, tests and packages the Windows program on Debian, with nothing from outside
# Debian's archive: MinGW-w64 cross-compiles, Wine runs the tests and a journey.
#   1. installs what is missing (scripts/windows/packages.sh)
#   2. builds the Windows Qt, QScintilla and GoogleTest once into a cache (scripts/windows/deps.sh)
#   3. cross-builds the program, glyndora-number and the tests with -Werror into build/windows
#   4. runs the tests under Wine, then the Windows journey under Wine and Xvfb
#   5. leaves build/windows/glyndora-<version>-windows-x64.zip
# GLYNDORA_WINDOWS_SKIP_TESTS=1 leaves out step 4. Every step that runs Wine has a time limit
# (Wine's start, the tests, the journey), so a hung Wine ends the run instead of holding it;
# the run ends with its total time and exits 1 when a test or the journey failed.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
start=$SECONDS
step() { echo "== $* ($((SECONDS - start)) s)"; }
# The limits, in seconds: Wine's first start of a profile folder, the whole test run (each
# test has 300 s of its own), the journey.
wineboot_limit=300
tests_limit=1800
journey_limit=300

step "packages"
bash scripts/windows/packages.sh

step "dependencies"
prefix="$(bash scripts/windows/deps.sh | tail -n1)"

build="$root/build/windows"
mkdir -p "$build"
# Wine for the build's programs: a profile folder of the build's own, the Windows Qt's and
# the compiler's DLLs on its search path.
gcc_dll_dir="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
pthread_dll_dir="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")"
winpath() { local out="" d; for d in "$@"; do out+="${out:+;}Z:${d//\//\\}"; done; echo "$out"; }
dll_path="$(winpath "$prefix/bin" "$prefix/lib" "$gcc_dll_dir" "$pthread_dll_dir")"
cat >"$build/wine-run" <<WRAP
#!/usr/bin/env bash
# Runs a Windows program of this build under Wine (made by scripts/windows.sh).
export WINEPREFIX="\${WINEPREFIX:-$build/wineprefix}"
export WINEDEBUG="\${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="\${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEPATH='$dll_path'
exec wine "\$@"
WRAP
chmod +x "$build/wine-run"

step "configure"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/scripts/windows/toolchain.cmake" -DCMAKE_PREFIX_PATH="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$build/wine-run" \
    -DGLYNDORA_WERROR=ON -DGLYNDORA_BENCH=OFF >/dev/null
fi
step "build"
WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
  timeout -k 10 "$wineboot_limit" wineboot -i >/dev/null 2>&1 || true
cmake --build "$build" --parallel "$(nproc)"

# A failing test or journey fails the run, but the package is still made.
failed=()
if [ "${GLYNDORA_WINDOWS_SKIP_TESTS:-}" != 1 ]; then
  step "tests under Wine"
  timeout -k 10 "$tests_limit" bash scripts/windows/tests.sh "$build" || {
    [ $? -ne 124 ] || echo "== the tests were stopped after $tests_limit s"
    failed+=(tests)
  }
  step "journey under Wine"
  GLYNDORA_BUILD="$build" timeout -k 5 "$journey_limit" python3 e2e/windows_journey.py || failed+=(journey)
fi

step "package"
bash scripts/windows/package.sh "$build" "$prefix"
if [ ${#failed[@]} -gt 0 ]; then
  echo "== windows.sh failed (${failed[*]}) after $((SECONDS - start)) s"
  exit 1
fi
echo "== windows.sh done in $((SECONDS - start)) s"
