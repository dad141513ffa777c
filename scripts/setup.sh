#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the end-to-end runs need,
# only those that are missing. Quiet when everything is present.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang clang-format libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-qpa-plugins libgl-dev libx11-dev
  libqscintilla2-qt6-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xdotool xclip x11-utils imagemagick openbox xauth dpkg-dev
  lintian desktop-file-utils appstream librsvg2-bin
  fonts-dejavu-core util-linux python3 acl
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
