"""The sample art of the stats panel and the inventory and character screen
under data/ui/mapskillinv/, and the player's portrait on the dashboard.
make_overlay_data.py calls make(); standard library only.

Every picture is placed in the screen frame (x 0 to 1024, y 0 at the top to
-768 at the bottom), since both screens set these entities at (0, 0):

- the stats panel's plate covers x 0 to 352; the four attribute rows (value
  box and name) lie on its parchment at the heights the panel gives their
  buttons, wide enough for the longest name printed centred at x 257;
  the read-outs are printed in its lower part;
- the body figure stands in the middle (x 448 to 632, y -86 to -524), its
  five life parts over it, clear of the dashboard that the HUD draws below
  (its skill tab and chakra lights rise to y -530); the status overlay
  draws the same parts at a quarter of this size by its health line;
- the equipment slot frames of the helm, the body armour and the boots
  stand on the figure's head, chest and shins, so that what is dropped on
  the figure lands in the slot it shows, with the parts' colours showing
  through them; the weapons' frames stand beside its hands;
- the inventory box holds the 8 rows of 5 slots (centres x 785 to 945, y
  -165 to -480), the belt marks two rows of it, the trash lies under it.

The body, the life parts and the portrait have one texture set per player
texture id (0 male, 1 female).
"""
import math

import make_overlay_data as kit
from make_overlay_data import Quad, mix, solid

OUT = "data/ui/mapskillinv"
CLEAR = (0, 0, 0, 0)
WOOD = (96, 64, 40)
WOOD_DARK = (58, 38, 24)
PARCHMENT = (206, 186, 140)
GOLD = (232, 192, 96)
SLATE = (62, 70, 84)
SLATE_DARK = (34, 38, 48)
SILHOUETTE = (30, 30, 40)

# The stats plate: a dark rim and a wooden frame around the parchment.
PLATE_RIGHT = 352
PLATE_RIM, PLATE_FRAME = 8, 16
# The figure, centred at x 540; the silhouette reaches 6 beyond its parts.
FIGURE = {
    "head": (509, -92, 571, -154),
    "torso": (490, -158, 590, -330),
    "leftarm": (454, -158, 486, -340),
    "rightarm": (594, -158, 626, -340),
    "legs": (490, -334, 590, -518),
}
SILHOUETTE_EDGE = 6
BODY = (min(part[0] for part in FIGURE.values()) - SILHOUETTE_EDGE,
        max(part[1] for part in FIGURE.values()) + SILHOUETTE_EDGE,
        max(part[2] for part in FIGURE.values()) + SILHOUETTE_EDGE,
        min(part[3] for part in FIGURE.values()) - SILHOUETTE_EDGE)
# The equipment slots: centre of a 64 x 64 frame. Those on the figure are
# open inside.
SLOTS = {
    "head": (540, -123),
    "secondary": (418, -340),
    "legs": (540, -480),
    "primary": (662, -340),
    "torso": (540, -232),
}
ON_FIGURE = ("head", "torso", "legs")
STAT_ROWS = {"strength": -188, "agility": -270, "constitution": -345, "wisdom": -424}
# An attribute row spans x 152..332 on the parchment, from 6 above to 34
# below its button's height; its value box takes the left 22 of the
# texture's 128 columns.
ROW_X1, ROW_X2 = 152, 332
ROW_TOP, ROW_FOOT = 6, -34
VALUE_BOX_COLUMNS = 22
INVENTORY_BOX = (752, -130, 978, -508)
BELT = (756, -140, 974, -235)
TRASH = (896, -520, 960, -584)


def sets_renderer(textures, width, height, frames, animations, box):
    """A renderer with one texture set per texture."""
    lines = kit.renderer(textures[0], width, height, frames, animations, box).split("\n")
    lines[0] = "%d 1" % len(textures)
    lines[1:2] = ['"%s" %d %d %d %d 1 %d %d' % (t, width, height, width, height, width, height) for t in textures]
    return "\n".join(lines)


def still(path, width, height, draw, x1, y1, x2, y2):
    kit.write_png(path + ".png", width, height, draw)
    kit.write_text(path + ".rs", kit.renderer(path + ".png", width, height, [[Quad(x1, y1, x2, y2)]],
                                              [("still", [0], 0)], (x1, y2, x2, y1)))


