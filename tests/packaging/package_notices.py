"""The licence notices a package must carry for what it holds of others' work.

    package_notices.py deb --out DIR     the .deb in DIR: the faces inside its program keep their own
                                         copyright and licence fields, and its copyright file gives both
    (zip_package.py calls check_windows for the .zip)

The faces are found in the installed program itself, so a face the build embeds without its notice, or
a subsetter that drops the faces' licence fields, fails here whatever the build files say.
"""

import argparse
import io
import pathlib
import re
import subprocess
import sys
import tempfile

# The name table's copyright notice, licence description and licence address.
LICENCE_NAME_IDS = (0, 13, 14)
OFL_TITLE = "SIL OPEN FONT LICENSE Version 1.1"

# What a statically linked component leaves in xiaomian.exe, what its notice in THIRD-PARTY-NOTICES.txt
# must say, and a line of its licence text.
WINDOWS_COMPONENTS = [
    ("zlib", rb" inflate 1\.[0-9.]+ Copyright", "zlib", "This notice may not be removed or altered"),
    ("libpng", rb"libpng version 1\.6", "libpng", "PNG Reference Library License"),
    ("MinGW-w64 runtime", rb"Mingw-w64 runtime failure", "MinGW-w64 runtime",
     "Redistributions in binary form must reproduce the accompanying"),
    ("winpthreads", rb"winpthreads", "winpthreads", "Permission is hereby granted, free of charge"),
    ("libstdc++", rb"basic_string::", "libstdc++", "GCC RUNTIME LIBRARY EXCEPTION"),
    ("libgcc", rb"libgcc_s_dw2-1\.dll", "libgcc", "GCC RUNTIME LIBRARY EXCEPTION"),
]


def embedded_faces(program):
    """Each OpenType face inside an executable, as fontTools opens it: found by its header and kept
    when its table directory reads."""
    faces = []
    for match in re.finditer(rb"OTTO\x00[\x01-\x40]", program):
        from fontTools.ttLib import TTFont  # only where a header is found: the Windows check runs without it
        try:
            face = TTFont(io.BytesIO(program[match.start():]), lazy=True)
            face["name"]
        except Exception:  # noqa: BLE001 - bytes that only look like a header
            continue
        faces.append(face)
    return faces


def licence_fields(face):
    name = face["name"]
    return {i: name.getDebugName(i) for i in LICENCE_NAME_IDS}


def dep5_paragraphs(text):
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, last = {}, None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and last:
                fields[last] += "\n" + line.strip()
            else:
                last, _, value = line.partition(":")
                fields[last] = value.strip()
        paragraphs.append(fields)
    return paragraphs


def check_faces_notice(program, copyright_text):
    """Every embedded face keeps its licence fields, and the copyright file has a Files stanza with the
    face's own copyright and the OFL, whose full text it carries."""
    faces = embedded_faces(program)
    assert faces, "no face found in the program"
    paragraphs = dep5_paragraphs(copyright_text)
    assert paragraphs[0].get("Format", "").startswith("https://www.debian.org/doc/packaging-manuals/copyright-format/"), \
        "the copyright file is not in the machine-readable form"
    texts = {p["License"].split("\n")[0]: p["License"] for p in paragraphs if "Files" not in p and "License" in p}
    for face in faces:
        fields = licence_fields(face)
        family = face["name"].getDebugName(4)
        missing = [i for i, value in fields.items() if not value]
        assert not missing, f"{family}: the name table lacks IDs {missing}"
        assert "Open Font License" in fields[13], f"{family}: licence field {fields[13]!r}"
        holder = re.sub(r"^(©|Copyright|\(c\))\s*", "", fields[0]).rstrip(".")
        stanzas = [p for p in paragraphs if "Files" in p and holder in p.get("Copyright", "")]
        assert stanzas, f"{family}: no Files stanza with its copyright {holder!r}"
        licence = stanzas[0]["License"].split("\n")[0]
        assert licence == "OFL-1.1", f"{family}: its stanza's licence is {licence!r}"
        assert OFL_TITLE in texts.get(licence, ""), f"the copyright file lacks the text of {licence}"
    print(f"ok: {len(faces)} embedded faces, each with its licence fields and notice")


def notice_sections(notices):
    """THIRD-PARTY-NOTICES.txt's sections: each title, between two rules of 78 "=", with the text up to the next."""
    parts = re.split(r"^={78}$", notices.replace("\r\n", "\n"), flags=re.M)
    return {parts[i].strip(): parts[i + 1] for i in range(1, len(parts) - 1, 2)}


def check_windows(exe, notices):
    """Each component found in the executable has a section of its own, with its licence text."""
    sections = notice_sections(notices)
    found = 0
    for what, marker, heading, licence_line in WINDOWS_COMPONENTS:
        if not re.search(marker, exe):
            print(f"not linked: {what}")
            continue
        found += 1
        texts = [body for title, body in sections.items() if heading in title.split(":")[0]]
        assert texts, f"{what} is in xiaomian.exe but no section of THIRD-PARTY-NOTICES.txt names it: {list(sections)}"
        assert licence_line in texts[0], f"THIRD-PARTY-NOTICES.txt's section for {what} lacks its licence text"
    assert found, "none of the components looked for is in xiaomian.exe: the markers are out of date"
    assert not embedded_faces(exe), "xiaomian.exe carries a face the notices omit"
    print(f"ok: {found} linked components, each with its notice")


def check_deb(out):
    debs = sorted(pathlib.Path(out).glob("*.deb"))
    assert len(debs) == 1, f"expected one .deb in {out}, found {debs}"
    with tempfile.TemporaryDirectory() as root:
        subprocess.run(["dpkg-deb", "-x", str(debs[0]), root], check=True)
        program = (pathlib.Path(root) / "usr/bin/xiaomian").read_bytes()
        copyright_text = (pathlib.Path(root) / "usr/share/doc/xiaomian/copyright").read_text()
    check_faces_notice(program, copyright_text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("package", choices=["deb"])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    check_deb(args.out)


if __name__ == "__main__":
    sys.exit(main())
