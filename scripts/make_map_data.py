#!/usr/bin/env python3
"""The map screen's two pictures, drawn so that each marker stands on the
thing it names:

    data/ui/mapskillinv/area.png    the village seen from above, made from
                                    data/levels/village.ls: its grass and
                                    cobbled square, houses, trees, the well,
                                    lamps, barrels, the east wall and the
                                    road through its gate, and the guards'
                                    yard hatched red where they fight
                                    whoever comes in
    data/ui/mapskillinv/world.png   the land round the village: the village,
                                    the meadow and the robbers' hollow along
                                    the east road

The map screen lays the picture over the screen from (64, 40) to
(960, 700) and the village's ground (0, 0)-(2048, -2048) onto the
rectangle map1_left..map1_right, map1_top..map1_bottom of the globals
(100..900, 60..690); the markers' places in data/globals.gs follow the same
rule. Run after scripts/make_level_data.py. Standard library only; the
output is the same on every run.

    python3 scripts/make_map_data.py          (from the repository root)
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_level_data import ROOT, mix, noise, write_png  # noqa: E402
from make_road_data import GATE_POST_OFFSET, VILLAGE_GATE_Y, VILLAGE_WALL_X, WALL_HALF  # noqa: E402

SIZE = 512
PICTURE = (64, 40, 960, 700)   # where the picture lies on the screen
AREA = (100, 60, 900, 690)     # where the village's ground lies on it
VILLAGE = 2048                 # the village's width and depth

PARCHMENT = (214, 196, 150)
INK = (70, 50, 30)
YARD_WASH = (210, 30, 24)
YARD_BORDER = (140, 12, 10)


def screen_of_pixel(px, py):
    left, top, right, bottom = PICTURE
    return left + (px + 0.5) * (right - left) / SIZE, top + (py + 0.5) * (bottom - top) / SIZE


def level_of_pixel(px, py):
    sx, sy = screen_of_pixel(px, py)
    left, top, right, bottom = AREA
    return (sx - left) * VILLAGE / (right - left), -(sy - top) * VILLAGE / (bottom - top)


def village_things(with_variables=False):
    """(key, renderer, x, y) of every entity of the village's level file;
    with_variables adds the entity's variables as a dict."""
    lines = open(os.path.join(ROOT, "data/levels/village.ls")).read().split("\n")
    things = []
    for i, line in enumerate(lines):
        if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", line) or i + 8 >= len(lines):
            continue
        j = i + 1
        renderer = ""
        if lines[j].startswith('"'):
            renderer = lines[j].strip('"')
            j += 1
        position = lines[j + 6].split()
        thing = (line, renderer, float(position[0]), float(position[1]))
        if with_variables:
            variables = {}
            k = lines.index("{", j + 7) + 1
            while k < len(lines) and lines[k] != "}":
                match = re.match(r' (\S+) "([^"]*)"', lines[k])
                if match:
                    variables[match.group(1)] = match.group(2)
                k += 1
            thing += (variables,)
        things.append(thing)
    return things


def guards_yard():
    """Where the village's guards fight whoever comes in: the rectangles
    of the level's triggers that run "guard_yard", (x1, y1, x2, y2)."""
    text = open(os.path.join(ROOT, "data/levels/village.ls")).read()
    variables = dict(re.findall(r'^ (trigger_\d+_\d+_\d+_\w+) "([^"]*)"$', text, re.M))
    yard = []
    for name, value in variables.items():
        if name.endswith("_description") and value == "guard_yard":
            prefix = name[:-len("description")]
            corners = [float(variables[prefix + corner]) for corner in ("x1", "y1", "x2", "y2")]
            yard.append((min(corners[0], corners[2]), min(corners[1], corners[3]),
                         max(corners[0], corners[2]), max(corners[1], corners[3])))
    # One rectangle where the trigger cells' borders cut it (each piece
    # stops a unit short of the next cell).
    yard.sort()
    merged = []
    for x1, y1, x2, y2 in yard:
        if merged and merged[-1][1] == y1 and merged[-1][3] == y2 and x1 - merged[-1][2] <= 1:
            merged[-1] = (merged[-1][0], y1, x2, y2)
        else:
            merged.append((x1, y1, x2, y2))
    return merged


