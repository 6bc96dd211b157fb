#!/usr/bin/env python3
"""Writes the small sample files under data/ that the tests read: a 64x64
test texture as PNG and as TGA (the same picture: a four-colour checker with
an alpha ramp), and a short 440 Hz test tone as a 16-bit mono WAVE file.
Standard library only; the output is the same on every run.

    scripts/make-test-data.py [repository folder]
"""
import math
import os
import struct
import sys
import wave
import zlib

SIZE = 64


def pixel(x, y):
    """RGBA of one texel: 16-pixel checker cells, alpha falling to the right."""
    cell = (x // 16 + y // 16) % 4
    r, g, b = [(230, 60, 40), (40, 180, 70), (50, 90, 220), (240, 220, 60)][cell]
    a = 255 - (x * 255) // (SIZE - 1) // 2
    return r, g, b, a


def write_png(path):
    rows = b""
    for y in range(SIZE):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(SIZE))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def write_tga(path):
    # Uncompressed true colour, 32 bits, 8 alpha bits, top-left origin.
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, SIZE, SIZE, 32, 0x28)
    body = b""
    for y in range(SIZE):
        for x in range(SIZE):
            r, g, b, a = pixel(x, y)
            body += bytes((b, g, r, a))
    with open(path, "wb") as f:
        f.write(header + body)


def write_wav(path, rate=22050, seconds=0.2, frequency=440.0):
    count = int(rate * seconds)
    samples = b"".join(
        struct.pack("<h", int(round(12000 * math.sin(2 * math.pi * frequency * i / rate)))) for i in range(count)
    )
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(samples)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    os.makedirs(os.path.join(root, "data/textures"), exist_ok=True)
    os.makedirs(os.path.join(root, "data/soundfx"), exist_ok=True)
    write_png(os.path.join(root, "data/textures/test.png"))
    write_tga(os.path.join(root, "data/textures/test.tga"))
    write_wav(os.path.join(root, "data/soundfx/test.wav"))


if __name__ == "__main__":
    main()
