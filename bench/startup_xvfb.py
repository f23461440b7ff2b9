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

With --xlib-floor (bench/floor/xlib_floor.cpp: Xlib alone, one window, one present) each program's first
frame is also given against that lower floor; with --sdl-display each program is measured a second time
on its SDL2 display (XIAOMIAN_BACKEND=sdl) in the same rounds. The processor time of all the process's
threads up to its first frame (its CPU clock, which counts threads already ended) is given against the
floor's too. Pinned to two processors: run the whole script under taskset (server and programs inherit it).
"""

import argparse
import ctypes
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


_LIBC = ctypes.CDLL(None, use_errno=True)


def cpu_clock_of(pid):
    """The clock of a process's processor time, all its threads, ended ones included."""
    clock = ctypes.c_int()
    if _LIBC.clock_getcpuclockid(pid, ctypes.byref(clock)) != 0:
        raise RuntimeError("no processor clock for the process")
    return clock.value


def first_frame_ms(stderr_fd, started, timeout=10, on_marker=None):
    seen = b""
    deadline = started + timeout
    while MARKER not in seen:
        ready, _, _ = select.select([stderr_fd], [], [], max(0.0, deadline - time.perf_counter()))
        chunk = os.read(stderr_fd, 4096) if ready else b""
        if not chunk:
            raise RuntimeError("no first-frame marker: is the program built with XIAOMIAN_FIRST_FRAME_MARKER=ON?")
        seen += chunk
    ms = (time.perf_counter() - started) * 1000
    if on_marker:
        on_marker()
    return ms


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


def one_run(server, program, env, breakdown=None):
    """First frame in ms, peak resident kB, processor ms to the first frame."""
    started = time.perf_counter()
    process = subprocess.Popen([program], env=env, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
    cpu = []
    try:
        clock = cpu_clock_of(process.pid)
        ms = first_frame_ms(process.stderr.fileno(), started, on_marker=lambda: cpu.append(time.clock_gettime(clock)))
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
    return ms, kb, cpu[0] * 1000


def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", action="append",
                        help="the program to measure; given again, each is measured in the same rounds "
                             "(builds before and after a change)")
    parser.add_argument("--floor", default="build-bench/bench/sdl_floor")
    parser.add_argument("--xlib-floor", help="the lower floor: Xlib alone (build-bench/bench/xlib_floor)")
    parser.add_argument("--sdl-display", action="store_true",
                        help="measure each program on its SDL2 display too (XIAOMIAN_BACKEND=sdl)")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--breakdown", action="store_true",
                        help="also say what holds each program's resident memory, by kind of mapping, in the last round")
    args = parser.parse_args()
    programs = [os.path.abspath(p) for p in args.program or ["build-bench/xiaomian"]]
    floor = os.path.abspath(args.floor)
    # (label, executable, extra environment)
    entries = [("floor", floor, {})]
    if args.xlib_floor:
        entries.append(("Xlib floor", os.path.abspath(args.xlib_floor), {}))
    entries += [(os.path.relpath(p), p, {}) for p in programs]
    if args.sdl_display:
        entries += [(os.path.relpath(p) + " on its SDL2 display", p, {"XIAOMIAN_BACKEND": "sdl"}) for p in programs]
    runs = {label: [] for label, _, _ in entries}
    mappings = {label: [] for label, _, _ in entries[1:]}
    with tempfile.TemporaryDirectory() as scratch, xvfb.Xvfb() as server:
        xvfb.stub_xdg_open(scratch)
        env = server.env(extra_path=scratch)
        for _, path, extra in entries:
            one_run(server, path, dict(env, **extra))  # warms the page cache; not counted
        print(f"load before: {load()}")
        for i in range(args.rounds):
            last = i == args.rounds - 1
            shift = i % len(entries)  # which goes first turns with the rounds
            for label, path, extra in entries[shift:] + entries[:shift]:
                runs[label].append(one_run(server, path, dict(env, **extra), mappings.get(label) if last else None))
        print(f"load after: {load()}")
    report(runs, mappings if args.breakdown else None)
    return 0


def report(runs, mappings):
    floor_runs = runs["floor"]
    print(summary("for example (absolute, this run only): floor first frame", [r[0] for r in floor_runs], "ms") +
          "; " + summary("floor peak", [r[1] / 1024 for r in floor_runs], "MiB") + "; " +
          summary("floor processor time", [r[2] for r in floor_runs], "ms"))
    xlib_runs = runs.get("Xlib floor")
    for label, label_runs in runs.items():
        if label == "floor":
            continue
        print(f"{label}:")
        print("  " + summary("first complete frame / floor's", [a[0] / f[0] for a, f in zip(label_runs, floor_runs)], "x"))
        if xlib_runs and label != "Xlib floor":
            print("  " + summary("first complete frame / Xlib floor's",
                                 [a[0] / f[0] for a, f in zip(label_runs, xlib_runs)], "x"))
        print("  " + summary("peak resident memory / floor's", [a[1] / f[1] for a, f in zip(label_runs, floor_runs)], "x"))
        print("  " + summary("processor time to the first frame / floor's",
                             [a[2] / f[2] for a, f in zip(label_runs, floor_runs)], "x"))
        print("  " + summary("for example: first frame", [r[0] for r in label_runs], "ms") + "; " +
              summary("peak", [r[1] / 1024 for r in label_runs], "MiB"))
        if mappings and label in mappings:
            print("  resident at idle, last round, MiB: " +
                  ", ".join(f"{kind} {kb / 1024:.2f}" for kind, kb in mappings[label]))


if __name__ == "__main__":
    sys.exit(main())
