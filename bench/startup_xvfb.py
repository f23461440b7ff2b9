#!/usr/bin/env python3
"""Start-up of the whole process on Xvfb against floors: time from exec to the first complete frame, the
processor time of all its threads to that frame, and peak memory, each as a ratio to a floor program's
taken within one round.

The first complete frame is the program's first present that covers a whole client area, which a build
with XIAOMIAN_FIRST_FRAME_MARKER reports on standard error as it happens; the program reads no
environment, so the marker is a build option. The SDL2 floor (bench/floor/sdl_floor.cpp) starts SDL as
the program's SDL backend does, shows one window of the same size and presents it once, and says so the
same way; the Xlib floor (bench/floor/xlib_floor.cpp) does the same with Xlib alone. The marker line
carries the process's processor clock read at that present (all threads, ended ones included):

  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DXIAOMIAN_FIRST_FRAME_MARKER=ON
  cmake --build build-bench --target xiaomian sdl_floor xlib_floor
  bench/startup_xvfb.py --program build-bench/xiaomian --program "XIAOMIAN_BACKEND=sdl build-bench/xiaomian" \
      --floor build-bench/bench/sdl_floor --xlib-floor build-bench/bench/xlib_floor --rounds 15 [--cpus 0,1]

A program given as "NAME=VALUE ... PATH" runs with those variables set, so one binary is measured with
each of its display backends in the same rounds. --cpus pins the server, the programs and this script
to those processors (a machine of two).

Each round runs both, in turns that alternate which goes first; the ratio is taken within the round, so
that both see the same machine load. Absolute times on a shared machine move by half from run to run,
the ratios much less. Peak memory is VmHWM from /proc, read once the process idles after its first
frame; --breakdown says what holds the program's (resident memory by kind of mapping, /proc/PID/smaps).
The budgets are in BENCHMARKS.md.
"""

import argparse
import os
import re
import select
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import xvfb  # noqa: E402
from figures import summary  # noqa: E402

MARKER = re.compile(rb"xiaomian: first complete frame, cpu ([0-9.]+) ms\n")


def first_frame_ms(stderr_fd, started, timeout=10):
    """Milliseconds from exec to the marker, and the processor time the marker line reports."""
    seen = b""
    deadline = started + timeout
    while not (found := MARKER.search(seen)):
        ready, _, _ = select.select([stderr_fd], [], [], max(0.0, deadline - time.perf_counter()))
        chunk = os.read(stderr_fd, 4096) if ready else b""
        if not chunk:
            raise RuntimeError("no first-frame marker with processor time: is the program built with "
                               "XIAOMIAN_FIRST_FRAME_MARKER=ON from this tree?")
        seen += chunk
    return (time.perf_counter() - started) * 1000, float(found.group(1))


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
            return "shared memory (the window's pixels)"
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


class Program:
    """A path to run, with the variables it runs with ("NAME=VALUE ... PATH", as a shell would read it)."""

    def __init__(self, described):
        words = described.split()
        self.variables = dict(word.split("=", 1) for word in words[:-1])
        self.path = os.path.abspath(words[-1])
        self.name = " ".join(words[:-1] + [os.path.relpath(self.path)])


def one_run(server, program, env, breakdown=None):
    """(ms to the first frame, processor ms to it, peak resident kB)."""
    started = time.perf_counter()
    process = subprocess.Popen([program.path], env=dict(env, **program.variables), stderr=subprocess.PIPE,
                               stdin=subprocess.DEVNULL)
    try:
        ms, cpu_ms = first_frame_ms(process.stderr.fileno(), started)
        time.sleep(0.2)  # settled and idle: what it holds now is its start-up peak
        kb = peak_rss_kb(process.pid)
        if breakdown is not None:
            breakdown.extend(resident_by_kind(process.pid, program.path))
        server.tool("xdotool", "key", "Escape")
        process.wait(timeout=10)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    return ms, cpu_ms, kb


def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])


def ratios(label, runs, reference, field, unit="x"):
    return "  " + summary(label, [a[field] / f[field] for a, f in zip(runs, reference)], unit)


def report(program, runs, floor, xlib_floor, breakdown):
    print(f"{program.name}:")
    print(ratios("first complete frame / SDL2 floor's", runs, floor, 0))
    if xlib_floor:
        print(ratios("first complete frame / Xlib floor's", runs, xlib_floor, 0))
    print(ratios("processor time of all threads to it / SDL2 floor's", runs, floor, 1))
    print(ratios("peak resident memory / SDL2 floor's", runs, floor, 2))
    print("  " + summary("for example: first frame", [r[0] for r in runs], "ms") + "; " +
          summary("processor", [r[1] for r in runs], "ms") + "; " +
          summary("peak", [r[2] / 1024 for r in runs], "MiB"))
    if breakdown is not None:
        print("  resident at idle, last round, MiB: " +
              ", ".join(f"{kind} {kb / 1024:.2f}" for kind, kb in breakdown))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", action="append",
                        help="the program to measure, as [NAME=VALUE ...] PATH; given again, each is measured "
                             "in the same rounds (builds before and after a change, or each display backend)")
    parser.add_argument("--floor", default="build-bench/bench/sdl_floor")
    parser.add_argument("--xlib-floor", help="the bare Xlib floor, measured in the same rounds")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--cpus", help="pin the server, the programs and this script to these processors, e.g. 0,1")
    parser.add_argument("--breakdown", action="store_true",
                        help="also say what holds each program's resident memory, by kind of mapping, in the last round")
    args = parser.parse_args()
    if args.cpus:
        os.sched_setaffinity(0, {int(c) for c in args.cpus.split(",")})  # the server and programs inherit it
    programs = [Program(p) for p in args.program or ["build-bench/xiaomian"]]
    floor = Program(args.floor)
    xlib_floor = Program(args.xlib_floor) if args.xlib_floor else None
    order = [floor] + ([xlib_floor] if xlib_floor else []) + programs
    runs = {p: [] for p in order}
    mappings = {p: [] for p in programs}
    with tempfile.TemporaryDirectory() as scratch, xvfb.Xvfb() as server:
        xvfb.stub_xdg_open(scratch)
        env = server.env(extra_path=scratch)
        for p in order:
            one_run(server, p, env)  # warms the page cache; not counted
        print(f"processors: {sorted(os.sched_getaffinity(0))}; load before: {load()}")
        for i in range(args.rounds):
            last = i == args.rounds - 1
            shift = i % len(order)  # which goes first turns with the rounds
            for p in order[shift:] + order[:shift]:
                runs[p].append(one_run(server, p, env, mappings.get(p) if last else None))
        print(f"load after: {load()}")
    for name, reference in (("SDL2 floor", floor), ("Xlib floor", xlib_floor)):
        if reference:
            r = runs[reference]
            print(summary(f"for example (absolute, this run only): {name} first frame", [x[0] for x in r], "ms") +
                  "; " + summary("processor", [x[1] for x in r], "ms") + "; " +
                  summary("peak", [x[2] / 1024 for x in r], "MiB"))
    if xlib_floor:
        print(ratios("SDL2 floor's first frame / Xlib floor's", runs[floor], runs[xlib_floor], 0))
    for p in programs:
        report(p, runs[p], runs[floor], runs[xlib_floor] if xlib_floor else None,
               mappings[p] if args.breakdown else None)
    return 0


if __name__ == "__main__":
    sys.exit(main())
