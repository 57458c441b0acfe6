#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need. Safe to run twice.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang clang-format clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libfmt-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libvorbis-dev libpolyclipping-dev
  libcurl4-openssl-dev libcpp-httplib-dev libicu-dev libnotify-dev
  mono-mcs mono-runtime libmono-corlib4.5-cil
  fonts-noto-core fonts-noto-cjk fonts-quicksand
  desktop-file-utils appstream
  vorbis-tools sox python3-numpy
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
