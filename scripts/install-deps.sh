#!/usr/bin/env bash
# Installs everything the build, the tests and the sample run need on a fresh
# Debian machine. Runs as root (or through sudo); does nothing when all is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgif-dev libstb-dev imagemagick python3 python3-pil
  g++-mingw-w64-i686 g++-mingw-w64-x86-64
  wine wine64 wine32:i386 xvfb xdotool x11-utils
  linux-perf time
  xserver-xorg-core xserver-xorg-video-dummy openbox pulseaudio pulseaudio-utils
  x11-xserver-utils oneko
  i3-wm xfwm4 wmctrl
  sway grim xwayland wayvnc
  pkg-config libgtk-3-dev libxrandr-dev libx11-xcb-dev
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base
  gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-pulseaudio
  timgm6mb-soundfont gstreamer1.0-tools
  dpkg-dev file zip gzip desktop-file-utils appstream man-db libglib2.0-bin shared-mime-info
  xdg-utils hicolor-icon-theme python3-gi
)
# The native player alone (scripts/run-sample.sh without --wine): no Wine and
# no cross compilers.
native_packages=(
  cmake ninja-build g++ pkg-config libgtk-3-dev libxrandr-dev libx11-xcb-dev xvfb xdotool x11-utils
  imagemagick libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base
  gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-pulseaudio
)
[ "${1:-}" = --native ] && packages=("${native_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
$sudo dpkg --add-architecture i386
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
