#!/usr/bin/env python3
"""Processor time an idle main window uses on Xvfb: the program is started, left alone for 10 s once its
first complete frame is up, and what all its threads ran in that time is read from /proc. Goal: 0.

  bench/idle_cpu_xvfb.py --program build-bench/xiaomian [--seconds 10] [--runs 3]

Per run: processor time from /proc/PID/task/*/schedstat (nanoseconds, every thread), the same from
utime+stime in /proc/PID/stat (whole clock ticks, so a few milliseconds go unseen), and the times the
threads were scheduled in (schedstat's third field: every wakeup counts one).
The program needs the first-frame marker (-DXIAOMIAN_FIRST_FRAME_MARKER=ON), as bench/startup_xvfb.py.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import startup_xvfb  # noqa: E402
import xvfb  # noqa: E402
from figures import summary  # noqa: E402

SETTLE = 0.5  # after the first frame: the expose of the mapping and the pointer's first report come in


def scheduled(pid):
    """(nanoseconds run, times scheduled in) summed over every thread of the process."""
    run_ns = slices = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                fields = f.read().split()
        except FileNotFoundError:  # a thread that ended meanwhile
            continue
        run_ns += int(fields[0])
        slices += int(fields[2])
    return run_ns, slices


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15 of proc(5))


def one_run(server, program, env, seconds):
    started = time.perf_counter()
    process = subprocess.Popen([program], env=env, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
    try:
        startup_xvfb.first_frame_ms(process.stderr.fileno(), started)
        time.sleep(SETTLE)
        ns0, slices0 = scheduled(process.pid)
        ticks0 = cpu_ticks(process.pid)
        time.sleep(seconds)
        ns1, slices1 = scheduled(process.pid)
        ticks1 = cpu_ticks(process.pid)
        if process.poll() is not None:
            raise RuntimeError(f"the program ended while idle (exit code {process.returncode})")
        server.tool("xdotool", "key", "Escape")
        process.wait(timeout=10)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    tick_ms = 1000 / os.sysconf("SC_CLK_TCK")
    return (ns1 - ns0) / 1e6, (ticks1 - ticks0) * tick_ms, slices1 - slices0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", default="build-bench/xiaomian")
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    with tempfile.TemporaryDirectory() as scratch, xvfb.Xvfb() as server:
        xvfb.stub_xdg_open(scratch)
        env = server.env(extra_path=scratch)
        runs = [one_run(server, program, env, args.seconds) for _ in range(args.runs)]
    print(summary(f"idle {args.seconds:g} s, processor time (schedstat, all threads)", [r[0] for r in runs], "ms"))
    print(summary(f"idle {args.seconds:g} s, processor time (utime+stime)", [r[1] for r in runs], "ms"))
    print(summary(f"idle {args.seconds:g} s, times scheduled in", [r[2] for r in runs], ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
