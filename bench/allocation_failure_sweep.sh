#!/usr/bin/env bash
# The whole allocation-failure sweep (not a test): the program with the Nth call of the C allocator
# failing, for every N over its start-up, a click on a picture and Esc (or every k-th N), each run judged
# as tests/e2e/allocation_failures.py says. The runs are shared among P judges, each on its own Xvfb and
# pinned to its own two cores from 2 up (cores 0 and 1 stay free). Over about 10,700 calls a run takes
# about 0.8 s: every N is some two and a half hours on two cores, every 5th with 5 judges five and a half
# minutes. Uses the developer build (cmake --preset dev); the stacks of failed runs go to build/allocation_stacks.
#
#   bash bench/allocation_failure_sweep.sh [x11|sdl] [k] [P]    # the report goes to build/allocation_sweep.txt
set -euo pipefail
cd "$(dirname "$0")/.."
backend=${1:-x11}
every=${2:-1}
judges=${3:-1}
cmake --build build --target xiaomian failing_allocator >/dev/null
report=build/allocation_sweep.txt
: >"$report"
for ((judge = 0; judge < judges; judge++)); do
  cores="$((2 + 2 * judge)),$((3 + 2 * judge))"
  taskset -c "$cores" python3 tests/e2e/allocation_failures.py --backend "$backend" --program build/xiaomian \
    --allocator build/tests/e2e/libfailing_allocator.so --first $((1 + judge * every)) \
    --every $((every * judges)) --stacks build/allocation_stacks >"$report.$judge" 2>&1 &
done
status=0
for ((judge = 0; judge < judges; judge++)); do wait -n || status=1; done
cat "$report".* >>"$report"
rm -f "$report".*
grep -h "runs by ending" "$report"
exit $status
