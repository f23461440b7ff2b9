#!/usr/bin/env python3
"""The program with one failed allocation, the Nth call of the C allocator, for every N over its start-up,
a click on a picture and Esc (or a sample: every k-th N). Every run must end in one of these ways: its
window shows the picture it should (the headless snapshot's pixels) and, after the click and Esc, it
ends with 0, or with 255 and a line on standard error (the allocation that failed was one no call could
report); the fatal error's box shows and Enter ends it with 255; nothing shows and it ends with 255, or
1, with a line on standard error. Never a signal, a hang, a window that stays blank or wrong, or an end
that says nothing. Runs on two cores, with the backend --backend names.

  allocation_failures.py --backend x11 --program build/xiaomian --allocator build/tests/e2e/libfailing_allocator.so \
      [--every 50] [--first N] [--last N] [--stacks DIR]

The test command runs a sample on the X11 display (e2e.allocation_failures); the whole sweep, or a denser
sample, is bench/allocation_failure_sweep.sh. On the SDL2 display one failed allocation inside Xlib (its
request queue asserts) or SDL (its hints) still ends runs by a signal, which no reserve of address space
prevents.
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
PAINT_WAIT_S = 3
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reference", "main_window.png")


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


def raw_rgb(*source):
    return subprocess.run([*source, "-depth", "8", "rgb:-"], capture_output=True, timeout=30).stdout


def client_pixels(server, geometry, keep=None):
    """The client's pixels, cut from the whole screen's (saved as keep, when that names a file): import
    given a window that has gone waits for a click on another, which would hang the sweep."""
    x, y, width, height = geometry
    source = ["import", "-display", server.display, "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
              "+repage"]
    if keep:
        subprocess.run([*source, keep], timeout=30)
    return raw_rgb(*source)


def painted(server, process, window, expected, keep_window):
    """"picture" once the window's pixels are the snapshot's; "gone" when the program ends first, "under the
    box" when the fatal box comes up meanwhile; else, after PAINT_WAIT_S, "blank" when they are one colour
    throughout, "wrong" when they are something else (and saved as keep_window, when that names a file)."""
    try:
        geometry = server.client_geometry(window)
    except subprocess.CalledProcessError:
        return "gone"
    deadline = time.monotonic() + PAINT_WAIT_S
    shown = b""
    while True:
        if process.poll() is not None:
            return "gone"
        shown = client_pixels(server, geometry)
        if shown == expected:
            return "picture"
        if time.monotonic() > deadline:
            break
        if window_named(server, ERROR_CAPTION):
            return "under the box"
        time.sleep(0.1)
    client_pixels(server, geometry, keep_window)
    return "blank" if shown and shown == shown[:3] * (len(shown) // 3) else "wrong"


def clicked_picture(server, window):
    """Whether the click on the picture was made: not when the window went meanwhile."""
    try:
        server.tool("xdotool", "mousemove", "--window", str(window), *map(str, PICTURE_SPOT), "click", "1")
        return True
    except subprocess.CalledProcessError:
        return False


def drive(server, process, opened_log, expected, keep_window):
    """Waits for what the run shows and ends it as a user would; what it showed (for the window, whether
    its pixels were the picture, or that it went first), and whether the click on the picture opened the
    dish page."""
    deadline = time.monotonic() + WAIT_S
    while process.poll() is None and time.monotonic() < deadline:
        # The box first: memory that runs out once the window is up shows it over the window, which then
        # stays as far as it was made.
        box = window_named(server, ERROR_CAPTION)
        if box:
            time.sleep(0.1)
            server.tool("xdotool", "key", "Return")
            return "box", None
        main = window_named(server, TITLE_PART)
        if main:
            pixels = painted(server, process, main, expected, keep_window)
            if pixels == "under the box" or (pixels != "picture" and window_named(server, ERROR_CAPTION)):
                continue
            if pixels == "gone" or not clicked_picture(server, main):
                return "window gone", None
            opened = wait_for_open(opened_log)
            server.tool("xdotool", "key", "Escape")
            return ("window" if pixels == "picture" else f"window {pixels}"), opened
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
    if args.stacks:
        env["XIAOMIAN_FAILURE_STACK"] = "1"
    with open(os.path.join(scratch, "stderr"), "w+b") as stderr:
        process = subprocess.Popen([args.program], env=env, stdin=subprocess.DEVNULL, stderr=stderr,
                                   preexec_fn=two_cores)
        shown, opened = None, None
        try:
            keep_window = os.path.join(args.stacks, f"window-{failing}.png") if args.stacks else None
            shown, opened = drive(server, process, opened_log, args.expected, keep_window)
            if shown is None and process.poll() is None:
                write_stacks(args.stacks, failing, process.pid)  # it may yet end, and its stacks be gone
            code = process.wait(timeout=WAIT_S)
        except subprocess.TimeoutExpired as expired:
            code = None
            if expired.cmd != [args.program]:
                shown = f"nothing: {expired.cmd[0]} did not end, {'running' if process.poll() is None else 'ended'}"
        finally:
            if process.poll() is None:
                write_stacks(args.stacks, failing, process.pid)
                process.kill()
                process.wait()
        stderr.seek(0)
        err = stderr.read().decode("utf-8", "replace")
    kind, detail = verdict(code, shown, opened, err)
    if args.stacks and kind != "ok":
        os.makedirs(args.stacks, exist_ok=True)
        with open(os.path.join(args.stacks, f"stacks-{failing}.txt"), "a") as out:
            out.write("\nThe failed allocation, and standard error:\n" + err)
    return kind, detail


def write_stacks(directory, failing, pid):
    """Where every thread of a slow or hung run waits, added to directory/stacks-N.txt (when a directory is named);
    run_once adds the failing call's stack there for every run that fails."""
    if not directory:
        return
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, f"stacks-{failing}.txt"), "a") as out:
        subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt 20"], stdout=out,
                       stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, timeout=60)


def verdict(code, shown, opened, err):
    if code is None:
        return "hang", f"showed {shown}"
    if code < 0:
        return "signal", f"signal {-code}, showed {shown}; {err.strip()[-200:]!r}"
    if shown == "window":
        if code == 0 or (code == 255 and err.strip()):
            return "ok", f"window, exit {code}"
        return "fault", f"window, click opened {opened}, exit {code}; {err.strip()[-200:]!r}"
    if shown == "window gone":
        if code in (255, 1) and err.strip():
            return "ok", f"window gone, exit {code} with a line"
        return "fault", f"window gone, exit {code}; {err.strip()[-200:]!r}"
    if shown and shown.startswith("window "):
        return shown.split()[1], f"{shown}, exit {code}; {err.strip()[-200:]!r}"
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
    parser.add_argument("--stacks", help="a directory for the stacks of failed runs (of hung ones by gdb), and "
                        "the pictures of wrong windows")
    parser.add_argument("--first", type=int, default=1)
    parser.add_argument("--last", type=int, default=0, help="0: as many calls as a run without failure makes")
    args = parser.parse_args()
    args.expected = raw_rgb("convert", REFERENCE)
    if args.stacks:
        os.makedirs(args.stacks, exist_ok=True)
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
            print(f"allocation {failing}: {kind}: {detail}", flush=True)
            if kind != "ok":
                faults.append(f"allocation {failing}: {kind}: {detail}")
    print("runs by ending:", dict(tally))
    for fault in faults:
        print("FAILED:", fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
