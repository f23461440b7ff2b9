#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, skipping those already there.
# Usage: tools/install_packages.sh [run|test]   (run: what building and running the program needs; test: everything)
set -euo pipefail
what=${1:-test}

# fonts-noto-cjk and python3-fonttools are for building only: the build cuts the faces the program's texts
# need out of the collection and carries them, so the built program needs no font package.
# libxcb*-dev: the program's own X11 display (xcb with shared memory, ICCCM hints, key symbols, Render,
# the cursor theme's loader, and XKB for key repeats).
run_packages=(cmake g++ make pkg-config python3 libpng-dev libfontconfig-dev libfreetype-dev fonts-noto-cjk
              python3-fonttools libsdl2-dev libx11-xcb-dev libwayland-dev libxcb1-dev libxcb-shm0-dev
              libxcb-icccm4-dev libxcb-keysyms1-dev libxcb-render0-dev libxcb-render-util0-dev libxcb-cursor-dev
              libxcb-xkb-dev xvfb xdotool x11-utils imagemagick)
# openbox, icewm and fluxbox: the end-to-end cases under window managers; weston: the cases under Wayland
# (nested on Xvfb);
# clang and its runtime: the fuzzers and the clang build; clang-format: the format check; clang-tidy: the
# size, complexity and bug-pattern check;
# valgrind: the memory check of the whole program;
# locales: the window titles are checked under Chinese and English locales;
# dpkg-dev (dpkg-shlibdeps), lintian, binutils (readelf), appstream (appstreamcli) and desktop-file-utils:
# the package and its checks.
test_packages=("${run_packages[@]}" googletest libgtest-dev libbenchmark-dev openbox icewm fluxbox weston
               clang libclang-rt-14-dev clang-format clang-tidy valgrind locales dpkg-dev lintian binutils
               appstream desktop-file-utils)

packages=("${run_packages[@]}")
[ "$what" = test ] && packages=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ "$what" = test ]; then
  $sudo bash "$(dirname "$0")/generate_locales.sh" zh_CN en_US ja_JP ko_KR zh_TW
fi
