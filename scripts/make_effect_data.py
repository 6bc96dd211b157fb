#!/usr/bin/env python3
"""The effect renderers under data/specialfx/: signs, sparks, smoke,
lightning, charge rings, auras, hit flashes, arrow trails, the healing
sparkles, the skills' own effects (summoning circle, focus and avoid glows,
sense, teleport flash, targeting sparks, reversal), and the status icons
(one animation per condition, numbers 0 to 13, in
data/specialfx/icons/icons.rs). With them the characters skills call up:
the summoned wisps of each grade (data/npcs/NONHUMANS/summon/summon<k>.rs)
and the player's projected copy (data/characters/player/project/project.rs),
both on the sample characters' body and animations.

Each effect is a small sheet of frames drawn from plain shapes in white or
in its own colour (the game tints white effects in the chakra colours),
played as one looping animation. Standard library only; the output is the
same on every run.

    python3 scripts/make_effect_data.py          (from the repository root)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_character_data import FRAME_H, FRAME_W, FRAMES, body_renderer, figure  # noqa: E402
from make_level_data import fmt, write_file, write_png  # noqa: E402

FX = "data/specialfx"


def sheet_renderer(texture, width, height, frames, ticks, loops, anchor_bottom=False):
    """A sprite renderer of `frames` cells width x height laid side by side
    in one texture, played `loops` frames long (cells repeated), `ticks`
    each; centred on the entity, or standing on it."""
    sheet = width * frames
    lines = ["1 1", '"%s" %d %d %d %d 1 %d %d' % (texture, sheet, height, sheet, height, sheet, height),
             "0 0", "3", str(frames)]
    top = height if anchor_bottom else height / 2
    for f in range(frames):
        lines.append("1 0 %s %s %d 0 %d %d" % (fmt(-width / 2), fmt(top), f * width, (f + 1) * width, height))
    lines.append("1")
    lines.append('%d 0 "play"' % loops)
    lines.extend("%d %d 0" % (ticks, i % frames) for i in range(loops))
    lines.append("%s %s %s %s" % (fmt(-width / 2), fmt(top - height), fmt(width / 2), fmt(top)))
    lines.append("0")
    return "\n".join(lines) + "\n"


def trail_renderer(texture, width, length, ticks):
    """A strip width wide lying on the ground from its origin back along -y,
    length long (two triangles wound as the ground's), shown for `ticks`."""
    x1, x2 = -width / 2, width / 2
    corners = [(x1, -length), (x2, -length), (x1, 0), (x2, -length), (x2, 0), (x1, 0)]
    lines = ["1 1", '"%s" %d %d %d %d 1 %d %d' % (texture, width, length, width, length, width, length),
             "0 0", "0 2", "1", "0 0"]
    lines += ["%s %s 0 %s %s" % (fmt(x), fmt(y), fmt((x - x1) / width), fmt(-y / length)) for x, y in corners]
    lines += ["1", '1 0 "play"', "%d 0 0" % ticks, "%s %s %s %s" % (fmt(x1), fmt(-length), fmt(x2), fmt(0)), "0"]
    return "\n".join(lines) + "\n"


def ring(cx, cy, radius, width):
    def pixel(x, y):
        d = math.hypot(x - cx, y - cy)
        a = max(0.0, 1.0 - abs(d - radius) / width)
        return (255, 255, 255, 255 * a)
    return pixel


def glow(cx, cy, radius, colour=(255, 255, 255)):
    def pixel(x, y):
        d = math.hypot(x - cx, y - cy)
        a = max(0.0, 1.0 - d / radius) ** 1.5
        return colour + (255 * a,)
    return pixel


def animated(size, frames, draw):
    """A sheet whose cell f is drawn by draw(f)(x, y)."""
    def pixel(x, y):
        return draw(x // size)(x % size, y)
    return pixel


def effect(name, size, frames, ticks, draw, loops=None, anchor_bottom=False):
    texture = "%s/%s.png" % (FX, name)
    write_png(texture, size * frames, size, animated(size, frames, draw))
    write_file("%s/%s.rs" % (FX, name),
               sheet_renderer(texture, size, size, frames, ticks, loops or frames, anchor_bottom))


def bolt(seed, colour=(200, 220, 255)):
    """A jagged vertical stroke."""
    def pixel(x, y):
        offset = 16 + 6 * math.sin(y * 0.7 + seed * 2.1) + 3 * math.sin(y * 1.9 + seed)
        a = max(0.0, 1.0 - abs(x - offset) / 2.5)
        return colour + (255 * a,)
    return pixel


def blood(f):
    def pixel(x, y):
        r = 4 + f * 3
        d = min(math.hypot(x - 16 - dx * f, y - 16 - dy * f) for dx, dy in ((1, 1), (-1, 1.5), (0.5, -1)))
        a = max(0.0, 1.0 - d / (r * 0.5)) * (1 - f / 6)
        return (150, 10, 10, 255 * a)
    return pixel


def smoke(f):
    return glow(16, 16 - f * 2, 6 + f * 2, (170, 170, 170))


def star(f, points=5):
    def pixel(x, y):
        dx, dy = x - 16, y - 16
        d = math.hypot(dx, dy)
        spike = abs(math.cos(math.atan2(dy, dx) * points / 2 + f))
        a = max(0.0, 1.0 - d / (4 + 12 * spike))
        return (255, 255, 255, 255 * a)
    return pixel


def arrow_up(x, y):
    """The rising "strong" sign: an upward arrow."""
    if abs(x - 16) <= 3 and 12 <= y <= 30:
        return (255, 230, 80, 255)
    if y < 14 and abs(x - 16) <= (y - 2):
        return (255, 230, 80, 255)
    return (0, 0, 0, 0)


def flame(f):
    def pixel(x, y):
        w = 8 * (y / 32) + 1.5 * math.sin(y * 0.5 + f)
        a = max(0.0, 1.0 - abs(x - 16) / max(w, 1)) * (y / 32)
        return (255, 160 + y * 2, 40, 255 * a)
    return pixel


def trail(x, y):
    a = max(0.0, 1.0 - abs(x - 1.5) / 1.5)
    return (255, 255, 230, 200 * a)


ICON_COLOURS = [(60, 180, 60), (200, 200, 200), (250, 220, 60), (120, 160, 255), (255, 255, 120),
                (40, 40, 40), (255, 120, 200), (150, 40, 150), (100, 180, 255), (255, 80, 40),
                (200, 60, 60), (80, 255, 200), (120, 120, 255), (255, 160, 40)]


def icons():
    """Fourteen 16-texel icons, one per condition, each its own animation."""
    size = 16
    count = len(ICON_COLOURS)
    texture = FX + "/icons/icons.png"

    def pixel(x, y):
        colour = ICON_COLOURS[x // size]
        u, v = x % size, y
        d = math.hypot(u - 7.5, v - 7.5)
        if d > 7.5:
            return (0, 0, 0, 0)
        if d > 6:
            return (20, 20, 20, 255)
        # Each icon carries as many dots as its number modulo 4, plus one.
        mark = (x // size) % 4 + 1
        for i in range(mark):
            cx = 4 + i * 2.5
            if abs(u - cx) <= 0.8 and abs(v - 7.5) <= 0.8:
                return (20, 20, 20, 255)
        return colour + (255,)
    write_png(texture, size * count, size, pixel)
    lines = ["1 1", '"%s" %d %d %d %d 1 %d %d' % (texture, size * count, size, size * count, size,
                                                  size * count, size), "0 0", "3", str(count)]
    for i in range(count):
        lines.append("1 0 -8 16 %d 0 %d %d" % (i * size, (i + 1) * size, size))
    lines.append(str(count))
    for i in range(count):
        lines.append('1 %d "icon%d"' % (i, i))
        lines.append("30 %d 0" % i)
    lines.append("-8 0 8 16")
    lines.append("0")
    write_file(FX + "/icons/icons.rs", "\n".join(lines) + "\n")


def rays(f, count=8):
    """A ring of short rays turning with the frame."""
    def pixel(x, y):
        dx, dy = x - 32, y - 32
        d = math.hypot(dx, dy)
        spoke = abs(math.sin(math.atan2(dy, dx) * count / 2 + f * 0.4))
        a = max(0.0, 1.0 - abs(d - 22) / 6) * spoke
        return (255, 255, 255, 255 * a)
    return pixel


def spark(f):
    return glow(8, 8, 3 + (f % 2) * 2)


def reversal(f):
    """A mirror-like arc."""
    def pixel(x, y):
        d = math.hypot(x - 32, y - 40)
        a = max(0.0, 1.0 - abs(d - 20 - f) / 2.5) if y < 40 else 0.0
        return (255, 240, 160, 255 * a)
    return pixel


def character_look(name, tunic, trim, texture):
    """A renderer on the characters' body and animations in one look."""
    frames = [figure(frame, tunic, trim) for frame in FRAMES]
    write_png(texture, FRAME_W * len(FRAMES), FRAME_H, lambda x, y: frames[x // FRAME_W](x % FRAME_W, y))
    text = body_renderer().split("\n")
    looks = int(text[0].split()[0])
    text = ["1 1", '"%s" %d %d %d %d 1 %d %d' % ((texture,) + (FRAME_W * len(FRAMES), FRAME_H) * 3)] + text[1 + looks:]
    write_file(name, "\n".join(text))


def main():
    effect("strong", 32, 1, 30, lambda f: arrow_up)
    effect("flameup", 32, 4, 3, flame, anchor_bottom=True)
    effect("blood", 32, 6, 5, blood)
    effect("gunsmoke", 32, 4, 4, smoke)
    effect("lightning", 32, 3, 2, lambda f: bolt(f), anchor_bottom=True)
    effect("lightning_hitS", 32, 2, 2, lambda f: bolt(f + 5, (255, 255, 200)))
    effect("lightning_hitN", 32, 2, 2, lambda f: bolt(f + 9, (255, 255, 200)))
    effect("charge1", 64, 5, 5, lambda f: ring(32, 32, 28 - f * 5, 3))
    effect("charge2", 64, 4, 5, lambda f: glow(32, 32, 12 + f * 5))
    effect("charge2_ring", 64, 1, 15, lambda f: ring(32, 32, 26, 3))
    effect("aura1", 64, 4, 4, lambda f: glow(32, 32, 26 + f))
    # The second aura stands in front of its owner on some of its 64 frames.
    effect("aura2", 64, 8, 1, lambda f: ring(32, 32, 18 + f, 2), loops=64)
    effect("hit1", 32, 5, 5, star)
    effect("hit3", 32, 4, 4, lambda f: star(f, 4))
    effect("hit3b", 32, 4, 4, lambda f: star(f, 6))
    effect("heal", 16, 4, 3, lambda f: glow(8, 8, 4 + f, (180, 255, 180)))
    write_png(FX + "/arrow_trail.png", 4, 32, trail)
    # The trail lies on the ground like its arrow, turned the same way: from
    # the arrow's head (its origin) back along -y, stretched to reach the
    # shooter.
    write_file(FX + "/arrow_trail.rs", trail_renderer(FX + "/arrow_trail.png", 4, 32, 9))
    effect("summon", 64, 6, 4, rays)
    effect("summonlights", 64, 4, 5, lambda f: glow(32, 32, 20 + f * 3, (200, 220, 255)))
    effect("focus", 64, 4, 5, lambda f: ring(32, 32, 14 + f * 4, 3))
    effect("avoid", 64, 4, 5, lambda f: ring(32, 32, 26 - f * 4, 4))
    effect("sense", 64, 5, 4, lambda f: ring(32, 32, 6 + f * 6, 2))
    effect("teleport", 32, 3, 3, lambda f: glow(16, 16, 14 - f * 3, (220, 255, 220)), anchor_bottom=True)
    effect("target1", 16, 2, 3, spark)
    effect("target2", 16, 3, 2, lambda f: glow(8, 8, 2 + f * 2))
    effect("reversal", 64, 4, 4, reversal)
    icons()
    # The wisps grow paler and larger with their grade.
    for grade in range(1, 9):
        shade = min(255, 120 + grade * 15)
        character_look("data/npcs/NONHUMANS/summon/summon%d.rs" % grade, (90, 140, shade), (200, 230, 255),
                       "data/npcs/NONHUMANS/summon/summon%d.png" % grade)
    character_look("data/characters/player/project/project.rs", (150, 190, 255), (230, 240, 255),
                   "data/characters/player/project/project.png")


if __name__ == "__main__":
    main()
