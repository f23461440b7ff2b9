#!/usr/bin/env bash
# Every benchmark, one report (BENCHMARKS.md says what each figure is): installs what is missing, builds
# the Linux program for benchmarks (Release, with the first-frame marker, warnings as errors), the Windows
# one, and the floor programs start-up is measured against; runs the benchmarks one after another and
# prints their figures with the machine and its load. Not part of the tests. Run as root on Debian 12, as
# tools/test_all.sh is; about eight minutes.
#
#   bash bench/run_all.sh [--program PATH]   # the report also goes to build-bench/benchmarks.txt
#
# --program measures another build of the Linux program (configured as build-bench is) in place of this
# tree's. Start-up is measured twice: on every processor, then with the server and the programs pinned to
# two, BENCH_PINNED_CPUS (default 0,1).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${BENCH_JOBS:-$(nproc)}  # a shared machine may ask for fewer
program=build-bench/xiaomian
if [ "${1:-}" = --program ]; then program=$2; fi
pinned=${BENCH_PINNED_CPUS:-0,1}

bash tools/install_packages.sh test
bash tools/win32/install_packages.sh >/dev/null

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DXIAOMIAN_FIRST_FRAME_MARKER=ON -DBUILD_TESTING=OFF \
  -DXIAOMIAN_WERROR=ON >/dev/null
cmake --build build-bench -j"$jobs" >/dev/null
# The Windows build as the end-to-end tests make it (configured on first use).
cmake -DSOURCE_DIR="$PWD" -DBUILD_DIR="$PWD/build-win32" -P tests/e2e_wine/build_win32.cmake >/dev/null
# The Windows floor: one plain Win32 window, compiled as the Windows build's compiler would.
i686-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -Werror -static -mwindows \
  -o build-bench/win32_floor.exe bench/floor/win32_floor.cpp

out=build-bench/json
mkdir -p "$out"
load() { echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"; }
# Google Benchmark: eleven repetitions; Debian's library warns that it was built for debugging.
gbench() { "build-bench/bench/$1" --benchmark_repetitions=11 --benchmark_format=json 2>/dev/null; }

{
  echo "== machine"
  echo "processors: $(nproc), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
  echo "kernel: $(uname -r); commit: $(git describe --always --dirty)"
  load

  # The program on its X11 display and forced onto SDL2, against the SDL2 and the bare Xlib floors.
  startup() {
    bench/startup_xvfb.py --program "$program" --program "XIAOMIAN_BACKEND=sdl $program" \
      --floor build-bench/bench/sdl_floor --xlib-floor build-bench/bench/xlib_floor --rounds 15 "$@"
  }
  echo; echo "== start to first complete frame on Xvfb (-noreset), processor time to it, peak resident memory"
  echo "program: $program, from commit $(git -C "$(dirname "$program")" describe --always --dirty)"
  load
  startup --breakdown
  echo; echo "== the same, server and programs pinned to processors $pinned"
  load
  startup --cpus "$pinned"

  echo; echo "== start to complete frame under Wine (warm wineserver): Windows build / Win32 floor, and the Linux build"
  load
  bench/wine_first_frame.py --win32-build build-win32 --win32-floor build-bench/win32_floor.exe \
    --linux-exe "$program" --runs 11 --work build-bench/wine-work

  echo; echo "== the eight dish pictures: decoding and blending against bare libpng; full repaint (headless)"
  load
  gbench picture_bench > "$out/picture.json"
  bench/gbench_summary.py "$out/picture.json" --ratio DecodeAndBlendEight BareLibpngEight

  echo; echo "== one banner paint (headless): the first of each of 11 processes, and those after it"
  load
  for i in $(seq 11); do
    build-bench/bench/label_paint_bench --benchmark_format=json 2>/dev/null > "$out/label_$i.json"
  done
  bench/gbench_summary.py "$out"/label_*.json

  echo; echo "== one picture-button state change with its repaint (headless)"
  load
  gbench picture_button_bench > "$out/picture_button.json"
  bench/gbench_summary.py "$out/picture_button.json"

  echo; echo "== an idle main window on Xvfb: processor time over 10 s"
  load
  bench/idle_cpu_xvfb.py --program "$program" --seconds 10 --runs 3

  echo; echo "== where start-up's instructions go (callgrind, Linux build on Xvfb)"
  load
  bench/profile_startup.py --program "$program"

  echo; load
} 2>&1 | tee build-bench/benchmarks.txt
