#!/usr/bin/env python3
"""The program with one failed allocation, the Nth call of the C allocator, for every N over its start-up,
a click on a picture and Esc (or a sample: every k-th N). Every run must end in one of these ways: its
window shows and, after the click and Esc, it ends with 0, or with 255 and a line on standard error (the
allocation that failed was one no call could report); the fatal error's box shows and Enter ends it with
255; nothing shows and it ends with 255, or 1, with a line on standard error. Never a signal, a hang or
an end that says nothing. Runs on two cores, with the backend --backend names.

  allocation_failures.py --backend sdl --program build/xiaomian --allocator build/tests/e2e/libfailing_allocator.so \
      [--every 50] [--first N] [--last N]

The whole sweep (every N) is bench/allocation_failure_sweep.sh. Not yet in the test command: one failed
allocation inside Xlib (its request queue asserts), SDL (its hints) or libxcb still ends runs by a
signal, which no reserve of address space prevents.
"""

import argparse
import collections
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import xvfb  # noqa: E402

TITLE_PART = "正宗重庆小面"
ERROR_CAPTION = "错误"
PICTURE_SPOT = (320, 211)  # client coordinates of the top row's second picture
DISH_PAGE = "http://video.example.org"
WAIT_S = 10


def two_cores():
    """Pins the process about to start to two of the cores this one may use (taskset would itself take the
    preloaded allocator, and lose it for the program)."""
    allowed = sorted(os.sched_getaffinity(0))
    os.sched_setaffinity(0, allowed[-2:])


def window_named(server, part):
    try:
        return next((w for w, name in server.named_windows() if part in name and server.is_viewable(w)), None)
    except subprocess.CalledProcessError:
        return None


def drive(server, process, opened_log):
    """Waits for what the run shows and ends it as a user would; what it showed, and whether the click
    on the picture opened the dish page."""
    deadline = time.monotonic() + WAIT_S
    while process.poll() is None and time.monotonic() < deadline:
        main = window_named(server, TITLE_PART)
        if main:
            time.sleep(0.1)
            server.tool("xdotool", "mousemove", "--window", str(main), *map(str, PICTURE_SPOT), "click", "1")
            opened = wait_for_open(opened_log)
            server.tool("xdotool", "key", "Escape")
            return "window", opened
        box = window_named(server, ERROR_CAPTION)
        if box:
            time.sleep(0.1)
            server.tool("xdotool", "key", "Return")
            return "box", None
        time.sleep(0.03)
    return None, None


def wait_for_open(opened_log, timeout=3):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if os.path.exists(opened_log) and DISH_PAGE in open(opened_log).read():
            return True
        time.sleep(0.03)
    return False


def run_once(server, args, scratch, failing):
    """(verdict, detail) of one run with the given allocation failing (0: none)."""
    opened_log = os.path.join(scratch, "opened.log")
    if os.path.exists(opened_log):
        os.remove(opened_log)
    count_file = os.path.join(scratch, "count")
    env = dict(server.env(extra_path=scratch), XIAOMIAN_BACKEND=args.backend, LD_PRELOAD=args.allocator,
               XIAOMIAN_FAIL_ALLOCATION=str(failing), XIAOMIAN_ALLOCATION_COUNT=count_file)
    with open(os.path.join(scratch, "stderr"), "w+b") as stderr:
        process = subprocess.Popen([args.program], env=env, stdin=subprocess.DEVNULL, stderr=stderr,
                                   preexec_fn=two_cores)
        try:
            shown, opened = drive(server, process, opened_log)
            code = process.wait(timeout=WAIT_S)
        except subprocess.TimeoutExpired:
            code = None
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        stderr.seek(0)
        err = stderr.read().decode("utf-8", "replace")
    return verdict(code, shown, opened, err)


def verdict(code, shown, opened, err):
    if code is None:
        return "hang", f"showed {shown}"
    if code < 0:
        return "signal", f"signal {-code}, showed {shown}; {err.strip()[-200:]!r}"
    if shown == "window":
        if code == 0 or (code == 255 and err.strip()):
            return "ok", f"window, exit {code}"
        return "fault", f"window, click opened {opened}, exit {code}; {err.strip()[-200:]!r}"
    if shown == "box":
        return ("ok", "box") if code == 255 else ("fault", f"box, exit {code}")
    if code in (255, 1) and err.strip():
        return "ok", f"exit {code} with a line"
    return "fault", f"nothing shown, exit {code}; stderr {err[-200:]!r}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--allocator", required=True)
    parser.add_argument("--backend", required=True)
    parser.add_argument("--every", type=int, default=1)
    parser.add_argument("--first", type=int, default=1)
    parser.add_argument("--last", type=int, default=0, help="0: as many calls as a run without failure makes")
    args = parser.parse_args()
    tally = collections.Counter()
    faults = []
    with tempfile.TemporaryDirectory() as scratch, xvfb.Xvfb() as server:
        xvfb.stub_xdg_open(scratch)
        kind, detail = run_once(server, args, scratch, 0)
        if kind != "ok" or detail != "window, exit 0":
            print(f"FAILED: without a failed allocation: {kind}, {detail}", file=sys.stderr)
            return 1
        total = int(open(os.path.join(scratch, "count")).read())
        last = args.last or total
        print(f"{total} allocations over the start, a click and Esc; failing each {args.every}. of {args.first}..{last}")
        for failing in range(args.first, last + 1, args.every):
            kind, detail = run_once(server, args, scratch, failing)
            tally[kind if kind != "ok" else detail.split(" with")[0]] += 1
            if kind != "ok":
                faults.append(f"allocation {failing}: {kind}: {detail}")
                print(f"allocation {failing}: {kind}: {detail}", flush=True)
    print("runs by ending:", dict(tally))
    for fault in faults:
        print("FAILED:", fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
