#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# when any of them is missing. Used by both `make run` and `make test`.
set -euo pipefail

packages=(
  # build and tests
  cmake g++ clang lld make pkg-config ccache googletest libgtest-dev libgmock-dev libbenchmark-dev
  # platform layer
  libsdl2-dev libgl-dev libegl-dev libepoxy-dev libopenal-dev libvorbis-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
  libjpeg62-turbo-dev libpng-dev zlib1g-dev
  # benchmarks compare the script interpreter with Lua
  liblua5.4-dev
  # headless runs: virtual display, input, message boxes, media tools for fixtures
  xvfb xauth xfonts-base x11-utils xdotool ffmpeg vorbis-tools sox
  # sample font
  fonts-dejavu-core
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
