"""The Linux package as a user gets it.

    deb_package.py make --build BUILD --out DIR     cpack's .deb of BUILD, into DIR (emptied first)
    deb_package.py check --out DIR                  its fields and files; unpacked, the program shows its window
    deb_package.py lintian --out DIR                lintian, pedantic, finds nothing in it
    deb_package.py metadata --out DIR               its menu entry and AppStream metainfo validate, pedantic
    deb_package.py notices --out DIR                its program's faces and their notice (package_notices.py)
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
import package_notices  # noqa: E402

WINDOW_NAME = "www.example.com"
EXPECTED_FIELDS = {"Package": "xiaomian", "Version": "1.0.0", "Section": "education"}
# Libraries the program links, which dpkg-shlibdeps must have turned into dependencies. No font package:
# the program carries the faces its texts need.
EXPECTED_DEPENDS = ["libc6", "libsdl2-2.0-0", "libpng16-16", "libfreetype6"]
# fontconfig is loaded at run time, only for a character the program's own faces lack: not linked, so not
# a dependency, but recommended beside the opener of web pages.
NOT_LINKED = "libfontconfig"
EXPECTED_RECOMMENDS = ["xdg-utils", "libfontconfig1"]
APP_ID = "com.example.xiaomian"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# The SDL display: a module the program loads only when that display is chosen, so SDL2 and Xlib are
# libraries of the module, never of the executable.
SDL_MODULE = "usr/lib/xiaomian/displays/xiaomian-sdl-display.so"
MODULE_ONLY = ("libSDL2", "libX11.")
EXPECTED_FILES = ["./usr/bin/xiaomian", f"./{SDL_MODULE}", "./usr/share/lintian/overrides/xiaomian", f"./usr/share/applications/{APP_ID}.desktop",
                  f"./usr/share/metainfo/{APP_ID}.metainfo.xml", "./usr/share/icons/hicolor/scalable/apps/xiaomian.svg",
                  "./usr/share/doc/xiaomian/copyright", "./usr/share/doc/xiaomian/changelog.gz",
                  "./usr/share/man/man1/xiaomian.1.gz"] + [
                  f"./usr/share/icons/hicolor/{n}x{n}/apps/xiaomian.png" for n in ICON_SIZES]
# The window's class, which the menu entry must name for the desktop to tie the window to it.
WINDOW_CLASS = "xiaomian"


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
        program, module = pathlib.Path(root) / "usr/bin/xiaomian", pathlib.Path(root) / SDL_MODULE
        for binary in (program, module):
            sections = subprocess.run(["readelf", "-S", "-W", str(binary)], check=True, capture_output=True,
                                      text=True).stdout
            assert ".symtab" not in sections and ".debug" not in sections, f"the installed {binary.name} is not stripped"
        needed = needed_libraries(program)
        assert any(n.startswith("libfreetype.") for n in needed), f"FreeType not linked: NEEDED {needed}"
        loaded_at_start = [n for n in needed if n.startswith(NOT_LINKED) or n.startswith(MODULE_ONLY)]
        assert not loaded_at_start, f"NEEDED names {loaded_at_start}, which must be loaded only when needed"
        module_needed = needed_libraries(module)
        missing = [n for n in MODULE_ONLY if not any(m.startswith(n) for m in module_needed)]
        assert not missing, f"the SDL display's module does not link {missing}: NEEDED {module_needed}"
        check_icons(pathlib.Path(root))
        for backend in ("x11", "sdl"):
            run_unpacked(program, backend)
    print(f"ok: {deb.name}")


def check_icons(root):
    """Each theme size holds an image of that size; the scalable one is SVG."""
    for n in ICON_SIZES:
        path = root / f"usr/share/icons/hicolor/{n}x{n}/apps/xiaomian.png"
        size = subprocess.run(["identify", "-format", "%wx%h", str(path)], check=True, capture_output=True,
                              text=True).stdout
        assert size == f"{n}x{n}", f"{path.name} in {n}x{n} is {size}"
    svg = (root / "usr/share/icons/hicolor/scalable/apps/xiaomian.svg").read_text()
    assert "<svg" in svg and 'viewBox="0 0 128 128"' in svg, "the scalable icon is not an SVG of the design"


def run_unpacked(program, backend):
    """The unpacked program on an X server, on its own X11 display or, forced, on SDL2's from the module."""
    with xvfb.Xvfb() as screen, tempfile.TemporaryDirectory() as stubs:
        xvfb.stub_xdg_open(stubs)
        process = subprocess.Popen([str(program)], env=dict(screen.env(stubs), XIAOMIAN_BACKEND=backend))
        try:
            window = screen.wait_for_window(WINDOW_NAME, process)
            # The window's texts are the program's own, drawn with its own faces: fontconfig stays unloaded;
            # so does SDL2 where the X11 display shows the window.
            unloaded = (NOT_LINKED,) + (MODULE_ONLY if backend == "x11" else ())
            maps = pathlib.Path(f"/proc/{process.pid}/maps").read_text().splitlines()
            mapped = [line.split()[-1] for line in maps if any(name in line for name in unloaded)]
            assert not mapped, f"loaded on {backend}: {sorted(set(mapped))}"
            if backend == "sdl":
                assert any("libSDL2" in line for line in maps), "SDL2 not loaded on the SDL display"
            wm_class = screen.tool("xprop", "-id", str(window), "WM_CLASS")
            assert f'"{WINDOW_CLASS}"' in wm_class, f"the window's class {wm_class!r} is not the menu entry's"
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
    report = subprocess.run(["lintian", "--pedantic", "--display-info", "--tag-display-limit", "0", str(deb)],
                            capture_output=True, text=True)
    print(report.stdout + report.stderr, end="")
    tags = [line for line in report.stdout.splitlines() if re.match(r"[EWIPX]: ", line)]
    # lintian's exit status is 1 for an error in the package, 2 when it could not check it at all.
    assert report.returncode == 0 and not tags, f"lintian: exit {report.returncode}, tags {tags}"


