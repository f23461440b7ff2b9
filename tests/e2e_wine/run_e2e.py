#!/usr/bin/env python3
"""End-to-end checks of the Windows build: the executables as files, then the program under Wine on a
private Xvfb screen, driven by xdotool the way a person would use it.

    run_e2e.py --win32-build build/win32 --work build/tests/e2e_wine/work [--run-pending]

Rows that need a control kind not written yet are reported as PENDING and not run; set the kind's
flag in KINDS_READY once it exists (or pass --run-pending to see how far they get).
Exit code 0 when every check that ran passed.
"""
import argparse
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import wine_session  # noqa: E402
from wine_session import TITLE, Session, SetupError, pixel, wait_until  # noqa: E402

SOURCE = pathlib.Path(__file__).resolve().parents[2]

# The control kinds the program's window is made of. While a kind is still a plain child window,
# rows that look at what it draws or does cannot pass.
KINDS_READY = {
    "picture_button": True,
    "label": True,
}

# ---------------------------------------------------------------------------------------------
# What the program shows and does, as tables. Points are in client coordinates of the main window.

OUTER_SIZE = (861, 572)

# Client points no control covers: the frame's own background shows there.
EMPTY_CLIENT_POINTS = [(4, 100), (214, 200), (426, 318), (640, 104), (850, 540)]

# The eight dish pictures: name, asset, left and top of the 200x200 button.
PICTURES = [
    ("重庆碗杂面", "dish_wanzamian.png", 8, 111),
    ("重庆小面", "dish_xiaomian.png", 220, 111),
    ("重庆杂酱面", "dish_zajiangmian.png", 432, 111),
    ("重庆牛肉面", "dish_niuroumian.png", 646, 111),
    ("重庆排骨面", "dish_paigumian.png", 8, 325),
    ("重庆酸辣粉", "dish_suanlafen.png", 220, 325),
    ("重庆肥肠面", "dish_feichangmian.png", 432, 325),
    ("重庆凉拌面", "dish_lianbanmian.png", 646, 325),
]
# Where each picture is sampled, in picture coordinates; add points here to look closer.
PICTURE_SAMPLE_POINTS = [(100, 100), (30, 30), (170, 30), (30, 170), (170, 170), (100, 5)]
# Blending rounds differently in different code (x/255, x>>8, premultiplied); allow that much.
PICTURE_TOLERANCE = 2

BANNER = (0, 0, 856, 96)
BANNER_BACKGROUND = (0xF8, 0xEE, 0x97)  # COLORREF 0x0097EEF8
BANNER_TEXT = (0x00, 0x00, 0x80)        # COLORREF 0x00800000, navy
BANNER_BACKGROUND_POINTS = [(4, 4), (850, 4), (4, 90), (850, 90)]
# The banner's text and font as the description gives them; the reference is drawn from these.
BANNER_WORDS = "重庆小面全部的教程请到 WWW.EXAMPLE.COM 下载"
BANNER_FONT = (-29, 700)  # lfHeight, lfWeight; the face is wine_session.BANNER_FACE

DISH_ADDRESS = "http://video.example.org"
BANNER_ADDRESS = "http://down.example.com"
# name, client point, the address the click must open (None: nothing opens), the kind it needs.
CLICKS = [("click %s" % name, (left + 100, top + 100), DISH_ADDRESS, "picture_button")
          for name, _, left, top in PICTURES] + [
    # The shell raises the common "pressed" event for any control, so this works on a plain child window.
    ("press banner", (428, 48), BANNER_ADDRESS, None),
    ("click empty frame area", (214, 200), None, None),
]
# Every DLL the program and the system load for it, up to a click that opens a page (measured with
# WINEDEBUG=+loaddll), planted beside the executable: none of them may be loaded from there.
PLANTED_NAMES = ["advapi32.dll", "bcrypt.dll", "combase.dll", "crypt32.dll", "gdi32.dll", "imm32.dll", "msvcrt.dll",
                 "ole32.dll", "rpcrt4.dll", "rsaenh.dll", "sechost.dll", "shcore.dll", "shell32.dll", "shlwapi.dll",
                 "ucrtbase.dll", "user32.dll", "uxtheme.dll", "version.dll", "zlib1.dll"]
OPEN_WAIT = 5.0      # a stub call arrives about 0.25 s after ShellExecute returns
NOTHING_WAIT = 1.5   # how long an empty-area click gets to (wrongly) open something

