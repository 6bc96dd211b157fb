"""The sample art of the skill chart under data/ui/mapskillinv/, called by
make_overlay_data.py.

The chart places its colour elements at (0, y) and its blocks, light rows
and upgrade parts at (0, -180 n), so each renderer draws its picture where
it stands on the 1024 x 768 screen (x 0 to 1024, y 0 at the top to -768):

- chakra.rs: a disc on the spine of the stats panel's body figure (x 540),
  where the chakras sit from the crown down to the root, white so that
  the screen's tint colours it; animation 0 plain, 3 chosen (a bright rim),
  1 to 6 as the focus navigation plays them on a highlight (a glow).
- chakrabase.rs: the dark ring drawn over the disc.
- block.rs: a skill block from x 654 to 1018 and y -6 to -176: a dark plate
  for the white description and cost, a mid-tone strip behind the name
  (which shows black for brown, and in light colours for the others), four
  grey sockets for the level lights; animation 1 (the top block's) adds a
  gold rule along its top.
- blockleds.rs: animation k lights the first k sockets (white, tinted by
  the screen); blockledups.rs: animation k the single, larger light of
  level k.
- upgrade.rs: the upgrade button below the lights, an upward arrow; its
  three looks as the overlay buttons'. upgradebase.rs: its frame.
"""
import math

OUT = "data/ui/mapskillinv"

DISC_X = 540
DISC_R = 22             # the quad's half size (the glow reaches it)
BOX_HALF = 18           # the element's box: the colours stand 37 apart
LIGHT_X = [672, 690, 708, 726]
LIGHT_Y = -41
BLOCK = (654, -6, 1018, -176)
NAME_STRIP = (-62, -90)
UPGRADE = (662, -102, 730, -158)

BRONZE = (98, 74, 40)
GOLD = (232, 192, 96)
SLATE_DARK = (34, 38, 48)
STRIP = (128, 112, 92)
SOCKET = (120, 120, 120)


