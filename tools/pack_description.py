#!/usr/bin/env python3
"""Packs the readable window description (JSON, UTF-8) into the block the program reads.

Texts become GBK, pictures are embedded as whole PNG files with their image data unfiltered and stored
rather than deflated (the same pixels; inflating and unfiltering were start-up's decoding time), font records become 60-byte LOGFONTA
structures; the block ends with a CRC-32 of everything before it. Writes a C++ source that
defines window_description_block and window_description_size.
"""
import argparse
import json
import pathlib
import struct
import zlib

NUMERIC = {"integer": 1, "boolean": 2, "choice": 3, "colour": 4, "cursor": 5}
BYTES = {"text": 16, "picture": 17, "font": 18, "sound": 19, "icon": 20}


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def unfiltered_rows(raw, width, height, pixel_bytes):
    """The image's rows with PNG's per-row filters undone (non-interlaced images)."""
    stride = width * pixel_bytes
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, row = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(pixel_bytes, stride):
                row[i] = (row[i] + row[i - pixel_bytes]) & 0xFF
        elif kind == 2:
            row = bytearray((x + y) & 0xFF for x, y in zip(row, previous))
        elif kind == 3:
            for i in range(stride):
                left = row[i - pixel_bytes] if i >= pixel_bytes else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = row[i - pixel_bytes] if i >= pixel_bytes else 0
                up_left = previous[i - pixel_bytes] if i >= pixel_bytes else 0
                row[i] = (row[i] + paeth(left, previous[i], up_left)) & 0xFF
        elif kind != 0:
            raise ValueError("unknown PNG filter %d" % kind)
        rows.append(bytes(row))
        previous = row
    return rows


CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def stored_png(data):
    """The same PNG with its image data unfiltered and not deflated, in one IDAT chunk, every other chunk
    as it was: the decoded pixels are the same, and decoding is little more than a copy. Images of 8 or
    16 bits per channel, not interlaced; others are kept as they are."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    chunks, image, at = [], b"", 8
    while at < len(data):
        length, = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IDAT":
            if not image:
                chunks.append((b"IDAT", None))  # where the image data goes
            image += body
        else:
            chunks.append((kind, body))
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if interlace or depth < 8 or colour not in CHANNELS:
        return data
    rows = unfiltered_rows(zlib.decompress(image), width, height, CHANNELS[colour] * depth // 8)
    stored = zlib.compress(b"".join(b"\0" + row for row in rows), 0)
    return data[:8] + b"".join(png_chunk(kind, stored if body is None else body) for kind, body in chunks)


def number(value):
    if isinstance(value, bool):
        return int(value)
    if isinstance(value, str):
        return int(value, 0)
    return int(value)


class Packer:
    def __init__(self, source_dir, constants, with_pictures=True):
        self.source_dir = source_dir
        self.with_pictures = with_pictures
        self.constants = constants
        self.inputs = []

    def text(self, value):
        for name, replacement in self.constants.items():
            value = value.replace("{%s}" % name, replacement)
            value = value.replace("{%s|upper}" % name, replacement.upper())
        return value.encode("gbk")

    def bytes_field(self, data):
        return struct.pack("<I", len(data)) + data

    def font_record(self, f):
        face = self.text(f["face"])
        if len(face) > 31:
            raise ValueError("face name longer than 31 bytes")
        return struct.pack(
            "<5i8B32s", f["height"], f.get("width", 0), f.get("escapement", 0), f.get("orientation", 0),
            f["weight"], f.get("italic", 0), f.get("underline", 0), f.get("strike_out", 0), f["charset"],
            f.get("out_precision", 0), f.get("clip_precision", 0), f.get("quality", 0),
            f.get("pitch_and_family", 0), face)

    def setting(self, entry):
        name, kind, value = entry
        if kind in NUMERIC:
            return struct.pack("<Bi", NUMERIC[kind], number(value) if number(value) < 2**31 else number(value) - 2**32)
        if kind not in BYTES:
            raise ValueError("setting %s has unknown type %s" % (name, kind))
        if kind == "text":
            data = self.text(value)
        elif kind == "font":
            data = self.font_record(value) if value else b""
        elif value and self.with_pictures:
            path = self.source_dir / value["file"]
            self.inputs.append(path)
            data = stored_png(path.read_bytes())
        else:
            data = b""
        return struct.pack("<B", BYTES[kind]) + self.bytes_field(data)

    def unit(self, u):
        out = struct.pack("<I", number(u["id"]))
        out += self.bytes_field(u["kind"].encode("ascii"))
        out += self.bytes_field(self.text(u.get("name", "")))
        out += struct.pack("<BII", int(u.get("tab_stop", False)), u.get("focus_order", 0), number(u.get("parent", 0)))
        bindings = u.get("bindings", [])
        out += struct.pack("<I", len(bindings))
        for event, handler in bindings:
            out += struct.pack("<i", event) + self.bytes_field(handler.encode("ascii"))
        settings = u["settings"]
        out += struct.pack("<I", len(settings))
        for entry in settings:
            out += self.setting(entry)
        return out

    def block(self, description):
        out = b"XMWD" + struct.pack("<HHI", 1, 0, len(description["windows"]))
        for w in description["windows"]:
            out += struct.pack("<I", number(w["id"])) + self.bytes_field(self.text(w.get("name", "")))
            out += struct.pack("<I", len(w["units"]))
            for u in w["units"]:
                out += self.unit(u)
        return out + struct.pack("<I", zlib.crc32(out) & 0xFFFFFFFF)


def as_cpp(block):
    rows = [", ".join("0x%02x" % b for b in block[i:i + 20]) for i in range(0, len(block), 20)]
    return ("// Generated from the window description source; do not edit.\n"
            "#include <cstddef>\n\n"
            "extern const unsigned char window_description_block[];\n"
            "extern const size_t window_description_size;\n"
            "alignas(4) const unsigned char window_description_block[] = {\n    "
            + ",\n    ".join(rows) + "\n};\n"
            "const size_t window_description_size = sizeof window_description_block;\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source")
    parser.add_argument("--cpp", help="write the block as a C++ source file")
    parser.add_argument("--bin", help="write the raw block")
    parser.add_argument("--body", help="write the block without its checksum (a seed for fuzzing the parser)")
    parser.add_argument("--without-pictures", action="store_true", help="leave every picture empty (a small fuzzing seed)")
    parser.add_argument("--corrupt", action="store_true", help="flip one byte of the body (for failure tests)")
    args = parser.parse_args()
    source = pathlib.Path(args.source)
    description = json.loads(source.read_text(encoding="utf-8"))
    block = bytearray(Packer(source.parent, description.get("constants", {}), not args.without_pictures).block(description))
    if args.corrupt:
        block[len(block) // 2] ^= 0xFF
    if args.cpp:
        pathlib.Path(args.cpp).write_text(as_cpp(bytes(block)))
    if args.bin:
        pathlib.Path(args.bin).write_bytes(bytes(block))
    if args.body:
        pathlib.Path(args.body).write_bytes(bytes(block[:-4]))


if __name__ == "__main__":
    main()
