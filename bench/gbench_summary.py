#!/usr/bin/env python3
"""Google Benchmark JSON results as medians with min and max over the repetitions (and over every file
given, so several processes' runs count together), in the benchmark's own time unit; user counters
likewise. With --ratio A B, also A's median against B's.

  build-bench/bench/picture_bench --benchmark_repetitions=11 --benchmark_format=json > picture.json
  bench/gbench_summary.py picture.json --ratio DecodeAndBlendEight BareLibpngEight
"""

import argparse
import json
import statistics
import sys
from figures import summary  # noqa: E402

STANDARD_FIELDS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
                   "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
                   "items_per_second", "bytes_per_second", "label", "error_occurred", "error_message"}


def runs(paths):
    """{run_name: {"unit": ..., "times": [...], "counters": {name: [...]}}} over every repetition."""
    found = {}
    for path in paths:
        with open(path) as f:
            results = json.load(f)
        for b in results["benchmarks"]:
            if b.get("run_type") != "iteration":
                continue
            if b.get("error_occurred"):
                raise SystemExit(f"{b['run_name']}: {b.get('error_message', 'failed')}")
            entry = found.setdefault(b["run_name"], {"unit": b["time_unit"], "times": [], "counters": {}})
            entry["times"].append(b["real_time"])
            for key, value in b.items():
                if key not in STANDARD_FIELDS and isinstance(value, (int, float)):
                    entry["counters"].setdefault(key, []).append(value)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("files", nargs="+")
    parser.add_argument("--ratio", nargs=2, action="append", default=[], metavar=("A", "B"))
    parser.add_argument("--only-counters", action="store_true", help="print the user counters alone")
    args = parser.parse_args()
    found = runs(args.files)
    for name, entry in found.items():
        if not args.only_counters:
            print(summary(name, entry["times"], entry["unit"]))
        for counter, values in entry["counters"].items():
            print(summary(f"{name} {counter}", values, ""))
    for a, b in args.ratio:
        if a not in found or b not in found:
            raise SystemExit(f"no results for {a if a not in found else b}")
        ratio = statistics.median(found[a]["times"]) / statistics.median(found[b]["times"])
        print(f"{a} / {b}: {ratio:.3f} (medians; {100 * (ratio - 1):+.1f}%)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
