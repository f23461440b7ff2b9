"""A Wayland compositor of the tests' own: weston nested on a private Xvfb through its x11 backend (its headless
backend has no seat, which SDL's Wayland start needs), on a socket in a runtime folder of its own. Clients get
WAYLAND_DISPLAY and no DISPLAY; the compositor's output is read back as the Xvfb window weston draws it in.
Standard library only; used by the end-to-end tests."""

import os
import re
import subprocess
import tempfile
import time

import xvfb

SOCKET = "wayland-test"


class Weston:
    """weston on an Xvfb of its own, with one output of width x height at an integer scale."""

    def __init__(self, width=1280, height=1024, scale=1):
        self.size = (width, height)
        self.scale = scale
        self.server = xvfb.Xvfb(width * scale + 64, height * scale + 64)
        self._runtime = None
        self._weston = None
        self.window = None  # the Xvfb window weston shows its output in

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
                        time.sleep(0.5)  # the shell's background and panel draw once the output is up
                        return window
            time.sleep(0.05)
        raise AssertionError(f"weston was not up within {timeout} s")

    def env(self, extra_path=None):
        """A Wayland client's environment: the compositor's socket, no X display."""
        env = self.server.env(extra_path)
        del env["DISPLAY"]
        env.update(XDG_RUNTIME_DIR=self._runtime.name, WAYLAND_DISPLAY=SOCKET, SDL_VIDEODRIVER="wayland")
        return env

    def screenshot(self, path):
        """The compositor's output as it shows it, in device pixels."""
        self.server.tool("import", "-window", str(self.window), str(path))

    def pointer_to(self, x, y):
        """Moves the pointer to output device pixel (x, y); weston follows the X pointer in its window."""
        left, top, _, _ = self.server.client_geometry(self.window)
        self.server.tool("xdotool", "mousemove", str(left + x), str(top + y))

    def tool(self, *args):
        return self.server.tool(*args)

