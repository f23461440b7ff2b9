#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit, scenario and end-to-end.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash tools/install_packages.sh test
# The Windows cross build and Wine, for the end-to-end tests of the Windows executable.
bash tools/win32/install_packages.sh

cmake -S . -B build -DBUILD_TESTING=ON -DXIAOMIAN_REQUIRE_WINE_TESTS=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure
# The differential conformance suite's summary: probes, lines compared, what is excluded and why.
cat build/tests/conformance/summary.txt

# Fuzzing the description reader and picture decoding, each for a bounded time.
FUZZ_SECONDS=${FUZZ_SECONDS:-60} bash tools/run_fuzzers.sh

# The same unit and scenario tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-asan -DBUILD_TESTING=ON -DXIAOMIAN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j"$jobs" --target unit_tests platform_tests scenario_tests
ctest --test-dir build-asan -j"$jobs" --output-on-failure -LE e2e
