#!/usr/bin/env python3
"""The real program under address-space limits (ulimit -v) across the range where its libraries, its
window and its fonts stop fitting: every run either shows its window and ends with 0 after Esc, or ends
with the fatal error's 255, and no run ends by a signal (an uncaught exception's abort, a crash).

  memory_limits_on_xvfb.py --program build/xiaomian --damaged build/tests/e2e/e2e_xiaomian_damaged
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
# Below about 28.5 MB the dynamic loader itself cannot map the libraries of both displays (exit 127,
# nothing of ours ran); from about 90 MB up everything fits.
LIMITS_KB = range(29000, 100001, 2000)


# What a run may show, and the key that ends it: the main window, or the fatal error's box.
ENDINGS = ((TITLE_PART, "Escape"), (ERROR_CAPTION, "Return"))


def run_once(server, program, limit_kb):
    """The exit code of one run, and what it wrote on standard error."""
    process = subprocess.Popen(["sh", "-c", f'ulimit -v {limit_kb} && exec "$0"', program], env=server.env(),
                               stdin=subprocess.DEVNULL, stderr=subprocess.PIPE)
    deadline = time.monotonic() + 10
    while process.poll() is None and time.monotonic() < deadline:
        shown = [key for name, key in ENDINGS if server.showing(name)]
        if shown:
            time.sleep(0.2)
            server.tool("xdotool", "key", shown[0])
            break
        time.sleep(0.05)
    try:
        code = process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        code = "no end"
    return code, process.stderr.read().decode("utf-8", "replace")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--damaged", required=True)
    args = parser.parse_args()
    failures = []
    with xvfb.Xvfb() as server:
        for program, allowed in ((args.program, (0, 255)), (args.damaged, (255,))):
            for limit in LIMITS_KB:
                code, err = run_once(server, program, limit)
                print(f"{os.path.basename(program)} at {limit} kB: exit {code}")
                if code not in allowed:
                    failures.append(f"{os.path.basename(program)} at {limit} kB: exit {code}; stderr {err[-300:]!r}")
    for failure in failures:
        print("FAILED:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
