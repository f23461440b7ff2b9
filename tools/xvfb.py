"""The program on a private X server: Xvfb on a display it picks itself, a stub xdg-open that records what
it is asked to open, and the X tools (xdotool, xwininfo, xprop, import) pointed at that server.
Standard library only; used by the end-to-end tests and the start-up benchmark."""

import os
import re
import select
import stat
import subprocess
import time


class Xvfb:
    """An Xvfb of its own (-displayfd picks a free display number), ended when the block ends."""

    def __init__(self, width=1280, height=1024, depth=24, more_screens=(), server_args=()):
        self.size = (width, height)
        self.depth = depth
        self.more_screens = tuple(more_screens)  # (width, height) of screens 1, 2...
        self.server_args = tuple(server_args)    # e.g. ("-extension", "MIT-SHM") to leave one out
        self.display = None
        self._server = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        screens = []
        for number, (width, height) in enumerate((self.size,) + self.more_screens):
            screens += ["-screen", str(number), f"{width}x{height}x{self.depth}"]
        # -noreset: the server stays as it is when the last client goes, as a desktop's does.
        self._server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp"] + screens + list(self.server_args),
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        try:
            number = _read_line(read_end, timeout=10)
        finally:
            os.close(read_end)
        if not number:
            self._server.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        return self

    def __exit__(self, *exc):
        self._server.terminate()
        self._server.wait(timeout=10)

    def use_screen(self, number):
        """From now on the display names screen `number` (":N.S"), for the program and the tools alike."""
        self.display = self.display.split(".")[0] + f".{number}"
        if number > 0:
            self.size = self.more_screens[number - 1]

    def kill(self):
        """Ends the server at once, as a crash or a lost connection would."""
        self._server.kill()
        self._server.wait(timeout=10)

    def env(self, extra_path=None):
        env = dict(os.environ, DISPLAY=self.display)
        if extra_path:
            env["PATH"] = extra_path + os.pathsep + env.get("PATH", "")
        return env

    def tool(self, *args):
        """Runs an X tool on this server; its standard output, or CalledProcessError."""
        # The tools read names in a UTF-8 locale of their own, whatever the caller's: in "C" xprop escapes
        # every byte above 127 and xwininfo leaves a UTF8_STRING name out.
        done = subprocess.run(args, env=dict(self.env(), LC_ALL="C.UTF-8"), capture_output=True, timeout=30,
                              check=True)
        return done.stdout.decode("utf-8", "replace")

    def key(self, key):
        """Types a key (xdotool's name for it) to the window that has the keyboard."""
        self.tool("xdotool", "key", key)

    def named_windows(self):
        """(id, name) of every window that has a name; under a window manager, clients are inside frames."""
        found = []
        for line in self.tool("xwininfo", "-root", "-tree").splitlines():
            m = re.match(r'\s*(0x[0-9a-f]+) "(.*)":', line)
            if m:
                found.append((int(m.group(1), 16), m.group(2)))
        return found

    def wait_for_window(self, name_part, process=None, timeout=10):
        """The id of the first mapped top-level window whose name contains name_part."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                for window, name in self.named_windows():
                    if name_part in name and self.is_viewable(window):
                        return window
            except subprocess.CalledProcessError:
                pass  # a window went away while xwininfo walked the tree (the program's start makes some)
            if process is not None and process.poll() is not None:
                raise AssertionError(f"the program ended (exit {process.returncode}) before its window showed")
            time.sleep(0.02)
        raise AssertionError(f"no window named like {name_part!r} within {timeout} s")

    def showing(self, name_part, attempts=3):
        """Whether a mapped window whose name contains name_part is up. A window that goes while the X tools
        look at it makes them fail; they are asked again."""
        for attempt in range(attempts):
            try:
                return any(name_part in name and self.is_viewable(window) for window, name in self.named_windows())
            except subprocess.CalledProcessError:
                if attempt == attempts - 1:
                    raise
        return False

    def is_viewable(self, window):
        return "IsViewable" in self.tool("xwininfo", "-id", str(window))

    def client_geometry(self, window):
        """(x, y, width, height) of a window's client area on the screen."""
        info = self.tool("xwininfo", "-id", str(window))
        value = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))

    def screenshot(self, path):
        self.tool("import", "-window", "root", str(path))


def _read_line(fd, timeout):
    data = b""
    deadline = time.monotonic() + timeout
    while not data.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
        if not ready:
            break
        chunk = os.read(fd, 64)
        if not chunk:
            break
        data += chunk
    return data.decode().strip()


def stub_xdg_open(directory):
    """Puts an xdg-open in directory that appends its arguments, one call a line, to a log there.
    Returns the log's path; put directory first on PATH."""
    log = os.path.join(directory, "opened.log")
    script = os.path.join(directory, "xdg-open")
    with open(script, "w") as f:
        f.write('#!/bin/sh\nprintf \'%s\\n\' "$*" >> ' + shell_quote(log) + "\n")
    os.chmod(script, os.stat(script).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)
    return log


def shell_quote(text):
    return "'" + text.replace("'", "'\\''") + "'"


def pixel(image_path, x, y):
    """The colour at (x, y) of an image, as 0xRRGGBB, read by ImageMagick."""
    out = subprocess.run(["convert", str(image_path), "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                         capture_output=True, check=True, timeout=30).stdout.decode()
    m = re.search(r"#([0-9A-Fa-f]{6})", out)
    if not m:
        raise AssertionError(f"no pixel read at {x},{y}: {out!r}")
    return int(m.group(1), 16)