def make_skill_chart_art():
    import make_overlay_data as kit
    solid, mix, Quad = kit.solid, kit.mix, kit.Quad

    def png(name, width, height, pixel):
        kit.write_png("%s/%s" % (OUT, name), width, height, pixel)
        return "%s/%s" % (OUT, name)

    def rs(name, text):
        kit.write_text("%s/%s" % (OUT, name), text)

    # ---- The colour column ----
    def disc_sheet(x, y):
        """64 x 256: four 64 x 64 looks: plain, glow, chosen, pressed."""
        look, ly = divmod(y, 64)
        d = math.hypot(x + 0.5 - 32, ly + 0.5 - 32) / 32.0 * DISC_R  # screen units from the centre
        if look == 1 or look == 3:
            inner = 15 if look == 1 else 14
            if d <= inner:
                shade = 255 - int(40 * d / inner)
                return (shade, shade, shade, 255)
            if d <= DISC_R:
                return (255, 255, 255, int(200 * (1 - (d - inner) / (DISC_R - inner))))
            return kit.CLEAR
        if d <= 15:
            shade = 235 - int(70 * d / 15)
            if look == 2 and d >= 12:
                return (255, 255, 255, 255)
            return (shade, shade, shade, 255)
        return kit.CLEAR

    texture = png("chartdisc.png", 64, 256, disc_sheet)
    x1, x2 = DISC_X - DISC_R, DISC_X + DISC_R
    frames = [[Quad(x1, DISC_R, x2, -DISC_R, 0, i / 4.0, 1, (i + 1) / 4.0)] for i in range(4)]
    animations = [("plain", [0], 0), ("idle", [1], 1), ("focused", [1], 2), ("chosen", [2], 3),
                  ("pressed", [3], 5), ("held", [3], 5), ("repeat", [3], 6)]
    box = (DISC_X - BOX_HALF, -BOX_HALF, DISC_X + BOX_HALF, BOX_HALF)
    rs("chakra.rs", kit.renderer(texture, 64, 256, frames, animations, box))

    def ring(x, y):
        d = math.hypot(x + 0.5 - 32, y + 0.5 - 32) / 32.0 * DISC_R
        if 15 <= d <= 18.5:
            return solid(mix(BRONZE, (0, 0, 0), 0.3 if d > 17.5 else 0.0))
        return kit.CLEAR

    texture = png("chartring.png", 64, 64, ring)
    rs("chakrabase.rs", kit.renderer(texture, 64, 64, [[Quad(x1, DISC_R, x2, -DISC_R)]], [("ring", [0], 0)], box))

    # ---- The skill blocks ----
    bx1, by1, bx2, by2 = BLOCK
    width, height = 256, 128
    sx = (bx2 - bx1) / float(width)
    sy = (by1 - by2) / float(height)

    def block_sheet(x, y):
        """256 x 256: the plate (rows 0-127), the same with a gold top rule
        (128-255)."""
        look, ly = divmod(y, height)
        px, py = bx1 + (x + 0.5) * sx, by1 - (ly + 0.5) * sy
        edge = min(px - bx1, bx2 - px, by1 - py, py - by2)
        if look == 1 and by1 - py < 4:
            return solid(GOLD)
        if edge < 3:
            return solid(BRONZE)
        for lx in LIGHT_X:
            if math.hypot(px - lx, py - LIGHT_Y) <= 8:
                return solid(SOCKET)
        if NAME_STRIP[1] <= py <= NAME_STRIP[0] and px >= 735:
            return solid(STRIP)
        return solid(mix(SLATE_DARK, (0, 0, 0), 0.15 * ((int(px) // 8 + int(py) // 8) % 2)), 235)

    texture = png("chartblock.png", width, 2 * height, block_sheet)
    frames = [[Quad(bx1, by1, bx2, by2, 0, i * 0.5, 1, (i + 1) * 0.5)] for i in range(2)]
    rs("block.rs", kit.renderer(texture, width, 2 * height, frames, [("plate", [0], 0), ("top", [1], 1)],
                                (bx1, by2, bx2, by1)))

    def light(x, y):
        d = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
        if d <= 13:
            shade = 255 - int(60 * d / 13)
            return (shade, shade, shade, 255)
        if d <= 15:
            return (255, 255, 255, int(255 * (15 - d) / 2))
        return kit.CLEAR

    texture = png("chartlight.png", 32, 32, light)

    def light_quad(k, r):
        return Quad(LIGHT_X[k] - r, LIGHT_Y + r, LIGHT_X[k] + r, LIGHT_Y - r)

    frames = [[light_quad(k, 7) for k in range(lit)] for lit in range(5)]
    row_box = (LIGHT_X[0] - 9, LIGHT_Y - 9, LIGHT_X[3] + 9, LIGHT_Y + 9)
    rs("blockleds.rs", kit.renderer(texture, 32, 32, frames, [("%d" % k, [k], k) for k in range(5)], row_box))
    frames = [[]] + [[light_quad(k, 10)] for k in range(4)]
    rs("blockledups.rs", kit.renderer(texture, 32, 32, frames, [("%d" % k, [k], k) for k in range(5)], row_box))

    # ---- The upgrade button ----
    ux1, uy1, ux2, uy2 = UPGRADE

    def up_arrow(u, v):
        return (0.42 <= u <= 0.58 and 0.45 <= v <= 0.85) or (0.2 <= v <= 0.5 and abs(u - 0.5) <= (v - 0.2) * 0.9)

    def upgrade_sheet(x, y):
        """128 x 96: plain, lit, pressed, each with the arrow."""
        look, ly = divmod(y, 32)
        on_arrow = up_arrow(x / 127.0, ly / 31.0)
        if look == 0:
            return solid(kit.WOOD) if on_arrow else solid(kit.SAND)
        if on_arrow:
            return solid(kit.EMBER)
        return solid(kit.EMBER, 90 if look == 1 else 150)

    texture = png("chartupgrade.png", 128, 96, upgrade_sheet)
    rs("upgrade.rs", kit.button_renderer(texture, ux1, uy1, ux2, uy2))

    def upgrade_frame(x, y):
        d = min(x, y, 63 - x, 31 - y)
        return solid(BRONZE) if d < 2 else kit.CLEAR

    texture = png("chartupgradeframe.png", 64, 32, upgrade_frame)
    rs("upgradebase.rs", kit.renderer(texture, 64, 32, [[Quad(ux1 - 2, uy1 + 2, ux2 + 2, uy2 - 2)]],
                                      [("frame", [0], 0)], (ux1 - 2, uy2 - 2, ux2 + 2, uy1 + 2)))
