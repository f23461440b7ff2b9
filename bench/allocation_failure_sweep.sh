#!/usr/bin/env bash
# The whole allocation-failure sweep (not a test): the program on
# two cores with the Nth call of the C allocator failing, for every N over its start-up, a click on a
# picture and Esc, each run judged as tests/e2e/allocation_failures.py says. About 13,000 runs, an hour
# and a half on two cores. Uses the developer build (cmake --preset dev).
#
#   bash bench/allocation_failure_sweep.sh [sdl]      # the backend; the report goes to build/allocation_sweep.txt
set -euo pipefail
cd "$(dirname "$0")/.."
backend=${1:-sdl}
cmake --build build --target xiaomian failing_allocator >/dev/null
python3 tests/e2e/allocation_failures.py --backend "$backend" --program build/xiaomian \
  --allocator build/tests/e2e/libfailing_allocator.so --every 1 | tee build/allocation_sweep.txt
