"""The roads of the sample's levels and the village's east wall and gate,
drawn into the ground where the player walks: each way out of a level lies
at a road's end, or where the road passes through a gate, so that what the
player sees leads him to where he leaves.

- The village: the road from the cobbled square east through the gate in
  the village's east wall (a low wall of field stones, seen from above,
  with a stone post on either side of the gate) and on to the level's
  east edge, beyond the wall where nobody walks.
- The meadow: the road from the way home at its west edge to the way to
  the hollow at its east edge.
- The hollow: the road from the way back west, between two posts, to the
  robbers' camp.

A ground tile that a road or the wall crosses gets a picture of its own,
a texture set of the level's road renderer: the level's plain ground (the
same texels as the plain tiles) with the road and the wall drawn over it. Called by make_level_data.py and
make_world_data.py; standard library only.
"""
import math

from make_level_data import (Entity, box_walls, flat_renderer, mix, noise, smooth_noise, sprite_renderer,
                             walls_renderer, write_file, write_png)

TILE = 512
TEXELS = 128
UNITS_PER_TEXEL = TILE / TEXELS

# A road's half width, and the ruts worn into it this far either side of
# its middle. Pale packed earth: the labels that rise over a fight read on
# it as on the other grounds.
ROAD_HALF = 40
RUT_FROM, RUT_TO = 14, 20
ROAD_EARTH = ((212, 190, 146), (232, 214, 172))
RUT_EARTH = (188, 164, 122)
# Its verges, worn a little darker, this wide.
VERGE = 3

# The village's east wall: its middle, its half thickness, and the gate in
# it, where the road goes through between two posts.
VILLAGE_WALL_X = 1880
WALL_HALF = 12
VILLAGE_GATE_Y = -1250
GATE_POST_OFFSET = 46
WALL_STONE = ((150, 144, 134), (188, 182, 170))
WALL_MORTAR = (104, 98, 90)


