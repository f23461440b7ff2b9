"""The Windows package as a user gets it: cpack's .zip of the Windows build tree holds xiaomian.exe, stripped
and still hardened, its readme in Chinese and English with Windows line ends, and the notices of every
component linked into it, in one folder.

    zip_package.py --build WIN32_BUILD --out DIR
"""

import argparse
import pathlib
import shutil
import subprocess
import sys
import zipfile

import binary_hardening
import package_notices

FOLDER = "xiaomian-1.0.0-win32/"
EXPECTED_MEMBERS = [FOLDER + "README.txt", FOLDER + "THIRD-PARTY-NOTICES.txt", FOLDER + "xiaomian.exe"]


def check_readme(readme):
    """Notepad on older Windows breaks lines only at CRLF and takes UTF-8 for the ANSI code page without
    the byte-order mark."""
    assert readme.startswith(b"\xef\xbb\xbf"), "README.txt has no UTF-8 byte-order mark"
    assert b"\n" not in readme.replace(b"\r\n", b""), "README.txt has a line end that is not CRLF"
    text = readme.decode("utf-8")
    for words in ("xiaomian.exe", "Start menu", "开始", "THIRD-PARTY-NOTICES.txt"):
        assert words in text, f"README.txt does not say {words!r}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    shutil.rmtree(args.out, ignore_errors=True)
    subprocess.run(["cpack", "-G", "ZIP", "--config", str(pathlib.Path(args.build) / "CPackConfig.cmake"),
                    "-B", args.out], check=True, stdout=subprocess.DEVNULL)
    zips = sorted(pathlib.Path(args.out).glob("*.zip"))
    assert [z.name for z in zips] == ["xiaomian-1.0.0-win32.zip"], f"packages: {zips}"
    with zipfile.ZipFile(zips[0]) as archive:
        files = sorted(n for n in archive.namelist() if not n.endswith("/"))
        assert files == EXPECTED_MEMBERS, f"members: {files}"
        exe = binary_hardening.Pe(archive.read(FOLDER + "xiaomian.exe"))
        check_readme(archive.read(FOLDER + "README.txt"))
        notices = archive.read(FOLDER + "THIRD-PARTY-NOTICES.txt")
    assert exe.symbol_count == 0, "the packaged xiaomian.exe is not stripped"
    assert b"\n" not in notices.replace(b"\r\n", b""), "THIRD-PARTY-NOTICES.txt has a line end that is not CRLF"
    package_notices.check_windows(exe.data, notices.decode("utf-8"))
    checks = [(name, ok) for name, ok in binary_hardening.pe_checks(exe.data) if "stack protector" not in name]
    for name, ok in checks:
        print(f"{'ok' if ok else 'MISSING'}: {name}")
    if not all(ok for _, ok in checks):
        sys.exit(1)
    print(f"ok: {zips[0].name}")


if __name__ == "__main__":
    main()
