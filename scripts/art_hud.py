"""The sample art of the in-game HUD under data/ui/game/ and the empty item
place data/items/empty.rs, called by make_overlay_data.py.

The HUD stands at the screen's centre (512, -384) in a frame whose x runs
0 to 1024 and y 0 (top) to -768 (bottom). Most elements stay at (0, 0), so
their renderers draw the picture where it shows on the screen; the
container panel, its arrows and close button and the dialogue panel stand
at the centre and are drawn around it; the hint button stands at (1, -600)
and the chakra bar at (283, 0), which it grows from.

The dashboard is a plate along the bottom (x 240 to 1024, y -648 down),
with wells for the ten bar slots (centres 330.5 + 39.5 i, y -684), the two
equipment slots (770 and 815), a frame for the portrait and a window
(y -652 to -662, x 283 to 683) through which the chakra bar shows. Left of
it the moon mask frames the health gauge: the sun (a night disc) behind a
round hole at (130, -700), the moon (a white disc the HUD tints grey) that
slides from 100 left of the hole (new moon) into it (full). The skill slot
is a tab above the plate centred on x 517, clear of the bar's window; its
box starts 20 above the picture's foot, so that the names printed from
there stand on it both closed and, 80 higher, open with the colour's four
skills. The chakra lights ride on its top edge, 20 apart from x 467.

Navigation highlights (the bar arrows, the clock, the container arrows
and close button, the hint and the dialogue's next button) carry the
animations the focus navigation plays: 0 plain and 1 to 6.
"""

OUT = "data/ui/game"

BAR_WINDOW = (283, -652, 683, -662)
MOON_HOLE = (130, -700, 50)
SKILL_SLOT = (410, -650, 624, -550)
SKILL_BOX_FOOT = -630
STATUS_X = (750, 774, 798, 822)
# The dialogue panel's paper, as a share of the screens' light paper: about
# (130, 122, 106), on which the dark ink and the lit option's pale one both
# read at about 4:1.
DIALOGUE_PAPER = 0.62


