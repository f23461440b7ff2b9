#!/usr/bin/env python3
"""Fails on an include in platform/ that runs against the layer's direction.

The subsystems are ordered kernel <- gdi <- text <- user <- controls: a folder includes its own headers and
those of the folders before it, never those after it. shell/ opens documents and reaps what it started at
the message queue's idle, so it may include kernel/ and user/. The backends (sdl/, headless/, x11/) sit
beneath the display seam (platform/display.h): they may include kernel/, the region data the seam carries (gdi/)
and shell/'s opener, never the window manager or the controls. The files at the root of platform/ (the
program's surface win32.h, types.h and constants.h, the display seam, the state object and the handle
table) are shared by every folder and are outside the order.

Usage: tools/check_include_direction.py [repository root]
"""
import pathlib
import re
import sys

ORDER = ["kernel", "gdi", "text", "user", "controls"]
# What each folder outside the order may include besides itself and the root.
OTHERS = {
    "shell": {"kernel", "user"},
    "sdl": {"kernel", "gdi", "shell"},
    "headless": {"kernel", "gdi", "shell"},
    "x11": {"kernel", "gdi", "shell"},
}
# The includes kept against the order, each with its reason.
ALLOWED = {}

INCLUDE = re.compile(r'^\s*#\s*include\s+"platform/([a-z_]+)/[^"]+"', re.MULTILINE)


def allowed_folders(folder):
    if folder in ORDER:
        return set(ORDER[: ORDER.index(folder) + 1])
    return OTHERS.get(folder, set()) | {folder}


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    platform = root / "platform"
    wrong = []
    for path in sorted(platform.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".in") or path.parent == platform:
            continue
        folder = path.relative_to(platform).parts[0]
        if folder not in ORDER and folder not in OTHERS:
            wrong.append(f"{path.relative_to(root)}: folder {folder}/ has no place in the order")
            continue
        name = str(path.relative_to(root))
        for match in INCLUDE.finditer(path.read_text(encoding="utf-8")):
            included = match.group(1)
            line = match.group(0).strip()
            target = line.split('"')[1]
            if included in allowed_folders(folder) or (name, target) in ALLOWED:
                continue
            wrong.append(f"{name}: {line} goes against the order")
    for line in wrong:
        print(line, file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
