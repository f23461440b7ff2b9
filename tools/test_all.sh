#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit, scenario and end-to-end.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash tools/install_packages.sh test

cmake -S . -B build -DBUILD_TESTING=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure
