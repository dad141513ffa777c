#!/usr/bin/env bash
# Builds the Windows Qt, QScintilla and GoogleTest from Debian's own sources with
# MinGW-w64, once, into a cache outside the clone keyed by their versions and settings.
# Prints the cache folder (the prefix to build the program against) as its last line.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
jobs="$(nproc)"
triple=x86_64-w64-mingw32

# Qt's build settings: the modules the program needs, the system libraries bundled.
QT_SETTINGS=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_tabletevent=OFF -DINPUT_opengl=desktop -DFEATURE_printsupport=ON
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_concurrent=OFF -DFEATURE_zstd=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
)

log() { echo "windows deps: $*" >&2; }

# Runs a build step with its output in a log; every 15 s says how far it has got.
run_logged() {
  local name="$1" logf="$2"; shift 2
  "$@" >"$logf" 2>&1 &
  local pid=$! start=$SECONDS
  while kill -0 "$pid" 2>/dev/null; do
    sleep 15
    kill -0 "$pid" 2>/dev/null || break
    local step
    step="$(grep -aoE '^\[[0-9]+/[0-9]+\]' "$logf" | tail -n1 || true)"
    if [[ "$step" =~ \[([0-9]+)/([0-9]+)\] ]]; then
      log "$name: ${BASH_REMATCH[1]} of ${BASH_REMATCH[2]} steps ($((100 * BASH_REMATCH[1] / BASH_REMATCH[2]))%), $((SECONDS - start)) s"
    else
      log "$name: $(wc -l <"$logf") lines of output, $((SECONDS - start)) s"
    fi
  done
  if ! wait "$pid"; then
    log "$name failed; the end of $logf:"
    tail -n 40 "$logf" >&2
    return 1
  fi
  log "$name: done in $((SECONDS - start)) s"
}

# Qt's install names the folder it was installed into in its text files (qmake's
# target_qt.conf, the .prl, .pc and .pri files): that is the temporary folder of the build,
# and a cache folder may be renamed later. Those names are made the cache folder's own, so
# that qmake and pkg-config of the cache work where it is. The folder named is read back
# from target_qt.conf's HostData, which is relative to the host's /usr.
relocate() {
  local dir="$1" data old
  data="$(sed -n 's/^HostData=//p' "$dir/bin/target_qt.conf" 2>/dev/null || true)"
  [ -n "$data" ] || return 0
  old="$(realpath -m "/usr/$data")"
  [ "$old" != "$dir" ] || return 0
  log "naming $dir in place of $old in the cache's text files"
  grep -rlIF -- "$old" "$dir" | while IFS= read -r f; do
    OLD="$old" NEW="$dir" perl -pi -e 's/\Q$ENV{OLD}\E/$ENV{NEW}/g' "$f"
  done
}

src_version() { # the version of the source package that built an installed binary package
  dpkg-query -W -f='${source:Version}' "$1"
}
qt_version="$(src_version qt6-base-dev)"
qsci_version="$(src_version libqscintilla2-qt6-dev)"
gtest_version="$(src_version googletest)"
gcc_version="$($triple-g++-posix -dumpfullversion)"
key="$( { echo "qt6-base $qt_version qscintilla2 $qsci_version googletest $gtest_version gcc $gcc_version"
          printf '%s\n' "${QT_SETTINGS[@]}"; cat "$here/toolchain.cmake" "$here/qmake-cross.conf"; } |
        sha256sum | cut -c1-16)"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/glyndora-windows"
prefix="$cache_root/$key"

if [ -f "$prefix/.complete" ]; then
  log "reusing the Windows Qt $qt_version, QScintilla $qsci_version and GoogleTest $gtest_version in $prefix"
  relocate "$prefix"
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache_root"
work="$(mktemp -d "$cache_root/.build-$key.XXXXXX")"
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
stage="$work/prefix"
log "building Qt $qt_version, QScintilla $qsci_version and GoogleTest $gtest_version for Windows with $jobs jobs in $work"

# The sources, as Debian ships them (same versions as the host's Qt and QScintilla).
(cd "$work" && apt-get source -qq "qt6-base=$qt_version" "qscintilla2=$qsci_version") >"$work/source.log" 2>&1 ||
  { tail -n 20 "$work/source.log" >&2; exit 1; }
qt_src="$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"
qsci_src="$(find "$work" -maxdepth 1 -type d -name 'qscintilla2-*' | head -n1)"

export GLYNDORA_WINDOWS_PREFIX="$stage"
run_logged "Qt configure" "$work/qt-configure.log" \
  cmake -S "$qt_src" -B "$work/qt-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$stage" "${QT_SETTINGS[@]}"
run_logged "Qt build" "$work/qt-build.log" cmake --build "$work/qt-build" --parallel "$jobs"
run_logged "Qt install" "$work/qt-install.log" cmake --install "$work/qt-build"

# QScintilla with its own qmake project, through a mkspec that names the cross compilers.
cross_mkspec="$stage/mkspecs/win32-g++-cross"
cp -r "$stage/mkspecs/win32-g++" "$cross_mkspec"
{ echo "CROSS_COMPILE = $triple-"; cat "$stage/mkspecs/win32-g++/qmake.conf" "$here/qmake-cross.conf"; } >"$cross_mkspec/qmake.conf"
mkdir -p "$work/qsci-build"
run_logged "QScintilla build" "$work/qsci-build.log" bash -c "
  cd '$work/qsci-build' && QMAKESPEC=win32-g++-cross '$stage/bin/qmake' '$qsci_src/src/qscintilla.pro' &&
  make -j$jobs && make install"

run_logged "GoogleTest build" "$work/gtest.log" bash -c "
  cmake -S /usr/src/googletest -B '$work/gtest-build' -G Ninja -DCMAKE_TOOLCHAIN_FILE='$here/toolchain.cmake' \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX='$stage' -DBUILD_SHARED_LIBS=OFF &&
  cmake --build '$work/gtest-build' --parallel $jobs && cmake --install '$work/gtest-build'"

# The licences of what the program ships: Qt's, QScintilla's and the MinGW-w64 runtime's.
lic="$stage/licenses"
mkdir -p "$lic/qt" "$lic/qscintilla" "$lic/mingw-w64-runtime"
cp -r "$qt_src/LICENSES/." "$lic/qt/"
cp "$qt_src/debian/copyright" "$lic/qt/debian-copyright"
cp "$qsci_src/LICENSE" "$lic/qscintilla/" 2>/dev/null || true
cp "$qsci_src/debian/copyright" "$lic/qscintilla/debian-copyright"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$lic/mingw-w64-runtime/gcc-copyright"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$lic/mingw-w64-runtime/mingw-w64-copyright"
echo "qt6-base $qt_version, qscintilla2 $qsci_version, googletest $gtest_version, gcc $gcc_version" >"$stage/.complete"

# Into place in one rename: a killed build leaves only its temporary folder.
rm -rf "$prefix.old"; [ -d "$prefix" ] && mv "$prefix" "$prefix.old"
mv "$stage" "$prefix"
rm -rf "$prefix.old"
relocate "$prefix"
log "built into $prefix"
echo "$prefix"
