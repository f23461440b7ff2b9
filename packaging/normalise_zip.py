"""Rewrites a .zip so that it depends on nothing but its files' names, modes and contents: entries in name
order, each dated SOURCE_DATE_EPOCH, without the extra fields (access and change times, owner) that
CPack's archive writer copies from the build machine.

    normalise_zip.py ARCHIVE.zip SOURCE_DATE_EPOCH
"""

import os
import sys
import time
import zipfile


def main(path, epoch):
    # A .zip's dates have no time zone; UTC keeps them the same on every build machine.
    date_time = time.gmtime(int(epoch))[:6]
    with zipfile.ZipFile(path) as original:
        entries = [(info, original.read(info)) for info in sorted(original.infolist(), key=lambda i: i.filename)]
    rewritten = path + ".tmp"
    with zipfile.ZipFile(rewritten, "w") as archive:
        for info, data in entries:
            entry = zipfile.ZipInfo(info.filename, date_time)
            entry.create_system = 3  # Unix, so that the modes below are read as such
            entry.external_attr = info.external_attr
            entry.compress_type = zipfile.ZIP_STORED if info.is_dir() else zipfile.ZIP_DEFLATED
            archive.writestr(entry, data, compresslevel=9)
    os.replace(rewritten, path)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
