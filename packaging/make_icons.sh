#!/usr/bin/env bash
# Makes the hicolor theme icons from the program's XPM icons: the application icon and
# the map document icon. 16 and 32 are the drawn sizes; the larger ones are the 32-pixel
# drawing scaled up without smoothing, so the pixel art stays sharp.
# Run after changing res/images/*.xpm: bash packaging/make_icons.sh (needs ImageMagick).
set -euo pipefail
cd "$(dirname "$0")/.."
images=res/images
out=packaging/icons/hicolor

make_set() {  # make_set <xpm base name> <context> <icon name>
  local base="$1" context="$2" name="$3" size
  for size in 16 32 48 64 128 256; do
    mkdir -p "$out/${size}x${size}/$context"
    local src="$images/${base}32.xpm"
    [ "$size" -eq 16 ] && src="$images/${base}16.xpm"
    convert "$src" -filter point -resize "${size}x${size}" -strip \
      "PNG32:$out/${size}x${size}/$context/$name.png"
  done
}

make_set app apps glyndora
make_set map mimetypes text-x-quake-map

# The Windows icon file: both drawn sizes in one .ico.
convert "$images/app16.xpm" "$images/app32.xpm" -strip res/windows/glyndora.ico
convert "$images/map16.xpm" "$images/map32.xpm" -strip res/windows/map.ico