class Road:
    """A road along y = centre from x = west to x = east (level units)."""

    def __init__(self, centre, west, east):
        self.centre, self.west, self.east = centre, west, east

    def colour(self, x, y):
        half = ROAD_HALF + 3 * (noise(int(x // 8), int(y // 8), 301) - 0.5)
        off = abs(y - self.centre)
        if not (self.west <= x <= self.east) or off > half:
            return None
        if (RUT_FROM <= off <= RUT_TO and noise(int(x // 4), int(y // 4), 302) > 0.25) or off > half - VERGE:
            return RUT_EARTH + (255,)
        t = 0.6 * smooth_noise(int(x // 4) % TEXELS, int(-y // 4) % TEXELS, 303, 16) + 0.4 * noise(
            int(x // 4), int(y // 4), 304)
        return tuple(int(c) for c in mix(*ROAD_EARTH, t)) + (255,)


def wall_colour(x, y):
    """The village's east wall seen from above: field stones in mortar,
    with the gate's opening, or None off the wall."""
    if abs(x - VILLAGE_WALL_X) > WALL_HALF or abs(y - VILLAGE_GATE_Y) < GATE_POST_OFFSET:
        return None
    # Stones of about 16 units along the wall, staggered in two courses.
    course = 0 if x < VILLAGE_WALL_X else 1
    along = (-y + (8 if course else 0)) % 16
    if along < 2 or abs(x - VILLAGE_WALL_X) < 1 or abs(x - VILLAGE_WALL_X) > WALL_HALF - 1:
        return WALL_MORTAR + (255,)
    shade = noise(int(-y + (8 if course else 0)) // 16, course, 311)
    return tuple(int(c) for c in mix(*WALL_STONE, shade)) + (255,)


def marked_tiles(art, name, plain, columns, rows, marks):
    """The ground tiles that a mark crosses, each with a picture of its own:
    (renderer, texture set) by (row, column), the pictures the texture sets
    of one renderer. plain(px, py) is a texel of the plain ground; marks(x,
    y) the colour drawn at a level point, or None."""
    pictures, tiles = [], {}
    for column in range(columns):
        for row in range(rows):
            left, top = TILE * column, -TILE * row

            def at(px, py, left=left, top=top):
                return (left + (px + 0.5) * UNITS_PER_TEXEL, top - (py + 0.5) * UNITS_PER_TEXEL)

            if not any(marks(*at(px, py)) for py in range(TEXELS) for px in range(TEXELS)):
                continue
            picture = "%s/%s%d%d.png" % (art, name, row, column)
            write_png(picture, TEXELS, TEXELS, lambda px, py, at=at: marks(*at(px, py)) or plain(px, py))
            tiles[(row, column)] = ("%s/%s.rs" % (art, name), len(pictures))
            pictures.append(picture)
    # One renderer, a texture set for each picture.
    lines = flat_renderer(pictures[0], TEXELS, TEXELS, TILE).split("\n")
    lines[0:2] = ["%d 1" % len(pictures)] + [lines[1].replace(pictures[0], picture) for picture in pictures]
    write_file("%s/%s.rs" % (art, name), "\n".join(lines))
    return tiles


def first_of(*marks):
    def mark(x, y):
        for one in marks:
            colour = one(x, y)
            if colour:
                return colour
        return None
    return mark


# ---- The posts at a gate ----

POST_ART = "data/models/village/gatepost"


def gate_post(x, y):
    """32 x 72: a stone post with a flat cap, as the wall's stones."""
    if not (6 <= x < 26 and y >= 10) and not (3 <= x < 29 and 4 <= y < 12):
        return (0, 0, 0, 0)
    if y < 12:
        return WALL_MORTAR + (255,)
    course = (y - 12) // 10
    if (y - 12) % 10 == 0 or x in (6, 25):
        return WALL_MORTAR + (255,)
    shade = 0.75 + 0.25 * math.cos((x - 16) / 10 * 1.3)
    stone = mix(*WALL_STONE, noise(course, x // 10, 321))
    return tuple(int(c * shade) for c in stone) + (255,)


def write_gate_post():
    write_png(POST_ART + ".png", 32, 72, gate_post)
    write_file(POST_ART + ".rs", sprite_renderer(POST_ART + ".png", 32, 72, box_walls(-12, -8, 12, 8)))


def gate_posts(key, x, y, apart, colour=(1.0, 1.0, 1.0)):
    """A post either side of a way through, `apart` from its middle."""
    return [Entity("%s%d" % (key, n), POST_ART + ".rs", x, y + side * apart, lit=True, shadow=True,
                   colour=colour)
            for n, side in enumerate((1, -1))]


# ---- The levels ----

VILLAGE_ROAD = Road(VILLAGE_GATE_Y, 1536, 2048)
# The way out through the gate: the opening between the posts, across the
# wall's thickness and a little either side of it.
VILLAGE_GATE_WAY = (VILLAGE_WALL_X - WALL_HALF - 4, VILLAGE_GATE_Y + GATE_POST_OFFSET - 8,
                    VILLAGE_WALL_X + WALL_HALF + 4, VILLAGE_GATE_Y - GATE_POST_OFFSET + 8)


def village_ground(art, plain):
    """The village's grass tiles with the road and the wall drawn in."""
    return marked_tiles(art, "ground_road", plain, 4, 4, first_of(wall_colour, VILLAGE_ROAD.colour))


def village_wall(art):
    """The wall's stones (walls alone, its picture is the ground's) and the
    gate's posts."""
    # In the entity's units, from the gate's middle: each wing reaches a
    # little into its post's walls.
    walls = box_walls(-WALL_HALF, GATE_POST_OFFSET - 4, WALL_HALF, -VILLAGE_GATE_Y) + \
        box_walls(-WALL_HALF, -2048 - VILLAGE_GATE_Y, WALL_HALF, 4 - GATE_POST_OFFSET)
    write_file(art + "/eastwall.rs", walls_renderer(art + "/clear.png", walls))
    return [Entity("struc_eastwall", art + "/eastwall.rs", VILLAGE_WALL_X, VILLAGE_GATE_Y, lit=True)] + \
        gate_posts("struc_gatepost", VILLAGE_WALL_X, VILLAGE_GATE_Y, GATE_POST_OFFSET)


MEADOW_ROAD = Road(-615, 0, 2048)


def meadow_ground(art, plain):
    return marked_tiles(art, "meadow_road", plain, 4, 2, MEADOW_ROAD.colour)


HOLLOW_ROAD = Road(-600, 120, 1950)


def hollow_ground(art, plain):
    return marked_tiles(art, "dirt_road", plain, 5, 2, HOLLOW_ROAD.colour)
