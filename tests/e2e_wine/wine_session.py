"""A private X screen and Wine prefix for running the Windows build.

Xvfb runs on a display number it picks itself (-displayfd), the prefix lives in the work directory
and is booted once and reused, and a stub xdg-open first on PATH records every address the program
asks the system to open. Shared by the end-to-end test and the start-up benchmark.
"""
import ctypes
import ctypes.util
import os
import pathlib
import select
import shutil
import subprocess
import sys
import time

TITLE = "正宗重庆小面培训视频教程下载【www.example.com】"
SCREEN = (1280, 1024)
LOCALE = "zh_CN.UTF-8"
BANNER_FACE = "微软雅黑"
BANNER_FACE_STAND_IN = "WenQuanYi Micro Hei"  # fonts-wqy-microhei, installed by tools/win32/install_packages.sh
REQUIRED_TOOLS = ["wine", "wineboot", "wineserver", "Xvfb", "xdotool", "xprop", "import", "convert", "file",
                  "wrestool", "i686-w64-mingw32-objdump", "locale"]
# Written once a boot has finished and its wineserver has saved the registry.
READY_MARKER = ".xiaomian-prefix-ready"


class SetupError(Exception):
    pass


def missing_tools():
    return [tool for tool in REQUIRED_TOOLS if shutil.which(tool) is None]


def locale_available(name=LOCALE):
    out = subprocess.run(["locale", "-a"], capture_output=True, text=True, check=True).stdout.split()
    wanted = name.lower().replace("-", "")
    return any(line.lower().replace("-", "") == wanted for line in out)


def wait_until(predicate, timeout, interval=0.05):
    """The predicate's first true value, or None once the timeout has passed."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)


class _XImageHead(ctypes.Structure):
    """The leading fields of Xlib's XImage, as its documentation gives them."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


class XPixels:
    """Reads screen pixels straight from the X server (far cheaper than a screenshot)."""

    def __init__(self, display):
        lib = ctypes.util.find_library("X11")
        if not lib:
            raise SetupError("libX11 not found")
        x = ctypes.CDLL(lib)
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.c_void_p
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XGetPixel.restype = ctypes.c_ulong
        x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._x = x
        self._display = x.XOpenDisplay(display.encode())
        if not self._display:
            raise SetupError("cannot open X display %s" % display)
        self._root = x.XDefaultRootWindow(self._display)

    def rgb(self, px, py):
        z_pixmap, all_planes = 2, 0xFFFFFFFF
        image = self._x.XGetImage(self._display, self._root, px, py, 1, 1, all_planes, z_pixmap)
        if not image:
            return None
        value = self._x.XGetPixel(image, 0, 0)
        self._x.XDestroyImage(image)
        return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)

    def area(self, px, py, width, height):
        """The raw pixels of a screen rectangle as bytes, to compare with another reading of it."""
        z_pixmap, all_planes = 2, 0xFFFFFFFF
        image = self._x.XGetImage(self._display, self._root, px, py, width, height, all_planes, z_pixmap)
        if not image:
            return None
        head = ctypes.cast(image, ctypes.POINTER(_XImageHead)).contents
        data = ctypes.string_at(head.data, head.bytes_per_line * head.height)
        self._x.XDestroyImage(image)
        return data

    def close(self):
        if self._display:
            self._x.XCloseDisplay(self._display)
            self._display = None


