#!/usr/bin/env python3
"""Generates the developer console's background under data/misc/: an 8 x 8
opaque black picture and a renderer that stretches it over the whole
screen of a 1024-unit screen process in one animation "cover". Standard
library only.

    python3 scripts/make_console_data.py          (from the repository root)
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def write_png(path, width, height, rgba):
    row = b"\x00" + bytes(rgba) * width

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(row * height, 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(ROOT, path), "wb") as f:
        f.write(png)


def main():
    os.makedirs(os.path.join(ROOT, "data/misc"), exist_ok=True)
    write_png("data/misc/black.png", 8, 8, (0, 0, 0, 255))
    x1, y1, x2, y2 = -520, 400, 520, -400
    text = ("1 1\n\"data/misc/black.png\" 8 8 8 8 0 8 8\n0 0\n1 2\n1\n0 0\n"
            f"{x1} {y1} 0 0 0\n{x2} {y1} 0 1 0\n{x1} {y2} 0 0 1\n{x2} {y2} 0 1 1\n"
            "1\n1 0 \"cover\"\n1 0 0\n"
            f"{x1} {y2} {x2} {y1}\n0\n")
    with open(os.path.join(ROOT, "data/misc/black.rs"), "w", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
