#!/usr/bin/env python3
"""The Windows installer under Wine, as a user goes through it: install silently, find the Start-menu
shortcut and the entry in Apps and features, start the program from the shortcut, uninstall silently as
Apps and features would, and find nothing left of it, per user and per machine.

    installer_round_trip.py --win32-build build/win32 --work DIR

Wine runs every program as an administrator, so the plain silent install is the per-machine one (as
when run elevated on Windows), and /CurrentUser stands for a user without administrator rights.
"""
import argparse
import os
import pathlib
import re
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from wine_session import Session, SetupError, fail_setup, wait_until  # noqa: E402

INSTALLER = "xiaomian-1.0.0-setup.exe"
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\xiaomian"
EXPECTED_FILES = ["README.txt", "THIRD-PARTY-NOTICES.txt", "uninstall.exe", "xiaomian.exe"]
EXPECTED_VALUES = {"DisplayName": "xiaomian", "DisplayVersion": "1.0.0", "Publisher": "xiaomian authors"}
WINDOW_NAME = r"www\.example\.com"

# How each mode is asked for, the registry hive it registers in, and the folders it uses, in Windows'
# own variables.
MODES = [
    ("per user", ["/CurrentUser"], "HKCU", r"%LOCALAPPDATA%\Programs\xiaomian",
     r"%APPDATA%\Microsoft\Windows\Start Menu\Programs"),
    ("per machine", [], "HKLM", r"%ProgramFiles%\xiaomian",
     r"%ProgramData%\Microsoft\Windows\Start Menu\Programs"),
]


class InstallerSession(Session):
    """Wine's menu builder is kept from turning the shortcut into menu entries and icons in the home
    folder of whoever runs the test; what else Wine writes there goes into the work folder."""

    @property
    def env(self):
        env = Session.env.fget(self)
        env["WINEDLLOVERRIDES"] += ";winemenubuilder.exe=d"
        env["XDG_DATA_HOME"] = str(self.work / "home-data")
        env["XDG_CONFIG_HOME"] = str(self.work / "home-config")
        return env


class RoundTrip:
    def __init__(self, session, installer):
        self.session = session
        self.installer = installer
        self.drive = session.prefix / "drive_c"

    def expand(self, windows_path):
        # cmd quotes what it echoes when it holds a space.
        return self.session.text(["wine", "cmd", "/c", "echo", windows_path], timeout=60).strip().strip('"')

    def unix_path(self, windows_path):
        return pathlib.Path(self.session.text(["winepath", "-u", windows_path], timeout=60))

    def files(self):
        """Every file and folder of drive C, but Wine's own Windows folder, as relative paths."""
        return sorted(str(p.relative_to(self.drive)) for p in self.drive.rglob("*")
                      if not str(p.relative_to(self.drive)).startswith("windows"))

    def uninstall_entries(self):
        """Both hives' lists of installed programs, as reg prints them."""
        return {hive: self.session.text(["wine", "reg", "query", hive + r"\Software\Microsoft\Windows\CurrentVersion"
                                         r"\Uninstall", "/s"], timeout=60) for hive in ("HKCU", "HKLM")}

    def values(self, hive):
        out = self.session.text(["wine", "reg", "query", hive + "\\" + UNINSTALL_KEY], timeout=60)
        return dict(re.findall(r"^\s+(\S+)\s+REG_\w+\s+(.*?)\s*$", out, re.M))

    def run(self, mode):
        name, options, hive, folder, menu = mode
        before = (self.files(), self.uninstall_entries())
        done = self.session.run(["wine", self.installer, "/S"] + options, timeout=120, log_name="installer.log")
        assert done.returncode == 0, f"{name}: the installer exited with {done.returncode}"
        program = self.expand(folder) + "\\xiaomian.exe"
        installed = self.unix_path(self.expand(folder))
        found = sorted(p.name for p in installed.iterdir()) if installed.is_dir() else []
        assert found == EXPECTED_FILES, f"{name}: {installed} holds {found}"
        shortcut = self.unix_path(self.expand(menu)) / "xiaomian.lnk"
        assert shortcut.is_file(), f"{name}: no shortcut {shortcut}"
        values = self.values(hive)
        for key, value in EXPECTED_VALUES.items():
            assert values.get(key) == value, f"{name}: {hive} uninstall entry {key}={values.get(key)!r}"
        self.start_from(shortcut, program, name)
        self.uninstall(values, installed, name)
        after = (self.files(), self.uninstall_entries())
        left = sorted(set(after[0]) - set(before[0]))
        assert not left, f"{name}: left after uninstalling: {left}"
        assert after[1] == before[1], f"{name}: the uninstall entries differ from before installing"
        print(f"ok: {name}: installed in {folder}, started from the shortcut, uninstalled, nothing left")

    def start_from(self, shortcut, program, name):
        process = self.session.wine_popen("start", "/wait", "/unix", shortcut)
        windows = wait_until(lambda: self.session.visible_windows(WINDOW_NAME), timeout=30)
        assert windows, f"{name}: no window after starting the shortcut"
        pid = self.session.text(["xdotool", "getwindowpid", str(windows[0])])
        command = pathlib.Path(f"/proc/{pid}/cmdline").read_bytes().decode("utf-8", "replace") if pid else ""
        assert program.lower() in command.lower(), f"{name}: the window's process runs {command!r}, not {program}"
        self.session.press_key(windows[0], "Escape")
        assert process.wait(timeout=30) == 0, f"{name}: the program ended with {process.returncode}"
        # start returns with the exit code a little before the program's process is gone, and a running
        # program's file cannot be deleted.
        assert wait_until(lambda: not pathlib.Path(f"/proc/{pid}").exists(), timeout=30), f"{name}: still running"

    def uninstall(self, values, installed, name):
        # As Apps and features runs it: the uninstaller copies itself away and returns at once.
        command = values.get("QuietUninstallString", "")
        match = re.match(r'"([^"]+)"\s*(.*)', command)
        assert match, f"{name}: QuietUninstallString {command!r}"
        self.session.run(["wine", match.group(1)] + match.group(2).split(), timeout=60, log_name="uninstaller.log")
        gone = wait_until(lambda: not installed.exists(), timeout=30)
        assert gone, f"{name}: {installed} is still there after uninstalling"
        # The uninstaller ran from a copy of itself in the temporary folder, which the system deletes at
        # the next restart; wineboot -r does what a restart does with the deletions waiting for it.
        self.session.run(["wineboot", "-r"], timeout=120, log_name="wineboot.log")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--win32-build", required=True, type=pathlib.Path)
    parser.add_argument("--work", required=True, type=pathlib.Path)
    args = parser.parse_args()
    installer = args.win32_build.resolve() / INSTALLER
    if not installer.exists():
        fail_setup(f"not built: {installer}")
    session = InstallerSession(args.work, args.win32_build)
    try:
        session.start()
        trip = RoundTrip(session, installer)
        for mode in MODES:
            trip.run(mode)
    except SetupError as error:
        fail_setup(str(error))
    finally:
        session.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