# The program's texts are GBK and it converts them itself, so on every system code page (Simplified
# Chinese, Western, Japanese, Korean, Traditional Chinese) it must show the same title, banner and error box.
LOCALES = [("zh_CN.UTF-8", 936), ("en_US.UTF-8", 1252), ("ja_JP.UTF-8", 932), ("ko_KR.UTF-8", 949),
           ("zh_TW.UTF-8", 950)]

ERROR_CAPTION = "错误"
ERROR_TEXT = "运行时出错!\r\n\r\n错误信息：载入窗口模板数据段出错!\r\n"

SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "ole32.dll", "oleaut32.dll", "shell32.dll",
               "msvcrt.dll", "advapi32.dll", "comctl32.dll", "comdlg32.dll", "msimg32.dll", "winmm.dll",
               "shlwapi.dll", "version.dll", "uxtheme.dll", "ws2_32.dll"}

# type, name, what it is
RESOURCES = [
    ("14", "DEFAULT_ICON", "program icon (icon group)"),
    ("12", "1032", "hand cursor (cursor group)"),
    ("24", "1", "manifest"),
    ("16", "1", "version info"),
]


class Report:
    def __init__(self, run_pending):
        self.run_pending = run_pending
        self.passed = self.failed = self.pending = 0
        self.context = ""  # the locale the checks run under, shown before each name

    def check(self, name, ok, detail=""):
        name = self.context + name
        if ok:
            self.passed += 1
            print("PASS %s" % name)
        else:
            self.failed += 1
            print("FAIL %s%s" % (name, ": " + detail if detail else ""))
        sys.stdout.flush()
        return ok

    def runs(self, name, needs):
        """False (and reported as pending) for a row whose kind is not written yet."""
        if needs is None or KINDS_READY[needs] or self.run_pending:
            return True
        self.pending += 1
        print("PENDING %s: needs the %s kind, still a plain child window" % (name, needs.replace("_", " ")))
        return False

    def info(self, text):
        print("INFO %s" % text)


# ---------------------------------------------------------------------------------------------
# The executables as files

def tool_output(argv, binary=False):
    proc = subprocess.run([str(a) for a in argv], capture_output=True, timeout=60)
    return proc.stdout if binary else proc.stdout.decode(errors="replace")


def icon_dir(data):
    """Entries of an .ico/.cur file: (field a, field b, image bytes); a, b are planes and bit count
    for icons and the hot spot for cursors."""
    _, _, count = struct.unpack_from("<HHH", data, 0)
    entries = []
    for i in range(count):
        _, _, _, _, a, b, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        entries.append((a, b, data[offset:offset + size]))
    return entries


def group_ids(data, entry_size):
    """Resource ids of the images a RT_GROUP_ICON / RT_GROUP_CURSOR lists (the id ends each entry)."""
    _, _, count = struct.unpack_from("<HHH", data, 0)
    return [struct.unpack_from("<H", data, 6 + entry_size * i + entry_size - 2)[0] for i in range(count)]


def raw_resource(exe, rtype, name):
    return tool_output(["wrestool", "-x", "--raw", "--type=%s" % rtype, "--name=%s" % name, exe], binary=True)


def check_file(report, exe):
    kind = tool_output(["file", "-b", exe]).strip()
    report.check("%s is a PE32 GUI executable for Intel 80386" % exe.name,
                 re.match(r"PE32 executable \(GUI\) Intel 80386\b", kind) is not None, kind)
    dlls = re.findall(r"DLL Name:\s*(\S+)", tool_output(["i686-w64-mingw32-objdump", "-p", exe]))
    foreign = [d for d in dlls if d.lower() not in SYSTEM_DLLS]
    report.check("%s imports only system DLLs" % exe.name, dlls and not foreign,
                 "imports %s" % (", ".join(dlls) or "nothing"))


