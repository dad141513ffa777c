#!/usr/bin/env bash
# Makes build/windows/glyndora-<version>-windows-x64.zip: the two programs, the DLLs and Qt
# plugins they load (found by following their imports), and the licences of all of it.
# Usage: package.sh <build folder> <Windows dependency prefix>
set -euo pipefail
build="$(cd "$1" && pwd)"
prefix="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
triple=x86_64-w64-mingw32
version="$(sed -n 's/^project(Glyndora VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
name="glyndora-$version-windows-x64"
stage="$build/package/$name"
rm -rf "$build/package"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/licenses"

cp "$build/glyndora.exe" "$build/glyndora-number.exe" "$stage/"
# The plugins the program loads: the Windows platform and the Windows style.
cp "$prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"

# Every DLL imported, directly or through another, that is not a part of Windows.
search=("$prefix/bin" "$prefix/lib" "$(dirname "$($triple-g++-posix -print-file-name=libstdc++-6.dll)")"
        "$(dirname "$($triple-g++-posix -print-file-name=libwinpthread-1.dll)")")
declare -A seen=()
queue=("$stage/glyndora.exe" "$stage/glyndora-number.exe" "$stage/platforms/qwindows.dll" "$stage/styles/qwindowsvistastyle.dll")
while [ ${#queue[@]} -gt 0 ]; do
  file="${queue[0]}"; queue=("${queue[@]:1}")
  while read -r dll; do
    key="${dll,,}"
    [ -n "${seen[$key]:-}" ] && continue
    seen[$key]=1
    for dir in "${search[@]}"; do
      if [ -f "$dir/$dll" ]; then
        cp "$dir/$dll" "$stage/"
        queue+=("$stage/$dll")
        break
      fi
    done
  done < <($triple-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done

cp "$root/LICENSE" "$stage/licenses/glyndora-LICENSE.txt"
cp -r "$prefix/licenses/." "$stage/licenses/"
cat >"$stage/README.txt" <<TXT
Glyndora $version for 64-bit Windows.
glyndora.exe is the program, glyndora-number.exe the command-line tool; the DLLs beside
them and in platforms/ and styles/ are the Qt 6, QScintilla and MinGW-w64 runtime they
load. Their licences are in licenses/.
TXT
(cd "$build/package" && rm -f "../$name.zip" && zip -qr -X "../$name.zip" "$name")
echo "$build/$name.zip:"
(cd "$stage" && find . -type f -name '*.exe' -o -type f -name '*.dll' | sort | sed 's|^\./|  |')
