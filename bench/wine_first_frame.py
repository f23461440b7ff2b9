#!/usr/bin/env python3
"""Start to first complete frame of the Windows build under Wine against a minimal Win32 window program
under Wine (bench/floor/win32_floor.cpp) and against the Linux build, in one run, on one private Xvfb
screen.

Measure: from just before the program is spawned until every pixel of its window on the screen equals
the window's settled picture. A calibration run of each program takes that picture (the window's
rectangle read from the server once it has stood unchanged for a while); a measured run first watches
one pixel, client point (4,100) of the main window (an area only the frame itself paints), until it
shows its settled colour, then reads the whole rectangle again and again until it equals the picture:
the time of the first pixel is reported beside it. The root window is black (-br), so nothing matches
before the window is mapped and painted. The two programs are timed the same way, by the same reader,
from outside, so neither needs a marker of its own. Wine runs with a warm wineserver (a Wine process is
kept running throughout, and a calibration run comes first). Runs alternate between the programs, the
first of each round turning, so that all see the same machine load; the ratios are taken within each
round.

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
SETTLE = 1.0       # after the window appears, before its picture is taken as the settled one
STEADY = 0.3       # the picture must stand this long unchanged to be taken
RUN_TIMEOUT = 30.0


class Program:
    def __init__(self, name, argv, title=None):
        self.name = name
        self.argv = argv
        self.title = title or TITLE_ASCII_PART
        self.point = None
        self.colour = None
        self.rect = None
        self.picture = None
        self.samples = []
        self.first_pixel = []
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
    x, y, width, height = s.window_geometry(window)
    time.sleep(SETTLE)
    program.point = (x + SAMPLE_POINT[0], y + SAMPLE_POINT[1])
    program.colour = s.pixels.rgb(*program.point)
    program.rect = (x, y, width, height)
    program.picture = settled_picture(s, program.rect)
    if program.picture is None:
        program.problem = "the window's picture did not stand still for %.1f s" % STEADY
        program.colour = None
    close(s, program, proc)


def settled_picture(s, rect, attempts=5):
    picture = s.pixels.area(*rect)
    for _ in range(attempts):
        time.sleep(STEADY)
        again = s.pixels.area(*rect)
        if again == picture:
            return picture
        picture = again
    return None


def wait_for(condition, proc, started):
    """Seconds from started until condition() holds, or None once the process ends or time runs out."""
    while not condition():
        if proc.poll() is not None or time.monotonic() - started > RUN_TIMEOUT:
            return None
    return time.monotonic() - started


def measure(s, program):
    if s.pixels.rgb(*program.point) == program.colour:
        raise RuntimeError("the sample point already shows %s before %s starts" % (program.colour, program.name))
    started = time.monotonic()
    proc = spawn(s, program)
    # The one pixel is cheap to read, so the reads load the server little while the program starts.
    first = wait_for(lambda: s.pixels.rgb(*program.point) == program.colour, proc, started)
    complete = first and wait_for(lambda: s.pixels.area(*program.rect) == program.picture, proc, started)
    if complete is None:
        program.problem = "a run ended without showing its whole settled window (exit code %s)" % proc.poll()
    program.first_pixel.append(first)
    program.samples.append(complete)
    close(s, program, proc)


def describe(program, samples, what):
    if program.problem and not any(samples):
        return "%-28s not measured: %s" % (program.name, program.problem)
    ms = sorted(1000 * t for t in samples if t is not None)
    return "%-28s %s: median %7.1f ms  min %7.1f  max %7.1f  (%d runs: %s)" % (
        program.name, what, statistics.median(ms), ms[0], ms[-1], len(ms), " ".join("%.0f" % t for t in ms))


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
        ready = [p for p in programs if p.picture is not None]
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
    print("complete frame: exec until the whole window equals its settled picture; first pixel: until client "
          "point %s shows its settled colour" % (SAMPLE_POINT,))
    for program in programs:
        print(describe(program, program.samples, "complete frame"))
        print(describe(program, program.first_pixel, "first pixel   "))
        if program.rect:
            print("%-28s window %dx%d at (%d,%d)" % ("", program.rect[2], program.rect[3], *program.rect[:2]))
    wine, floor, linux = programs
    for label, other in (("xiaomian.exe / Win32 floor, both under Wine", floor), ("Wine / Linux build", linux)):
        for what, mine, theirs in (("complete frame", wine.samples, other.samples),
                                   ("first pixel", wine.first_pixel, other.first_pixel)):
            ratios = [a / b for a, b in zip(mine, theirs) if a and b]
            if ratios:
                print(summary("%s, %s, per round" % (label, what), ratios, "x"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
