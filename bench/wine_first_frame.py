#!/usr/bin/env python3
"""Start-to-first-frame of the Windows build under Wine against a minimal Win32 window program under Wine
(bench/floor/win32_floor.cpp) and against the Linux build, in one run, on one private Xvfb screen.

Measure: from just before the program is spawned until the screen pixel at client point (4,100) of
the main window (an area only the frame itself paints) shows the frame's settled colour. The point
and the colour come from a calibration run of each program; the root window is black (-br), so the
pixel changes only when the window is mapped and painted. Wine runs with a warm wineserver (a Wine
process is kept running throughout, and a calibration run comes first). Runs alternate between the
programs, the first of each round turning, so that all see the same machine load; the ratios are
taken within each round.

    bench/wine_first_frame.py [--win32-build build-win32] [--win32-floor build-bench/win32_floor.exe]
                              [--linux-exe build/xiaomian] [--runs 11]
"""
import argparse
import pathlib
import re
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(SOURCE / "tests" / "e2e_wine"))
import wine_session  # noqa: E402
from wine_session import TITLE, Session, wait_until  # noqa: E402
sys.path.insert(0, str(SOURCE / "bench"))
from figures import summary  # noqa: E402

SAMPLE_POINT = (4, 100)
SETTLE = 1.0       # after the window appears, before its colour is taken as the settled one
RUN_TIMEOUT = 30.0


class Program:
    def __init__(self, name, argv, title=None):
        self.name = name
        self.argv = argv
        self.title = title or TITLE_ASCII_PART
        self.point = None
        self.colour = None
        self.samples = []
        self.problem = None


def spawn(s, program):
    if program.argv[0] == "wine":
        return s.wine_popen(*program.argv[1:])
    proc = subprocess.Popen(program.argv, env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    s.started.append(proc)
    return proc


# xdotool matches WM_NAME. SDL writes the UTF-8 title there as Latin-1 text when the program runs in the
# C locale, so only the title's ASCII part is found in both programs' windows.
TITLE_ASCII_PART = re.escape(max(re.findall(r"[ -~]+", TITLE), key=len))


def main_window(s, program):
    windows = s.visible_windows(program.title)
    return windows[0] if windows else None


def close(s, program, proc):
    window = wait_until(lambda: main_window(s, program), timeout=10)
    if window:
        try:
            s.press_key(window, "Escape")
        except subprocess.TimeoutExpired:
            pass
    try:
        proc.wait(timeout=15)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    # The next run starts only once the window is gone from the screen.
    wait_until(lambda: not main_window(s, program), timeout=10)


def calibrate(s, program):
    proc = spawn(s, program)
    window = wait_until(lambda: main_window(s, program) or proc.poll() is not None, timeout=RUN_TIMEOUT)
    if window is True or window is None:
        program.problem = ("no window appeared; the process %s" %
                           ("ended with exit code %d" % proc.returncode if proc.poll() is not None
                            else "was still running after %.0f s" % RUN_TIMEOUT))
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        return
    x, y, _, _ = s.window_geometry(window)
    time.sleep(SETTLE)
    program.point = (x + SAMPLE_POINT[0], y + SAMPLE_POINT[1])
    program.colour = s.pixels.rgb(*program.point)
    close(s, program, proc)


def measure(s, program):
    if s.pixels.rgb(*program.point) == program.colour:
        raise RuntimeError("the sample point already shows %s before %s starts" % (program.colour, program.name))
    started = time.monotonic()
    proc = spawn(s, program)
    while True:
        if s.pixels.rgb(*program.point) == program.colour:
            program.samples.append(time.monotonic() - started)
            break
        if proc.poll() is not None or time.monotonic() - started > RUN_TIMEOUT:
            program.problem = "a run ended without showing the window (exit code %s)" % proc.poll()
            program.samples.append(None)
            break
        time.sleep(0.001)
    close(s, program, proc)


def describe(program):
    if program.problem and not any(program.samples):
        return "%-28s not measured: %s" % (program.name, program.problem)
    ms = sorted(1000 * t for t in program.samples if t is not None)
    return "%-28s median %7.1f ms  min %7.1f  max %7.1f  (%d runs: %s)" % (
        program.name, statistics.median(ms), ms[0], ms[-1], len(ms), " ".join("%.0f" % t for t in ms))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--win32-build", type=pathlib.Path, default=SOURCE / "build-win32")
    parser.add_argument("--win32-floor", type=pathlib.Path, default=SOURCE / "build-bench" / "win32_floor.exe")
    parser.add_argument("--linux-exe", type=pathlib.Path, default=SOURCE / "build" / "xiaomian")
    parser.add_argument("--work", type=pathlib.Path, default=None,
                        help="where the Xvfb logs and the Wine prefix go (default: WIN32_BUILD/bench-work)")
    parser.add_argument("--runs", type=int, default=11)
    args = parser.parse_args()
    build = args.win32_build.resolve()
    s = Session(args.work or build / "bench-work", build)
    programs = [Program("xiaomian.exe under Wine", ["wine", str(build / "xiaomian.exe")]),
                Program("Win32 floor under Wine", ["wine", str(args.win32_floor.resolve())], "xiaomian floor"),
                Program("Linux build (%s)" % args.linux_exe.name, [str(args.linux_exe.resolve())])]
    try:
        s.start()
        s.pixels = wine_session.XPixels(s.display)
        for program in programs:
            calibrate(s, program)
        ready = [p for p in programs if p.colour is not None]
        for i in range(args.runs):
            shift = i % len(ready) if ready else 0
            for program in ready[shift:] + ready[:shift]:
                measure(s, program)
    finally:
        if getattr(s, "pixels", None):
            s.pixels.close()
        s.stop()

    exe = build / "xiaomian.exe"
    with tempfile.TemporaryDirectory() as tmp:
        stripped = pathlib.Path(tmp) / "stripped.exe"
        subprocess.run(["i686-w64-mingw32-strip", "-o", str(stripped), str(exe)], check=True)
        print("xiaomian.exe: %d bytes (%d stripped)" % (exe.stat().st_size, stripped.stat().st_size))
    print("first frame: exec until client point %s shows the settled frame colour" % (SAMPLE_POINT,))
    for program in programs:
        print(describe(program))
        if program.colour:
            print("%-28s settled colour %s at screen %s" % ("", program.colour, program.point))
    wine, floor, linux = programs
    for label, other in (("xiaomian.exe / Win32 floor, both under Wine", floor), ("Wine / Linux build", linux)):
        ratios = [a / b for a, b in zip(wine.samples, other.samples) if a and b]
        if ratios:
            print(summary(label + ", per round", ratios, "x"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
