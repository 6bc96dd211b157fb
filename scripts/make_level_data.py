#!/usr/bin/env python3
"""Generates the sample levels under data/: a village seen at an angle, where
the sun crosses the sky by day and lamps light the lanes by night, and a
long flat meadow beyond its east gate. With them their art (plain shapes
in our own colours), their renderers, a cutscene, and the script of the
trigger at the village well.

    data/levels/village.ls, data/levels/meadow.ls   the level files
    data/models/village/*.png, *.rs                 ground, houses, trees,
                                                    the well, barrels, lamps
                                                    and their glow, the
                                                    meadow's night veil, the
                                                    walls off the levels'
                                                    north-west corners; the
                                                    roads, the village's
                                                    east wall and its gate
                                                    (make_road_data.py)
    data/cutscenes/welcome.cs                       the well's cutscene: a
                                                    golden ring round the player
    data/scripts/welcome.ai                         what the well's trigger runs
    data/scripts/rest.ai                            what the trigger by the
                                                    barrels runs: a few steps
                                                    and the player sits down
    data/scripts/sleep.ai                           what the bed by the east
                                                    gate runs: a night's sleep
    data/cutscenes/sleep.cs                         the sleep: the picture
                                                    fades out, eight hours
                                                    pass, it fades back in
                                                    and the line tells the
                                                    hour he wakes
    data/scripts/guard_call.ai                      what the triggers round
                                                    the guards' yard run: the
                                                    guards let the player be,
                                                    and the guard calls out
    data/scripts/guard_yard.ai                      what the triggers of the
                                                    yard run: they fight him
    data/scripts/guard_leave.ai                     what the ring round the
                                                    band runs: they forget a
                                                    blow struck from the band
    data/scripts/village.ai                         what the village's start
                                                    runs at every coming in:
                                                    the same

In the village the player starts at entry0 by the square. Walking to the
well runs "welcome": a screen message, the cutscene, and the player led to
the well while the camera follows him. The east gate changes to the meadow
(passing ten minutes); the meadow's west edge leads back to the village's
entry1 by the gate, where a bed in front of the gate house lets the player
sleep: eight hours pass, he wakes rested and healed, and the line says at
what time of day. Holding Tab shows the triggers. Ambient birds sing in
the village; wind blows by day and crickets sing by night.

Standard library only: the PNG files are written with zlib and struct, the
level files in the level-state format the engine reads (variable blocks,
entity records). The output is the same on every run.

    python3 scripts/make_level_data.py          (from the repository root)
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ART = "data/models/village"

# ---------------------------------------------------------------- files


def write_file(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(full, mode) as f:
        f.write(data)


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
    write_file(path, png)


def fmt(value):
    """Numbers as the engine writes them: whole ones as integers, else %g."""
    if float(value) == int(value):
        return str(int(value))
    return "%g" % value


# ---------------------------------------------------------------- art

def noise(x, y, seed):
    """A fixed pseudo-random value 0..1 per texel."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def smooth_noise(x, y, seed, cell):
    """Noise blended between cell corners, tiling every 128 texels."""
    gx, gy = x / cell, y / cell
    x0, y0 = int(gx), int(gy)
    fx, fy = gx - x0, gy - y0
    period = 128 // cell

    def corner(cx, cy):
        return noise(cx % period, cy % period, seed)

    top = corner(x0, y0) * (1 - fx) + corner(x0 + 1, y0) * fx
    bottom = corner(x0, y0 + 1) * (1 - fx) + corner(x0 + 1, y0 + 1) * fx
    return top * (1 - fy) + bottom * fy


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


# The grass of the village and of the meadow (its darkest and lightest
# blades): sunlit and light, like the other grounds the sample's fights
# happen on, so that the blue and red labels over a fight read on it.
VILLAGE_GRASS = ((164, 204, 118), (198, 230, 152))
MEADOW_GRASS = ((176, 208, 112), (208, 230, 144))


def grass(base, light, seed):
    def pixel(x, y):
        t = 0.6 * smooth_noise(x, y, seed, 16) + 0.4 * noise(x, y, seed + 1)
        return mix(base, light, t) + (255,)
    return pixel


