#!/usr/bin/env python3
"""The real program on its own Xvfb (or under weston nested on one), driven with xdotool as a user would, watched as a user or the system
would see it: its window, its pixels, its use of the processor, what it asked xdg-open to open, its exit
code and what it wrote on standard error.

  program_on_xvfb.py --list
  program_on_xvfb.py --case NAME --program build/xiaomian --damaged ... --close-request ...
"""

import argparse
import contextlib
import dataclasses
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from typing import Callable, Optional, Tuple

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import weston  # noqa: E402
import xvfb  # noqa: E402

TITLE = "正宗重庆小面培训视频教程下载【www.example.com】"
ERROR_CAPTION = "错误"
ERROR_BOX_SIZE = (288, 147)  # the damaged build's box, client area: its text three lines of 17 px
OUTER_SIZE = (861, 572)
BUTTON_FACE = 0xF0F0F0
EMPTY_SPOT = (855, 566)  # client coordinates of a spot no control covers, near the bottom right
PICTURE_SPOT = (320, 211)  # the middle of the top row's second picture
BANNER_SPOT = (400, 48)
BANNER_BACKGROUND = 0xF8EE97
DISH_PAGE = "http://video.example.org"
BANNER_PAGE = "http://down.example.com"


@dataclasses.dataclass
class Run:
    """What a step can reach: the server, the program's process, its window, a scratch folder, the folder
    the program's executable is in and the one it was started from."""
    server: xvfb.Xvfb  # or a weston.Weston, which answers the same questions of its output
    process: subprocess.Popen
    window: int
    scratch: str
    program_folder: str
    started_in: str
    scale: float = 1  # the desktop's: device pixels per pixel of the program's


def scaled(point, scale):
    """A point of the program's client area as the device shows it."""
    return tuple(int(v * scale + 0.5) for v in point)


# Steps, run in order once the window is up; each raises AssertionError when what it sees is wrong.

def title_is_the_programs(run):
    name = run.server.tool("xprop", "-id", str(run.window), "-notype", "_NET_WM_NAME")
    assert name.strip() == f'_NET_WM_NAME = "{TITLE}"', name


def every_title_property_reads_back(title):
    # xprop decodes each property by its type (STRING as Latin-1, COMPOUND_TEXT, UTF8_STRING) into its own
    # UTF-8 locale: UTF-8 bytes typed as Latin-1 would come out as "æ­£å®..." here.
    def step(run):
        for prop in ("WM_NAME", "_NET_WM_NAME", "WM_ICON_NAME"):
            shown = run.server.tool("xprop", "-id", str(run.window), "-notype", prop).strip()
            assert shown == f'{prop} = "{title}"', shown
    step.__name__ = f"every title property reads back {title}"
    return step


def runs_in_its_own_folder(run):
    cwd = os.readlink(f"/proc/{run.process.pid}/cwd")
    assert cwd == run.program_folder, f"current directory {cwd!r}, executable in {run.program_folder!r}"


def stays_where_it_was_started(run):
    cwd = os.readlink(f"/proc/{run.process.pid}/cwd")
    assert cwd == run.started_in, f"current directory {cwd!r}, started in {run.started_in!r}"


def standard_descriptors_on_dev_null(run):
    """Started with them closed, the program has opened them onto /dev/null, so that nothing it opens (the
    X connection) becomes standard error and error lines cannot go into it."""
    for descriptor in (0, 1, 2):
        target = os.readlink(f"/proc/{run.process.pid}/fd/{descriptor}")
        assert target == "/dev/null", f"descriptor {descriptor} is {target}"