class Session:
    def __init__(self, work_dir, win32_build, locale=LOCALE):
        self.locale = locale  # Wine takes its ANSI code page from it: 936 for zh_CN, 1252 for en_US
        self.work = pathlib.Path(work_dir).resolve()
        self.win32_build = pathlib.Path(win32_build).resolve()
        self.prefix = self.work / "wineprefix"
        self.open_log = self.work / "opened.log"
        self.stub_dir = self.work / "stub-bin"
        self.display = None
        self.xvfb = None
        self.hold = None
        self.started = []  # every process this session started, to end by its own id
        self.fresh_boot = False
        self.boot_seconds = None
        self._logs = []

    # --- setup -------------------------------------------------------------------------------
    def start(self):
        missing = missing_tools()
        if missing:
            raise SetupError("missing tools: %s (run tools/win32/install_packages.sh)" % " ".join(missing))
        if not locale_available(self.locale):
            raise SetupError("locale %s is not generated, so Wine would use another code page "
                             "(run tools/win32/install_packages.sh)" % self.locale)
        self.work.mkdir(parents=True, exist_ok=True)
        self._write_stub()
        self._start_xvfb()
        self._prepare_prefix()
        self._install_banner_face()
        # A Wine process that just waits keeps the wineserver and its services warm for every run.
        self.hold = self.wine_popen(self.win32_build / "wine_probe.exe", "hold", stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE)
        line = self.hold.stdout.readline().decode(errors="replace").strip()
        if line != "holding":
            raise SetupError("wine_probe.exe hold answered %r" % line)

    def _install_banner_face(self):
        # Every Windows since Vista has the banner's face, 微软雅黑; Wine has none of its own, and falls
        # back to a CJK face only under a Chinese locale. A replacement makes it present under every locale,
        # as on Windows; the program finds it only if it hands the name over in the right code page.
        self.run(["wine", "reg", "add", r"HKCU\Software\Wine\Fonts\Replacements", "/v", BANNER_FACE, "/d",
                  BANNER_FACE_STAND_IN, "/f"], timeout=60, log_name="wine-reg.log", check=True)

    def _write_stub(self):
        self.stub_dir.mkdir(exist_ok=True)
        stub = self.stub_dir / "xdg-open"
        # The log path is written into the stub: nothing has to survive Wine's environment handling.
        stub.write_text("#!/bin/sh\n# Records each call: the argument count, then the arguments.\n"
                        "printf '%%s %%s\\n' \"$#\" \"$*\" >> '%s'\n" % self.open_log)
        stub.chmod(0o755)
        self.open_log.write_text("")

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        log = self._log_file("xvfb.log")
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp", "-br",
             "-screen", "0", "%dx%dx24" % SCREEN],
            pass_fds=(write_end,), stdout=log, stderr=log, start_new_session=True)
        self.started.append(self.xvfb)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                os.close(read_end)
                raise SetupError("Xvfb did not report a display number (see %s)" % log.name)
            chunk = os.read(read_end, 16)
            if not chunk:
                os.close(read_end)
                raise SetupError("Xvfb exited before reporting a display (see %s)" % log.name)
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def _prepare_prefix(self):
        if not (self.prefix / READY_MARKER).exists():
            # A prefix without the marker is from an interrupted boot: start again from nothing.
            shutil.rmtree(self.prefix, ignore_errors=True)
            self.fresh_boot = True
            started = time.monotonic()
            proc = self.run(["wineboot", "-i"], timeout=120, log_name="wineboot.log")
            self.boot_seconds = time.monotonic() - started
            if proc.returncode != 0:
                raise SetupError("wineboot -i failed (%d, see wineboot.log)" % proc.returncode)

    # --- environment and processes ----------------------------------------------------------
    @property
    def env(self):
        env = dict(os.environ)
        for name in ("LANGUAGE", "LC_CTYPE", "LC_MESSAGES"):
            env.pop(name, None)
        env.update({
            "DISPLAY": self.display,
            "WINEPREFIX": str(self.prefix),
            "WINEARCH": "win32",
            "WINEDEBUG": "-all",
            # No Mono or Gecko installer prompts: nothing here needs them.
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
            "LANG": self.locale,
            "LC_ALL": self.locale,
            "PATH": str(self.stub_dir) + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
        })
        return env

    def _log_file(self, name):
        f = open(self.work / name, "ab")
        self._logs.append(f)
        return f

    def run(self, argv, timeout=30, log_name=None, check=False):
        out = self._log_file(log_name) if log_name else subprocess.PIPE
        proc = subprocess.run([str(a) for a in argv], env=self.env, stdout=out,
                              stderr=out if log_name else subprocess.PIPE, timeout=timeout)
        if check and proc.returncode != 0:
            raise SetupError("%s failed (%d): %s" % (argv[0], proc.returncode,
                                                     (proc.stderr or b"").decode(errors="replace").strip()))
        return proc

    def text(self, argv, timeout=30):
        """stdout of a command (X tools, the probe), decoded as UTF-8; '' when it fails."""
        proc = subprocess.run([str(a) for a in argv], env=self.env, capture_output=True, timeout=timeout)
        return proc.stdout.decode("utf-8", errors="replace").strip() if proc.returncode == 0 else ""

    def wine_popen(self, exe, *args, **kwargs):
        kwargs.setdefault("stdout", self._log_file("wine-programs.log"))
        kwargs.setdefault("stderr", subprocess.STDOUT)
        proc = subprocess.Popen(["wine", str(exe)] + [str(a) for a in args], env=self.env, **kwargs)
        self.started.append(proc)
        return proc

    def probe(self, *args):
        return self.text(["wine", self.win32_build / "wine_probe.exe"] + list(args))

    def opened(self):
        return [line for line in self.open_log.read_text().splitlines() if line]

    # --- X helpers ------------------------------------------------------------------------------
    def visible_windows(self, name_regex):
        out = self.text(["xdotool", "search", "--onlyvisible", "--name", name_regex])
        return [int(w) for w in out.split()]

    def window_geometry(self, window):
        """(x, y, width, height) of an X window, from xdotool."""
        fields = {}
        for line in self.text(["xdotool", "getwindowgeometry", "--shell", str(window)]).splitlines():
            key, _, value = line.partition("=")
            fields[key] = value
        try:
            return tuple(int(fields[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        except (KeyError, ValueError):
            return None

    def press_key(self, window, key):
        # Input goes through XTEST to the focused window, as a person's key press would.
        self.run(["xdotool", "windowfocus", "--sync", str(window)], timeout=10)
        self.run(["xdotool", "key", key], timeout=10)

    def click(self, x, y):
        self.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], timeout=10)

    def screenshot(self, path):
        """The whole screen as (width, height, rgb bytes), also saved as a PNG for people to look at."""
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env, capture_output=True,
                             timeout=30, check=True).stdout
        subprocess.run(["convert", "ppm:-", str(path)], input=ppm, timeout=30, check=True)
        return parse_ppm(ppm)

    # --- teardown -----------------------------------------------------------------------------
    def stop(self):
        if self.hold and self.hold.poll() is None:
            self.hold.stdin.close()
            try:
                self.hold.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
        for proc in self.started:
            if proc is not self.xvfb and proc.poll() is None:
                proc.kill()
                proc.wait()
        if self.display:
            # The server saves the registry when it ends by itself, a few seconds after its last client.
            try:
                clean = self.run(["wineserver", "-w"], timeout=30).returncode == 0
            except subprocess.TimeoutExpired:
                clean = False
            if clean and self.prefix.exists():
                (self.prefix / READY_MARKER).write_text("booted\n")
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
        for f in self._logs:
            f.close()


def parse_ppm(data):
    """(width, height, rgb bytes) of a binary PPM (P6, maxval 255)."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height * 3]
    return width, height, pixels


def pixel(shot, x, y):
    width, height, pixels = shot
    if not (0 <= x < width and 0 <= y < height):
        return None
    i = (y * width + x) * 3
    return tuple(pixels[i:i + 3])


def fail_setup(message):
    print("e2e_wine: setup failed: %s" % message, file=sys.stderr)
    sys.exit(1)
