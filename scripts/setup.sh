#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Quiet when all are there.
set -euo pipefail

packages=(g++ make cmake pkg-config libsqlite3-dev libgtest-dev clang-format
  libsdl2-dev libsdl2-ttf-dev libpng-dev fonts-dejavu-core xvfb xauth nodejs
  libgl1 libglx-mesa0 libgl1-mesa-dri
  dpkg-dev desktop-file-utils emscripten node-acorn chromium libxml2-utils clang
  libclang-rt-14-dev sox)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" >/dev/null