def outer_rectangle_is_centred(run):
    # The client is the outer rectangle less the window manager's frame; plain Xvfb has no frame. At a scale
    # the program sees the frame in its own pixels, each side to within one of them.
    left, right, top, bottom = _frame_extents(run)
    x, y, width, height = run.server.client_geometry(run.window)
    outer = (x - left, y - top, width + left + right, height + top + bottom)
    screen_width, screen_height = run.server.size
    size = scaled(OUTER_SIZE, run.scale)
    centred = ((screen_width - size[0]) // 2, (screen_height - size[1]) // 2) + size
    slack = 0 if run.scale == 1 else int(run.scale + 0.999) * 2
    assert all(abs(a - b) <= slack for a, b in zip(outer, centred)), \
        f"outer rectangle {outer}, not {centred}; frame {left, right, top, bottom}"


def framed_by_the_window_manager(run):
    assert any(_frame_extents(run)), "the window manager put no frame around the window"


def _eventually(check, timeout=5):
    """check's result once it passes; after timeout, its failure. What the program draws reaches the server
    a moment after its window is seen, and later on a busy machine: a screenshot taken at once can be blank."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            return check()
        except AssertionError:
            time.sleep(0.1)
    return check()


def empty_area_shows_button_face(run):
    x, y, _, _ = run.server.client_geometry(run.window)
    shot = os.path.join(run.scratch, "screen.png")
    spot_x, spot_y = scaled(EMPTY_SPOT, run.scale)

    def shows_button_face():
        run.server.screenshot(shot)
        colour = xvfb.pixel(shot, x + spot_x, y + spot_y)
        assert colour == BUTTON_FACE, f"{colour:06X}"
    _eventually(shows_button_face)


def idle_uses_no_processor(run):
    # A blocked wait costs nothing and never wakes. A polling loop wakes at every turn: even one that
    # sleeps 10 ms between polls wakes 500 times in 5 s. The slack allows for a stray expose or focus change.
    time.sleep(0.3)
    runtime, wakeups = _scheduling(run.process.pid)
    time.sleep(5)
    runtime_after, wakeups_after = _scheduling(run.process.pid)
    used_ms, woke = (runtime_after - runtime) / 1e6, wakeups_after - wakeups
    assert used_ms <= 2 and woke <= 5, f"{used_ms:.1f} ms of processor time and {woke} wakeups in 5 s of idling"


def client_matches_snapshot(tolerance):
    # The real window and the headless screen are drawn by the same code: they must agree to the pixel,
    # or on a display of fewer bits per channel, to within what those bits can tell apart. At a whole
    # scale each device pixel is the snapshot's pixel it covers.
    def step(run):
        x, y, width, height = run.server.client_geometry(run.window)
        snapshot = os.path.join(run.scratch, "snapshot.png")
        subprocess.run([ARGS.snapshot, snapshot], check=True, timeout=30, stdin=subprocess.DEVNULL)
        assert run.scale == int(run.scale), f"no snapshot to compare at a scale of {run.scale}"
        drawn = _raw_rgb(snapshot, sample=int(run.scale * 100))

        def matches():
            shown = _client_pixels(run)
            assert len(shown) == len(drawn), f"client {width}x{height}, snapshot of {len(drawn) // 3} pixels"
            differing = [i // 3 for i in range(0, len(shown), 3)
                         if any(abs(shown[i + c] - drawn[i + c]) > tolerance for c in range(3))]
            if differing:
                first = differing[0]
                raise AssertionError(f"{len(differing)} pixels differ by more than {tolerance}, the first at "
                                     f"{first % width},{first // width}")
        _eventually(matches)
    step.__name__ = f"client matches the snapshot within {tolerance}"
    return step


def _raw_rgb(image, crop=None, sample=100):
    command = (["convert", str(image)] + (["-crop", crop, "+repage"] if crop else []) +
               (["-sample", f"{sample}%"] if sample != 100 else []) + ["-depth", "8", "rgb:-"])
    return subprocess.run(command, capture_output=True, check=True, timeout=30).stdout


def cursor_over(client_point, hand):
    def step(run):
        x, y, _, _ = run.server.client_geometry(run.window)
        px, py = scaled(client_point, run.scale)
        run.server.tool("xdotool", "mousemove", str(x + px), str(y + py))
        time.sleep(0.2)  # the program answers the move by setting its cursor
        shown = subprocess.run([ARGS.print_cursor], env=run.server.env(), capture_output=True, check=True,
                               timeout=30).stdout.decode()
        is_hand = shown == _hand_cursor_as_printed(int(run.scale))
        assert is_hand == hand, f"cursor {shown.splitlines()[0]} is {'' if is_hand else 'not '}the program's hand"
    step.__name__ = f"{'hand' if hand else 'arrow'} over {client_point}"
    return step


def _hand_cursor_as_printed(scale=1):
    """The program's hand cursor file as print_cursor shows a cursor: size, hot spot, opacity rows; at a whole
    scale each of its pixels a square of them."""
    data = open(ARGS.hand_cursor, "rb").read()
    width, height, hot_x, hot_y = data[6], data[7], int.from_bytes(data[10:12], "little"), int.from_bytes(data[12:14], "little")
    offset = int.from_bytes(data[18:22], "little")
    header = int.from_bytes(data[offset:offset + 4], "little")
    stride = (width + 31) // 32 * 4
    mask = data[offset + header + 8 + stride * height:]  # after the two-colour table and the colour bits
    rows = []
    for y in range(height):
        row = mask[(height - 1 - y) * stride:]
        rows += ["".join(("." if row[x // 8] >> (7 - x % 8) & 1 else "#") * scale for x in range(width))] * scale
    return f"{width * scale} {height * scale} {hot_x * scale} {hot_y * scale}\n" + "".join(r + "\n" for r in rows)


def icon_is(size):
    def step(run):
        icon = run.server.tool("xprop", "-id", str(run.window), "-notype", "32c", "_NET_WM_ICON")
        assert "=" in icon, f"no icon: {icon.strip()}"
        shown = tuple(int(v) for v in icon.split("=")[1].split(",")[:2])
        assert shown == size, f"icon {shown[0]}x{shown[1]}"
    step.__name__ = f"icon is {size[0]}x{size[1]}"
    return step


def _client_pixels(run):
    x, y, width, height = run.server.client_geometry(run.window)
    shot = os.path.join(run.scratch, "screen.png")
    run.server.screenshot(shot)
    return _raw_rgb(shot, f"{width}x{height}+{x}+{y}")


def _drawn_client_pixels(run):
    """The client's pixels once the program has drawn them all: the banner painted, and two screenshots a
    moment apart alike."""
    _banner_painted(run)

    def settled():
        first = _client_pixels(run)
        time.sleep(0.2)
        assert _client_pixels(run) == first, "the client is still being drawn"
        return first
    return _eventually(settled)


def _client_shows(run, before, failure):
    def shows():
        assert _client_pixels(run) == before, failure
    _eventually(shows)


def minimised_and_restored_by_the_window_manager(run):
    before = _drawn_client_pixels(run)
    run.server.tool("xdotool", "windowminimize", "--sync", str(run.window))
    time.sleep(0.5)  # the program hears of it and minimises its window too, which must not undo it
    state = run.server.tool("xprop", "-id", str(run.window), "WM_STATE")
    assert "Iconic" in state, f"not iconic once minimised: {state.strip()}"
    assert run.process.poll() is None, "the program ended when its window was minimised"
    run.server.tool("xdotool", "windowactivate", "--sync", str(run.window))
    time.sleep(0.5)  # the program restores its window and paints it again
    state = run.server.tool("xprop", "-id", str(run.window), "WM_STATE")
    assert "Normal" in state, f"not normal once restored: {state.strip()}"
    _client_shows(run, before, "the restored window does not show what it showed before")


def uncovered_area_repainted(run):
    # Another client's window over part of the client, taken away again: what it covered is exposed, and the
    # program paints it as it was (the server keeps nothing of a window without a background).
    before = _drawn_client_pixels(run)
    x, y, width, height = run.server.client_geometry(run.window)
    subprocess.run([ARGS.other_client, "cover", str(x + width // 3 + 1), str(y + height // 3 + 1), str(width // 3),
                    str(height // 3)], env=run.server.env(), check=True, timeout=30)
    _client_shows(run, before, "the uncovered area does not show what it showed before")


def wait_for_launcher(run):
    time.sleep(0.5)  # xdg-open is spawned and not waited for


def _zombie_children(pid):
    zombies = []
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/children") as f:
            for child in f.read().split():
                try:
                    with open(f"/proc/{child}/stat") as stat:
                        state = stat.read().rpartition(")")[2].split()[0]
                except FileNotFoundError:
                    continue  # reaped since it was listed
                if state == "Z":
                    zombies.append(int(child))
    return zombies


def _banner_painted(run, timeout=10):
    # The frame is mapped before its controls are made; a slow build (ThreadSanitizer's) shows the gap.
    x, y, _, _ = run.server.client_geometry(run.window)
    shot = os.path.join(run.scratch, "screen.png")
    deadline = time.monotonic() + timeout
    while True:
        run.server.screenshot(shot)
        if xvfb.pixel(shot, x + 4, y + 4) == BANNER_BACKGROUND or time.monotonic() > deadline:
            return
        time.sleep(0.05)


def slow_browser_leaves_no_zombie(run):
    # A launcher that ends a second after the click, then no input for three: the program sleeps in its
    # wait all that while, and what it started must not stay behind as its defunct child.
    log = os.path.join(run.scratch, "opened.log")
    with open(os.path.join(run.scratch, "xdg-open"), "w") as f:
        f.write("#!/bin/sh\nsleep 1\nprintf '%s\\n' \"$*\" >> " + xvfb.shell_quote(log) + "\n")
    _banner_painted(run)
    click_at(BANNER_SPOT)(run)
    time.sleep(3)
    zombies = _zombie_children(run.process.pid)
    assert not zombies, f"defunct children {zombies} 3 s after the click"


def press(key):
    def step(run):
        run.server.key(key)
    step.__name__ = f"press {key}"
    return step


def hold_button_at(client_point):
    def step(run):
        x, y, _, _ = run.server.client_geometry(run.window)
        run.server.tool("xdotool", "mousemove", str(x + client_point[0]), str(y + client_point[1]), "mousedown", "1")
    step.__name__ = f"hold the button at {client_point}"
    return step


def click_at(client_point):
    def step(run):
        x, y, _, _ = run.server.client_geometry(run.window)
        px, py = scaled(client_point, run.scale)
        run.server.tool("xdotool", "mousemove", str(x + px), str(y + py), "click", "1")
    step.__name__ = f"click at {client_point}"
    return step


def client_size_is(size):
    def step(run):
        _, _, width, height = run.server.client_geometry(run.window)
        assert (width, height) == size, f"client {width}x{height}"
    step.__name__ = f"client is {size[0]}x{size[1]}"
    return step


def close_request(run):
    subprocess.run([ARGS.close_request, str(run.window)], env=run.server.env(), check=True, timeout=30)


def click_ok(run):
    # The box's OK button sits at the right of its button row, 11 pixels in from the client's corner.
    x, y, width, height = run.server.client_geometry(run.window)
    right, bottom = scaled((11 + 44, 11 + 13), run.scale)
    run.server.tool("xdotool", "mousemove", str(x + width - right), str(y + height - bottom), "click", "1")


def _descendants(pid):
    found = []
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/children") as f:
            for child in f.read().split():
                found += [int(child)] + _descendants(int(child))
    return found


def terminated_leaves_nothing(run):
    # The box is the program's own window: with the program gone, nothing of it may stay on the screen.
    helpers = _descendants(run.process.pid)
    run.process.terminate()
    deadline = time.monotonic() + 1
    while time.monotonic() < deadline and (run.process.poll() is None or run.server.showing(ERROR_CAPTION)):
        time.sleep(0.02)
    assert run.process.poll() is not None, "the program still runs a second after SIGTERM"
    assert not run.server.showing(ERROR_CAPTION), "a box is still on the screen a second after SIGTERM"
    alive = [pid for pid in helpers if os.path.exists(f"/proc/{pid}")]
    assert not alive, f"processes {alive} outlived the program"


def server_killed(run):
    time.sleep(0.2)
    run.server.kill()
    try:
        run.process.wait(timeout=1)
    except subprocess.TimeoutExpired:
        raise AssertionError("the program still runs a second after its X server went") from None


def _frame_extents(run):
    """left, right, top, bottom of the window manager's frame; zero without one."""
    text = run.server.tool("xprop", "-id", str(run.window), "-notype", "_NET_FRAME_EXTENTS")
    if "=" not in text:
        return (0, 0, 0, 0)
    return tuple(int(v) for v in text.split("=")[1].split(","))


def _focus(server):
    return subprocess.run([ARGS.print_focus], env=server.env(), capture_output=True, check=True,
                          timeout=30).stdout.decode().strip()


def _scheduling(pid):
    """Processor time in ns (more precise than utime and stime, which count whole clock ticks) and
    context switches, summed over the process's threads."""
    runtime = switches = 0
    for thread in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{thread}/schedstat") as f:
            runtime += int(f.read().split()[0])
        with open(f"/proc/{pid}/task/{thread}/status") as f:
            switches += sum(int(line.split()[1]) for line in f if "ctxt_switches" in line)  # voluntary and not
    return runtime, switches


def _property(run, name):
    return run.server.tool("xprop", "-id", str(run.window), "-notype", name).strip()


def offers(allowed, refused):
    # What the window manager lets a user do to the window, as it says in _NET_WM_ALLOWED_ACTIONS.
    def step(run):
        actions = _property(run, "_NET_WM_ALLOWED_ACTIONS")
        for action in allowed:
            assert f"_NET_WM_ACTION_{action}" in actions, f"{action} not offered: {actions}"
        for action in refused:
            assert f"_NET_WM_ACTION_{action}" not in actions, f"{action} offered: {actions}"
    step.__name__ = f"offers {', '.join(allowed)} and not {', '.join(refused)}"
    return step


def identifies_itself(run):
    assert _property(run, "WM_CLASS") == 'WM_CLASS = "xiaomian", "xiaomian"', _property(run, "WM_CLASS")
    assert _property(run, "_NET_WM_PID") == f"_NET_WM_PID = {run.process.pid}", _property(run, "_NET_WM_PID")
    machine = _property(run, "WM_CLIENT_MACHINE")
    assert machine == f'WM_CLIENT_MACHINE = "{os.uname().nodename}"', machine


def is_of_kind(window_type, transient):
    def step(run):
        kind = _property(run, "_NET_WM_WINDOW_TYPE")
        assert kind == f"_NET_WM_WINDOW_TYPE = _NET_WM_WINDOW_TYPE_{window_type}", kind
        owner = _property(run, "WM_TRANSIENT_FOR")
        assert ("window id" in owner) == transient, owner
        hints = _property(run, "WM_NORMAL_HINTS")
        _, _, width, height = run.server.client_geometry(run.window)
        for bound in ("minimum", "maximum"):
            assert f"program specified {bound} size: {width} by {height}" in hints, hints
    step.__name__ = f"is a {window_type.lower()} window{' owned' if transient else ''} of fixed size"
    return step


def icon_sizes(*sizes):
    def step(run):
        shown = re.findall(r"Icon \((\d+) x (\d+)\)", run.server.tool("xprop", "-id", str(run.window), "_NET_WM_ICON"))
        assert [(int(w), int(h)) for w, h in shown] == [(size, size) for size in sizes], f"icons {shown}"
    step.__name__ = f"icons of {', '.join(map(str, sizes))} pixels"
    return step


STARTUP_ID = 'xiaomian-7_TIME42 \\"quoted\\"'


def _quoted(text):
    """Within double quotes, as xprop shows a string and the startup-notification protocol sends one."""
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def tagged_with_launch(startup_id):
    def step(run):
        tag = _property(run, "_NET_STARTUP_ID")
        assert tag == f"_NET_STARTUP_ID = {_quoted(startup_id)}", tag
    step.__name__ = "tagged with its launch"
    return step


def answers_ping(run):
    done = subprocess.run([ARGS.other_client, "ping", str(run.window)], env=run.server.env(), capture_output=True,
                          timeout=30)
    assert done.stdout.decode().strip() == "pong", "no answer to _NET_WM_PING within 2 s"


def destroyed_by_another_client(run):
    subprocess.run([ARGS.other_client, "destroy", str(run.window)], env=run.server.env(), check=True, timeout=30)


def killed(run):
    run.process.kill()
    run.process.wait(timeout=10)


def _segments_of(pid):
    """The System V shared-memory segments a process made: their fields as /proc lists them."""
    with open("/proc/sysvipc/shm") as f:
        fields = [line.split() for line in f.readlines()[1:]]
    return [row for row in fields if int(row[4]) == pid]


def pixels_private(run):
    # The window's shared memory: only this user may read or write it (System V segments list their
    # creator and mode in octal, with the flag of a segment already removed above the permissions).
    ours = _segments_of(run.process.pid)
    assert ours, "no shared-memory segment of the program's"
    modes = sorted({oct(int(row[2], 8) & 0o777) for row in ours})
    assert modes == ["0o600"], f"segments of mode {modes}"


def pixels_sent_not_shared(run):
    # A server reached over the network cannot read our memory: the pixels go in requests instead.
    assert not _segments_of(run.process.pid), "shared memory made for a server reached over TCP"


def size_held_when_forced(run):
    _, _, width, height = run.server.client_geometry(run.window)
    run.server.tool("xdotool", "windowsize", str(run.window), "300", "200")
    deadline = time.monotonic() + 2
    while run.server.client_geometry(run.window)[2:] != (width, height) and time.monotonic() < deadline:
        time.sleep(0.05)
    assert run.server.client_geometry(run.window)[2:] == (width, height), \
        f"size {run.server.client_geometry(run.window)[2:]} kept, not {width}x{height}"


@dataclasses.dataclass
class Case:
    steps: Tuple[Callable, ...] = ()
    exit_code: int = 0
    program: str = "program"       # or "damaged": the program with a damaged window description
    display: str = "xvfb"          # or "unset", "unreachable", "xvfb-no-window" (no window is waited for),
                                   # "weston" (Wayland, no DISPLAY)
    video_driver_named: bool = True  # weston: SDL_VIDEODRIVER=wayland given; otherwise no DISPLAY decides it
    scale: float = 1               # the desktop's scale
    scale_from: Optional[str] = None  # X: where the desktop sets it: "resources" (Xft.dpi in RESOURCE_MANAGER),
                                      # "xsettings" (an XSETTINGS manager) or "gdk_scale"; None sets nothing
    window: str = TITLE            # the window the steps act on
    window_manager: Optional[str] = None  # "openbox", "icewm" or "fluxbox" rather than the bare server
    stderr_has: Tuple[str, ...] = ()
    stderr_is: Optional[str] = None  # all of standard error, when it must be exactly this
    depth: int = 24                # bits per pixel of the server's screen
    focus_given_back: bool = False # focus PointerRoot before, and again after the program ends
    opened: Tuple[str, ...] = ()   # what xdg-open must have been asked to open, in order
    locale: Optional[str] = None   # the program's LC_ALL; None leaves the caller's
    folder: Optional[str] = None   # run a copy of the executable in a folder of this name, started from /
    with_module: bool = True       # the copy has the SDL display's module beside it, as the build has
    decoy: Optional[str] = None    # a folder of this name made next to it, where the program must not go
    no_converter: bool = False     # the system's text converter cannot be had (iconv_open fails)
    descriptors_closed: bool = False  # started with standard input, output and error closed
    backends: Tuple[str, ...] = ("x11", "sdl")  # the displays the case holds for
    screen: int = 0                # the screen DISPLAY names (a second one is 1024x768)
    server_args: Tuple[str, ...] = ()  # more arguments for Xvfb
    startup_id: Optional[str] = None   # DESKTOP_STARTUP_ID given; the launcher must be told it is done
    over_tcp: bool = False         # the program reaches the server as localhost:N (give "-listen tcp" too)


START_WINDOW_FAILED = ("错误\n运行时出错!\n\n错误信息：载入启动窗口失败\n",)
DISPLAY_LOST = "xiaomian: the connection to the X display was lost\n"
SDL_MODULE = "xiaomian-sdl-display.so"

CASES = {
    "window_then_escape": Case(steps=(title_is_the_programs, outer_rectangle_is_centred, press("Escape"))),
    "close_request": Case(steps=(close_request,)),
    # Alt+F4 is openbox's own binding for closing: it sends the window WM_DELETE_WINDOW.
    "window_manager": Case(window_manager="openbox",
                           steps=(framed_by_the_window_manager, outer_rectangle_is_centred, press("alt+F4"))),
    "window_manager_minimises_and_restores": Case(
        window_manager="openbox", steps=(minimised_and_restored_by_the_window_manager, press("Escape"))),
    "idle": Case(steps=(idle_uses_no_processor, press("Escape"))),
    "uncovered_area_repainted": Case(steps=(uncovered_area_repainted, press("Escape"))),
    "empty_area": Case(steps=(empty_area_shows_button_face, click_at(EMPTY_SPOT), press("Escape"))),
    "matches_headless_snapshot": Case(steps=(client_matches_snapshot(0), press("Escape"))),
    # 5 or 6 bits a channel: a level is 8.2 apart at most (255 / 31).
    "matches_headless_snapshot_16_bits": Case(depth=16, steps=(client_matches_snapshot(9), press("Escape"))),
    "matches_headless_snapshot_15_bits": Case(depth=15, steps=(client_matches_snapshot(9), press("Escape"))),
    "clicks_open_pages": Case(steps=(click_at(PICTURE_SPOT), wait_for_launcher, click_at(BANNER_SPOT), wait_for_launcher,
                                     press("Escape")),
                              opened=(DISH_PAGE, BANNER_PAGE)),
    "slow_browser_reaped": Case(steps=(slow_browser_leaves_no_zombie, press("Escape")), opened=(BANNER_PAGE,)),
    "cursor": Case(steps=(cursor_over(PICTURE_SPOT, hand=True), cursor_over(BANNER_SPOT, hand=False),
                          cursor_over(EMPTY_SPOT, hand=False), cursor_over((746, 425), hand=True), press("Escape"))),
    "no_display": Case(display="unset", exit_code=255,
                       stderr_has=("xiaomian: no display could be opened: DISPLAY is not set\n",) + START_WINDOW_FAILED),
    "no_display_no_converter": Case(display="unset", no_converter=True, exit_code=255,
                                    stderr_has=("xiaomian: no display could be opened: DISPLAY is not set\n",)
                                    + START_WINDOW_FAILED),
    "fatal_error_box_no_converter": Case(program="damaged", window=ERROR_CAPTION, no_converter=True, exit_code=255,
                                         steps=(every_title_property_reads_back(ERROR_CAPTION), press("Return"))),
    "descriptors_closed": Case(descriptors_closed=True, steps=(standard_descriptors_on_dev_null, press("Escape"))),
    "unreachable_display": Case(display="unreachable", exit_code=255,
                                stderr_has=("xiaomian: no display could be opened at DISPLAY=:",) + START_WINDOW_FAILED),
    "fatal_error_box": Case(program="damaged", window=ERROR_CAPTION,
                            steps=(every_title_property_reads_back(ERROR_CAPTION), press("Return")), exit_code=255),
    "fatal_error_box_idle": Case(program="damaged", window=ERROR_CAPTION,
                                 steps=(idle_uses_no_processor, press("Return")), exit_code=255),
    "fatal_error_box_click": Case(program="damaged", window=ERROR_CAPTION, steps=(click_ok,), exit_code=255),
    "fatal_error_box_close_request": Case(program="damaged", window=ERROR_CAPTION, steps=(close_request,),
                                          exit_code=255),
    "fatal_error_box_terminated": Case(program="damaged", window=ERROR_CAPTION, steps=(terminated_leaves_nothing,),
                                       exit_code=-15),
    "fatal_error_box_server_killed": Case(program="damaged", window=ERROR_CAPTION, steps=(server_killed,), exit_code=1,
                                          stderr_is=DISPLAY_LOST),
    "server_killed": Case(steps=(server_killed,), exit_code=1, stderr_is=DISPLAY_LOST),
    "server_killed_button_held": Case(steps=(hold_button_at(PICTURE_SPOT), server_killed), exit_code=1,
                                      stderr_is=DISPLAY_LOST),
    "focus_given_back": Case(focus_given_back=True, steps=(press("Escape"),)),
    "fatal_error_box_focus_given_back": Case(program="damaged", window=ERROR_CAPTION, focus_given_back=True,
                                             steps=(press("Return"),), exit_code=255),
    "palette_display": Case(display="xvfb-no-window", depth=8, exit_code=255,
                            stderr_has=("xiaomian: the display has a palette of colours; the program needs 15 bits "
                                        "per pixel or more\n",) + START_WINDOW_FAILED),
}

# At the desktop's scale the program still sees 96 DPI and its 861x572 window, shown larger (whole scales
# pixel for pixel) with input mapped back; at 96 DPI, set as such, nothing changes.
PICTURE_PAGE_CLICKED = (click_at(PICTURE_SPOT), wait_for_launcher, press("Escape"))
CASES.update({
    "scale_1_set": Case(scale=1, scale_from="resources", steps=(client_size_is((861, 572)), client_matches_snapshot(0),
                                                              icon_is((32, 32)), press("Escape"))),
    # Icons and cursors follow the scale as the window does.
    "scale_2_icon_and_cursor": Case(scale=2, scale_from="resources",
                                    steps=(icon_is((64, 64)), cursor_over(PICTURE_SPOT, hand=True),
                                           cursor_over(BANNER_SPOT, hand=False), press("Escape"))),
    "scale_2": Case(scale=2, scale_from="resources",
                    steps=(client_size_is((1722, 1144)), client_matches_snapshot(0)) + PICTURE_PAGE_CLICKED,
                    opened=(DISH_PAGE,)),
    # Filtered, a flat area keeps its colour exactly.
    "scale_1_5": Case(scale=1.5, scale_from="resources",
                      steps=(client_size_is((1292, 858)), empty_area_shows_button_face) + PICTURE_PAGE_CLICKED,
                      opened=(DISH_PAGE,)),
    "scale_2_xsettings": Case(scale=2, scale_from="xsettings", steps=(client_size_is((1722, 1144)), press("Escape"))),
    "scale_2_gdk_scale": Case(scale=2, scale_from="gdk_scale", steps=(client_size_is((1722, 1144)), press("Escape"))),
    "scale_1_5_uncovered_area_repainted": Case(scale=1.5, scale_from="resources",
                                               steps=(uncovered_area_repainted, press("Escape"))),
    # Each way the X11 display sends its pixels, and converts them, at a scale.
    "scale_2_without_shared_memory": Case(scale=2, scale_from="resources", server_args=("-extension", "MIT-SHM"),
                                          backends=("x11",), steps=(client_matches_snapshot(0), press("Escape"))),
    "scale_2_16_bits": Case(scale=2, scale_from="resources", depth=16,
                            steps=(client_matches_snapshot(9), press("Escape"))),
    "scale_2_cursor_without_render": Case(scale=2, scale_from="resources", server_args=("-extension", "RENDER"),
                                          backends=("x11",),
                                          steps=(cursor_over(PICTURE_SPOT, hand=True),
                                                 cursor_over(BANNER_SPOT, hand=False), press("Escape"))),
    # The manager's frame is the device's; the window lands where the layer put it.
    "scale_1_5_window_manager": Case(scale=1.5, scale_from="resources", window_manager="openbox",
                                     steps=(framed_by_the_window_manager, outer_rectangle_is_centred,
                                            press("alt+F4"))),
    "scale_1_5_fatal_error_box_click": Case(scale=1.5, scale_from="resources", program="damaged",
                                            window=ERROR_CAPTION,
                                            steps=(client_size_is(scaled(ERROR_BOX_SIZE, 1.5)), click_ok),
                                            exit_code=255),
})

# Under Wayland (weston, no DISPLAY): the window shows as on X, at the output's scale.
CASES.update({
    "wayland_window": Case(display="weston", steps=(client_size_is((861, 572)), client_matches_snapshot(0),
                                                    press("Escape"))),
    "wayland_without_video_driver": Case(display="weston", video_driver_named=False,
                                         steps=(client_size_is((861, 572)), press("Escape"))),
    "wayland_clicks_open_pages": Case(display="weston", steps=(click_at(PICTURE_SPOT), wait_for_launcher,
                                                               click_at(BANNER_SPOT), wait_for_launcher,
                                                               press("Escape")),
                                      opened=(DISH_PAGE, BANNER_PAGE)),
    "wayland_fatal_error_box_click": Case(display="weston", program="damaged", window=ERROR_CAPTION,
                                          steps=(client_size_is(ERROR_BOX_SIZE), click_ok), exit_code=255),
    "wayland_scale_2": Case(display="weston", scale=2,
                            steps=(client_size_is((1722, 1144)), client_matches_snapshot(0)) + PICTURE_PAGE_CLICKED,
                            opened=(DISH_PAGE,)),
})
# Under Wayland no DISPLAY is set, so the display is decided for those cases: they run once, under their
# own names.
for _case in CASES.values():
    if _case.display == "weston":
        _case.backends = ("x11",)

X11_ONLY = ("x11",)
HAND_AND_ARROWS = (cursor_over(PICTURE_SPOT, hand=True), cursor_over(BANNER_SPOT, hand=False),
                   cursor_over(EMPTY_SPOT, hand=False))
# What the program's own X11 display does natively, and SDL2's does not.
CASES.update({
    "properties": Case(backends=X11_ONLY, steps=(identifies_itself, is_of_kind("NORMAL", transient=False),
                                                 icon_sizes(32, 16, 48, 64, 128), answers_ping, press("Escape"))),
    "fatal_error_box_properties": Case(program="damaged", window=ERROR_CAPTION, backends=X11_ONLY, exit_code=255,
                                       steps=(identifies_itself, is_of_kind("DIALOG", transient=False), answers_ping,
                                              press("Return"))),
    "startup_notification": Case(backends=X11_ONLY, startup_id=STARTUP_ID,
                                 steps=(tagged_with_launch(STARTUP_ID), press("Escape"))),
    "focus_reverts_when_killed": Case(backends=X11_ONLY, focus_given_back=True, steps=(killed,), exit_code=-9),
    "fatal_error_box_focus_reverts_when_killed": Case(program="damaged", window=ERROR_CAPTION, backends=X11_ONLY,
                                                      focus_given_back=True, steps=(killed,), exit_code=-9),
    "window_destroyed_by_another_client": Case(backends=X11_ONLY, steps=(destroyed_by_another_client,), exit_code=1,
                                               stderr_is="xiaomian: another client destroyed the program's window\n"),
    # 10 bits a channel: a level widened to 10 bits may come back one lower, as ImageMagick rounds down.
    "matches_headless_snapshot_30_bits": Case(depth=30, backends=X11_ONLY,
                                              steps=(client_matches_snapshot(1), press("Escape"))),
    "matches_headless_snapshot_without_shared_memory": Case(server_args=("-extension", "MIT-SHM"), backends=X11_ONLY,
                                                            steps=(client_matches_snapshot(0), press("Escape"))),
    "matches_headless_snapshot_over_tcp": Case(server_args=("-listen", "tcp"), over_tcp=True, backends=X11_ONLY,
                                               steps=(pixels_sent_not_shared, client_matches_snapshot(0),
                                                      press("Escape"))),
    "pixels_private": Case(backends=X11_ONLY, steps=(pixels_private, press("Escape"))),
    "size_held": Case(backends=X11_ONLY, steps=(size_held_when_forced, client_matches_snapshot(0), press("Escape"))),
    "second_screen": Case(screen=1, backends=X11_ONLY,
                          steps=(title_is_the_programs, outer_rectangle_is_centred, press("Escape"))),
    "cursor_without_render": Case(server_args=("-extension", "RENDER"), backends=X11_ONLY,
                                  steps=HAND_AND_ARROWS + (press("Escape"),)),
})
for _manager in ("openbox", "icewm"):
    _suffix = "" if _manager == "openbox" else "_" + _manager
    CASES["window_manager_offers" + _suffix] = Case(
        window_manager=_manager, backends=X11_ONLY,
        steps=(offers(("MOVE", "CLOSE", "MINIMIZE"), ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE")), press("Escape")))
    # openbox lets no window's hints take minimising away; icewm follows them.
    _box_refuses = ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE") + (("MINIMIZE",) if _manager != "openbox" else ())
    CASES["fatal_error_box_offers" + _suffix] = Case(
        program="damaged", window=ERROR_CAPTION, window_manager=_manager, backends=X11_ONLY, exit_code=255,
        steps=(offers(("MOVE", "CLOSE"), _box_refuses), press("Return")))
# icewm answers _NET_REQUEST_FRAME_EXTENTS; fluxbox lists it and stays silent, so the frame is learnt by
# mapping a probe. Both close a window on Alt+F4.
for _manager in ("icewm", "fluxbox"):
    CASES["window_manager_" + _manager] = Case(
        window_manager=_manager, steps=(framed_by_the_window_manager, outer_rectangle_is_centred, press("alt+F4")))
    CASES["window_manager_minimises_and_restores_" + _manager] = Case(
        window_manager=_manager, steps=(minimised_and_restored_by_the_window_manager, press("Escape")))

# Folder names as people have them: Chinese (whose UTF-8 bytes, read as GBK, would swallow the separator),
# Latin, a space, and a GBK character whose trail byte is a backslash.
OWN_FOLDERS = {"zh1": "中", "latin_zh": "x中", "zh2": "中文", "zh3": "下载区", "space": "a b", "accent": "é",
               "gbk_backslash_trail": "乗"}
for _name, _folder in OWN_FOLDERS.items():
    CASES[f"folder_{_name}"] = Case(folder=_folder, steps=(runs_in_its_own_folder, title_is_the_programs,
                                                           press("Escape")))
# A character GBK lacks becomes "?" in the program's path, as on Windows; the directory change then fails
# (no Windows path holds "?"), so the program runs on where it was started, and never in a folder named "?".
CASES["folder_beyond_gbk"] = Case(folder="한글", decoy="?", steps=(stays_where_it_was_started, title_is_the_programs,
                                                                   press("Escape")))

# A backslash, legal in a name here, is a separator on Windows: a folder "a\\b" must not take the program into
# "a/b" beside it. Names with other characters Windows forbids become "?" too and name no folder either.
CASES["folder_backslash"] = Case(folder="a\\b", decoy="a/b", steps=(stays_where_it_was_started,
                                                                     title_is_the_programs, press("Escape")))
for _name, _character in {"colon": ":", "star": "*", "quote": '"', "less": "<", "greater": ">", "bar": "|"}.items():
    CASES[f"folder_forbidden_{_name}"] = Case(folder="a%sb" % _character, decoy="a?b",
                                              steps=(stays_where_it_was_started, press("Escape")))
# Without the SDL display's module beside it, the X11 display still shows the window; the SDL one cannot
# be had, which ends as any display that does not open.
CASES["module_missing"] = Case(folder="alone", with_module=False, backends=("x11",),
                               steps=(title_is_the_programs, press("Escape")))
CASES["module_missing_no_display"] = Case(folder="alone", with_module=False, backends=("sdl",),
                                          display="xvfb-no-window", exit_code=255, stderr_has=(
                                              "xiaomian: no display could be opened: the SDL display is not to be "
                                              "had: ",) + START_WINDOW_FAILED)

for _locale in ("C", "C.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8"):
    CASES["title_in_" + _locale.replace(".", "_").replace("-", "")] = Case(
        locale=_locale, steps=(every_title_property_reads_back(TITLE), press("Escape")))


@contextlib.contextmanager
def _window_manager(server, case, home):
    if not case.window_manager:
        yield
        return
    command = [case.window_manager] + (["--sm-disable"] if case.window_manager == "openbox" else [])
    # A home of its own: fluxbox writes its settings there when it first starts.
    manager = subprocess.Popen(command, env=dict(server.env(), HOME=home), stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 10
        while "window id" not in server.tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"):
            assert manager.poll() is None and time.monotonic() < deadline, f"{case.window_manager} did not start"
            time.sleep(0.05)
        yield
    finally:
        # How the window manager itself ends is not under test: fluxbox on a busy machine has taken more
        # than ten seconds to heed SIGTERM.
        manager.terminate()
        try:
            manager.wait(timeout=5)
        except subprocess.TimeoutExpired:
            manager.kill()
            manager.wait()


def _close_standard_descriptors():
    for descriptor in (0, 1, 2):
        os.close(descriptor)


@contextlib.contextmanager
def _startup_listener(server, case):
    """A launcher's ear on the root window for the startup-notification message, listening before the
    program starts."""
    if not case.startup_id:
        yield None
        return
    listener = subprocess.Popen([ARGS.other_client, "startup-message"], env=server.env(), stdout=subprocess.PIPE)
    try:
        assert listener.stdout.readline().strip() == b"ready", "the startup listener did not start"
        yield listener
    finally:
        if listener.poll() is None:
            listener.kill()
        listener.wait()


def _copy_into(program, folder, with_module):
    os.mkdir(folder)
    copy = os.path.join(folder, os.path.basename(program))
    shutil.copy2(program, copy)
    if with_module:
        shutil.copy2(os.path.join(os.path.dirname(program), SDL_MODULE), folder)
    return os.path.realpath(copy)


def _server(case):
    """The program's display: an Xvfb whose screen is 1280x1024 of the program's pixels at the case's scale, or
    weston on one."""
    if case.display == "weston":
        return weston.Weston(scale=int(case.scale))
    more_screens = ((1024, 768),) if case.screen else ()
    return xvfb.Xvfb(int(1280 * case.scale), int(1024 * case.scale), depth=case.depth, more_screens=more_screens,
                     server_args=case.server_args)


@contextlib.contextmanager
def _desktop_scale(server, case, env):
    """The X desktop's scale, set where the case says a desktop sets it."""
    if not case.scale_from:
        yield
        return
    if case.scale_from == "resources":
        server.tool("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                    f"Xcursor.size:\t{int(24 * case.scale)}\nXft.dpi:\t{int(96 * case.scale)}\n")
    if case.scale_from == "gdk_scale":
        env["GDK_SCALE"] = str(int(case.scale))
    if case.scale_from != "xsettings":
        yield
        return
    manager = subprocess.Popen([ARGS.serve_xsettings, "Net/DoubleClickTime=400", f"Gdk/WindowScalingFactor={int(case.scale)}",
                                f"Xft/DPI={96 * 1024}"], env=server.env(), stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE)
    try:
        assert manager.stdout.readline() == b"ready\n", "the XSETTINGS manager did not start"
        yield
    finally:
        manager.kill()
        manager.wait()


def run_case(case):
    with tempfile.TemporaryDirectory() as scratch, _server(case) as server, _window_manager(server, case, scratch), \
            _startup_listener(server, case) as launcher:
        if case.screen:
            server.use_screen(case.screen)
        opened_log = xvfb.stub_xdg_open(scratch)
        env = server.env(extra_path=scratch)
        if case.over_tcp:
            env["DISPLAY"] = "localhost" + server.display
        if ARGS.backend == "sdl":
            env["XIAOMIAN_BACKEND"] = "sdl"
        if case.startup_id:
            env["DESKTOP_STARTUP_ID"] = case.startup_id
        with _desktop_scale(server, case, env):
            _run_program(case, server, env, scratch, opened_log)
        if launcher:
            told = launcher.communicate(timeout=15)[0].decode().splitlines()
            assert told == [f"remove: ID={_quoted(case.startup_id)}"], f"the launcher was told {told}"


def _run_steps(case, run):
    for step in case.steps:
        try:
            step(run)
        except AssertionError as failure:
            raise AssertionError(f"{step.__name__}: {failure}") from None


def _run_program(case, server, env, scratch, opened_log):
    if case.display == "unset":
        del env["DISPLAY"]
    elif case.display == "unreachable":
        env["DISPLAY"] = server.display + "9"  # a display number no server has
    if case.locale:
        env["LC_ALL"] = case.locale
    if not case.video_driver_named:
        del env["SDL_VIDEODRIVER"]
    if case.no_converter:
        env["LD_PRELOAD"] = ARGS.no_converter
    program = ARGS.damaged if case.program == "damaged" else ARGS.program
    if case.focus_given_back:
        assert _focus(server) == "PointerRoot", f"focus {_focus(server)} before the program started"
    started_in = os.getcwd()
    if case.folder:
        program, started_in = _copy_into(program, os.path.join(scratch, case.folder), case.with_module), "/"
        if case.decoy:
            os.makedirs(os.path.join(scratch, case.decoy))
    with open(os.path.join(scratch, "stderr"), "w+b") as stderr:
        if case.descriptors_closed:
            process = subprocess.Popen([program], env=env, cwd=started_in, preexec_fn=_close_standard_descriptors)
        else:
            process = subprocess.Popen([program], env=env, stderr=stderr, stdin=subprocess.DEVNULL, cwd=started_in)
        try:
            if case.display in ("xvfb", "weston"):
                _run_steps(case, Run(server, process, server.wait_for_window(case.window, process), scratch,
                                     os.path.dirname(program), started_in, case.scale))
            exit_code = process.wait(timeout=10)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        stderr.seek(0)
        err = stderr.read().decode("utf-8", "replace")
    assert exit_code == case.exit_code, f"exit code {exit_code}, expected {case.exit_code}; stderr: {err}"
    if case.focus_given_back:
        assert _focus(server) == "PointerRoot", f"focus {_focus(server)} after the program ended"
    assert case.stderr_is is None or err == case.stderr_is, f"standard error {err!r}, expected {case.stderr_is!r}"
    for text in case.stderr_has:
        assert text in err, f"standard error lacks {text!r}: {err!r}"
    opened = open(opened_log).read().splitlines() if os.path.exists(opened_log) else []
    assert tuple(opened) == case.opened, f"xdg-open was asked for {opened}, expected {list(case.opened)}"


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--case")
    parser.add_argument("--program")
    parser.add_argument("--damaged")
    parser.add_argument("--close-request")
    parser.add_argument("--print-cursor")
    parser.add_argument("--print-focus")
    parser.add_argument("--serve-xsettings")
    parser.add_argument("--snapshot")
    parser.add_argument("--hand-cursor")
    parser.add_argument("--no-converter")
    parser.add_argument("--other-client")
    parser.add_argument("--backend", choices=("x11", "sdl"), default="x11")
    ARGS = parser.parse_args()
    if ARGS.list:
        print(";".join(name for name, case in CASES.items() if ARGS.backend in case.backends))
        return 0
    try:
        run_case(CASES[ARGS.case])
    except AssertionError as failure:
        print(f"{ARGS.case}: FAILED: {failure}", file=sys.stderr)
        return 1
    print(f"{ARGS.case}: passed")
    return 0


ARGS = None

if __name__ == "__main__":
    sys.exit(main())
