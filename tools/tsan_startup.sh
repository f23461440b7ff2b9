#!/usr/bin/env bash
# The program's start-up under ThreadSanitizer: a build of the executable alone (build-tsan), run on Xvfb
# bare, under a window manager, and opening a page whose launcher ends while the program waits, each until
# Esc or Alt+F4, on each display. Any data race, the environment's included, ends the run with exit code 66, which fails
# the case. About 25 s from nothing with 5 jobs, 10 s once built. Usage: tools/tsan_startup.sh [jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
cmake -S . -B build-tsan -DXIAOMIAN_SANITIZE_THREAD=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DXIAOMIAN_WERROR=ON \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build build-tsan -j"$jobs" --target xiaomian >/dev/null
# The libraries the program loads are not instrumented; what they do is seen where their calls meet
# intercepted or instrumented functions (tests/tsan/environment_access.cpp for the environment).
export TSAN_OPTIONS="halt_on_error=1 exitcode=66"
# Both displays: SDL2's starts the helper threads, the program's own X11 one none.
for backend in sdl x11; do
  for case in window_then_escape window_manager slow_browser_reaped; do
    python3 tests/e2e/program_on_xvfb.py --case "$case" --backend "$backend" --program build-tsan/xiaomian
  done
done
