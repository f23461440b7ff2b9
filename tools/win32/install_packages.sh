#!/bin/bash
# Installs what the Windows build and its Wine end-to-end tests need on Debian 12; run as root.
# Idempotent: installs only missing packages, runs apt-get update only when something must be
# installed, fetches libpng's source only when it is not there yet, and generates the zh_CN.UTF-8 and
# en_US.UTF-8 locales only when they are missing.
set -euo pipefail

packages=(
  # the cross build: MinGW's zlib as Debian packages it; dpkg-dev for fetch_sources.sh's apt-get source;
  # nsis (makensis) for the installer
  cmake make python3 dpkg-dev g++-mingw-w64-i686 binutils-mingw-w64-i686 libz-mingw-w64-dev nsis
  # running the program under 32-bit Wine on a virtual screen, and looking at it
  wine wine32:i386 xvfb xdotool x11-utils imagemagick icoutils file locales
  # Chinese glyphs for the text Wine draws (error box, banner)
  fonts-wqy-microhei
)

if [ "$(id -u)" -ne 0 ]; then
  echo "install_packages.sh: run as root" >&2
  exit 1
fi

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "install_packages.sh: adding the i386 architecture (wine32)"
  dpkg --add-architecture i386
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "install_packages.sh: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y "${missing[@]}"
elif [ $need_update -eq 1 ]; then
  apt-get update
fi

# libpng has no MinGW package: its source, which the build compiles, is fetched here once.
bash "$(dirname "$0")/fetch_sources.sh"

# Wine takes its ANSI code page from the locale: the tests run the program under a Chinese and an English one.
bash "$(dirname "$0")/../generate_locales.sh" zh_CN en_US ja_JP ko_KR zh_TW
echo "install_packages.sh: all present"