def check_resources(report, exe):
    listed = set()
    for line in tool_output(["wrestool", "-l", exe]).splitlines():
        m = re.match(r"--type=(\S+) --name='?([^' ]+)'? ", line)
        if m:
            listed.add((m.group(1), m.group(2)))
    for rtype, name, what in RESOURCES:
        report.check("%s has resource %s %s: %s" % (exe.name, rtype, name, what), (rtype, name) in listed,
                     "listed: %s" % sorted(listed))

    assets = SOURCE / "ui" / "assets"
    icon_file = icon_dir((assets / "program.ico").read_bytes())
    ids = group_ids(raw_resource(exe, 14, "DEFAULT_ICON"), 14)
    images = [raw_resource(exe, 3, i) for i in ids]
    report.check("%s icon images equal ui/assets/program.ico" % exe.name,
                 len(ids) == len(icon_file) and all(img == e[2] for img, e in zip(images, icon_file)),
                 "%d images in the group, %d in the file" % (len(ids), len(icon_file)))

    cursor_file = icon_dir((assets / "hand.cur").read_bytes())
    ids = group_ids(raw_resource(exe, 12, 1032), 14)
    # A cursor resource is its hot spot (two WORDs) followed by the image.
    cursors = [raw_resource(exe, 1, i) for i in ids]
    same = len(ids) == len(cursor_file) and all(
        c[4:] == e[2] and struct.unpack_from("<HH", c, 0) == (e[0], e[1]) for c, e in zip(cursors, cursor_file))
    report.check("%s cursor 1032 equals ui/assets/hand.cur, hot spot included" % exe.name, same,
                 "hot spots %s in the executable, %s in the file" % (
                     [struct.unpack_from("<HH", c, 0) for c in cursors if len(c) >= 4],
                     [(e[0], e[1]) for e in cursor_file]))

    manifest = raw_resource(exe, 24, 1)
    report.check("%s manifest equals ui/xiaomian.manifest" % exe.name,
                 manifest == (SOURCE / "ui" / "xiaomian.manifest").read_bytes())

    version = raw_resource(exe, 16, 1)
    fixed = version.find(struct.pack("<I", 0xFEEF04BD))
    fields = struct.unpack_from("<13I", version, fixed) if fixed >= 0 else None
    report.check("%s version info: file version 1.0.0.0, VOS_NT_WINDOWS32, VFT_APP" % exe.name,
                 fields is not None and fields[2:4] == (0x00010000, 0) and fields[8:10] == (0x40004, 1),
                 "fixed info %s" % (fields,))
    report.check("%s version info: Chinese (GBK) string block and translation" % exe.name,
                 "080403a8".encode("utf-16-le") in version and struct.pack("<HH", 0x804, 936) in version)


# ---------------------------------------------------------------------------------------------
# Under Wine