def metadata(out):
    deb = the_deb(out)
    with tempfile.TemporaryDirectory() as root:
        subprocess.run(["dpkg-deb", "-x", str(deb), root], check=True)
        share = pathlib.Path(root) / "usr/share"
        entry = share / f"applications/{APP_ID}.desktop"
        validations = [["desktop-file-validate", str(entry)],
                       ["appstreamcli", "validate", "--pedantic", "--no-net", "--explain",
                        str(share / f"metainfo/{APP_ID}.metainfo.xml")]]
        for command in validations:
            report = subprocess.run(command, capture_output=True, text=True)
            print(report.stdout + report.stderr, end="")
            messages = [line for line in report.stdout.splitlines() if re.match(r"[EWIP]: ", line)]
            assert report.returncode == 0 and not messages, f"{command[0]}: exit {report.returncode}, {messages}"
            # desktop-file-validate says nothing when the entry is clean.
            assert command[0] != "desktop-file-validate" or not report.stdout.strip(), report.stdout
        keys = dict(line.split("=", 1) for line in entry.read_text().splitlines() if "=" in line)
    for key in ("Name[zh_CN]", "Name[zh_TW]", "Name[zh_HK]", "Name[zh_SG]", "Comment[zh_TW]", "Keywords",
                "Keywords[zh_CN]"):
        assert keys.get(key), f"the menu entry has no {key}"
    assert keys.get("StartupNotify") == "true", "the menu entry does not say the program answers startup notification"
    assert keys.get("StartupWMClass") == WINDOW_CLASS, f"StartupWMClass={keys.get('StartupWMClass')}"
    print(f"ok: {entry.name} and its metainfo")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("step", choices=["make", "check", "lintian", "metadata", "notices"])
    parser.add_argument("--build")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    if args.step == "make":
        make(args.build, args.out)
    elif args.step == "check":
        check(args.out)
    elif args.step == "notices":
        package_notices.check_deb(args.out)
    elif args.step == "metadata":
        metadata(args.out)
    else:
        lintian(args.out)


if __name__ == "__main__":
    main()
