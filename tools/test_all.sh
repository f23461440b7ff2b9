#!/usr/bin/env bash
# Installs what is missing, builds every build type, and runs every test: unit, scenario, end-to-end,
# hardening, packages and reproducibility. Warnings are errors here, as for developers.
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
# its own folder with its log there. Debug with clang, the others with GCC; one configure without
# GoogleTest and Google Benchmark, which must still give the program and the snapshot tool.
# A quarter of the cores each, so that the four of them and the main build fit in memory side by side.
side_jobs=$(( (jobs + 3) / 4 ))
declare -A pending
other_build() {
  local dir=$1
  shift
  mkdir -p "$dir"
  { cmake -S . -B "$dir" -DXIAOMIAN_WERROR=ON "$@" && cmake --build "$dir" -j"$side_jobs"; } >"$dir/test_all.log" 2>&1 &
  pending[$dir]=$!
}
other_build build-release -DCMAKE_BUILD_TYPE=Release
other_build build-minsizerel -DCMAKE_BUILD_TYPE=MinSizeRel
CC=clang CXX=clang++ other_build build-debug-clang -DCMAKE_BUILD_TYPE=Debug
other_build build-without-tests -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON

cmake -S . -B build -DBUILD_TESTING=ON -DXIAOMIAN_WERROR=ON -DXIAOMIAN_REQUIRE_WINE_TESTS=ON >/dev/null
cmake --build build -j"$jobs"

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

ctest --test-dir build -j"$jobs" --output-on-failure
# Function sizes and complexity, bug patterns and performance, warnings as errors (.clang-tidy).
bash tools/clang_tidy.sh build
# The differential conformance suite's summary: probes, lines compared, what is excluded and why.
cat build/tests/conformance/summary.txt

# Fuzzing the description reader and picture decoding, each for a bounded time.
FUZZ_SECONDS=${FUZZ_SECONDS:-60} bash tools/run_fuzzers.sh

# The same unit and scenario tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-asan -DBUILD_TESTING=ON -DXIAOMIAN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DXIAOMIAN_WERROR=ON \
  >/dev/null
cmake --build build-asan -j"$jobs" --target unit_tests platform_tests scenario_tests
ctest --test-dir build-asan -j"$jobs" --output-on-failure -LE e2e
# Start-up's threads under ThreadSanitizer, on Xvfb: bare, under a window manager, opening a page.
bash tools/tsan_startup.sh "$jobs"
