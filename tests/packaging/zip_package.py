"""The Windows package as a user gets it: cpack's .zip of the Windows build tree holds xiaomian.exe, stripped
and still hardened, and its readme, in one folder.

    zip_package.py --build WIN32_BUILD --out DIR
"""

import argparse
import pathlib
import shutil
import subprocess
import sys
import zipfile

import binary_hardening

EXPECTED_MEMBERS = ["xiaomian-1.0.0-win32/README.txt", "xiaomian-1.0.0-win32/xiaomian.exe"]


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
        exe = binary_hardening.Pe(archive.read(EXPECTED_MEMBERS[1]))
        readme = archive.read(EXPECTED_MEMBERS[0]).decode()
    assert exe.symbol_count == 0, "the packaged xiaomian.exe is not stripped"
    assert "xiaomian.exe" in readme, "the readme does not name the program"
    checks = [(name, ok) for name, ok in binary_hardening.pe_checks(exe.data) if "stack protector" not in name]
    for name, ok in checks:
        print(f"{'ok' if ok else 'MISSING'}: {name}")
    if not all(ok for _, ok in checks):
        sys.exit(1)
    print(f"ok: {zips[0].name}")


if __name__ == "__main__":
    main()
