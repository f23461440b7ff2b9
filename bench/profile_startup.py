#!/usr/bin/env python3
"""Where start-up's instructions go: the program under callgrind on a private Xvfb, ended with Esc once
its first complete frame is up, then the inclusive cost of the steps of start-up. Instruction counts,
unlike times, do not move with the machine's load; waits (X round trips, page faults, the loader
mapping libraries) are not in them, and work done on a helper thread (the description's checksum, taken
while the display starts) counts as on the main one: it is the work, not the critical path.

  bench/profile_startup.py --program build-bench/xiaomian [--keep cg.out]

Needs valgrind and the first-frame marker (-DXIAOMIAN_FIRST_FRAME_MARKER=ON). For the whole list:
callgrind_annotate --inclusive=yes FILE.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import xvfb  # noqa: E402

MARKER = "xiaomian: first complete frame"
# Functions whose inclusive cost tells the steps apart, as callgrind_annotate names them.
STEPS = [
    ("dynamic loading and relocation", r"rtld\.c:_dl_start "),
    ("SDL_Init", r"\?\?\?:SDL_Init "),
    ("Xlib input method (in SDL_Init)", r"\?\?\?:XOpenIM "),
    ("Xlib locale (in SDL_Init)", r"\?\?\?:XSetLocaleModifiers "),
    ("the description's checksum (helper thread)", r"\?\?\?:description_block_intact\("),
    ("reading the window description", r"\?\?\?:read_intact_window_description\("),
    ("fontconfig configuration", r"\?\?\?:FcInitLoadConfigAndFonts "),
    ("decoding the eight pictures", r"\?\?\?:decode_png\("),
    ("loading the window", r"\?\?\?:load_window\(unsigned int\)"),
    ("picture bitmaps (decode, blend, device bitmap)", r"\?\?\?:picture_bitmap\("),
    ("realising the banner font", r"\?\?\?:realise_font\("),
    ("  fontconfig sort", r"\?\?\?:FcFontSort "),
    ("  FreeType face open", r"\?\?\?:FontFace::open\("),
    ("  glyph rendering", r"\?\?\?:FontFace::render\("),
    ("banner paint", r"label_proc\("),
    ("picture button paints", r"button_proc\("),
    ("presents", r"\?\?\?:present_surfaces\(\)"),
]


def run_under_callgrind(program, out_file):
    with tempfile.TemporaryDirectory() as scratch, xvfb.Xvfb() as server:
        xvfb.stub_xdg_open(scratch)
        log = os.path.join(scratch, "stderr")
        with open(log, "w+") as err:
            process = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out_file}", program],
                                       env=server.env(extra_path=scratch), stderr=err, stdin=subprocess.DEVNULL)
            deadline = time.monotonic() + 120
            while MARKER not in open(log).read():
                if process.poll() is not None or time.monotonic() > deadline:
                    process.kill()
                    raise SystemExit("no first-frame marker: built with XIAOMIAN_FIRST_FRAME_MARKER=ON?")
                time.sleep(0.2)
            time.sleep(1)
            server.tool("xdotool", "key", "Escape")
            process.wait(timeout=60)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", default="build-bench/xiaomian")
    parser.add_argument("--keep", help="where to keep callgrind's output")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        out_file = os.path.join(scratch, "callgrind.out")
        run_under_callgrind(os.path.abspath(args.program), out_file)
        annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out_file],
                                   capture_output=True, text=True, check=True).stdout
        if args.keep:
            shutil.copy(out_file, args.keep)
    total = int(re.search(r"([\d,]+) \(100\.0%\)\s+PROGRAM TOTALS", annotated).group(1).replace(",", ""))
    print(f"instructions, whole run to Esc: {total:,}")
    for label, pattern in STEPS:
        costs = [int(m.group(1).replace(",", "")) for line in annotated.splitlines()
                 if re.search(pattern, line) and (m := re.match(r"\s*([\d,]+) ", line))]
        if costs:
            print(f"{label:44s} {costs[0]:>13,} ({100 * costs[0] / total:4.1f}%)")
        else:
            print(f"{label:44s} {'-':>13}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
