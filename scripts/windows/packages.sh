#!/usr/bin/env bash
# Installs what the Windows build needs from Debian's archive, only what is missing: the
# Linux build's packages, MinGW-w64 with posix threads, Wine, and source entries for the
# machine's own archive (the Windows Qt and QScintilla are built from Debian's sources).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/../setup.sh"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
          mingw-w64-x86-64-dev wine wine64 dpkg-dev xvfb xdotool zip unzip make perl python3)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# A deb-src entry beside each deb entry of the machine's own archive, in a file of our own.
src_list=/etc/apt/sources.list.d/glyndora-deb-src.sources
need_update=0
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:'; then
  { for f in /etc/apt/sources.list.d/*.sources; do
      [ "$f" = "$src_list" ] && continue
      awk 'BEGIN { RS = ""; FS = "\n" }
           { types = ""; body = ""
             for (i = 1; i <= NF; i++) {
               if ($i ~ /^Types:/) types = $i
               else if ($i !~ /^#/) body = body $i "\n" }
             if (types ~ /[ \t]deb([ \t]|$)/ && types !~ /deb-src/) printf "Types: deb-src\n%s\n", body }' "$f"
    done
    if [ -f /etc/apt/sources.list ]; then
      grep -E '^deb[[:space:]]' /etc/apt/sources.list | sed 's/^deb/deb-src/' |
        awk '{ printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $2, $3
               for (i = 4; i <= NF; i++) printf " %s", $i; printf "\n\n" }'
    fi
  } | $SUDO tee "$src_list" >/dev/null
  echo "Added Debian source entries in $src_list"
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ "$need_update" = 1 ]; then
  $SUDO apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
