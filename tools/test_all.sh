#!/usr/bin/env bash
# Installs what is missing, builds every build type, and runs every test: unit, scenario, end-to-end,
# hardening, packages and reproducibility. Warnings are errors here, as for developers. Each build is a preset
# of CMakePresets.json, so that `cmake --preset NAME && cmake --build --preset NAME` repeats any one of them.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash tools/install_packages.sh test
# The Windows cross build and Wine, for the end-to-end tests of the Windows executable.
bash tools/win32/install_packages.sh

# Every C++ file as .clang-format has it.
bash tools/check_format.sh
# Includes in platform/ run one way: kernel <- gdi <- text <- user <- controls.
python3 tools/check_include_direction.py

# The build types the tests do not run compile as well: configured and built side by side, each into
# its own folder (build-PRESET) with its log there. Debug with clang, the others with GCC; one configure without
# GoogleTest and Google Benchmark, which must still give the program and the snapshot tool.
# A quarter of the cores each, so that the four of them and the main build fit in memory side by side.
side_jobs=$(( (jobs + 3) / 4 ))
declare -A pending
other_build() {
  local preset=$1 dir=build-$1
  mkdir -p "$dir"
  { cmake --preset "$preset" && cmake --build --preset "$preset" -j"$side_jobs"; } >"$dir/test_all.log" 2>&1 &
  pending[$dir]=$!
}
other_build release
other_build minsizerel
other_build debug-clang
other_build without-tests

cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"

failed=0
for dir in "${!pending[@]}"; do
  if ! wait "${pending[$dir]}"; then
    echo "building $dir failed:" >&2
    tail -n 40 "$dir/test_all.log" >&2
    failed=1
  fi
done
[ $failed -eq 0 ]
test -x build-without-tests/xiaomian && test -x build-without-tests/xiaomian-snapshot
grep -q "tests left out: GoogleTest not found" build-without-tests/test_all.log

ctest --preset ci -j"$jobs"
# Function sizes and complexity, bug patterns and performance, warnings as errors (.clang-tidy).
bash tools/clang_tidy.sh build
# The differential conformance suite's summary: probes, lines compared, what is excluded and why.
cat build/tests/conformance/summary.txt

# Fuzzing the description reader and picture decoding, each for a bounded time.
FUZZ_SECONDS=${FUZZ_SECONDS:-60} bash tools/run_fuzzers.sh

# The same unit and scenario tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"
# Start-up's threads under ThreadSanitizer, on Xvfb: bare, under a window manager, opening a page.
bash tools/tsan_startup.sh "$jobs"