def rounded(width, height, radius):
    """Inside a rectangle with rounded corners."""
    def inside(x, y):
        cx = min(max(x + 0.5, radius), width - radius)
        cy = min(max(y + 0.5, radius), height - radius)
        return math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius
    return inside


# ---- The stats panel ----

def plate(x, y):
    """256 x 512 over x 0..352, y 0..-768: a wooden board with a parchment
    face, a dark disc for the pool, and below them a dark board for the
    read-outs with a mark before each. The plate is drawn over the
    attribute rows: it leaves a window for each on the parchment."""
    sx, sy = (x + 0.5) * PLATE_RIGHT / 256.0, (y + 0.5) * 768 / 512.0
    for top in STAT_ROWS.values():
        if ROW_X1 <= sx <= ROW_X2 and -top - ROW_TOP <= sy <= -top - ROW_FOOT:
            return CLEAR
    if sx < PLATE_RIM or sx > PLATE_RIGHT - PLATE_RIM or sy < PLATE_RIM or sy > 768 - PLATE_RIM:
        return solid(WOOD_DARK)
    if sx < PLATE_FRAME or sx > PLATE_RIGHT - PLATE_FRAME or sy < PLATE_FRAME or sy > 768 - PLATE_FRAME:
        return solid(mix(WOOD, WOOD_DARK, (sy % 24) / 24.0))
    if math.hypot(sx - 254, sy - 128) < 18:
        return solid(SLATE_DARK)
    if sy > 510:
        # The read-outs' board: light figures and labels on a dark ground.
        for ry in (552, 597, 640, 684, 731):
            if abs(sx - 180) + abs(sy - ry) < 9:
                return solid(GOLD)
        if sy < 514:
            return solid(WOOD_DARK)
        return solid(mix(SLATE_DARK, SLATE, 0.25 * ((int(sx) // 6 + int(sy) // 6) % 2)))
    return solid(mix(PARCHMENT, WOOD, 0.08 * ((int(sx) // 6 + int(sy) // 6) % 2)))


def stat_row_sheet(x, y):
    """128 x 64: the plain row (top half) and the lit one (bottom half).
    A row: a value box at its left, the name's field to its right."""
    look, ly = divmod(y, 32)
    if look == 0:
        if x < VALUE_BOX_COLUMNS:
            edge = x < 2 or ly < 2 or x > VALUE_BOX_COLUMNS - 3 or ly > 29
            return solid(GOLD if edge else SLATE_DARK)
        return solid(mix(SLATE, SLATE_DARK, ly / 31.0), 210)
    d = min(x, ly, 127 - x, 31 - ly)
    if d < 3:
        return solid(GOLD)
    if 100 < x < 122 and (abs(x - 111) < 2 or abs(ly - 16) < 2) and abs(x - 111) < 9 and abs(ly - 16) < 9:
        return solid(GOLD)
    return solid(GOLD, 40)


def stat_renderer(path):
    frames = [[Quad(ROW_X1, ROW_TOP, ROW_X2, ROW_FOOT, 0, 0, 1, 0.5)],
              [Quad(ROW_X1, ROW_TOP, ROW_X2, ROW_FOOT, 0, 0.5, 1, 1)]]
    return kit.renderer(path, 128, 64, frames, kit.button_animations(0, 1, 1), (ROW_X1, ROW_FOOT, ROW_X2, ROW_TOP))


def body_part_shape(part):
    """64 x 64 white shapes, stretched over each part's rectangle."""
    def draw(x, y):
        u, v = (x + 0.5) / 64.0, (y + 0.5) / 64.0
        if part == "head":
            inside = math.hypot(u - 0.5, v - 0.5) < 0.47
        elif part == "torso":
            inside = abs(u - 0.5) < 0.48 - 0.12 * v and v > 0.02
        elif part == "legs":
            inside = 0.06 < abs(u - 0.5) * 2 < 0.94 - 0.2 * v
        else:
            inside = rounded(64, 64, 14)(x, y)
        return (255, 255, 255, 255) if inside else CLEAR
    return draw


def silhouette(x, y):
    """The whole figure, a little larger than its parts, dark."""
    bx1, by1, bx2, by2 = BODY
    sx, sy = bx1 + (x + 0.5) * (bx2 - bx1) / 128.0, by1 - (y + 0.5) * (by1 - by2) / 256.0
    edge = SILHOUETTE_EDGE
    for name, (x1, y1, x2, y2) in FIGURE.items():
        if x1 - edge <= sx <= x2 + edge and y2 - edge <= sy <= y1 + edge:
            if name == "head" and math.hypot(sx - (x1 + x2) / 2, sy - (y1 + y2) / 2) > (x2 - x1) / 2 + edge:
                continue
            return solid(SILHOUETTE, 200)
    return CLEAR


def stats_panel():
    still(OUT + "/stats", 256, 512, plate, 0, 0, PLATE_RIGHT, -768)
    kit.write_png(OUT + "/stat.png", 128, 64, stat_row_sheet)
    kit.write_text(OUT + "/stat.rs", stat_renderer(OUT + "/stat.png"))

    kit.write_png(OUT + "/body.png", 128, 256, silhouette)
    body = [OUT + "/body.png"] * 2
    x1, y1, x2, y2 = BODY
    kit.write_text(OUT + "/body.rs", sets_renderer(body, 128, 256, [[Quad(x1, y1, x2, y2)]],
                                                   [("still", [0], 0)], (x1, y2, x2, y1)))
    for part, (x1, y1, x2, y2) in FIGURE.items():
        path = "%s/life%s.png" % (OUT, part)
        kit.write_png(path, 64, 64, body_part_shape(part))
        kit.write_text("%s/life%s.rs" % (OUT, part),
                       sets_renderer([path, path], 64, 64, [[Quad(x1, y1, x2, y2)]], [("part", [0], 0)],
                                     (x1, y2, x2, y1)))


# ---- The inventory and character screen ----

def slot_frame(mark, open_inside):
    """64 x 64: a bronze frame with a faint mark of the body part; open
    inside on the figure, so that the part's colour shows through."""
    def draw(x, y):
        d = min(x, y, 63 - x, 63 - y)
        if d < 3:
            return solid(GOLD)
        if d < 5:
            return solid(WOOD_DARK)
        if mark(x - 32, y - 32):
            return solid(mix(SLATE, (200, 200, 210), 0.35), 110 if open_inside else 230)
        return CLEAR if open_inside else solid(SLATE_DARK, 220)
    return draw


MARKS = {
    "head": lambda x, y: abs(math.hypot(x, y + 2) - 14) < 2,
    "torso": lambda x, y: abs(x) < 14 - y / 4 and abs(y) < 16 and abs(abs(x) - (14 - y / 4)) < 2.5,
    "legs": lambda x, y: 3 < abs(x) < 10 and abs(y) < 18 and (abs(abs(x) - 3) < 2 or abs(abs(x) - 10) < 2),
    "primary": lambda x, y: abs(x + y) < 3 and abs(x) < 16,
    "secondary": lambda x, y: abs(math.hypot(x, y) - 15) < 2.5,
}


def inventory_box(x, y):
    """256 x 512 over the slot grid: a dark board with a slot well per cell."""
    x1, y1, x2, y2 = INVENTORY_BOX
    sx = x1 + x * (x2 - x1) / 256.0
    sy = y1 - y * (y1 - y2) / 512.0
    d = min(sx - x1, x2 - sx, y1 - sy, sy - y2)
    if d < 4:
        return solid(GOLD)
    if d < 9:
        return solid(WOOD_DARK)
    column = round((sx - 785) / 40.0)
    row = round((-165 - sy) / 45.0)
    if 0 <= column < 5 and 0 <= row < 8:
        cx, cy = 785 + 40 * column, -165 - 45 * row
        if abs(sx - cx) < 18 and abs(sy - cy) < 20:
            return solid(mix(SLATE_DARK, (0, 0, 0), 0.3))
    return solid(mix(WOOD, WOOD_DARK, 0.6))


def belt(x, y):
    """128 x 64: a gold outline around two rows."""
    d = min(x, y, 127 - x, 63 - y)
    return solid(GOLD) if d < 2 else CLEAR


def trash(x, y):
    """64 x 64: a basket."""
    d = min(x, y, 63 - x, 63 - y)
    if d < 2:
        return solid(WOOD_DARK)
    if 14 < x < 50 and 16 < y < 56 and abs(x - 32) < 18 - (56 - y) / 10:
        if (x + y) % 8 < 2 or (x - y) % 8 < 2:
            return solid(WOOD_DARK)
        return solid(WOOD)
    return solid(SLATE_DARK, 200)


def inventory_screen():
    for name, (cx, cy) in SLOTS.items():
        still("%s/equip%s" % (OUT, name), 64, 64, slot_frame(MARKS[name], name in ON_FIGURE), cx - 32, cy + 32,
              cx + 32, cy - 32)
    x1, y1, x2, y2 = INVENTORY_BOX
    kit.write_png(OUT + "/inventory.png", 256, 512, inventory_box)
    kit.write_text(OUT + "/inventory.rs",
                   kit.renderer(OUT + "/inventory.png", 256, 512, [[Quad(x1, y1, x2, y2)]],
                                [("open", [0], 0), ("opening", [0], 0)], (x1, y2, x2, y1)))
    x1, y1, x2, y2 = BELT
    still(OUT + "/belt", 128, 64, belt, x1, y1, x2, y2)
    x1, y1, x2, y2 = TRASH
    still(OUT + "/trash", 64, 64, trash, x1, y1, x2, y2)


# ---- The player's portrait on the dashboard: one animation per mood ----

MOODS = ["tired", "fighting", "calm", "flinching", "fighting hurt", "looking", "hurt"]


def face(mood, hair):
    """A 64 x 64 face in a 512 x 64 sheet: eyes and mouth by mood."""
    def draw(x, y):
        u, v = x - 31.5, y - 33.5
        r = math.hypot(u, v)
        skin = (222, 184, 150)
        if mood in (4, 6):
            skin = mix(skin, (220, 60, 50), 0.35)
        if r > 29:
            return solid(SLATE_DARK)
        if v < -14 and r > 18:
            return solid(hair)
        if r > 26:
            return solid(hair)
        for ex in (-10, 10):
            dx, dy = u - ex, v + 4
            if mood == 0 and abs(dy) < 1.2 and abs(dx) < 5:
                return solid((40, 30, 30))
            if mood == 3 and abs(abs(dx) - abs(dy)) < 1.2 and abs(dx) < 4:
                return solid((40, 30, 30))
            if mood not in (0, 3) and math.hypot(dx, dy) < (4.5 if mood == 5 else 3):
                return solid((40, 30, 30))
            if mood in (1, 4) and abs(dy + 6 - dx * 0.4 * (1 if ex > 0 else -1)) < 1.2 and abs(dx) < 5:
                return solid(hair)
        mouth = 0.0
        if mood == 2:
            mouth = -0.04 * u * u
        elif mood in (4, 6):
            mouth = 0.04 * u * u
        if abs(u) < 9 and abs(v - 13 - mouth) < 1.5:
            return solid((120, 40, 40))
        return solid(skin)
    return draw


def portrait():
    textures = []
    for hair, path in (((80, 50, 30), OUT + "/portrait0.png"), ((150, 60, 30), OUT + "/portrait1.png")):
        faces = [face(mood, hair) for mood in range(len(MOODS))]
        kit.write_png(path, 512, 64, lambda x, y, faces=faces: faces[x // 64](x % 64, y) if x < 448 else CLEAR)
        textures.append(path)
    # On the dashboard, right of the equipment slots.
    x1, y1, x2, y2 = 872, -652, 944, -724
    frames = [[Quad(x1, y1, x2, y2, mood / 8.0, 0, (mood + 1) / 8.0, 1)] for mood in range(len(MOODS))]
    animations = [(name, [mood], mood) for mood, name in enumerate(MOODS)]
    kit.write_text(OUT + "/portrait.rs", sets_renderer(textures, 512, 64, frames, animations, (x1, y2, x2, y1)))


def make():
    stats_panel()
    inventory_screen()
    portrait()
