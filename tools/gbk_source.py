#!/usr/bin/env python3
"""Copies a UTF-8 C++ source, writing every non-ASCII character as octal escapes of its GBK bytes.

The program's own texts are GBK; this keeps their source readable with any compiler.
"""
import sys


def main():
    source, target = sys.argv[1], sys.argv[2]
    text = open(source, encoding="utf-8").read()
    out = []
    for ch in text:
        if ord(ch) < 128:
            out.append(ch)
        else:
            out.append("".join("\\%03o" % b for b in ch.encode("gbk")))
    open(target, "w", encoding="ascii").write("".join(out))


if __name__ == "__main__":
    main()
