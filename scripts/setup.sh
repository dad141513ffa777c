#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the end-to-end runs need,
# only those that are missing. Quiet when everything is present.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang clang-format libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-qpa-plugins libgl-dev libx11-dev
  libqscintilla2-qt6-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xdotool xclip x11-utils imagemagick openbox xauth dpkg-dev dbus-x11
  lintian desktop-file-utils appstream librsvg2-bin
  fonts-dejavu-core util-linux python3 black pyflakes3 acl
  weston qt6-wayland dbus-daemon dbus-bin at-spi2-core gir1.2-atspi-2.0 python3-gi
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Installing them needs root: run this script as root (su -c 'bash scripts/setup.sh'), or install sudo." >&2
    exit 1
  fi
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Waits up to ten minutes for another package install that holds the lock.
apt=(apt-get -o DPkg::Lock::Timeout=600)
$SUDO "${apt[@]}" update -qq
$SUDO "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
