#!/usr/bin/env bash
# Makes the hicolor theme icons of the program from its drawn icons: 16 and 32 pixels are
# the pixel drawings (res/images/app16.xpm, app32.xpm), 48 to 256 pixels are drawn from
# the vector form of the 32-pixel icon (res/images/app.svg), which is also installed as
# the scalable icon. Also the Windows icon files, from the pixel drawings.
# Run after python3 res/images/make_images.py: bash packaging/make_icons.sh
# (needs ImageMagick's convert and rsvg-convert from librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
images=res/images
out=packaging/icons/hicolor

rm -rf "$out"
for size in 16 32; do
  mkdir -p "$out/${size}x${size}/apps"
  convert "$images/app${size}.xpm" -strip "PNG32:$out/${size}x${size}/apps/glyndora.png"
done
for size in 48 64 128 256; do
  mkdir -p "$out/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$images/app.svg" \
    | convert - -strip "PNG32:$out/${size}x${size}/apps/glyndora.png"
done
mkdir -p "$out/scalable/apps"
cp "$images/app.svg" "$out/scalable/apps/glyndora.svg"

# The Windows icon files: both drawn sizes in one .ico.
convert "$images/app16.xpm" "$images/app32.xpm" -strip res/windows/glyndora.ico
convert "$images/map16.xpm" "$images/map32.xpm" -strip res/windows/map.ico
