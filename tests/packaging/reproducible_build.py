"""Two clean Release builds of one source tree, in two folders of different names and depths, must give
byte-identical packages: the .deb, and (with --win32-deps) xiaomian.exe, its .zip and its installer.

    reproducible_build.py --source SRC --work DIR [--win32-deps PREFIX] [--jobs N]

The Windows builds share one prefix of static zlib and libpng (PREFIX), an input of the build that is
made from Debian's source packages; everything of ours is built twice from nothing.
"""

import argparse
import pathlib
import shutil
import subprocess
import sys


def run(*command):
    subprocess.run([str(c) for c in command], check=True, stdout=subprocess.DEVNULL)


def build_linux(source, tree, jobs):
    run("cmake", "-S", source, "-B", tree, "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF")
    run("cmake", "--build", tree, "-j", jobs, "--target", "xiaomian", "xiaomian_docs", "xiaomian_notices")
    run("cpack", "-G", "DEB", "--config", tree / "CPackConfig.cmake", "-B", tree / "packages")
    return {"the .deb": only(tree / "packages", "*.deb")}


def build_windows(source, tree, deps, jobs):
    run("cmake", "-S", source, "-B", tree, f"-DCMAKE_TOOLCHAIN_FILE={source / 'cmake/mingw-i686.cmake'}",
        "-DCMAKE_BUILD_TYPE=Release", f"-DXM_WIN32_DEPS_PREFIX={deps}")
    run("cmake", "--build", tree, "-j", jobs, "--target", "xiaomian", "xiaomian_notices", "xiaomian_installer")
    run("cpack", "-G", "ZIP", "--config", tree / "CPackConfig.cmake", "-B", tree / "packages")
    return {"xiaomian.exe": tree / "xiaomian.exe", "the .zip": only(tree / "packages", "*.zip"),
            "the installer": only(tree, "*-setup.exe")}


def only(folder, pattern):
    found = sorted(folder.glob(pattern))
    assert len(found) == 1, f"expected one {pattern} in {folder}, found {found}"
    return found[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--work", type=pathlib.Path, required=True)
    parser.add_argument("--win32-deps", type=pathlib.Path)
    parser.add_argument("--jobs", default="6")
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    outputs = []
    for folder in (args.work / "first", args.work / "the-second-build" / "elsewhere"):
        made = build_linux(args.source, folder / "linux", args.jobs)
        if args.win32_deps:
            made.update(build_windows(args.source, folder / "win32", args.win32_deps, args.jobs))
        outputs.append(made)

    differ = []
    for name, first in outputs[0].items():
        second = outputs[1][name]
        same = first.read_bytes() == second.read_bytes()
        print(f"{'same' if same else 'DIFFERENT'}: {name} ({first.stat().st_size} bytes)")
        if not same:
            differ.append(f"{first} and {second}")
    if differ:
        print("differing files (diffoscope shows where):", *differ, sep="\n  ")
        sys.exit(1)


if __name__ == "__main__":
    main()
