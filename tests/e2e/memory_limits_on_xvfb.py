#!/usr/bin/env python3
"""The real program under address-space limits (ulimit -v) across the range where its libraries, its
window and its fonts stop fitting. Every run ends in one of these ways, and no other: its window shows
and Esc ends it with 0; the fatal error's box shows and Enter ends it with 255; no window shows and it
ends with the fatal errors' 255 and a line of text on standard error. Never a signal, a hang, an end
that says nothing, or a display said to be lost that is still there. The damaged build shows no main
window. The backend is the one --backend names (XIAOMIAN_BACKEND, as the program reads it).

  memory_limits_on_xvfb.py --backend sdl --program build/xiaomian --damaged build/tests/e2e/e2e_xiaomian_damaged
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import xvfb  # noqa: E402

TITLE_PART = "正宗重庆小面"
ERROR_CAPTION = "错误"
# Below about 15.25 MB the dynamic loader itself cannot map the executable's libraries (exit 127,
# nothing of ours ran; SDL2's are its display module's, loaded only when that display is chosen); from
# 15.75 to 40 MB the threads, the displays (the SDL module among them), the window and the fonts stop
# fitting one by one, each in places a quarter of a megabyte wide; above that, until everything fits
# with room to spare, coarser steps do.
LIMITS_KB = list(range(15750, 40000, 250)) + list(range(40000, 100001, 2000))

# What a run may show, the key that ends it, and the code it must then end with.
ENDINGS = ((TITLE_PART, "Escape", 0), (ERROR_CAPTION, "Return", 255))


def run_once(server, program, limit_kb, backend):
    """The exit code of one run, what it showed (None: nothing) and what it wrote on standard error."""
    # Two cores, as the smallest machine the tests run on has: the order of the program's threads there
    # is what made runs end differently from one time to the next.
    process = subprocess.Popen(["taskset", "-c", cores(), "sh", "-c", f'ulimit -v {limit_kb} && exec "$0"', program],
                               env=dict(server.env(), XIAOMIAN_BACKEND=backend), stdin=subprocess.DEVNULL, stderr=subprocess.PIPE)
    deadline = time.monotonic() + 10
    shown = None
    while process.poll() is None and time.monotonic() < deadline and not shown:
        shown = next((ending for ending in ENDINGS if server.showing(ending[0])), None)
        if shown:
            time.sleep(0.2)
            server.tool("xdotool", "key", shown[1])
        else:
            time.sleep(0.05)
    try:
        code = process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        code = "no end"
    return code, shown, process.stderr.read().decode("utf-8", "replace")


def cores():
    """Two of the cores this process may use (the last two, away from the ones a machine's CI keeps)."""
    allowed = sorted(os.sched_getaffinity(0))
    return ",".join(str(c) for c in allowed[-2:])


def fault(code, shown, err, may_show):
    """What is wrong with one run's end, or None."""
    if shown:
        return None if shown[0] in may_show and code == shown[2] else f"showed {shown[0]}, then exit {code}"
    if code != 255:
        return f"no window, exit {code}"
    return None if err.strip() else "no window, exit 255 and nothing on standard error"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--damaged", required=True)
    parser.add_argument("--backend", required=True)
    args = parser.parse_args()
    failures = []
    with xvfb.Xvfb() as server:
        for program, may_show in ((args.program, (TITLE_PART, ERROR_CAPTION)), (args.damaged, (ERROR_CAPTION,))):
            for limit in LIMITS_KB:
                code, shown, err = run_once(server, program, limit, args.backend)
                name = os.path.basename(program)
                print(f"{name} at {limit} kB: {'shown ' + shown[0] if shown else 'nothing shown'}, exit {code}")
                problem = fault(code, shown, err, may_show)
                if problem:
                    failures.append(f"{name} at {limit} kB: {problem}; stderr {err[-300:]!r}")
    for failure in failures:
        print("FAILED:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