def make_hud_art():
    import math
    import make_overlay_data as kit
    solid, mix, Quad = kit.solid, kit.mix, kit.Quad
    CLEAR = kit.CLEAR

    def png(path, width, height, pixel):
        kit.write_png(path, width, height, pixel)
        return path

    def still(texture, width, height, quads, box, animations=1):
        """One frame; animations copies of it (7 for navigated elements)."""
        names = ["still"] if animations == 1 else ["plain", "idle", "focused", "released", "pressed", "held",
                                                   "repeat"]
        following = [0] if animations == 1 else [0, 1, 2, 3, 5, 5, 6]
        return kit.renderer(texture, width, height, [quads],
                            [(names[i], [0], following[i]) for i in range(animations)], box)

    def button(texture, x1, y1, x2, y2):
        """Three looks stacked in a 32 x 96 texture: plain, lit, pressed."""
        frames = [[Quad(x1, y1, x2, y2, 0, i / 3, 1, (i + 1) / 3)] for i in range(3)]
        return kit.renderer(texture, 32, 96, frames, kit.button_animations(0, 1, 2), (x1, y2, x2, y1))

    def quad_box(x1, y1, x2, y2):
        return Quad(x1, y1, x2, y2), (x1, y2, x2, y1)

    def plate_quads(x1, y1, x2, y2, hole):
        """The rectangle (y1 top) less a rectangular hole, in four quads whose
        texture coordinates follow the whole rectangle."""
        hx1, hy1, hx2, hy2 = hole

        def q(a, b, c, d):
            return Quad(a, b, c, d, (a - x1) / (x2 - x1), (y1 - b) / (y1 - y2), (c - x1) / (x2 - x1),
                        (y1 - d) / (y1 - y2))
        return [q(x1, y1, x2, hy1), q(x1, hy2, x2, y2), q(x1, hy1, hx1, hy2), q(hx2, hy1, x2, hy2)]

    def disc(radius, inside, edge=None, soft=False):
        def draw(x, y, size):
            c = (size - 1) / 2.0
            d = math.hypot(x - c, y - c) / c
            if d > 1.0:
                return CLEAR
            if soft:
                return solid(inside, int(255 * (1.0 - d) ** 1.5))
            if edge and d > 0.86:
                return solid(edge)
            return solid(inside)
        return draw

    SLATE, SLATE_LIGHT, SAND, SAND_DARK = kit.SLATE, kit.SLATE_LIGHT, kit.SAND, kit.SAND_DARK
    BRONZE = (150, 112, 58)
    GOLD = (232, 192, 96)
    WELL = (24, 26, 32)
    NIGHT = (18, 24, 56)

    # ---- The dashboard plate ----
    DX1, DY1, DX2, DY2 = 240, -648, 1024, -768
    TW, TH = 512, 80

    def dashboard(px, py):
        x = DX1 + (px + 0.5) * (DX2 - DX1) / TW
        y = DY1 - (py + 0.5) * (DY1 - DY2) / TH
        if y > -651:
            return solid(GOLD)
        for i in range(10):
            cx = 330.5 + 39.5 * i
            if abs(x - cx) <= 18 and abs(y + 684) <= 18:
                return solid(WELL) if abs(x - cx) < 16.5 and abs(y + 684) < 16.5 else solid(BRONZE)
        for cx in (770, 815):
            if abs(x - cx) <= 20 and abs(y + 684) <= 20:
                return solid(WELL) if abs(x - cx) < 18.5 and abs(y + 684) < 18.5 else solid(GOLD)
        for tip, back in ((290, 308), (726, 708)):
            lo, hi = min(tip, back), max(tip, back)
            if lo <= x <= hi and abs(y + 684) <= 10 * abs(x - tip) / 18.0:
                return solid(SAND)
        if 866 <= x <= 950 and -730 <= y <= -646:
            return solid(GOLD) if not (870 <= x <= 946 and -726 <= y <= -650) else solid(WELL)
        if math.hypot(x - 985, y + 690) <= 24:
            return solid(SAND) if x > 985 else solid(NIGHT)
        shade = 0.06 * ((int(x) // 6 + int(y) // 6) % 2)
        return solid(mix(SLATE, (0, 0, 0), shade))

    tex = png(OUT + "/dashboard.png", TW, TH, dashboard)
    kit.write_text(OUT + "/dashboard.rs", kit.renderer(tex, TW, TH, [plate_quads(DX1, DY1, DX2, DY2, BAR_WINDOW)],
                                                       [("still", [0], 0)], (DX1, DY2, DX2, DY1)))
    # The bar's trough behind the window: drawn by the moon mask's plate
    # would hide the gauge, so the sun's renderer stays a disc and the
    # trough is left dark by the world below.

    # ---- The health gauge ----
    cx, cy, r = MOON_HOLE
    tex = png(OUT + "/sun.png", 64, 64, lambda x, y: disc(r, NIGHT, (40, 48, 90))(x, y, 64))
    quad, box = quad_box(cx - r - 2, cy + r + 2, cx + r + 2, cy - r - 2)
    kit.write_text(OUT + "/sun.rs", still(tex, 64, 64, [quad], box))
    tex = png(OUT + "/moon.png", 64, 64, lambda x, y: disc(r, (255, 255, 255))(x, y, 64))
    quad, box = quad_box(cx - 100 - r, cy + r, cx - 100 + r, cy - r)
    kit.write_text(OUT + "/moon.rs", still(tex, 64, 64, [quad], box))
    MX1, MY1, MX2, MY2 = 0, -636, 240, -768

    def mask(px, py):
        x = MX1 + (px + 0.5) * (MX2 - MX1) / 128
        y = MY1 - (py + 0.5) * (MY1 - MY2) / 64
        d = math.hypot(x - cx, y - cy)
        if d < r:
            return CLEAR
        if d < r + 5:
            return solid(GOLD)
        if y > -640:
            return solid(GOLD)
        return solid(mix(SLATE, (0, 0, 0), 0.15))
    tex = png(OUT + "/moonmask.png", 128, 64, mask)
    quad, box = quad_box(MX1, MY1, MX2, MY2)
    kit.write_text(OUT + "/moonmask.rs", still(tex, 128, 64, [quad], box))

    # ---- The chakra bar (white, tinted by the HUD) and its glow ----
    wx1, wy1, wx2, wy2 = BAR_WINDOW
    tex = png(OUT + "/chakrabar.png", 8, 8, lambda x, y: solid((255, 255, 255)))
    full = (wx2 - wx1) / 31.25  # the bar's value 500 is a scale of 500 / 16
    quad, box = quad_box(0, wy1 - 1, full, wy2 + 1)
    kit.write_text(OUT + "/chakrabar.rs", still(tex, 8, 8, [quad], box))
    tex = png(OUT + "/chakraglow.png", 32, 32, lambda x, y: disc(16, (255, 255, 255), soft=True)(x, y, 32))
    quad, box = quad_box(-9, wy1 + 5, 9, wy2 - 5)
    kit.write_text(OUT + "/chakraglow.rs", still(tex, 32, 32, [quad], box))

    # ---- Highlights of the dashboard's navigated parts ----
    def glow_sheet(colour):
        return lambda x, y: solid(colour, 110) if 2 <= x < 30 and 2 <= y < 30 else solid(colour, 200)
    tex = png(OUT + "/highlight.png", 32, 32, glow_sheet(GOLD))
    for name, x1, x2 in (("inventoryleft", 286, 312), ("inventoryright", 704, 730)):
        quad, box = quad_box(x1, -672, x2, -696)
        kit.write_text("%s/%s.rs" % (OUT, name), still(tex, 32, 32, [quad], box, 7))
    quad, box = quad_box(959, -664, 1011, -716)
    kit.write_text(OUT + "/timeday.rs", still(tex, 32, 32, [quad], box, 7))

    # ---- The skill slot, its arrows and the chakra lights ----
    sx1, sy1, sx2, sy2 = SKILL_SLOT

    # The selected skill's name stands on the tab in its chakra's colour,
    # dark blue among them: the tab is light sand, on which the dark
    # colours read, and the pale ones on the small font's dark outline.
    def slot(x, y):
        if x < 2 or y < 2 or x > 61:
            return solid(BRONZE)
        return solid(SAND)
    tex = png(OUT + "/skillslot.png", 64, 64, slot)
    kit.write_text(OUT + "/skillslot.rs",
                   kit.renderer(tex, 64, 64, [[Quad(sx1, sy2, sx2, sy1)]], [("still", [0], 0)],
                                (sx1, SKILL_BOX_FOOT, sx2, sy2)))

    def arrow(direction):
        def draw(x, y):
            t = x / 31.0 if direction > 0 else (31 - x) / 31.0
            return solid(SAND) if abs(y - 15.5) <= 15.5 * (1 - t) else CLEAR
        return draw
    for name, direction, x1 in (("skillleft", -1, 392), ("skillright", 1, 626)):
        tex = png("%s/%s.png" % (OUT, name), 32, 32, arrow(direction))
        quad, box = quad_box(x1, -562, x1 + 16, -578)
        kit.write_text("%s/%s.rs" % (OUT, name), still(tex, 32, 32, [quad], box, 7))
    tex = png(OUT + "/chakrabutton.png", 16, 16, lambda x, y: disc(8, (255, 244, 220), (120, 96, 60))(x, y, 16))
    quad, box = quad_box(461, -534, 473, -546)
    kit.write_text(OUT + "/chakrabutton.rs", still(tex, 16, 16, [quad], box))
    tex = png(OUT + "/chakraselected.png", 32, 32, lambda x, y: disc(16, (255, 255, 255), soft=True)(x, y, 32))
    quad, box = quad_box(457, -530, 477, -550)
    kit.write_text(OUT + "/chakraselected.rs", still(tex, 32, 32, [quad], box))

    # ---- Status icons, above the plate's right half ----
    def status(kind):
        def draw(x, y):
            u, v = (x - 15.5) / 15.5, (y - 15.5) / 15.5
            if math.hypot(u, v) > 1.0:
                return CLEAR
            if math.hypot(u, v) > 0.85:
                return solid(BRONZE)
            if kind == "fatigued":  # a crescent
                return solid((170, 190, 255)) if math.hypot(u + 0.2, v) < 0.6 and math.hypot(u + 0.45, v - 0.15) > 0.5 else solid(WELL)
            if kind == "starving":  # a bowl
                return solid((200, 150, 90)) if v > 0 and math.hypot(u, v) < 0.65 else solid(WELL)
            if kind == "poisoned":  # a drop
                return solid((90, 220, 90)) if (v > -0.1 and math.hypot(u, v - 0.2) < 0.45) or (v <= -0.1 and abs(u) < (v + 0.7) * 0.6) else solid(WELL)
            return solid((200, 110, 255)) if abs(v) < 0.35 * math.sqrt(max(0.0, 1 - u * u / 0.5)) and math.hypot(u, v) > 0.15 else solid(WELL)
        return draw
    for i, kind in enumerate(("fatigued", "starving", "poisoned", "cursed")):
        tex = png("%s/status%s.png" % (OUT, kind), 32, 32, status(kind))
        x1 = STATUS_X[i]
        quad, box = quad_box(x1, -624, x1 + 22, -646)
        kit.write_text("%s/status%s.rs" % (OUT, kind), still(tex, 32, 32, [quad], box, 7))

    # ---- The container panel, drawn around the centre ----
    # A dark page: the names and prices of what is pointed at are printed
    # on it in a pale ink, from 30 right of a slot's middle, so the page
    # reaches far enough right for the longest of them ("Iron hook(1)").
    PX1, PY1, PX2, PY2 = -135, 145, 262, -115

    def panel(px, py):
        x = PX1 + (px + 0.5) * (PX2 - PX1) / 256
        y = PY1 - (py + 0.5) * (PY1 - PY2) / 128
        if min(x - PX1, PX2 - x, PY1 - y, y - PY2) < 4:
            return solid(BRONZE)
        for i in range(5):
            if abs(x - 69) <= 18 and abs(y - (97 - 34.75 * i)) <= 17:
                return solid(WELL)
        if abs(x + 46) <= 44 and abs(y - 39) <= 54:
            return solid(WELL) if abs(x + 46) < 41 and abs(y - 39) < 51 else solid(GOLD)
        for ay, up in ((125, True), (-68, False)):
            t = (ay + 8 - y) / 16.0 if up else (y - (ay - 8)) / 16.0
            if 0 <= t <= 1 and abs(x - 69) <= 10 * t:
                return solid(SAND)
        shade = 0.05 * ((int(x) // 8 + int(y) // 8) % 2)
        return solid(mix(mix(SLATE, SLATE_LIGHT, 0.1), (0, 0, 0), shade))
    tex = png(OUT + "/container.png", 256, 128, panel)
    quad, box = quad_box(PX1, PY1, PX2, PY2)
    kit.write_text(OUT + "/container.rs", still(tex, 256, 128, [quad], box))
    tex = png(OUT + "/containerlight.png", 32, 32, glow_sheet((255, 236, 170)))
    for name, ay in (("containerup", 125), ("containerdown", -68)):
        quad, box = quad_box(55, ay + 10, 83, ay - 10)
        kit.write_text("%s/%s.rs" % (OUT, name), still(tex, 32, 32, [quad], box, 7))
    tex = png(OUT + "/containerscroll.png", 8, 32, lambda x, y: solid(GOLD))
    quad, box = quad_box(606, -272, 612, -300)
    kit.write_text(OUT + "/containerscroll.rs", still(tex, 8, 32, [quad], box))

    def cross_sheet(x, y):
        look, ly = divmod(y, 32)
        base = (SAND, (255, 236, 170), SAND_DARK)[look]
        if min(x, ly, 31 - x, 31 - ly) < 2:
            return solid(BRONZE)
        if abs(x - ly) < 3 or abs(x + ly - 31) < 3:
            return solid((120, 40, 30))
        return solid(base)
    tex = png(OUT + "/containerclose.png", 32, 96, cross_sheet)
    kit.write_text(OUT + "/containerclose.rs", button(tex, PX2 - 27, 140, PX2 - 7, 120))

    # ---- The dialogue panel, drawn around the centre ----
    GX1, GY1, GX2, GY2 = -460, 372, 460, 150

    # A darker paper than the other screens', opaque: the lines and the
    # options are printed on it in dark ink and the option under the
    # pointer in a pale one, and both must read; a grey halfway between
    # the two inks in lightness serves both.
    def parchment(px, py):
        if min(px, py, 255 - px, 63 - py) < 2:
            return solid(BRONZE)
        paper = mix(kit.MIST, SAND, 0.75 + 0.04 * ((px // 8 + py // 8) % 2))
        return solid(tuple(int(c * DIALOGUE_PAPER) for c in paper))
    tex = png(OUT + "/dialogue.png", 256, 64, parchment)
    quad, box = quad_box(GX1, GY1, GX2, GY2)
    kit.write_text(OUT + "/dialogue.rs", still(tex, 256, 64, [quad], box))
    tex = png(OUT + "/dialogueoption.png", 4, 4, lambda x, y: CLEAR)
    quad, box = quad_box(-290, 335, 440, 335 - 64.0 / 3)
    kit.write_text(OUT + "/dialogueoption.rs", still(tex, 4, 4, [quad], box, 7))

    def next_sheet(x, y):
        look, ly = divmod(y, 32)
        if abs(ly - 15.5) <= 13 * (1 - x / 31.0) and x < 30:
            return solid(((120, 80, 40), (200, 140, 60), (90, 60, 30))[look])
        return CLEAR
    tex = png(OUT + "/dialoguenext.png", 32, 96, next_sheet)
    kit.write_text(OUT + "/dialoguenext.rs", button(tex, 918, -200, 946, -228))

    # ---- The hint button at (1, -600) ----
    def hint_sheet(x, y):
        look, ly = divmod(y, 32)
        d = math.hypot(x - 15.5, ly - 15.5)
        if d > 15.5:
            return CLEAR
        if d > 13:
            return solid(GOLD)
        mark = (abs(x - 15.5) < 2.5 and 8 <= ly <= 19) or (abs(x - 15.5) < 2.5 and 22 <= ly <= 25)
        return solid((250, 250, 250) if mark else ((40, 70, 140), (70, 110, 200), (30, 50, 110))[look])
    tex = png(OUT + "/hint.png", 32, 96, hint_sheet)
    kit.write_text(OUT + "/hint.rs", button(tex, 2, 0, 34, -32))

    # ---- An empty item place: nothing to see, the size of a slot ----
    tex = png("data/items/empty.png", 4, 4, lambda x, y: CLEAR)
    quad, box = quad_box(-18, 18, 18, -18)
    kit.write_text("data/items/empty.rs", still(tex, 4, 4, [quad], box, 7))
