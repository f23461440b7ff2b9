"""Writes the packages' licence notices from the texts in packaging/notices/: the .deb's copyright file in
the machine-readable (DEP-5) form, with a stanza for the faces the program carries, and the Windows
package's THIRD-PARTY-NOTICES.txt, naming every component linked statically into xiaomian.exe.

    notices.py deb OUT
    notices.py windows OUT
"""

import pathlib
import sys

TEXTS = pathlib.Path(__file__).resolve().parent / "notices"

PROGRAM_LICENCE = """Copying and distribution of this program, with or without modification, are permitted in any
medium without royalty, provided the copyright notice and this notice are preserved. This program
is offered as-is, without any warranty."""

# The faces cut down to the program's texts; their copyright is the faces' own name ID 0.
FACES_STANZA = {
    "Files": "generated/embedded_faces.cpp",
    "Copyright": "2014-2021 Adobe (http://www.adobe.com/)",
    "License": "OFL-1.1",
    "Comment": "Subsets of Noto Sans CJK SC Regular and Bold, from Debian's fonts-noto-cjk, compiled into\n"
               "usr/bin/xiaomian; the faces keep their own copyright and licence fields.",
}

# What the Windows executable carries of others' code, with the file of each one's notice.
WINDOWS_COMPONENTS = [
    ("zlib", "compression, under libpng", "zlib.txt"),
    ("libpng", "decoding the program's pictures", "libpng.txt"),
    ("MinGW-w64 runtime and winpthreads", "start-up code, the C runtime glue and threads", "mingw-w64.txt"),
    ("GCC runtime (libgcc, libstdc++)", "the C++ standard library and exception support", "gcc-runtime.txt"),
]


def dep5_text(text):
    """A licence text as the continuation lines of a DEP-5 field: indented, empty lines as ' .'."""
    return "\n".join(" " + line if line.strip() else " ." for line in text.strip("\n").splitlines())


def stanza(fields):
    lines = []
    for name, value in fields.items():
        first, *rest = value.split("\n")
        lines.append(f"{name}: {first}")
        lines.extend(" " + line for line in rest)
    return "\n".join(lines)


def deb_copyright():
    header = {"Format": "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
              "Upstream-Name": "xiaomian", "Source": "https://www.example.com/"}
    program = {"Files": "*", "Copyright": "2026 xiaomian authors", "License": "permissive"}
    licences = [f"License: permissive\n{dep5_text(PROGRAM_LICENCE)}",
                f"License: OFL-1.1\n{dep5_text((TEXTS / 'OFL-1.1.txt').read_text())}"]
    return "\n\n".join([stanza(header), stanza(program), stanza(FACES_STANZA)] + licences) + "\n"


def windows_notices():
    rule = "=" * 78
    parts = ["xiaomian.exe contains, linked into it, the following components of others. Each is listed with",
             "its copyright and licence.", ""]
    for name, role, text in WINDOWS_COMPONENTS:
        parts += [rule, f"{name}: {role}", rule, "", (TEXTS / text).read_text().strip("\n"), ""]
    # Notepad on older Windows shows only CRLF line ends as line breaks.
    return "\r\n".join("\n".join(parts).split("\n")) + "\r\n"


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("deb", "windows"):
        sys.exit(__doc__)
    text = deb_copyright() if sys.argv[1] == "deb" else windows_notices()
    out = pathlib.Path(sys.argv[2])
    out.parent.mkdir(parents=True, exist_ok=True)  # a fresh build tree has no packaging folder yet
    out.write_bytes(text.encode("utf-8"))


if __name__ == "__main__":
    main()