def cobbles(x, y):
    # Rounded stones in offset rows, pale mortar between them: a light warm
    # grey, as the other grounds of the fights are light. The labels that
    # rise over a fight are printed in fixed inks, blue and red among them,
    # which read only on a light ground; the pale inks read on the dark
    # outline of the small font.
    row = y // 16
    u = (x + (8 if row % 2 else 0)) % 16 - 7.5
    v = y % 16 - 7.5
    d = math.hypot(u, v * 1.2) / 8
    shade = 0.92 + 0.16 * noise(x // 16 + row * 7, row, 5)
    if d > 0.95:
        return (186, 182, 174, 255)
    stone = mix((234, 230, 220), (208, 204, 194), d * d)
    return tuple(c * shade for c in stone) + (255,)


def flowers(x, y):
    base = grass(*MEADOW_GRASS, 11)(x, y)
    n = noise(x // 4, y // 4, 12)
    if n > 0.985:
        return (240, 220, 90, 255)
    if n > 0.97:
        return (236, 150, 180, 255)
    if n > 0.955:
        return (250, 250, 246, 255)
    return base


def house(x, y):
    # 128 x 128: a roof over a wall with a door and two windows.
    if y < 56:
        half = 12 + y * 52 / 56
        if abs(x - 64) <= half:
            stripe = 0.85 if (y // 6) % 2 else 1.0
            return tuple(c * stripe for c in (150, 62, 46)) + (255,)
        return (0, 0, 0, 0)
    if 12 <= x < 116 and y < 124:
        if 54 <= x < 74 and y >= 90:
            return (92, 60, 36, 255)
        if (22 <= x < 40 or 88 <= x < 106) and 70 <= y < 88:
            return (250, 226, 140, 255) if (x // 9 + y // 9) % 2 else (228, 200, 120, 255)
        return (222, 204, 168, 255)
    return (0, 0, 0, 0)


def tree(x, y):
    # 128 x 160: a round crown on a trunk.
    crown = math.hypot(x - 64, (y - 58) * 1.1) / 56
    if crown < 1.0:
        shade = 0.7 + 0.3 * (1 - crown) + 0.15 * (noise(x // 6, y // 6, 21) - 0.5)
        return tuple(c * shade for c in (52, 122, 48)) + (255,)
    if 56 <= x < 72 and 90 <= y < 160:
        return (96, 68, 44, 255)
    return (0, 0, 0, 0)


def well(x, y):
    # 96 x 96 seen from above at an angle: a stone ring and dark water.
    d = math.hypot(x - 48, (y - 52) * 1.4) / 44
    if d < 0.6:
        return (36, 70, 110, 255)
    if d < 1.0:
        stone = 0.8 + 0.4 * noise(x // 8, y // 8, 31)
        return tuple(c * stone for c in (150, 150, 146)) + (255,)
    return (0, 0, 0, 0)


def barrel(x, y):
    # 48 x 64: staves with two hoops.
    if abs(x - 24) > 18 - abs(y - 32) / 8:
        return (0, 0, 0, 0)
    if y in (14, 15, 48, 49):
        return (60, 60, 64, 255)
    shade = 0.75 + 0.25 * math.cos((x - 24) / 18 * 1.4)
    return tuple(c * shade for c in (150, 98, 52)) + (255,)


def lamp(x, y):
    # 32 x 128: a post with a lantern on top.
    if 12 <= x < 20 and y >= 30:
        return (48, 44, 40, 255)
    if 6 <= x < 26 and 8 <= y < 30:
        return (250, 214, 120, 255) if 9 <= x < 23 and 11 <= y < 27 else (48, 44, 40, 255)
    return (0, 0, 0, 0)


def glow(x, y):
    # 128 x 128: warm light fading out from the middle, translucent all
    # through (its renderer keeps the whole alpha), so the ground shows.
    d = math.hypot(x + 0.5 - 64, y + 0.5 - 64) / 64
    a = max(0.0, 1 - d * d) ** 2 * 140
    return (255, 214, 130, a)


def stone(x, y):
    d = math.hypot(x - 32, (y - 36) * 1.3) / 28
    if d < 1:
        shade = 0.75 + 0.35 * (1 - d) + 0.1 * noise(x // 4, y // 4, 41)
        return tuple(c * shade for c in (128, 126, 120)) + (255,)
    return (0, 0, 0, 0)


def signpost(x, y):
    # 64 x 96: a post with an arrow board.
    if 28 <= x < 36 and y >= 20:
        return (92, 66, 40, 255)
    if 4 <= x < 60 and 8 <= y < 30:
        if x > 52 - abs(y - 19):
            return (0, 0, 0, 0)
        return (176, 132, 80, 255) if 6 <= x and 10 <= y < 28 else (92, 66, 40, 255)
    return (0, 0, 0, 0)


def apple_tree(x, y):
    """The tree with red apples in its crown."""
    colour = tree(x, y)
    if colour[3] and math.hypot(x - 64, (y - 58) * 1.1) < 50 and noise(x // 7, y // 7, 61) > 0.86:
        u, v = x % 7 - 3, y % 7 - 3
        if u * u + v * v <= 6:
            return (200, 36, 30, 255)
    return colour


def crate(x, y):
    """96 x 48: a wooden crate (left cell) and its broken boards (right)."""
    cell, u = x // 48, x % 48
    if cell == 0:
        if not (4 <= u < 44 and 6 <= y < 46):
            return (0, 0, 0, 0)
        edge = u < 7 or u >= 41 or y < 9 or y >= 43 or abs((u - 4) - (y - 6) * 40 / 40) < 3
        shade = 0.85 + 0.15 * noise(u // 5, y // 3, 71)
        base = (110, 74, 40) if edge else (168, 122, 70)
        return tuple(c * shade for c in base) + (255,)
    # Boards lying in a heap.
    for n, (top, left, right) in enumerate(((34, 2, 30), (38, 14, 46), (30, 20, 42), (41, 4, 26))):
        if top <= y < top + 5 and left <= u < right:
            return tuple(c * (0.8 + 0.05 * n) for c in (168, 122, 70)) + (255,)
    return (0, 0, 0, 0)


def crate_renderer(texture):
    """The crate whole (animation 0) and broken (animation 1, where a blow
    leaves it); walls only round the whole one's foot."""
    lines = ["1 1", '"%s" 96 48 96 48 1 96 48' % texture, "0 0", "3", "2",
             "1 0 -24 48 0 0 48 48", "1 0 -24 48 48 0 96 48",
             "2", '1 0 "whole"', "1 0 0", '1 1 "broken"', "1 1 0",
             "-24 -10 24 48", "4"]
    # Group 0, as the level's other walls: the player and the arrows meet it.
    lines.extend("%s %s %s %s 0" % wall for wall in box_walls(-20, -10, 20, 10))
    return "\n".join(lines) + "\n"


def bed(x, y):
    """64 x 32, seen from above: a straw pallet, a grey blanket over its
    lower two thirds and a pillow at its head (the picture's left)."""
    if not (2 <= x < 62 and 3 <= y < 29):
        return (0, 0, 0, 0)
    edge = x < 4 or x >= 60 or y < 5 or y >= 27
    if edge:
        return (120, 92, 48, 255)
    if 6 <= x < 18 and 8 <= y < 24:
        return (236, 230, 214, 255)
    if x >= 22:
        fold = 0.88 if (x // 6) % 2 else 1.0
        return tuple(c * fold for c in (110, 118, 132)) + (255,)
    straw = 0.85 + 0.3 * noise(x // 2, y, 81)
    return tuple(c * straw for c in (214, 184, 110)) + (255,)


def ring(x, y):
    # 128 x 128: a golden ring for the cutscene, fading in at its edges.
    d = math.hypot(x - 64, y - 64) / 60
    a = max(0.0, 1 - abs(d - 0.8) / 0.15) * 220
    return (250, 214, 90, a)


# ---------------------------------------------------------------- renderers

def sprite_renderer(texture, tw, th, walls=()):
    """A standing sprite: one sub-frame drawn facing the camera, its foot at
    the entity's position, one unit a texel (the entity's scale sizes it);
    walls in the same units around its foot."""
    lines = ["1 1", '"%s" %d %d %d %d 1 %d %d' % (texture, tw, th, tw, th, tw, th), "0 0", "3"]
    lines.append("1")
    lines.append("1 0 %s %s 0 0 %d %d" % (fmt(-tw / 2), fmt(th), tw, th))
    lines.extend(["1", '1 0 "still"', "1 0 0"])
    # The box holds the picture and the walls, which reach below the foot
    # (and behind a building, beside and above its picture): the collision
    # tests look at the box first.
    left = min([-tw / 2] + [min(x1, x2) for x1, _, x2, _ in walls])
    right = max([tw / 2] + [max(x1, x2) for x1, _, x2, _ in walls])
    bottom = min([0] + [min(y1, y2) for _, y1, _, y2 in walls])
    top = max([th] + [max(y1, y2) for _, y1, _, y2 in walls])
    lines.append("%s %s %s %s" % (fmt(left), fmt(bottom), fmt(right), fmt(top)))
    lines.append(str(len(walls)))
    for x1, y1, x2, y2 in walls:
        lines.append("%s %s %s %s 0" % (fmt(x1), fmt(y1), fmt(x2), fmt(y2)))
    return "\n".join(lines) + "\n"


def box_walls(x1, y1, x2, y2):
    return [(x1, y1, x2, y1), (x2, y1, x2, y2), (x2, y2, x1, y2), (x1, y2, x1, y1)]


# A walker's picture reaches this far either side of his feet, and his
# walls this far across and up and down: the player's and the characters'
# (data/characters/player, data/npcs/body.rs) are at most that.
FIGURE_HALF_WIDTH = 16
FEET_HALF_WIDTH, FEET_HALF_DEPTH = 8, 6
# The tilted levels' camera looks north at 20 degrees from straight down:
# a thing standing there covers the ground behind its foot as far as its
# height over the cosine of that.
TILT = math.pi / 9
# The view is drawn in perspective: where the camera, held inside the
# level's bounds, stops short of a walker near an edge, he shows toward the
# screen's side or top, and what stands behind a thing's foot shows further
# out beside or above its picture than straight behind it: at the widest
# view (1280 x 960) by as much as these shares of how far behind the foot.
SIDE_LEAN, BACK_LEAN = 0.22, 0.18


def building_walls(tw, th, scale, front):
    """The walls of a building (or of a fire, which nobody walks through):
    from `front` below its foot round all the ground behind it that its
    picture covers, and wide enough that a walker beside it stands clear of
    the picture; a walker never stands behind it, under its picture (drawn
    over him, as what stands further front is). In the renderer's units,
    for a thing standing at the scale."""
    behind = th * scale / math.cos(TILT)
    half = tw / 2 + (FIGURE_HALF_WIDTH - FEET_HALF_WIDTH + SIDE_LEAN * behind) / scale
    back = (behind + BACK_LEAN * behind - FEET_HALF_DEPTH) / scale
    return box_walls(-math.ceil(half), front, math.ceil(half), math.ceil(back))


def flat_renderer(texture, tw, th, size, cell=64):
    """A square of opaque ground, size units across, centred on the entity,
    in cells of the given size. The lights of a level reach the ground at
    its corners (vertices carry the light), so a lamp lights the cells
    round its foot, not half of a whole tile."""
    return lying_renderer(texture, tw, th, size, size, kind=0, cells=max(1, int(size // cell)))


def lying_renderer(texture, tw, th, width, depth, kind=1, cells=1):
    """A picture lying on the ground, width units along x and depth along y,
    centred on the entity, drawn in cells by cells quads; no walls (one
    walks onto it). Its texture's format kind 0 is opaque; 1 keeps the
    picture's alpha; 2 multiplies what is drawn under it by the picture."""
    hx, hy = width / 2, depth / 2
    stepx, stepy = width / cells, depth / cells
    vertices = []
    for row in range(cells):
        for column in range(cells):
            x1, x2 = -hx + column * stepx, -hx + (column + 1) * stepx
            y1, y2 = -hy + row * stepy, -hy + (row + 1) * stepy
            u1, u2 = column / cells, (column + 1) / cells
            v1, v2 = 1 - row / cells, 1 - (row + 1) / cells
            vertices += [(x1, y1, u1, v1), (x2, y1, u2, v1), (x1, y2, u1, v2),
                         (x2, y1, u2, v1), (x2, y2, u2, v2), (x1, y2, u1, v2)]
    lines = ["1 1", '"%s" %d %d %d %d %d %d %d' % (texture, tw, th, tw, th, kind, tw, th), "0 0",
             "0 %d" % (2 * cells * cells), "1", "0 0"]
    lines.extend("%s %s 0 %s %s" % (fmt(x), fmt(y), fmt(u), fmt(v)) for x, y, u, v in vertices)
    lines.extend(["1", '1 0 "still"', "1 0 0"])
    lines.append("%s %s %s %s" % (fmt(-hx), fmt(-hy), fmt(hx), fmt(hy)))
    lines.append("0")
    return "\n".join(lines) + "\n"


def walls_renderer(texture, walls):
    """Walls alone, with a clear picture (a texture whose every texel is
    transparent) lying on the ground under them, in their own units."""
    x1, x2 = min(min(a, c) for a, _, c, _ in walls), max(max(a, c) for a, _, c, _ in walls)
    y1, y2 = min(min(b, d) for _, b, _, d in walls), max(max(b, d) for _, b, _, d in walls)
    vertices = [(x1, y1, 0, 1), (x2, y1, 1, 1), (x1, y2, 0, 0), (x2, y1, 1, 1), (x2, y2, 1, 0), (x1, y2, 0, 0)]
    lines = ["1 1", '"%s" 4 4 4 4 1 4 4' % texture, "0 0", "0 2", "1", "0 0"]
    lines.extend("%s %s 0 %s %s" % (fmt(x), fmt(y), fmt(u), fmt(v)) for x, y, u, v in vertices)
    lines.extend(["1", '1 0 "still"', "1 0 0"])
    lines.append("%s %s %s %s" % (fmt(x1), fmt(y1), fmt(x2), fmt(y2)))
    lines.append(str(len(walls)))
    lines.extend("%s %s %s %s 0" % tuple(fmt(v) for v in wall) for wall in walls)
    return "\n".join(lines) + "\n"


# The menu buttons stand in a column down the screen's left side, over
# its upper third. Where the camera, held inside the level's bounds, stops
# short of the player near the level's west edge and its north edge at
# once, he shows in that corner of the screen, behind the column: the
# ground there is walled off, from the level's north-west corner down to
# where the camera follows him again at the widest view (1280 x 960).
# On a tilted level the view in perspective shows more of the ground
# across its upper rows: the wall stands this far in from the west edge
# at the north edge and this much further for each unit south of it.
WEST_EDGE_NORTH, WEST_EDGE_SLOPE, WEST_EDGE_SOUTH = 70, 0.31, 576
# On a flat level the view shows the ground alike across all its rows.
FLAT_WEST_EDGE, FLAT_WEST_EDGE_SOUTH = 84, 400
CLEAR_PNG = ART + "/clear.png"


def west_edge(key, renderer, south, flat=False, step=32, way_out=None):
    """The wall off the level's north-west corner: on a tilted level a stair
    of boxes, each as wide as the widest row it spans needs; on a flat one
    a single box. A way out (x1, y1, x2, y2) that reaches into the corner
    stays open: the boxes across its rows stop where it begins, so that a
    walk west along any of its rows ends in the next level, not against
    the wall (one who steps into it leaves the level, and never shows
    behind the menu buttons). Written to the renderer; the entity stands at
    the corner."""
    if flat:
        walls = box_walls(0, -south, FLAT_WEST_EDGE, 0)
    else:
        walls = []
        for top in range(0, -south, -step):
            bottom = max(top - step, -south)
            east = math.ceil(WEST_EDGE_NORTH - WEST_EDGE_SLOPE * bottom)
            if way_out and bottom < max(way_out[1], way_out[3]) and top > min(way_out[1], way_out[3]):
                east = min(east, way_out[0])
            walls += box_walls(0, bottom, east, top)
    write_file(renderer, walls_renderer(CLEAR_PNG, walls))
    # Lit as the other structures are (the level's start gives them the
    # night tint), though nothing of it shows.
    return Entity(key, renderer, 0, 0, lit=True)


def cutscene_renderer(texture, size, seconds):
    """The well's cutscene: a ring on the ground round the player, shown
    for the given time (animation 1), then animation 0, which ends it. A
    new cutscene starts at animation 0, which leads in to 1 in its one
    tick. Neither has a sequence script (an animation's name is one)."""
    half = size / 2
    vertices = [(-half, -half, 0, 1), (half, -half, 1, 1), (-half, half, 0, 0),
                (half, -half, 1, 1), (half, half, 1, 0), (-half, half, 0, 0)]
    lines = ["1 1", '"%s" 128 128 128 128 1 128 128' % texture, "0 0", "0 2", "1", "0 0"]
    lines.extend("%s %s 0 %s %s" % (fmt(x), fmt(y), fmt(u), fmt(v)) for x, y, u, v in vertices)
    ticks = seconds * 30
    lines.extend(["2", '1 1 ""', "1 -1 0", '1 0 ""', "%d 0 0" % ticks])
    lines.append("%s %s %s %s" % (fmt(-half), fmt(-half), fmt(half), fmt(half)))
    lines.append("0")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- levels

class Entity:
    def __init__(self, key, renderer="", x=0.0, y=0.0, z=0.0, scale=1.0, lit=False, shadow=False,
                 colour=(1.0, 1.0, 1.0), day=True, night=True, variables=None):
        self.key, self.renderer = key, renderer
        self.visible = True
        self.texture_set = 0
        self.x, self.y, self.z, self.scale = x, y, z, scale
        self.lit, self.shadow, self.colour = lit, shadow, colour
        self.variables = dict(variables or {})
        self.variables.setdefault("light_showbyday", "1" if day else "0")
        self.variables.setdefault("light_showbynight", "1" if night else "0")

    def record(self):
        out = ["", self.key]
        if self.renderer:
            out.append('"%s"' % self.renderer)
        out.append("%d %d %d 0 0" % (self.visible, self.lit, self.shadow))
        out.append("%d 0" % self.texture_set)
        out.append("0 0 0 0")
        out.append("1 1 0")
        r, g, b = self.colour
        out.append(" ".join(fmt(v) for v in (r, g, b, r, g, b, 0, 0, 0)) + " ")
        out.append("0")
        p = (self.x, self.y, self.z)
        out.append(" ".join(fmt(v) for v in p + p + (0, 0)) + " ")
        out.append("%s %s " % (fmt(self.x), fmt(self.y)))
        out.append("0 0 0 0 0 0 0 0 0 ")
        s = self.scale
        out.append(" ".join(fmt(v) for v in (s, s, s, s, s, s, 0, 0, 0)) + " ")
        out.append("1 0")
        out.append(variable_block(self.variables))
        return "\n".join(out)


def variable_block(variables):
    lines = ["{"]
    lines.extend(' %s "%s"' % (name, value) for name, value in variables.items())
    lines.append("}")
    return "\n".join(lines)


def level_file(variables, lights, camera, entities):
    """lights: slot -> (r, g, b, shadow, range, flicker, x, y, z)."""
    out = ["ver1.3 ", "0 0 1 0.8359375 0.626953125 0.003 0"]
    for slot in range(64):
        values = lights.get(slot, (0,) * 9)
        out.append(" ".join(fmt(v) for v in values))
    x, y, z = camera
    out.append(" ".join(fmt(v) for v in (x, y, z, x, y, z, 0, 0)) + " ")
    out.append("0 0 0 0 0 0 0 0 0 ")
    out.append("1 1 1 1 1 1 0 0 0 ")
    out.append("1 0")
    out.append(variable_block(variables))
    out.append("")
    out.append("{")
    for entity in sorted(entities, key=lambda e: e.key.encode()):
        out.append(entity.record())
    out.append("")
    out.append("}")
    return "\n".join(out) + "\n"


def add_trigger(variables, counts, x1, y1, x2, y2, kind, description, wparam=0, lparam=0):
    """A trigger in the 512-unit cell holding its rectangle's first corner."""
    row, column = int(-y1) // 512, int(x1) // 512
    index = counts.get((row, column), 0)
    counts[(row, column)] = index + 1
    variables["NumTrigger_%d_%d" % (row, column)] = str(index + 1)
    prefix = "trigger_%d_%d_%d_" % (row, column, index)
    for name, value in (("enabled", "1"), ("x1", fmt(x1)), ("y1", fmt(y1)), ("x2", fmt(x2)), ("y2", fmt(y2)),
                        ("type", kind), ("wparam", str(wparam)), ("lparam", str(lparam)),
                        ("description", description)):
        variables[prefix + name] = value
    return prefix


def add_cell_triggers(variables, counts, x1, y1, x2, y2, kind, description):
    """A rectangle (x1 < x2, y1 > y2) as triggers of the same kind, one for
    each 512-unit cell it spans: a trigger is tested only from its own
    cell."""
    prefixes = []
    for row in range(int(-y1) // 512, int(-y2) // 512 + 1):
        top, bottom = min(y1, -512 * row), max(y2, -512 * row - 511)
        for column in range(int(x1) // 512, int(x2) // 512 + 1):
            left, right = max(x1, 512 * column), min(x2, 512 * column + 511)
            if left < right and bottom < top:
                prefixes.append(add_trigger(variables, counts, left, top, right, bottom, kind, description))
    return prefixes


# Within this of a way out the foes let the player go (WARD_SCRIPT), and
# a ring this wide round that ground sets them on him again (WARD_LEAVE).
WARD_DEPTH = 200
WARD_RING = 40
WARD_LEAVE = "ward_leave"


def add_ward(variables, counts, way_out, width, depth, script):
    """The ground within WARD_DEPTH of a way out (x1, y1, x2, y2), inside the
    level's bounds (0 to width, 0 to -depth): a foe who follows the player
    there lets him go (the level's script of that name holds every foe back
    from him and sends them back to their posts), so that no blow of a foe
    carries him out of the level in the middle of a fight. The ring round
    it lets them at him again. Added after the way out, whose trigger
    comes first in a cell they share: a player who touches both leaves."""
    x1, x2 = sorted(way_out[0::2])
    y2, y1 = sorted(way_out[1::2])

    def clipped(grow):
        return (max(0, x1 - grow), min(0, y1 + grow), min(width, x2 + grow), max(-depth, y2 - grow))

    ward = clipped(WARD_DEPTH)
    ring = clipped(WARD_DEPTH + WARD_RING)
    add_cell_triggers(variables, counts, *ward, "startscript", script)
    # The ring: the strips above and below the ward, then beside it.
    strips = [(ring[0], ring[1], ring[2], ward[1]), (ring[0], ward[3], ring[2], ring[3]),
              (ring[0], ward[1], ward[0], ward[3]), (ward[2], ward[1], ring[2], ward[3])]
    for strip in strips:
        add_cell_triggers(variables, counts, *strip, "startscript", WARD_LEAVE)


NIGHT = (0.1, 0.25, 0.45)
# The village's houses stand at twice their picture's size.
HOUSE_SCALE = 2.0
# A light adds twice its colour times its range over the distance to what
# it reaches, out to its range, and nothing beyond: a bright colour washes
# all within its reach white and ends in a step. A lamp's is faint and
# hangs low over the ground, so that it falls off fast: warm by its foot,
# under the moon's blue, and fading until it adds little where its reach
# ends (its glow lies over the ground about its foot). Red, green, blue,
# shadow, range, flicker, and its place (x and y filled in, 30 above the
# ground).
LAMP_LIGHT = (0.025, 0.015, 0.005, 0, 300, 0, 0, 0, -30)
# The meadow's night: what the veil leaves of each colour, and its height.
MOONLIGHT = (88, 120, 184)
NIGHT_VEIL_Z = -90.0


def village():
    size = 2048
    variables = {
        # The place the HUD's day-and-place line names.
        "levelname": "The village",
        # The town whose area map the map screen opens here (globals map1).
        "townname": "village",
        "angle": "1",
        "boundx1": "0", "boundx2": str(size), "boundy1": str(-size), "boundy2": "0",
        "camera_lock": "0",
        "music": "theme",
        # Run at every coming in (data/scripts/village.ai).
        "startscript": "village",
        "ambient_DaySound": "data/music/ambient_wind.ogg",
        "ambient_NightSound": "data/music/ambient_night.ogg",
        "ambient_NumSounds": "2",
        "ambient_sound0": "data/soundfx/ambient/bird1.wav",
        "ambient_lagmin0": "90", "ambient_lagmax0": "300",
        "ambient_volmin0": "0.4", "ambient_volmax0": "1",
        "ambient_sound1": "data/soundfx/ambient/bird2.wav",
        "ambient_lagmin1": "150", "ambient_lagmax1": "450",
        "ambient_volmin1": "0.3", "ambient_volmax1": "0.8",
    }
    counts = {}
    welcome = add_trigger(variables, counts, 700, -700, 900, -900, "startscript", "welcome", wparam=1)
    # The gates pass no game time (lparam 0): the time passed floats over the
    # next level in whole hours, so a part of an hour would read "0 hours".
    # The way out is the gate in the village's east wall, where the road
    # goes through between its posts (make_road_data.py). Wall and gate
    # stand back from the level's edge, where the tilted camera, kept
    # inside the bounds, never looks: the gate's arrow (Tab) shows to a
    # player coming in from the meadow as it does to one walking out.
    from make_road_data import VILLAGE_GATE_WAY
    add_trigger(variables, counts, *VILLAGE_GATE_WAY, "changelevel", "meadow", wparam=0, lparam=0)
    rest = add_trigger(variables, counts, 600, -1290, 720, -1390, "startscript", "rest")

    entities = []
    # The ground: grass all round, a cobbled square in the middle, and the
    # road from the square east through the gate in the east wall.
    from make_road_data import village_ground, village_wall
    drawn = village_ground(ART, grass(*VILLAGE_GRASS, 1))
    for i in range(4):
        for j in range(4):
            centre = (1 <= i <= 2 and 1 <= j <= 2)
            renderer, texture_set = drawn.get((j, i), (ART + ("/square.rs" if centre else "/ground.rs"), 0))
            tile = Entity("area%d%d" % (j, i), renderer, 256 + 512 * i, -256 - 512 * j, lit=True, colour=NIGHT)
            tile.texture_set = texture_set
            entities.append(tile)
    entities.extend(village_wall(ART))
    # The structures (houses, trees, the signpost, the lamps) keep the plain
    # colour line: the level's start gives a structure in it the night
    # tint that the tilted level's lights work on, and a saved game writes
    # that tint back.
    # The last house stands back from the village's south edge: the guards'
    # yard lies in front of it (make_character_data.py). Their walls keep
    # the player out of the ground behind them (building_walls), and leave
    # a way between two of them, or between one and a lamp.
    houses = [(300, -350), (730, -300), (1500, -350), (1750, -700), (300, -1700), (1400, -1690)]
    for n, (x, y) in enumerate(houses):
        entities.append(Entity("struc_house%d" % n, ART + "/house.rs", x, y, scale=HOUSE_SCALE, lit=True,
                               shadow=True))
    entities.append(west_edge("struc_westedge", ART + "/westedge.rs", WEST_EDGE_SOUTH))
    # None stands where a fight in the guards' yard, or with one of them,
    # reaches: its picture would be drawn over the fighters.
    trees = [(150, -900), (250, -1150), (120, -1400), (600, -1850), (780, -1950), (1000, -1560),
             (1800, -1850), (1950, -1600), (1650, -150), (1950, -200), (1100, -150), (500, -600)]
    for n, (x, y) in enumerate(trees):
        entities.append(Entity("struc_tree%02d" % n, ART + "/tree.rs", x, y, scale=1.3, lit=True, shadow=True))
    # The well takes a rope: the player draws up water and drinks.
    entities.append(Entity("obj_well", ART + "/well.rs", 800, -800, scale=1.25, lit=True, colour=NIGHT,
                           variables={"examine_text": "The village well. The water is cold and clear.",
                                      "num_interactive_items": "1", "item_name0": "rope",
                                      "item_startscript0": "well_water",
                                      "item_text0": "You let the rope down and draw up cold water. "
                                                    "You drink, and feel better."}))
    # An apple tree gives an apple a click, three in all.
    entities.append(Entity("obj_appletree", ART + "/appletree.rs", 430, -1060, scale=1.3, lit=True, shadow=True,
                           colour=NIGHT, variables={
                               "is_interactive": "1", "action_item": "apple", "action_item_count": "3",
                               "action_text": "You pick an apple.",
                               "examine_text": "An old apple tree, heavy with red apples."}))
    # A crate to strike (in the fight stance): it splits, and bread rolls out.
    entities.append(Entity("obj_crate", ART + "/crate.rs", 1340, -1150, lit=True, shadow=True, colour=NIGHT,
                           variables={
                               "is_attackable": "1", "hit_text": "The crate splits open.",
                               "hit_miniscript": "engine.game.item_crate_bread.is_enabled = 1;",
                               "examine_text": "A nailed-up crate. A good blow would open it."}))
    bread = Entity("item_crate_bread", "data/items/world/bread.rs", 1370, -1175, lit=True, colour=NIGHT, day=False,
                   night=False, variables={"item_name": "bread", "count": "1", "text": "A loaf of bread"})
    bread.visible = False
    entities.append(bread)
    # Three barrels east of the well stand close, their walls touching: no
    # gap between them that the player walks into and not out of on the
    # other side.
    for n, (x, y) in enumerate([(1170, -830), (1200, -830), (1185, -846), (650, -1250)]):
        entities.append(Entity("obj_barrel%d" % n, ART + "/barrel.rs", x, y, scale=0.8, lit=True, shadow=True,
                               colour=NIGHT))
    entities.append(Entity("struc_sign", ART + "/signpost.rs", 1800, -1070, lit=True, shadow=True))
    # A bed in front of the gate house, north of the east gate, out of the
    # guard's and the archer's sight: a click with an empty hand sleeps the
    # night (data/scripts/sleep.ai, data/cutscenes/sleep.cs), as often as
    # the player likes, one sleep at a time. Near the level's east edge it
    # shows right of the screen's middle: its line is short enough, in
    # two, to show whole over it there.
    entities.append(Entity("obj_bed", ART + "/bed.rs", 1750, -800, lit=True, colour=NIGHT, variables={
        "is_interactive": "1", "action_startscript": "sleep",
        "examine_text": "A straw bed kept for travellers.\nA night's sleep here heals."}))
    lamps = [(700, -1000), (1300, -650), (1300, -1320), (1750, -1150)]
    lights = {}
    for n, (x, y) in enumerate(lamps):
        entities.append(Entity("struc_lamp%d" % n, ART + "/lamp.rs", x, y, lit=True, shadow=True))
        # The lantern's glow shows by night, and a night light (slots 10 to
        # 49) around it.
        entities.append(Entity("fx_glow%d" % n, ART + "/glow.rs", x, y - 1, 0.0, day=False))
        lights[10 + n] = LAMP_LIGHT[:6] + (x, y) + LAMP_LIGHT[8:]
    # A soft day light over the square, a cool moonlight at night.
    lights[0] = (0.4, 0.4, 0.35, 0, 2500, 0, 1024, -1024, -1500)
    lights[14] = (0.1, 0.12, 0.25, 0, 3000, 0, 1024, -1024, -2000)
    # Things to take and use by the entry: a chest, a lever that brings out
    # a hidden gem, a sign, and a hook and an apple lying in the grass
    # (their art comes from make_item_data.py).
    entities.append(Entity("obj_chest1", "data/models/chest.rs", 1130, -1180, lit=True, shadow=True,
                           colour=NIGHT, variables={
                               "is_chest": "1", "portrait": "chest",
                               "container_item0": "rope", "container_count0": "1",
                               "container_item1": "apple", "container_count1": "2",
                               "examine_text": "An old chest bound with brass."}))
    # The lever stands north of the road, far enough from the band round
    # the guards' yard that the guard does not call out at one using it.
    entities.append(Entity("obj_lever1", "data/models/lever.rs", 1230, -1110, lit=True, shadow=True,
                           colour=NIGHT, variables={
                               "is_interactive": "1", "action_startscript": "lever",
                               "examine_text": "A rusty lever set in the ground."}))
    entities.append(Entity("obj_sign1", "data/models/sign.rs", 870, -1150, lit=True, shadow=True,
                           colour=NIGHT, variables={
                               "is_interactive": "1", "read_level": "0",
                               "action_text": "North: the well. East: the gate to the meadow.",
                               # The first use also shows the hint on reading.
                               "action_miniscript": "ActivateHint(5);",
                               "examine_text": "A weathered signpost.",
                               "read_text": "Scratched under the arrows: the lever opens the hiding place."}))
    entities.append(Entity("item1", "data/items/world/hook.rs", 1080, -1360, lit=True, colour=NIGHT,
                           variables={"item_name": "hook", "count": "1"}))
    entities.append(Entity("item2", "data/items/world/apple.rs", 920, -1320, lit=True, colour=NIGHT,
                           variables={"item_name": "apple", "count": "1", "text": "An apple",
                                      "examine_text": "A red apple, fallen from somewhere.",
                                      "startscript": "globals.apples_picked = globals.apples_picked + 1; "
                                                     "ScreenMessage('The apple smells sweet.');"}))
    # Hidden until the lever's script asks for it.
    gem = Entity("item3", "data/items/world/gem.rs", 1280, -1220, lit=True, colour=NIGHT, day=False, night=False,
                 variables={"item_name": "gem", "count": "1"})
    gem.visible = False
    entities.append(gem)
    entities.append(Entity("entry0", "", 1000, -1250, variables={"rotate": "2"}))
    entities.append(Entity("entry1", "", 1680, -1260, variables={"rotate": "6"}))
    # Where the well's script leads the player, and a spot in the gate.
    entities.append(Entity("spot_well", "", 830, -950))
    from make_road_data import VILLAGE_GATE_Y, VILLAGE_WALL_X
    entities.append(Entity("spot_gate", "", VILLAGE_WALL_X, VILLAGE_GATE_Y))
    # The village's people (their art and sounds come from make_character_data.py).
    # The guards fight in their yard, and round it the guard calls out.
    from make_character_data import guards_yard, village_characters
    entities.extend(village_characters())
    guards_yard(variables, counts)
    # Its traps south of the square (art and sounds from make_trap_data.py).
    from make_trap_data import village_traps
    entities.extend(village_traps())
    # The sample game's quest giver (make_world_data.py).
    from make_world_data import village_world
    entities.extend(village_world(variables, counts))
    return level_file(variables, lights, (1024, -1024, -525), entities), welcome, rest


def meadow():
    # Twice as wide as deep: the road east runs a long way between the gate
    # home and the gate on to the hollow, its robbers in the middle of it,
    # so that neither of them sees within 200 of either gate and a fight
    # with them never carries the player out of the meadow.
    width, depth = 2048, 1024
    variables = {
        "levelname": "The meadow",
        "music": "meadow",
        "angle": "0",
        "boundx1": "0", "boundx2": str(width), "boundy1": str(-depth), "boundy2": "0",
        "camera_lock": "1",
        "ambient_DaySound": "data/music/ambient_wind.ogg",
        "ambient_NightSound": "data/music/ambient_night.ogg",
        "ambient_NumSounds": "1",
        "ambient_sound0": "data/soundfx/ambient/bird2.wav",
        "ambient_lagmin0": "60", "ambient_lagmax0": "240",
        "ambient_volmin0": "0.5", "ambient_volmax0": "1",
    }
    counts = {}
    from make_world_data import MEADOW_WAYS_OUT, meadow_world
    add_trigger(variables, counts, *MEADOW_WAYS_OUT["village"], "changelevel", "village", wparam=1, lparam=0)
    entities = []
    # The ground: flowers, and the road from the way home to the way on.
    from make_road_data import meadow_ground
    drawn = meadow_ground(ART, flowers)
    for i in range(width // 512):
        for j in range(depth // 512):
            renderer, texture_set = drawn.get((j, i), (ART + "/meadow.rs", 0))
            tile = Entity("area%d%d" % (j, i), renderer, 256 + 512 * i, -256 - 512 * j)
            tile.texture_set = texture_set
            entities.append(tile)
    # None of them stands where a fight with a robber reaches.
    for n, (x, y) in enumerate([(300, -200), (760, -260), (1200, -560), (560, -840), (1200, -930),
                                (1700, -300)]):
        entities.append(Entity("struc_stone%d" % n, ART + "/stone.rs", x, y, scale=1.2, lit=True))
    for n, (x, y) in enumerate([(900, -150), (120, -900), (1900, -940), (1500, -120)]):
        entities.append(Entity("struc_tree%d" % n, ART + "/tree.rs", x, y, scale=1.3, lit=True, shadow=True))
    entities.append(Entity("struc_sign", ART + "/signpost.rs", 130, -480, lit=True))
    entities.append(west_edge("struc_westedge", ART + "/westedge_flat.rs", FLAT_WEST_EDGE_SOUTH, flat=True))
    # The meadow is flat (angle 0): its things show by their tints alone,
    # which no clock changes; the level's start gives its structures the
    # night tint, and they show by its lights, the same by day and by night.
    # Its night is a veil over all of it, shown by night only, that darkens
    # what lies under it to moonlight; it hangs above everything that stands
    # or flies there, so it is drawn last.
    entities.append(Entity("fx_night", ART + "/night.rs", width / 2, -depth / 2, NIGHT_VEIL_Z, day=False))
    # He comes in from the village more than 200 units east of the way
    # back, where the view still shows its arrow.
    entities.append(Entity("entry0", "", 330, -600, variables={"rotate": "2"}))
    entities.append(Entity("spot_gate", "", 40, -600))
    # The road east to the robbers' hollow (make_world_data.py).
    entities.extend(meadow_world(variables, counts))
    # No foe follows the player onto the ground by either way out.
    for way_out in MEADOW_WAYS_OUT.values():
        add_ward(variables, counts, way_out, width, depth, "meadow_ward")
    # One light over the middle, by day (slot 0) and by night (slot 10):
    # its structures show in their own colours, by night under the veil.
    light = (0.5, 0.5, 0.45, 0, 2000, 0, width / 2, -depth / 2, -1200)
    return level_file(variables, {0: light, 10: light}, (width / 2, -depth / 2, -525), entities)


def main():
    write_png(ART + "/ground.png", 128, 128, grass(*VILLAGE_GRASS, 1))
    write_png(ART + "/square.png", 128, 128, cobbles)
    write_png(ART + "/meadow.png", 128, 128, flowers)
    write_png(ART + "/house.png", 128, 128, house)
    write_png(ART + "/tree.png", 128, 160, tree)
    write_png(ART + "/well.png", 96, 96, well)
    write_png(ART + "/barrel.png", 48, 64, barrel)
    write_png(ART + "/lamp.png", 32, 128, lamp)
    write_png(ART + "/glow.png", 128, 128, glow)
    write_png(ART + "/stone.png", 64, 64, stone)
    write_png(ART + "/signpost.png", 64, 96, signpost)
    write_png(ART + "/ring.png", 128, 128, ring)
    write_png(ART + "/bed.png", 64, 32, bed)
    write_png(CLEAR_PNG, 4, 4, lambda x, y: (0, 0, 0, 0))
    write_file(ART + "/bed.rs", lying_renderer(ART + "/bed.png", 64, 32, 96, 48))

    write_file(ART + "/ground.rs", flat_renderer(ART + "/ground.png", 128, 128, 512))
    write_file(ART + "/square.rs", flat_renderer(ART + "/square.png", 128, 128, 512))
    write_file(ART + "/meadow.rs", flat_renderer(ART + "/meadow.png", 128, 128, 512))
    write_file(ART + "/house.rs", sprite_renderer(ART + "/house.png", 128, 128,
                                                  building_walls(128, 128, HOUSE_SCALE, -20)))
    write_file(ART + "/tree.rs", sprite_renderer(ART + "/tree.png", 128, 160, box_walls(-12, -9, 12, 9)))
    write_png(ART + "/appletree.png", 128, 160, apple_tree)
    write_file(ART + "/appletree.rs", sprite_renderer(ART + "/appletree.png", 128, 160, box_walls(-12, -9, 12, 9)))
    write_png(ART + "/crate.png", 96, 48, crate)
    write_file(ART + "/crate.rs", crate_renderer(ART + "/crate.png"))
    write_file(ART + "/well.rs", sprite_renderer(ART + "/well.png", 96, 96, box_walls(-40, -24, 40, 24)))
    write_file(ART + "/barrel.rs", sprite_renderer(ART + "/barrel.png", 48, 64, box_walls(-20, -12, 20, 12)))
    write_file(ART + "/lamp.rs", sprite_renderer(ART + "/lamp.png", 32, 128, box_walls(-6, -6, 6, 6)))
    write_file(ART + "/glow.rs", lying_renderer(ART + "/glow.png", 128, 128, 360, 360))
    # Wider and deeper than the meadow, so that no view of it reaches past
    # its edge.
    write_png(ART + "/night.png", 4, 4, lambda x, y: MOONLIGHT + (255,))
    write_file(ART + "/night.rs", lying_renderer(ART + "/night.png", 4, 4, 4096, 2048, kind=2))
    write_file(ART + "/stone.rs", sprite_renderer(ART + "/stone.png", 64, 64, box_walls(-26, -12, 26, 12)))
    write_file(ART + "/signpost.rs", sprite_renderer(ART + "/signpost.png", 64, 96, box_walls(-6, -6, 6, 6)))
    write_file("data/cutscenes/welcome.cs", cutscene_renderer(ART + "/ring.png", 160, 4))
    from make_road_data import write_gate_post
    write_gate_post()

    text, welcome, rest = village()
    write_file("data/levels/village.ls", text)
    write_file("data/levels/meadow.ls", meadow())
    from make_world_data import write_world
    write_world()
    # The well's trigger: a message, the cutscene, and the player led to
    # the well while the camera follows; the trigger acts once. A new game
    # has skill points to spend from the start (data/globals.gs): once the
    # cutscene is over, the hint button lights on the hint about them.
    write_file("data/scripts/welcome.ai",
               '"ScreenMessage(\'The village well. Old Maren, beside it, looks up at you.\', 3);\n'
               "ActivateHint(8);\n"
               "this.startcutscene = 'welcome';\n"
               "this.%senabled = 0;\n"
               "this.player.script = 1;\n"
               "this.player.walk_to = 'spot_well';\"\n" % welcome)
    # By the barrels west of the entry the player is taken over: he walks a
    # few steps east and sits down for a short pause; this too acts once.
    # Water drawn up from the well with a rope.
    write_file("data/scripts/well_water.ai", '"Heal(10);\nScreenMessage(\'The cold water clears your head.\');"\n')
    from make_character_data import guard_call_script, guard_leave_script, guard_yard_script
    write_file("data/scripts/guard_call.ai", guard_call_script())
    write_file("data/scripts/guard_yard.ai", guard_yard_script())
    write_file("data/scripts/guard_leave.ai", guard_leave_script())
    write_file("data/scripts/village.ai", guard_leave_script())
    # The bed: a sleep of eight hours, which heals the player whole and
    # rests him; it does not feed him. A click on it starts the sleep, a
    # cutscene that holds him still while it lasts, so that no click starts
    # another: the picture fades to black, the eight hours pass and the
    # picture comes back, and then its line says when he wakes, by the
    # clock's own day, 05:30 to 19:29 (its hours run from 1 to 24, so
    # midnight is 24:00): slept from late afternoon he wakes in the dark.
    write_file("data/scripts/sleep.ai",
               '"engine.game.startcutscene = \'sleep\';\n'
               'engine.game.pauseplayer = 1;"\n')
    wake = [("minutes >= 330 && minutes < 720", "in the morning"),
            ("minutes >= 720 && minutes < 1020", "in the afternoon"),
            ("minutes >= 1020 && minutes < 1170", "in the evening"),
            ("", "in the dark of night")]
    lines = ["minutes = globals.time_hour * 60 + globals.time_minute;"]
    for n, (condition, when) in enumerate(wake):
        say = "ScreenMessage('You sleep eight hours and wake %s, rested, your wounds closed.', 3);" % when
        lines.append(("if (%s) " % condition if n == 0 else "else if (%s) " % condition if condition
                      else "else ") + say)
    from make_world_data import conversation
    # FadeOut and FadeIn each take 80 ticks.
    write_file("data/cutscenes/sleep.cs", conversation([
        (["FadeOut();"], 85, 2),
        (["Rest(480);", "FadeIn();"], 85, 3),
        (lines, 2, 0),
    ]))
    write_file("data/scripts/rest.ai",
               '"this.%senabled = 0;\n'
               "this.startcutscene = 'sitdown';\n"
               "this.pauseplayer = 1;\n"
               "this.player.script = 1;\n"
               "this.player.walk_x = 120;\n"
               "this.player.walk_y = 0;\n"
               "this.player.next_state = 'sit';\"\n" % rest)


if __name__ == "__main__":
    main()
