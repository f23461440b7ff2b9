#!/usr/bin/env python3
"""Start-up of the whole process on Xvfb against a floor: time from exec to the first complete frame,
and peak memory, each as a ratio to the floor program's taken within one round.

The first complete frame is the program's first present that covers a whole client area, which a build
with XIAOMIAN_FIRST_FRAME_MARKER reports on standard error as it happens; the program reads no
environment, so the marker is a build option. The floor (bench/floor/sdl_floor.cpp) starts SDL as the
program does, shows one window of the same size and presents it once, and says so the same way:

  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DXIAOMIAN_FIRST_FRAME_MARKER=ON
  cmake --build build-bench --target xiaomian sdl_floor
  bench/startup_xvfb.py --program build-bench/xiaomian --floor build-bench/bench/sdl_floor --rounds 15

Each round runs both, in turns that alternate which goes first; the ratio is taken within the round, so
that both see the same machine load. Absolute times on a shared machine move by half from run to run,
the ratios much less. Peak memory is VmHWM from /proc, read once the process idles after its first
frame; --breakdown says what holds the program's (resident memory by kind of mapping, /proc/PID/smaps).
Budgets: first frame at most 1.3 times the floor's, peak resident memory at most 1.5 times (medians).
"""

import argparse
import os
import select
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import xvfb  # noqa: E402
from figures import summary  # noqa: E402

MARKER = b"xiaomian: first complete frame"


def first_frame_ms(stderr_fd, started, timeout=10):
    seen = b""
    deadline = started + timeout
    while MARKER not in seen:
        ready, _, _ = select.select([stderr_fd], [], [], max(0.0, deadline - time.perf_counter()))
        chunk = os.read(stderr_fd, 4096) if ready else b""
        if not chunk:
            raise RuntimeError("no first-frame marker: is the program built with XIAOMIAN_FIRST_FRAME_MARKER=ON?")
        seen += chunk
    return (time.perf_counter() - started) * 1000


def peak_rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def resident_by_kind(pid, program):
    """Resident kB by kind of mapping, from /proc/PID/smaps, largest first."""
    def kind(name):
        if name == program:
            return "the executable"
        if ".so" in os.path.basename(name):
            return "shared libraries"
        if name.startswith("/usr/share/fonts/"):
            return "font files"
        if name.startswith("/SYSV"):
            return "shared memory (SDL's window surface)"
        if name in ("[heap]", "[anon]", "[stack]"):
            return name
        return "other files and mappings"
    totals, name = {}, None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            fields = line.split()
            if "-" in fields[0] and ":" not in fields[0]:
                name = kind(fields[5] if len(fields) > 5 else "[anon]")
            elif fields[0] == "Rss:":
                totals[name] = totals.get(name, 0) + int(fields[1])
    return sorted(totals.items(), key=lambda item: -item[1])


def one_run(server, program, env, breakdown=None):
    started = time.perf_counter()
    process = subprocess.Popen([program], env=env, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
    try:
        ms = first_frame_ms(process.stderr.fileno(), started)
        time.sleep(0.2)  # settled and idle: what it holds now is its start-up peak
        kb = peak_rss_kb(process.pid)
        if breakdown is not None:
            breakdown.extend(resident_by_kind(process.pid, program))
        server.tool("xdotool", "key", "Escape")
        process.wait(timeout=10)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    return ms, kb


def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", action="append",
                        help="the program to measure; given again, each is measured in the same rounds "
                             "(builds before and after a change)")
    parser.add_argument("--floor", default="build-bench/bench/sdl_floor")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--breakdown", action="store_true",
                        help="also say what holds each program's resident memory, by kind of mapping, in the last round")
    args = parser.parse_args()
    programs = [os.path.abspath(p) for p in args.program or ["build-bench/xiaomian"]]
    floor = os.path.abspath(args.floor)
    order = [floor] + programs
    runs = {p: [] for p in order}
    mappings = {p: [] for p in programs}
    with tempfile.TemporaryDirectory() as scratch, xvfb.Xvfb() as server:
        xvfb.stub_xdg_open(scratch)
        env = server.env(extra_path=scratch)
        for p in order:
            one_run(server, p, env)  # warms the page cache; not counted
        print(f"load before: {load()}")
        for i in range(args.rounds):
            last = i == args.rounds - 1
            shift = i % len(order)  # which goes first turns with the rounds
            for p in order[shift:] + order[:shift]:
                runs[p].append(one_run(server, p, env, mappings.get(p) if last else None))
        print(f"load after: {load()}")
    floor_runs = runs[floor]
    print(summary("for example (absolute, this run only): floor first frame", [ms for ms, _ in floor_runs], "ms") +
          "; " + summary("floor peak", [kb / 1024 for _, kb in floor_runs], "MiB"))
    for p in programs:
        name = os.path.relpath(p)
        print(f"{name}:")
        print("  " + summary("first complete frame / floor's", [a[0] / f[0] for a, f in zip(runs[p], floor_runs)], "x"))
        print("  " + summary("peak resident memory / floor's", [a[1] / f[1] for a, f in zip(runs[p], floor_runs)], "x"))
        print("  " + summary("for example: first frame", [ms for ms, _ in runs[p]], "ms") + "; " +
              summary("peak", [kb / 1024 for _, kb in runs[p]], "MiB"))
        if args.breakdown:
            print("  resident at idle, last round, MiB: " +
                  ", ".join(f"{kind} {kb / 1024:.2f}" for kind, kb in mappings[p]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