def area_map():
    things = village_things()

    def kind(name):
        return [(x, y) for _, renderer, x, y in things if renderer.endswith("/" + name + ".rs")]

    houses, trees = kind("house"), kind("tree") + kind("appletree")
    wells, lamps, barrels = kind("well"), kind("lamp"), kind("barrel")
    yard = guards_yard()

    def pixel(px, py):
        x, y = level_of_pixel(px, py)
        if not (0 <= x <= VILLAGE and -VILLAGE <= y <= 0):
            return PARCHMENT + (255,)
        # The guards' yard, hatched red over what lies there, in a dashed
        # border: they fight whoever comes into it. (Its edge on the
        # village's own edge, where the map's picture ends, has no border.)
        inside = max(min(x - x1, x2 - x, y - y1 if y1 > -VILLAGE + 1 else 16, y2 - y) for x1, y1, x2, y2 in yard)
        if 0 <= inside < 16 and (int(x) // 48 + int(-y) // 48) % 2 == 0:
            return YARD_BORDER + (255,)
        colour = ground(x, y)
        if inside >= 0:
            hatch = (x - y) % 72 < 14
            colour = mix(colour, YARD_WASH, 0.7 if hatch else 0.25)
        return tuple(int(c) for c in colour) + (255,)

    def ground(x, y):
        """The village itself, as it lies."""
        # The east wall, the posts of its gate and the road through it.
        if math.hypot(x - VILLAGE_WALL_X, abs(y - VILLAGE_GATE_Y) - GATE_POST_OFFSET) < 16:
            return INK
        if abs(x - VILLAGE_WALL_X) <= WALL_HALF + 4 and abs(y - VILLAGE_GATE_Y) >= GATE_POST_OFFSET:
            return (150, 144, 134) if abs(x - VILLAGE_WALL_X) <= WALL_HALF else INK
        if x > 1500 and abs(y - VILLAGE_GATE_Y) < 40:
            return (176, 150, 104)
        for hx, hy in houses:
            if abs(x - hx) < 110 and -20 < y - hy < 90:
                edge = abs(x - hx) > 100 or y - hy > 80 or y - hy < -10
                return (INK if edge else (170, 74, 54))
        for wx, wy in wells:
            d = math.hypot(x - wx, y - wy)
            if d < 60:
                return ((60, 100, 150) if d < 36 else (150, 150, 146))
        for lx, ly in lamps:
            if math.hypot(x - lx, y - ly) < 22:
                return (240, 200, 90)
        for bx, by in barrels:
            if math.hypot(x - bx, y - by) < 20:
                return (130, 88, 48)
        for tx, ty in trees:
            d = math.hypot(x - tx, y - ty)
            if d < 70:
                return tuple(c * (0.75 + 0.25 * (1 - d / 70)) for c in (52, 112, 48))
        shade = noise(int(x) // 48, int(-y) // 48, 81) * 0.12
        if 512 <= x <= 1536 and -1536 <= y <= -512:
            return tuple(c * (0.94 + shade) for c in (178, 168, 148))
        return tuple(c * (0.9 + shade) for c in (104, 150, 70))
    write_png("data/ui/mapskillinv/area.png", SIZE, SIZE, pixel)


def world_map():
    # The places' screen points, as the world markers give them.
    village, meadow, hollow = (420, 330), (560, 330), (700, 330)

    def near_road(sx, sy):
        # The east road: from the village through the meadow to the hollow,
        # bending a little on the way.
        if not village[0] <= sx <= hollow[0]:
            return False
        return abs(sy - (330 + 14 * math.sin((sx - village[0]) / 45))) < 4

    def pixel(px, py):
        sx, sy = screen_of_pixel(px, py)
        # The land: a round island in the sea.
        shore = math.hypot(sx - 540, (sy - 360) * 1.3) + 30 * math.sin(math.atan2(sy - 360, sx - 540) * 5)
        if shore > 360:
            wave = 0.9 + 0.1 * math.sin(sx / 9 + sy / 13)
            return tuple(c * wave for c in (46, 86, 140)) + (255,)
        if shore > 350:
            return (222, 206, 150, 255)
        if near_road(sx, sy):
            return (150, 118, 72, 255)
        # The village: red roofs round the well.
        dv = math.hypot(sx - village[0], sy - village[1])
        if dv < 34:
            roof = noise(int(sx) // 9, int(sy) // 9, 91) > 0.55
            return ((170, 74, 54) if roof else (190, 176, 140)) + (255,)
        # The meadow: pale green, with flowers.
        dm = math.hypot(sx - meadow[0], (sy - meadow[1]) * 1.2)
        if dm < 40:
            n = noise(int(sx) // 3, int(sy) // 3, 92)
            return ((240, 220, 90) if n > 0.93 else (150, 196, 100)) + (255,)
        # The hollow: dark earth in a ring of trees, with pale tents.
        dh = math.hypot(sx - hollow[0], sy - hollow[1])
        if dh < 36:
            if dh < 26 and noise(int(sx) // 8, int(sy) // 8, 93) > 0.7:
                return (214, 200, 160, 255)
            return (100, 82, 58, 255)
        if dh < 48:
            return (34, 80, 40, 255)
        # Woods here and there, and open land.
        if noise(int(sx) // 14, int(sy) // 14, 94) > 0.84:
            return (52, 104, 50, 255)
        return mix((96, 140, 70), (120, 156, 84), noise(int(sx) // 30, int(sy) // 30, 95)) + (255,)
    write_png("data/ui/mapskillinv/world.png", SIZE, SIZE, pixel)


def main():
    area_map()
    world_map()


if __name__ == "__main__":
    main()
