#!/usr/bin/env python3
"""Generates the sample pictures and renderers of the standard screen
processes under data/misc/ (cursor, flame, fader quad, loading picture and
bar) and one held-item picture under data/items/examine/. Standard library
only: the PNG files are written with zlib and struct.

    python3 scripts/make_screen_data.py          (from the repository root)
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), 0 to 255 each."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(c))) for c in pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(ROOT, path), "wb") as f:
        f.write(png)


def write_text(path, text):
    with open(os.path.join(ROOT, path), "w", newline="\n") as f:
        f.write(text)


def inside_polygon(px, py, points):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


# ---- Cursor: nine 32 x 32 icons in a 128 x 128 sheet ----

CLEAR = (0, 0, 0, 0)


def arrow(x, y):
    # The tip is the picture's top left pixel: the renderer puts that pixel's
    # corner on the hot spot, so the tip shows where a click lands.
    outline = [(0, 0), (0, 24), (6, 18), (11, 28), (15, 26), (10, 17), (18, 17)]
    inner = [(1, 2.5), (1, 21.5), (6.3, 16.2), (11.5, 26.6), (13.6, 25.6), (8.4, 16), (15.5, 16)]
    if inside_polygon(x + 0.5, y + 0.5, inner):
        return (255, 255, 255, 255)
    if inside_polygon(x + 0.5, y + 0.5, outline):
        return (0, 0, 0, 255)
    return CLEAR


def ring(colour, thickness=3):
    def draw(x, y):
        d = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
        if 12 - thickness <= d <= 12:
            return colour + (255,)
        if 11.5 - thickness <= d <= 12.5:
            return (0, 0, 0, 200)
        if d <= 3:
            return colour + (255,)
        return CLEAR
    return draw


def hand(pressed):
    def draw(x, y):
        cx, cy = x + 0.5, y + 0.5
        palm = 10 <= cx <= 24 and 14 <= cy <= 28
        fingers = any(fx <= cx <= fx + 3 and (6 if i == 0 else 8 + 2 * i) <= cy <= 16
                      for i, fx in enumerate((10, 14, 18, 21)))
        thumb = 5 <= cx <= 10 and 16 <= cy <= 21
        if palm or fingers or thumb:
            return (250, 220, 170, 255) if not pressed else (200, 160, 110, 255)
        return CLEAR
    return draw


def sword(x, y):
    cx, cy = x + 0.5, y + 0.5
    along = (cx + cy) / math.sqrt(2)
    across = abs(cx - cy) / math.sqrt(2)
    if across <= 1.6 and 4 <= along <= 32:
        return (220, 220, 235, 255)
    if across <= 6 and 32 <= along <= 34:
        return (150, 110, 40, 255)
    if across <= 1.6 and 34 <= along <= 41:
        return (110, 70, 30, 255)
    return CLEAR


def talk(x, y):
    cx, cy = x + 0.5, y + 0.5
    if ((cx - 16) / 13) ** 2 + ((cy - 13) / 9) ** 2 <= 1:
        dots = any(math.hypot(cx - dx, cy - 13) <= 1.6 for dx in (10, 16, 22))
        return (40, 40, 40, 255) if dots else (255, 255, 255, 255)
    if inside_polygon(cx, cy, [(9, 19), (16, 20), (7, 28)]):
        return (255, 255, 255, 255)
    return CLEAR


def examine(x, y):
    cx, cy = x + 0.5, y + 0.5
    d = math.hypot(cx - 13, cy - 13)
    if 7 <= d <= 10:
        return (200, 200, 210, 255)
    if d < 7:
        return (150, 200, 255, 90)
    along = (cx + cy) / math.sqrt(2)
    across = abs(cx - cy) / math.sqrt(2)
    if across <= 2 and 27 <= along <= 40:
        return (120, 80, 40, 255)
    return CLEAR


def no_action(x, y):
    cx, cy = x + 0.5, y + 0.5
    if abs(cx - cy) <= 2.5 and 5 <= cx <= 27 or abs(cx + cy - 32) <= 2.5 and 5 <= cx <= 27:
        return (220, 40, 40, 255)
    return CLEAR


ICONS = [arrow, hand(False), hand(True), sword, talk, examine, ring((60, 230, 90)), no_action,
         ring((150, 150, 150))]
# The hot spot: the arrow's tip, the middle of the other icons.
ICON_ORIGIN = [(0, 0)] + [(-16, 16)] * 8
MODE_FRAMES = [0, 1, 2, 3, 4, 5, 6, 7, 8, 3]
MODE_NAMES = ["plain", "take", "use", "attack", "talk", "examine", "target", "none", "notarget", "charged"]


def cursor_sheet(x, y):
    index = (y // 32) * 4 + x // 32
    if index >= len(ICONS):
        return CLEAR
    return ICONS[index](x % 32, y % 32)


def quad(x1, y1, x2, y2):
    """A two-triangle strip from top left to bottom right, whole texture."""
    return (f"{x1} {y1} 0 0 0\n{x2} {y1} 0 1 0\n{x1} {y2} 0 0 1\n{x2} {y2} 0 1 1\n")


def single_frame_animation(name, frame=0):
    return f"1 0 \"{name}\"\n1 {frame} 0\n"


def cursor_renderer():
    text = "1 1\n\"data/misc/cursor.png\" 128 128 128 128 1 128 128\n0 0\n3\n"
    text += f"{len(ICONS)}\n"
    for i, (ox, oy) in enumerate(ICON_ORIGIN):
        left, top = (i % 4) * 32, (i // 4) * 32
        text += f"0 0 {ox} {oy} {left} {top} {left + 32} {top + 32}\n"
    text += f"{len(MODE_FRAMES)}\n"
    for mode, frame in enumerate(MODE_FRAMES):
        text += f"1 {mode} \"{MODE_NAMES[mode]}\"\n1 {frame} 0\n"
    text += "0 -32 32 0\n0\n"
    return text


def flame(x, y):
    d = math.hypot(x + 0.5 - 32, y + 0.5 - 32) / 32
    if d >= 1:
        return CLEAR
    a = (1 - d) ** 1.5 * 255
    return (255, 120 + 120 * (1 - d), 30, a)


# ---- Loading picture with a window for the bar ----

BAR_X1, BAR_X2, BAR_TOP, BAR_BOTTOM = -500, 500, -300, -330

FONT = {
    "L": ["1....", "1....", "1....", "1....", "1....", "1....", "11111"],
    "O": [".111.", "1...1", "1...1", "1...1", "1...1", "1...1", ".111."],
    "A": [".111.", "1...1", "1...1", "11111", "1...1", "1...1", "1...1"],
    "D": ["1111.", "1...1", "1...1", "1...1", "1...1", "1...1", "1111."],
    "I": ["11111", "..1..", "..1..", "..1..", "..1..", "..1..", "11111"],
    "N": ["1...1", "11..1", "1.1.1", "1..11", "1...1", "1...1", "1...1"],
    "G": [".111.", "1...1", "1....", "1.111", "1...1", "1...1", ".111."],
}
TITLE = "LOADING"
CELL = 6


def loading_picture(x, y):
    # Screen units: the 512 x 512 texture is stretched over 1024 x 768.
    sx = x * 1024 / 512 - 512
    sy = 384 - y * 768 / 512
    if BAR_X1 <= sx <= BAR_X2 and BAR_BOTTOM <= sy <= BAR_TOP:
        return CLEAR
    if BAR_X1 - 8 <= sx <= BAR_X2 + 8 and BAR_BOTTOM - 8 <= sy <= BAR_TOP + 8:
        return (200, 180, 120, 255)
    # The title in block letters, centred above the bar.
    width = len(TITLE) * 6 * CELL
    tx, ty = x - (256 - width // 2), y - 300
    if 0 <= tx < width and 0 <= ty < 7 * CELL:
        glyph = FONT[TITLE[tx // (6 * CELL)]]
        col, row = (tx % (6 * CELL)) // CELL, ty // CELL
        if col < 5 and glyph[row][col] == "1":
            return (235, 220, 180, 255)
    t = y / 511
    glow = max(0.0, 1 - math.hypot(x - 256, y - 200) / 300)
    return (20 + 30 * t + 60 * glow, 15 + 10 * t + 40 * glow, 45 + 40 * (1 - t) + 70 * glow, 255)


def bar(x, y):
    shine = 1 - abs(y - 5) / 11
    return (190 + 60 * shine, 140 + 70 * shine, 40 + 30 * shine, 255)


def gem(x, y):
    cx, cy = x + 0.5 - 32, y + 0.5 - 32
    if abs(cx) + abs(cy) * 0.8 <= 26:
        light = 0.6 + 0.4 * (1 if cx < 0 else 0.5) * (1 if cy < 0 else 0.7)
        return (60 * light, 200 * light, 120 * light, 255)
    return CLEAR


def main():
    os.makedirs(os.path.join(ROOT, "data/misc"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "data/items/examine"), exist_ok=True)

    write_png("data/misc/cursor.png", 128, 128, cursor_sheet)
    write_text("data/misc/cursor.rs", cursor_renderer())

    write_png("data/misc/fightfire.png", 64, 64, flame)
    write_text("data/misc/fightfire.rs",
               "1 1\n\"data/misc/fightfire.png\" 64 64 64 64 1 64 64\n0 0\n3\n1\n0 0 -32 32 0 0 64 64\n1\n"
               + single_frame_animation("burn") + "-32 -32 32 32\n0\n")

    write_png("data/misc/white.png", 8, 8, lambda x, y: (255, 255, 255, 255))
    write_text("data/misc/white.rs",
               "1 1\n\"data/misc/white.png\" 8 8 8 8 0 8 8\n0 0\n1 2\n1\n0 0\n" + quad(-520, 400, 520, -400)
               + "1\n" + single_frame_animation("cover") + "-520 -400 520 400\n0\n")

    write_png("data/misc/loading.png", 512, 512, loading_picture)
    write_text("data/misc/loading.rs",
               "1 1\n\"data/misc/loading.png\" 512 512 512 512 1 512 512\n0 0\n1 2\n1\n0 0\n"
               + quad(-512, 384, 512, -384) + "1\n" + single_frame_animation("picture")
               + "-512 -384 512 384\n0\n")

    write_png("data/misc/loadingbar.png", 64, 16, bar)
    write_text("data/misc/loadingbar.rs",
               "1 1\n\"data/misc/loadingbar.png\" 64 16 64 16 0 64 16\n0 0\n1 2\n1\n0 0\n"
               + quad(BAR_X1, BAR_TOP, BAR_X2, BAR_BOTTOM) + "1\n" + single_frame_animation("bar")
               + f"{BAR_X1} {BAR_BOTTOM} {BAR_X2} {BAR_TOP}\n0\n")

    write_png("data/items/examine/gem.png", 64, 64, gem)
    write_text("data/items/examine/gem.rs",
               "1 1\n\"data/items/examine/gem.png\" 64 64 64 64 1 64 64\n0 0\n3\n1\n0 0 -32 32 0 0 64 64\n1\n"
               + single_frame_animation("gem") + "-32 -32 32 32\n0\n")


if __name__ == "__main__":
    main()
