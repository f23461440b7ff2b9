"""The Linux package as a user gets it.

    deb_package.py make --build BUILD --out DIR     cpack's .deb of BUILD, into DIR (emptied first)
    deb_package.py check --out DIR                  its fields and files; unpacked, the program shows its window
    deb_package.py lintian --out DIR                lintian finds no error in it
"""

import argparse
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import xvfb  # noqa: E402

WINDOW_NAME = "www.example.com"
EXPECTED_FIELDS = {"Package": "xiaomian", "Version": "1.0.0", "Section": "education"}
# Libraries the program links, which dpkg-shlibdeps must have turned into dependencies. No font package:
# the program carries the faces its texts need.
EXPECTED_DEPENDS = ["libc6", "libsdl2-2.0-0", "libpng16-16", "libfreetype6"]
# fontconfig is loaded at run time, only for a character the program's own faces lack: not linked, so not
# a dependency, but recommended beside the opener of web pages.
NOT_LINKED = "libfontconfig"
EXPECTED_RECOMMENDS = ["xdg-utils", "libfontconfig1"]
EXPECTED_FILES = ["./usr/bin/xiaomian", "./usr/share/applications/xiaomian.desktop",
                  "./usr/share/icons/hicolor/128x128/apps/xiaomian.png", "./usr/share/doc/xiaomian/copyright", "./usr/share/doc/xiaomian/changelog.gz",
                  "./usr/share/man/man1/xiaomian.1.gz"]


def the_deb(out):
    debs = sorted(pathlib.Path(out).glob("*.deb"))
    assert len(debs) == 1, f"expected one .deb in {out}, found {[d.name for d in debs]}"
    return debs[0]


def make(build, out):
    shutil.rmtree(out, ignore_errors=True)
    subprocess.run(["cpack", "-G", "DEB", "--config", str(pathlib.Path(build) / "CPackConfig.cmake"), "-B", out],
                   check=True, stdout=subprocess.DEVNULL)
    print(the_deb(out))


def field(deb, name):
    return subprocess.run(["dpkg-deb", "-f", str(deb), name], check=True, capture_output=True,
                          text=True).stdout.strip()


def packages(deb, name):
    """The package names of a relationship field, alternatives and versions aside."""
    return [d.split()[0] for alternative in field(deb, name).split(",") if alternative.strip()
            for d in alternative.split("|")]


def needed_libraries(program):
    """The ELF NEEDED entries of an executable: the libraries the dynamic loader maps at every start."""
    dynamic = subprocess.run(["readelf", "-d", "-W", str(program)], check=True, capture_output=True,
                             text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", dynamic)


def check(out):
    deb = the_deb(out)
    for name, value in EXPECTED_FIELDS.items():
        assert field(deb, name) == value, f"{name}: {field(deb, name)!r}, expected {value!r}"
    for name in ("Maintainer", "Description"):
        assert field(deb, name), f"no {name}"
    depends = packages(deb, "Depends")
    missing = [d for d in EXPECTED_DEPENDS if d not in depends]
    assert not missing, f"Depends lacks {missing}: {field(deb, 'Depends')}"
    fonts = [d for d in depends if d.startswith("fonts-")]
    assert not fonts, f"Depends names font packages {fonts}, which the program does not need"
    linked = [d for d in depends if d.startswith(NOT_LINKED)]
    assert not linked, f"Depends names {linked}, which the program loads only when needed"
    recommends = packages(deb, "Recommends")
    missing = [r for r in EXPECTED_RECOMMENDS if r not in recommends]
    assert not missing, f"Recommends lacks {missing}: {field(deb, 'Recommends')}"

    with tempfile.TemporaryDirectory() as root:
        subprocess.run(["dpkg-deb", "-x", str(deb), root], check=True)
        files = subprocess.run(["find", ".", "-type", "f"], cwd=root, check=True, capture_output=True,
                               text=True).stdout.split()
        assert sorted(files) == sorted(EXPECTED_FILES), f"files: {sorted(files)}"
        program = pathlib.Path(root) / "usr/bin/xiaomian"
        sections = subprocess.run(["readelf", "-S", "-W", str(program)], check=True, capture_output=True,
                                  text=True).stdout
        assert ".symtab" not in sections and ".debug" not in sections, "the installed program is not stripped"
        needed = needed_libraries(program)
        assert any(n.startswith("libfreetype.") for n in needed), f"FreeType not linked: NEEDED {needed}"
        loaded_at_start = [n for n in needed if n.startswith(NOT_LINKED)]
        assert not loaded_at_start, f"NEEDED names {loaded_at_start}, which must be loaded only when needed"
        run_unpacked(program)
    print(f"ok: {deb.name}")


def run_unpacked(program):
    with xvfb.Xvfb() as screen, tempfile.TemporaryDirectory() as stubs:
        xvfb.stub_xdg_open(stubs)
        process = subprocess.Popen([str(program)], env=screen.env(stubs))
        try:
            window = screen.wait_for_window(WINDOW_NAME, process)
            # The window's texts are the program's own, drawn with its own faces: fontconfig stays unloaded.
            mapped = [line.split()[-1] for line in pathlib.Path(f"/proc/{process.pid}/maps").read_text().splitlines()
                      if NOT_LINKED in line]
            assert not mapped, f"loaded at start: {sorted(set(mapped))}"
            _, _, width, height = screen.client_geometry(window)
            assert width > 0 and height > 0, f"window of {width}x{height}"
            screen.tool("xdotool", "windowfocus", "--sync", str(window), "key", "Escape")
            assert process.wait(timeout=10) == 0, f"exit code {process.returncode}"
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()


def lintian(out):
    deb = the_deb(out)
    report = subprocess.run(["lintian", "--tag-display-limit", "0", str(deb)], capture_output=True, text=True)
    print(report.stdout + report.stderr, end="")
    errors = [line for line in report.stdout.splitlines() if line.startswith("E:")]
    # lintian's exit status is 1 for an error in the package, 2 when it could not check it at all.
    assert report.returncode == 0 and not errors, f"lintian: exit {report.returncode}, errors {errors}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("step", choices=["make", "check", "lintian"])
    parser.add_argument("--build")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    if args.step == "make":
        make(args.build, args.out)
    elif args.step == "check":
        check(args.out)
    else:
        lintian(args.out)


if __name__ == "__main__":
    main()
