"""A Wayland compositor of the tests' own: weston nested on a private Xvfb through its x11 backend (its headless
backend has no seat, which SDL's Wayland start needs), on a socket in a runtime folder of its own. Clients get
WAYLAND_DISPLAY and no DISPLAY. What they show is read back from the Xvfb window weston draws its output in, and
the pointer and keys reach them through that window, so the same X tools drive them as on the bare Xvfb.
Standard library only (ImageMagick for the pictures); used by the end-to-end tests."""

import os
import re
import subprocess
import tempfile
import time

import xvfb

SOCKET = "wayland-test"
PANEL_HEIGHT = 32  # weston's panel along the top of the output, whose clock changes; no window goes there


class Weston:
    """weston on an Xvfb of its own, with one output of width x height at an integer scale."""

    def __init__(self, width=1280, height=1024, scale=1):
        self.size = (width, height)
        self.scale = scale
        self.server = xvfb.Xvfb(width * scale + 64, height * scale + 64)
        self._runtime = None
        self._weston = None
        self.window = None  # the Xvfb window weston shows its output in
        self._desktop = None  # the output before any client showed a window
        self._shown = {}  # the client windows found, by handle: (x, y, width, height) on the Xvfb's screen

    def __enter__(self):
        self.server.__enter__()
        self._runtime = tempfile.TemporaryDirectory()
        os.chmod(self._runtime.name, 0o700)
        width, height = self.size
        self._weston = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", f"--width={width}", f"--height={height}", f"--scale={self.scale}",
             f"--socket={SOCKET}", "--idle-time=0", "--no-config"],
            env=dict(self.server.env(), XDG_RUNTIME_DIR=self._runtime.name), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.window = self._wait_until_up()
            # weston follows the X pointer by its moves from where it entered weston's window, so the pointer
            # enters it anew. weston draws it on the output wherever it last was: it is kept on the panel,
            # which is left out when windows are looked for.
            self.server.tool("xdotool", "mousemove", str(self.server.size[0] - 1), str(self.server.size[1] - 1))
            time.sleep(0.1)
            self._pointer_to_panel()
            self._desktop = self._settled_desktop()
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        if self._weston and self._weston.poll() is None:
            self._weston.terminate()
            try:
                self._weston.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._weston.kill()
                self._weston.wait()
        if self._runtime:
            self._runtime.cleanup()
        self.server.__exit__()

    def _wait_until_up(self, timeout=20):
        socket = os.path.join(self._runtime.name, SOCKET)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            assert self._weston.poll() is None, f"weston ended at start (exit {self._weston.returncode})"
            if os.path.exists(socket):
                for window, name in self.server.named_windows():
                    if name.startswith("Weston Compositor") and self.server.is_viewable(window):
                        return window
            time.sleep(0.05)
        raise AssertionError(f"weston was not up within {timeout} s")

    def _settled_desktop(self, timeout=20):
        """The empty desktop, once the shell's background and panel have drawn: two screenshots alike."""
        left, top, width, height = self.server.client_geometry(self.window)
        below_panel = (left, top + PANEL_HEIGHT * self.scale, width, height - PANEL_HEIGHT * self.scale)
        path = os.path.join(self._runtime.name, "desktop.png")
        last = None
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            time.sleep(0.2)
            self.screenshot(path)
            pixels = _raw(path, below_panel)
            if pixels == last:
                return path
            last = pixels
        raise AssertionError(f"weston's desktop did not settle within {timeout} s")

    def env(self, extra_path=None):
        """A Wayland client's environment: the compositor's socket, no X display."""
        env = self.server.env(extra_path)
        del env["DISPLAY"]
        env.update(XDG_RUNTIME_DIR=self._runtime.name, WAYLAND_DISPLAY=SOCKET, SDL_VIDEODRIVER="wayland")
        return env

    def screenshot(self, path):
        """The Xvfb's whole screen, weston's output in its window: positions are the X tools' own."""
        self.server.screenshot(path)

    def wait_for_window(self, name_part=None, process=None, timeout=10):
        """A handle for the client window that appeared on the output, found as what differs from the empty
        desktop once it has stopped changing (weston fades windows in). Wayland windows have no name the
        compositor shows, so name_part is not looked at: the cases show one window at a time."""
        deadline = time.monotonic() + timeout
        last = None
        shot = os.path.join(self._runtime.name, "now.png")
        while time.monotonic() < deadline:
            if process is not None and process.poll() is not None:
                raise AssertionError(f"the program ended (exit {process.returncode}) before its window showed")
            self.screenshot(shot)
            found = self._changed_rectangle(shot)
            pixels = _raw(shot, found) if found else None
            if found and last == (found, pixels):
                self._shown[len(self._shown) + 1] = found
                return len(self._shown)
            last = (found, pixels)
            time.sleep(0.1)
        raise AssertionError(f"no window showed on weston's output within {timeout} s")

    def client_geometry(self, window):
        """(x, y, width, height) of a client window found by wait_for_window, on the Xvfb's screen."""
        return self._shown[window]

    def _changed_rectangle(self, shot):
        left, top, width, height = self.server.client_geometry(self.window)
        below_panel = f"{width}x{height - PANEL_HEIGHT * self.scale}+{left}+{top + PANEL_HEIGHT * self.scale}"
        box = subprocess.run(
            ["convert", self._desktop, shot, "-crop", below_panel, "+repage", "-compose", "difference", "-composite",
             "-format", "%@", "info:"],
            capture_output=True, check=True, timeout=30).stdout.decode()
        m = re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", box.strip())
        if not m or m.group(1) == "0":
            return None
        w, h, x, y = (int(v) for v in m.groups())
        if (w, h) == (width, height - PANEL_HEIGHT * self.scale):
            return None  # nothing differs: ImageMagick gives the whole picture
        return (left + x, top + PANEL_HEIGHT * self.scale + y, w, h)

    def key(self, key):
        """Types a key to the client weston has given the keyboard. The X server sends keys to the window under
        the pointer (no X window manager gives the focus), so the pointer goes to weston's panel first."""
        self._pointer_to_panel()
        self.server.key(key)

    def _pointer_to_panel(self):
        left, top, width, _ = self.server.client_geometry(self.window)
        # At the panel's top edge: the pointer's picture, drawn down from there, stays within the panel.
        self.server.tool("xdotool", "mousemove", str(left + width // 2), str(top + 1))

    def tool(self, *args):
        return self.server.tool(*args)


def _raw(image, rectangle):
    x, y, width, height = rectangle
    return subprocess.run(["convert", image, "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8", "rgb:-"],
                          capture_output=True, check=True, timeout=30).stdout