def blend(src, alpha, background):
    return tuple((s * alpha + b * (255 - alpha) + 127) // 255 for s, b in zip(src, background))


def asset_rgba(name):
    data = subprocess.run(["convert", str(SOURCE / "ui" / "assets" / name), "-depth", "8", "rgba:-"],
                          capture_output=True, check=True, timeout=30).stdout
    size = subprocess.run(["identify", "-format", "%w %h", str(SOURCE / "ui" / "assets" / name)],
                          capture_output=True, check=True, timeout=30, text=True).stdout.split()
    return int(size[0]), data


def close_enough(a, b, tolerance):
    return a is not None and all(abs(x - y) <= tolerance for x, y in zip(a, b))


def parse_window_line(line):
    m = re.match(r"window (-?\d+) (-?\d+) (-?\d+) (-?\d+) client (\d+) (\d+) at (-?\d+) (-?\d+) screen (\d+) (\d+)$",
                 line)
    if not m:
        return None
    v = [int(g) for g in m.groups()]
    return {"outer": tuple(v[0:4]), "client_size": (v[4], v[5]), "origin": (v[6], v[7]), "screen": (v[8], v[9])}


def check_main_window(report, s, btnface):
    proc = s.wine_popen(s.win32_build / "xiaomian.exe")
    windows = wait_until(lambda: s.visible_windows("^" + re.escape(TITLE) + "$"), timeout=30)
    if not report.check("main window appears under Wine", bool(windows), "no visible window titled %s" % TITLE):
        return proc
    xwin = windows[0]

    # The title as X clients see it: GBK in the program, UTF-8 here.
    net_name = s.text(["xprop", "-id", str(xwin), "-notype", "_NET_WM_NAME"])
    m = re.match(r'_NET_WM_NAME = "(.*)"$', net_name)
    titles = [("_NET_WM_NAME (xprop)", m.group(1) if m else net_name),
              ("window name (xdotool getwindowname)", s.text(["xdotool", "getwindowname", str(xwin)]))]
    for source, value in titles:
        report.check("title read back as %s equals the title" % source, value == TITLE, repr(value))

    info = parse_window_line(s.probe("window", TITLE))
    if not report.check("wine_probe finds the main window by its title", info is not None):
        return proc
    left, top, right, bottom = info["outer"]
    sw, sh = info["screen"]
    report.check("outer size is %dx%d" % OUTER_SIZE, (right - left, bottom - top) == OUTER_SIZE,
                 "%dx%d" % (right - left, bottom - top))
    report.check("window is centred on the screen",
                 (left, top) == ((sw - OUTER_SIZE[0]) // 2, (sh - OUTER_SIZE[1]) // 2),
                 "at %d,%d on %dx%d" % (left, top, sw, sh))
    ox, oy = info["origin"]
    cw, ch = info["client_size"]
    geometry = s.window_geometry(xwin)
    report.check("X window covers the client area Windows reports", geometry == (ox, oy, cw, ch),
                 "X %s, Windows client %s" % (geometry, (ox, oy, cw, ch)))

    # The first paint may lag the mapping a little.
    probe_point = EMPTY_CLIENT_POINTS[0]
    wait_until(lambda: s.pixels.rgb(ox + probe_point[0], oy + probe_point[1]) == btnface, timeout=10)
    shot_file = s.work / ("main_window-%s.png" % s.locale)
    shot = s.screenshot(shot_file)
    report.info("screenshot: %s" % shot_file)
    for cx, cy in EMPTY_CLIENT_POINTS:
        got = pixel(shot, ox + cx, oy + cy)
        report.check("screenshot: empty client point (%d,%d) has the button-face colour" % (cx, cy),
                     got == btnface, "got %s, button face %s" % (got, btnface))

    for name, asset, bx, by in PICTURES:
        if not report.runs("picture %s shows %s" % (name, asset), "picture_button"):
            continue
        width, rgba = asset_rgba(asset)
        wrong = []
        for px, py in PICTURE_SAMPLE_POINTS:
            i = (py * width + px) * 4
            expected = blend(rgba[i:i + 3], rgba[i + 3], btnface)
            got = pixel(shot, ox + bx + px, oy + by + py)
            if not close_enough(got, expected, PICTURE_TOLERANCE):
                wrong.append("(%d,%d) got %s expected %s" % (px, py, got, expected))
        report.check("picture %s shows %s blended on the button face" % (name, asset), not wrong, "; ".join(wrong))

    bl, bt, bw, bh = BANNER
    s.banner_pixels = [pixel(shot, ox + x, oy + y) for y in range(bt, bt + bh) for x in range(bl, min(bl + bw, cw))]
    if report.runs("banner background is light yellow", "label"):
        wrong = ["(%d,%d) %s" % (x, y, pixel(shot, ox + x, oy + y)) for x, y in BANNER_BACKGROUND_POINTS
                 if pixel(shot, ox + x, oy + y) != BANNER_BACKGROUND]
        report.check("banner background is light yellow %s" % (BANNER_BACKGROUND,), not wrong, ", ".join(wrong))
    if report.runs("banner text is navy", "label"):
        bl, bt, bw, bh = BANNER
        navy = sum(1 for y in range(bt, bt + bh) for x in range(bl, min(bl + bw, cw))
                   if pixel(shot, ox + x, oy + y) == BANNER_TEXT)
        report.check("banner text is drawn in navy %s" % (BANNER_TEXT,), navy > 0, "no navy pixel in the banner")

    if report.runs("banner equals its text drawn through the wide calls", "label"):
        check_banner_reference(report, s, shot, (ox, oy), cw)
    check_clicks(report, s, (ox, oy), proc)
    check_escape(report, s, proc, xwin)
    return proc


def check_banner_reference(report, s, shot, origin, client_width):
    """The banner on the screen, pixel for pixel, against the same text drawn by wine_probe in this session
    with CreateFontIndirectW and DrawTextW: a text that crossed the system's code page differs."""
    bl, bt, bw, bh = BANNER
    path = s.work / ("banner_reference-%s.ppm" % s.locale)
    answer = s.probe("banner", "Z:" + str(path).replace("/", "\\"), bw, bh, BANNER_WORDS, wine_session.BANNER_FACE,
                     BANNER_FONT[0], BANNER_FONT[1], "%06X" % colour_ref(BANNER_BACKGROUND),
                     "%06X" % colour_ref(BANNER_TEXT))
    if not report.check("wine_probe draws the banner's reference", answer == "banner %d %d" % (bw, bh), repr(answer)):
        return
    reference = wine_session.parse_ppm(path.read_bytes())
    differing = [(x, y) for y in range(bh) for x in range(min(bw, client_width - bl))
                 if pixel(shot, origin[0] + bl + x, origin[1] + bt + y) != pixel(reference, x, y)]
    report.check("banner equals its text drawn through CreateFontIndirectW/DrawTextW, pixel for pixel", not differing,
                 "%d pixels differ, the first at %s" % (len(differing), differing[:1]))


def colour_ref(rgb):
    return rgb[0] | rgb[1] << 8 | rgb[2] << 16


def check_clicks(report, s, origin, proc):
    expected_opens = len(s.opened())
    for name, (cx, cy), address, needs in CLICKS:
        if not report.runs(name, needs):
            continue
        if proc.poll() is not None:
            report.check(name, False, "the program has already ended (%s)" % proc.returncode)
            continue
        before = len(s.opened())
        s.click(origin[0] + cx, origin[1] + cy)
        if address is None:
            time.sleep(NOTHING_WAIT)
            report.check("%s opens nothing" % name, len(s.opened()) == before, "opened %s" % s.opened()[before:])
            continue
        expected_opens += 1
        arrived = wait_until(lambda: len(s.opened()) > before, timeout=OPEN_WAIT)
        got = s.opened()[before] if arrived else None
        # winebrowser canonicalises an empty path to "/" before it calls xdg-open.
        report.check("%s opens %s" % (name, address), got in ("1 " + address, "1 " + address + "/"),
                     "xdg-open got %r" % got if got else "xdg-open was not called within %.0f s" % OPEN_WAIT)
    time.sleep(0.5)
    report.check("each click opened its address once and nothing else",
                 len(s.opened()) == expected_opens, "xdg-open calls: %s" % s.opened())


def check_escape(report, s, proc, xwin):
    if proc.poll() is not None:
        report.check("Esc ends the program with exit code 0", False, "already ended (%s)" % proc.returncode)
        return
    s.press_key(xwin, "Escape")
    try:
        code = proc.wait(timeout=15)
    except subprocess.TimeoutExpired:
        code = None
        # Ended here so that the checks after this one see only their own program.
        proc.kill()
        proc.wait()
    report.check("Esc ends the program with exit code 0", code == 0,
                 "exit code %s" % code if code is not None else "still running 15 s after Esc")


def check_close_button(report, s):
    proc = s.wine_popen(s.win32_build / "xiaomian.exe")
    shown = wait_until(lambda: s.visible_windows("^" + re.escape(TITLE) + "$"), timeout=30)
    if report.check("main window appears again", bool(shown)):
        # Without a window manager there is no caption to click; the probe sends what its close button sends.
        answer = s.probe("close", TITLE)
        try:
            code = proc.wait(timeout=15)
        except subprocess.TimeoutExpired:
            code = None
        report.check("the close button (SC_CLOSE) ends the program with exit code 0", code == 0,
                     "probe said %r, exit code %s" % (answer, code))
    return proc


def check_corrupt(report, s):
    proc = s.wine_popen(s.win32_build / "xiaomian-corrupt.exe")
    boxes = wait_until(lambda: s.visible_windows("^" + ERROR_CAPTION + "$"), timeout=30)
    if report.check("corrupted description: an error box titled %s appears" % ERROR_CAPTION, bool(boxes)):
        s.screenshot(s.work / "corrupt_error_box.png")
        text = s.probe("box", ERROR_CAPTION)
        shown = text[4:].replace("\\r", "\r").replace("\\n", "\n").replace("\\\\", "\\") if text.startswith("box ") else None
        report.check("error box text is the description load error", shown == ERROR_TEXT, repr(shown))
        report.check("no main window is shown", not s.visible_windows("^" + re.escape(TITLE) + "$"))
        s.press_key(boxes[0], "Return")
    try:
        code = proc.wait(timeout=15)
    except subprocess.TimeoutExpired:
        code = None
    # ExitProcess(-1): Wine hands the low 8 bits of the code to the Unix parent.
    report.check("corrupted description ends with exit code -1 (255 under Wine)", code == 255,
                 "exit code %s" % code)
    return proc


def check_planted_dlls(report, s):
    folder = s.work / "planted"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir()
    shutil.copy(s.win32_build / "xiaomian.exe", folder / "xiaomian.exe")
    for name in PLANTED_NAMES:
        shutil.copy(s.win32_build / "planted.dll", folder / name)
    proc = s.wine_popen(folder / "xiaomian.exe")
    windows = wait_until(lambda: s.visible_windows("^" + re.escape(TITLE) + "$"), timeout=30)
    if report.check("with system DLLs planted beside it, the main window appears", bool(windows)):
        info = parse_window_line(s.probe("window", TITLE))
        before = len(s.opened())
        _, (cx, cy), _, _ = CLICKS[0]
        if info:
            s.click(info["origin"][0] + cx, info["origin"][1] + cy)
        report.check("with system DLLs planted beside it, a click opens its page",
                     bool(info) and bool(wait_until(lambda: len(s.opened()) > before, timeout=OPEN_WAIT)))
        s.press_key(windows[0], "Escape")
    try:
        proc.wait(timeout=15)
    except subprocess.TimeoutExpired:
        pass
    loaded = sorted(f.name[:-len(".loaded")] for f in folder.iterdir() if f.name.endswith(".loaded"))
    report.check("no DLL planted beside the executable is loaded", not loaded, "loaded: %s" % loaded)
    return proc


def run_session(report, work, build, locale, code_page):
    """Every check of the running program in one Wine session under the locale; the banner's pixels."""
    s = Session(work, build, locale)
    s.banner_pixels = None
    try:
        s.start()
        if s.fresh_boot:
            report.info("fresh prefix: wineboot -i took %.1f s" % s.boot_seconds)
        s.pixels = wine_session.XPixels(s.display)
        report.info("Xvfb on display %s, prefix %s, locale %s" % (s.display, s.prefix, locale))
        acp = s.probe("acp")
        report.check("Wine uses ANSI code page %d" % code_page, acp == "acp %d" % code_page, repr(acp))
        m = re.match(r"btnface (\d+) (\d+) (\d+)$", s.probe("colour"))
        if not m:
            wine_session.fail_setup("wine_probe.exe colour gave no answer")
        btnface = tuple(int(g) for g in m.groups())
        report.info("Wine's COLOR_BTNFACE is %s" % (btnface,))
        for check in (lambda: check_main_window(report, s, btnface), lambda: check_close_button(report, s),
                      lambda: check_corrupt(report, s), lambda: check_planted_dlls(report, s)):
            proc = check()
            if proc.poll() is None:  # a check that failed early leaves its program running
                proc.kill()
                proc.wait()
    except SetupError as e:
        report.check("Wine session setup", False, str(e))
    finally:
        if getattr(s, "pixels", None):
            s.pixels.close()
        s.stop()
    return s.banner_pixels


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--win32-build", required=True, type=pathlib.Path)
    parser.add_argument("--work", required=True, type=pathlib.Path)
    parser.add_argument("--run-pending", action="store_true",
                        default=os.environ.get("XIAOMIAN_E2E_RUN_PENDING") == "1")
    args = parser.parse_args()
    report = Report(args.run_pending)
    build = args.win32_build.resolve()
    exes = [build / "xiaomian.exe", build / "xiaomian-corrupt.exe", build / "wine_probe.exe", build / "planted.dll"]
    missing = [str(e) for e in exes if not e.exists()]
    if missing:
        wine_session.fail_setup("not built: %s" % ", ".join(missing))
    missing = wine_session.missing_tools()
    if missing:
        wine_session.fail_setup("missing tools: %s (run tools/win32/install_packages.sh)" % " ".join(missing))

    for exe in exes[:2]:
        check_file(report, exe)
    check_resources(report, exes[0])

    banners = {}
    started = time.monotonic()
    for locale, code_page in LOCALES:
        report.context = "[%s] " % locale
        banners[locale] = run_session(report, args.work, build, locale, code_page)
    report.context = ""
    first, *others = banners.values()
    differing = [sum(a != b for a, b in zip(first, other)) for other in others if first and other]
    report.check("the banner's pixels are the same under %s" % " and ".join(banners),
                 len(differing) == len(others) and not any(differing),
                 "pixels differing: %s (a run without a banner counts as differing)" % differing)
    report.info("Wine run took %.1f s" % (time.monotonic() - started))
    print("e2e_wine: %d passed, %d failed, %d pending" % (report.passed, report.failed, report.pending))
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())
