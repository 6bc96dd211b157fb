#!/usr/bin/env python3
"""What the player sees when he looks for things in a level:

    data/ui/mapskillinv/indicator.rs   the marker over a trigger while Tab
                                       is held: a golden arrow bobbing over
                                       the spot, pointing down at it
    data/specialfx/icons/sensetrap.rs  the sign over a trap while the player
                                       senses: a warning triangle
    data/ui/game/lifebar.rs            a fighter's life bar while the player
                                       senses: a white bar standing at the
                                       fighter's left side, tinted green for
                                       the health left and red for the full
                                       bar behind it; the game scales it on
                                       its height, so it stands on its foot

Each is a sprite standing on its entity (one texel a unit). Standard library
only; the output is the same on every run.

    python3 scripts/make_sense_data.py          (from the repository root)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_level_data import fmt, write_file, write_png  # noqa: E402


def sprite_renderer(texture, width, height, tops, ticks, name, left=None):
    """One frame per top (the sprite's upper edge over its entity), played
    in a loop, `ticks` each; centred on the entity unless `left` is given."""
    x = -width / 2 if left is None else left
    lines = ["1 1", '"%s" %d %d %d %d 1 %d %d' % (texture, width, height, width, height, width, height),
             "0 0", "3", str(len(tops))]
    for top in tops:
        lines.append("1 0 %s %s 0 0 %d %d" % (fmt(x), fmt(top), width, height))
    lines.append("1")
    lines.append('%d 0 "%s"' % (len(tops), name))
    lines.extend("%d %d 0" % (ticks, i) for i in range(len(tops)))
    lines.append("%s %s %s %s" % (fmt(x), fmt(min(tops) - height), fmt(x + width), fmt(max(tops))))
    lines.append("0")
    return "\n".join(lines) + "\n"


def arrow(x, y):
    """32 x 48: a golden arrow pointing down, with a dark rim."""
    u = x + 0.5 - 16
    if y < 22:
        inside = abs(u) <= 6
        rim = abs(u) <= 8 and y >= 0
    else:
        half = (47 - y) * 15 / 25
        inside = abs(u) <= half - 2
        rim = abs(u) <= half
    if inside:
        shine = 1.0 if u < -1 else 0.85
        return (250 * shine, 208 * shine, 80 * shine, 255)
    if rim:
        return (70, 50, 20, 255)
    return (0, 0, 0, 0)


def warning(x, y):
    """32 x 32: a yellow triangle with a red exclamation mark."""
    u, v = x + 0.5 - 16, y + 0.5
    half = (v - 3) * 14 / 26
    if v < 3 or v > 29 or abs(u) > half:
        return (0, 0, 0, 0)
    if v > 27 or abs(u) > half - 2:
        return (60, 30, 20, 255)
    if abs(u) <= 1.6 and (10 <= v <= 20 or 22.5 <= v <= 25.5):
        return (200, 30, 20, 255)
    return (250, 220, 60, 255)


def bar(x, y):
    """8 x 64: a white bar in a dark frame (the game tints it)."""
    if x in (0, 7) or y in (0, 63):
        return (40, 40, 40, 255)
    shade = 255 - 30 * abs(x - 3.5) / 3.5
    return (shade, shade, shade, 255)


def main():
    write_png("data/ui/mapskillinv/indicator.png", 32, 48, arrow)
    # Over the trigger's middle, bobbing 8 units up and down.
    bob = [72 + 8 * math.sin(i * math.pi / 4) for i in range(8)]
    write_file("data/ui/mapskillinv/indicator.rs",
               sprite_renderer("data/ui/mapskillinv/indicator.png", 32, 48, [round(t) for t in bob], 4, "marker"))
    write_png("data/specialfx/icons/sensetrap.png", 32, 32, warning)
    write_file("data/specialfx/icons/sensetrap.rs",
               sprite_renderer("data/specialfx/icons/sensetrap.png", 32, 32, [60], 30, "trap"))
    write_png("data/ui/game/lifebar.png", 8, 64, bar)
    # Its foot on the fighter's ground line, just left of his box.
    write_file("data/ui/game/lifebar.rs",
               sprite_renderer("data/ui/game/lifebar.png", 8, 64, [64], 30, "bar", left=-10))


if __name__ == "__main__":
    main()
