#!/usr/bin/env bash
# Installs every Debian package QX-The Zarvo needs to build, run and test.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git
  juce-modules-source juce-tools
  libasound2-dev libjack-jackd2-dev jackd2
  libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxcomposite-dev
  libxrender-dev libfreetype-dev libfontconfig1-dev fonts-dejavu-core
  libflac-dev libvorbis-dev libogg-dev zlib1g-dev libpng-dev libjpeg-dev
  libcurl4-openssl-dev libarchive-dev
  hydrogen-drumkits
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick xdotool
  lv2-dev lilv-utils jalv
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "setup: every package is already installed"
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then SUDO=sudo; else SUDO=; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
