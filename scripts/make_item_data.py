#!/usr/bin/env python3
"""Generates the items and world objects of the sample level: for each item
a picture lying in the level (data/items/world/), its icon in the inventory
bar (data/items/icon/) and a larger one for the hovered slot and the
examine screen (data/items/examine/), and the chest (also as the container
panel's portrait, data/items/chest/), the sign and the lever (data/models/)
with their opened, read and pulled animations. Standard library only: the PNG files are written with zlib and
struct; the output is the same on every run.

    python3 scripts/make_item_data.py          (from the repository root)
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CLEAR = (0, 0, 0, 0)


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
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(png)


def write_text(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", newline="\n") as f:
        f.write(text)


def sprite_renderer(png, sheet_w, sheet_h, frames, animations, box, walls=()):
    """A sprite renderer of one texture. frames: (left, top, right, bottom)
    pixel rectangles drawn centred; animations: (name, [frame...], next)."""
    text = f'1 1\n"{png}" {sheet_w} {sheet_h} {sheet_w} {sheet_h} 1 {sheet_w} {sheet_h}\n'
    text += "0 0\n"
    text += f"3\n{len(frames)}\n"
    for left, top, right, bottom in frames:
        w, h = right - left, bottom - top
        text += f"0 0 {-w // 2} {h // 2} {left} {top} {right} {bottom}\n"
    text += f"{len(animations)}\n"
    for name, shown, following in animations:
        text += f'{len(shown)} {following} "{name}"\n'
        text += "".join(f"4 {frame} 0\n" for frame in shown)
    text += "{} {} {} {}\n".format(*box)
    text += f"{len(walls)}\n" + "".join("{} {} {} {} 0\n".format(*w) for w in walls)
    return text


def disc(cx, cy, r, x, y):
    return math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= r


# ---- Items: each drawn on a unit square, u and v from 0 to 1 ----

def rope(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    if 0.18 <= d <= 0.42:
        twist = 0.75 + 0.25 * math.sin(math.atan2(v - 0.5, u - 0.5) * 14 + d * 40)
        return (170 * twist, 130 * twist, 70 * twist, 255)
    return CLEAR


def hook(u, v):
    shaft = abs(u - 0.62) < 0.06 and 0.08 < v < 0.62
    d = math.hypot(u - 0.45, v - 0.62)
    curve = 0.11 <= d <= 0.23 and v > 0.62
    tip = abs(u - 0.28) < 0.05 and 0.48 < v < 0.66
    eye = 0.03 <= math.hypot(u - 0.62, v - 0.08) <= 0.08
    if shaft or curve or tip or eye:
        return (150, 160, 175, 255)
    return CLEAR


def grapple(u, v):
    if hook(u * 0.9 + 0.1, v) != CLEAR:
        return (150, 160, 175, 255)
    r = rope(u * 1.6 - 0.05, v * 1.6 - 0.05)
    return r if u < 0.45 and v < 0.45 else CLEAR


def apple(u, v):
    if math.hypot((u - 0.5) * 1.1, v - 0.56) <= 0.36:
        shine = 1.0 if math.hypot(u - 0.38, v - 0.42) < 0.08 else 0.8
        return (210 * shine, 40 * shine, 35 * shine, 255)
    if abs(u - 0.52) < 0.03 and 0.1 < v < 0.24:
        return (90, 60, 30, 255)
    if math.hypot(u - 0.64, v - 0.16) < 0.07:
        return (60, 150, 50, 255)
    return CLEAR


def gem(u, v):
    cx, cy = u - 0.5, v - 0.5
    if abs(cx) + abs(cy) * 0.8 <= 0.4:
        light = 0.6 + 0.4 * (1 if cx < 0 else 0.5) * (1 if cy < 0 else 0.7)
        return (60 * light, 200 * light, 120 * light, 255)
    return CLEAR


def pouch(u, v):
    body = math.hypot((u - 0.5) * 1.15, (v - 0.6) * 1.05) <= 0.33
    neck = abs(u - 0.5) < 0.12 and 0.2 < v < 0.34
    tie = abs(v - 0.31) < 0.03 and abs(u - 0.5) < 0.16
    if tie:
        return (200, 170, 60, 255)
    if body or neck:
        shade = 0.8 + 0.2 * (1 if u < 0.5 else 0.6)
        return (120 * shade, 80 * shade, 45 * shade, 255)
    return CLEAR


def coins(u, v):
    for cx, cy in ((0.38, 0.62), (0.62, 0.6), (0.5, 0.42)):
        d = math.hypot(u - cx, (v - cy) * 1.3)
        if d <= 0.16:
            return (230, 190, 60, 255) if d > 0.11 else (250, 215, 90, 255)
    return CLEAR


def bread(u, v):
    if math.hypot((u - 0.5) * 0.9, (v - 0.55) * 1.4) <= 0.36:
        score = any(abs((u - v * 0.4) - k) < 0.025 for k in (0.22, 0.36, 0.5))
        return (150, 95, 45, 255) if score else (200, 140, 70, 255)
    return CLEAR


def arrows(u, v):
    for k in (-0.12, 0.0, 0.12):
        t = u + v - 1.0 - k
        if abs(t) < 0.03 and 0.15 < u < 0.85:
            return (140, 100, 60, 255)
        if abs(t) < 0.08 and u > 0.72 and v < 0.3 + k:
            return (170, 175, 185, 255)  # the heads
        if abs(t) < 0.07 and u < 0.28:
            return (230, 230, 220, 255)  # the feathers
    return CLEAR


def blade(u, v, length, curve):
    """A sword along the rising diagonal: grip at the lower left."""
    a, b = u - 0.18, 0.82 - v
    along = (a + b) / math.sqrt(2)
    across = (a - b) / math.sqrt(2) - curve * along * along
    if 0 <= along < 0.18 and abs(across) < 0.035:
        return (90, 60, 30, 255)
    if 0.18 <= along < 0.21 and abs(across) < 0.12:
        return (200, 170, 60, 255)
    if 0.21 <= along < length and abs(across) < 0.05 * (1 - (along - 0.21) / length):
        return (200, 205, 215, 255)
    return CLEAR


def sabre(u, v):
    return blade(u, v, 0.95, 0.25)


def bow(u, v):
    d = math.hypot(u - 0.2, v - 0.5)
    if 0.5 <= d <= 0.56 and u > 0.45:
        return (130, 85, 40, 255)
    if abs(u - 0.69) < 0.012 and 0.14 < v < 0.86:
        return (230, 230, 220, 255)
    return CLEAR


def pistol(u, v):
    if 0.3 < u < 0.9 and 0.3 < v < 0.42:
        return (80, 80, 90, 255)
    if 0.18 < u < 0.4 and 0.38 < v < 0.8 and (u - 0.18) > (v - 0.38) * 0.35:
        return (110, 70, 35, 255)
    return CLEAR


def bullets(u, v):
    for cx, cy in ((0.35, 0.6), (0.62, 0.62), (0.5, 0.38)):
        if math.hypot(u - cx, v - cy) <= 0.12:
            return (95, 95, 105, 255)
    return CLEAR


def shield(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    if d <= 0.1:
        return (170, 175, 185, 255)
    if d <= 0.42:
        return (150, 100, 50, 255) if d < 0.38 else (110, 110, 120, 255)
    return CLEAR


def leather_armor(u, v):
    torso = 0.28 < u < 0.72 and 0.2 < v < 0.85
    sleeves = 0.12 < u < 0.88 and 0.2 < v < 0.42
    neck = math.hypot(u - 0.5, v - 0.2) < 0.1
    if (torso or sleeves) and not neck:
        return (150, 100, 60, 255)
    return CLEAR


def helm(u, v):
    if math.hypot(u - 0.5, (v - 0.6) * 1.2) <= 0.34 and v < 0.66:
        return (160, 165, 175, 255)
    if 0.14 < u < 0.86 and 0.64 <= v < 0.72:
        return (120, 125, 135, 255)
    return CLEAR


ITEMS = {"rope": rope, "hook": hook, "grapple": grapple, "apple": apple, "gem": gem,
         "money_pouch": pouch, "coins": coins, "bread": bread, "arrows": arrows, "sabre": sabre,
         "bow": bow, "pistol": pistol, "bullets": bullets, "shield": shield,
         "leather_armor": leather_armor, "helm": helm}


def scaled(draw, size):
    return lambda x, y: draw((x + 0.5) / size, (y + 0.5) / size)


# ---- Objects: sheets of frames side by side ----

def chest(x, y):
    """Two 64 x 64 frames: closed, then open."""
    frame, fx = divmod(x, 64)
    if not (4 <= fx < 60 and 20 <= y < 60):
        if frame == 1 and 4 <= fx < 60 and 2 <= y < 20:
            return (70, 45, 25, 255)  # the raised lid, seen from below
        return CLEAR
    band = abs(fx - 32) < 3 or y in (20, 21, 58, 59) or fx in (4, 5, 58, 59)
    if band:
        return (200, 170, 60, 255)
    if frame == 1 and y < 34:
        return (30, 20, 10, 255)  # the dark inside
    grain = 0.85 + 0.15 * math.sin(y * 0.9)
    return (140 * grain, 90 * grain, 45 * grain, 255)


def sign(x, y):
    if 6 <= x < 58 and 6 <= y < 36:
        if x in (6, 7, 56, 57) or y in (6, 7, 34, 35):
            return (90, 60, 30, 255)
        if y in (15, 16, 23, 24) and 14 <= x < 50:
            return (60, 40, 20, 255)  # letters, roughly
        return (190, 150, 95, 255)
    if 29 <= x < 35 and 36 <= y < 62:
        return (110, 75, 40, 255)
    return CLEAR


def lever(x, y):
    """Two 32 x 64 frames: up, then pulled down."""
    frame, fx = divmod(x, 32)
    if 6 <= fx < 26 and 48 <= y < 60:
        return (100, 100, 110, 255)  # the base
    angle = -0.5 if frame == 0 else 0.5
    # The handle turns about the base's centre (16, 50).
    dx, dy = fx + 0.5 - 16, y + 0.5 - 50
    along = -dy * math.cos(angle) + dx * math.sin(angle)
    across = dx * math.cos(angle) + dy * math.sin(angle)
    if 0 <= along <= 40 and abs(across) <= 2.5:
        return (120, 80, 40, 255)
    if along > 40 and math.hypot(along - 43, across) <= 5:
        return (200, 40, 30, 255)
    return CLEAR


def main():
    for name, draw in ITEMS.items():
        # Lying in the level: 32 units; animation 1 is its landing.
        png = f"data/items/world/{name}.png"
        write_png(png, 32, 32, scaled(draw, 32))
        write_text(f"data/items/world/{name}.rs",
                   sprite_renderer(png, 32, 32, [(0, 0, 32, 32)], [("lie", [0], 0), ("land", [0], 0)],
                                   (-16, -16, 16, 16)))
        # In the inventory bar: 32 units. The bar's slots are navigation
        # elements, which play animations 1 to 6 on them (4 when clicked):
        # each shows the picture and keeps playing.
        png = f"data/items/icon/{name}.png"
        write_png(png, 32, 32, scaled(draw, 32))
        write_text(f"data/items/icon/{name}.rs",
                   sprite_renderer(png, 32, 32, [(0, 0, 32, 32)], [(name, [0], i) for i in range(7)],
                                   (-16, -16, 16, 16)))
        if name == "gem":
            continue  # its examine picture comes with the screens' data
        png = f"data/items/examine/{name}.png"
        write_png(png, 64, 64, scaled(draw, 64))
        write_text(f"data/items/examine/{name}.rs",
                   sprite_renderer(png, 64, 64, [(0, 0, 64, 64)], [(name, [0], 0)], (-32, -32, 32, 32)))

    write_png("data/models/chest.png", 128, 64, chest)
    write_text("data/models/chest.rs",
               sprite_renderer("data/models/chest.png", 128, 64, [(0, 0, 64, 64), (64, 0, 128, 64)],
                               [("closed", [0], 0), ("open", [1], 1)], (-30, -28, 30, 28),
                               walls=[(-28, -28, 28, -28), (28, -28, 28, 12), (28, 12, -28, 12),
                                      (-28, 12, -28, -28)]))

    # The chest as the container panel's portrait.
    write_text("data/items/chest/chest.rs",
               sprite_renderer("data/models/chest.png", 128, 64, [(64, 0, 128, 64)], [("open", [0], 0)],
                               (-32, -32, 32, 32)))

    write_png("data/models/sign.png", 64, 64, sign)
    write_text("data/models/sign.rs",
               sprite_renderer("data/models/sign.png", 64, 64, [(0, 0, 64, 64)],
                               [("stand", [0], 0), ("read", [0], 0)], (-26, -30, 26, 26)))

    write_png("data/models/lever.png", 64, 64, lever)
    write_text("data/models/lever.rs",
               sprite_renderer("data/models/lever.png", 64, 64, [(0, 0, 32, 64), (32, 0, 64, 64)],
                               [("up", [0], 0), ("pulled", [1], 1)], (-10, -28, 10, 28)))


if __name__ == "__main__":
    main()
