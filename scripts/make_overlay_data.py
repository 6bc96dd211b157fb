#!/usr/bin/env python3
"""Generates the sample art of the overlay screens under data/ui/overlay/:
the swinging panel and its post, the headings, the choice buttons, the
audio dials (background, bar, arrows), the defaults, cancel and ok
buttons, the hints screen's bottom row, the slot list of the load and save screens (row backgrounds, the
frame of the selected row, the empty preview), the page arrows, and the
left-hand panel of the movies screen with its rows. Plain shapes in our own
colours; standard library only (the PNG
files are written with zlib and struct).

Every element is drawn in a screen whose x runs 0 to 1024 and y 0 (top) to
-768 (bottom); the screens place all elements at x 992, so each renderer
draws its picture to the left of its origin. Button-like renderers carry
animation 0 (the plain picture) and 1 to 6, which the focus navigation
plays on a highlight (1 idle, 2 focused, 3 released, 4 pressed running on
to 5 held, 6 repeat).

    python3 scripts/make_overlay_data.py          (from the repository root)
"""
import os
import struct
import subprocess
import zlib

import art_skill_chart
import art_hud

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = "data/ui/overlay"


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


def fmt(value):
    return ("%.4f" % value).rstrip("0").rstrip(".")


class Quad:
    """A rectangle in element units (y1 top, y2 bottom) showing the texture
    rectangle (u1, v1)-(u2, v2), 0 to 1 from the texture's top left."""

    def __init__(self, x1, y1, x2, y2, u1=0.0, v1=0.0, u2=1.0, v2=1.0):
        self.x1, self.y1, self.x2, self.y2 = x1, y1, x2, y2
        self.u1, self.v1, self.u2, self.v2 = u1, v1, u2, v2

    def vertices(self):
        tl = (self.x1, self.y1, self.u1, self.v1)
        tr = (self.x2, self.y1, self.u2, self.v1)
        bl = (self.x1, self.y2, self.u1, self.v2)
        br = (self.x2, self.y2, self.u2, self.v2)
        return [tl, tr, bl, tr, br, bl]


def renderer(texture, width, height, frames, animations, box):
    """A triangle-list renderer with one texture. frames: lists of quads
    (shorter frames are padded with empty triangles); animations: (name,
    [frame indices], next animation); box: (x1, y1, x2, y2)."""
    quads = max(len(frame) for frame in frames)
    lines = ["1 1", '"%s" %d %d %d %d 1 %d %d' % (texture, width, height, width, height, width, height),
             "0 0", "0 %d" % (2 * quads), str(len(frames))]
    for frame in frames:
        vertices = [v for quad in frame for v in quad.vertices()]
        vertices += [(0, 0, 0, 0)] * (6 * quads - len(vertices))
        lines.append("0 0")
        lines.extend("%s %s 0 %s %s" % (fmt(x), fmt(y), fmt(u), fmt(v)) for x, y, u, v in vertices)
    lines.append(str(len(animations)))
    for name, frame_list, following in animations:
        lines.append('%d %d "%s"' % (len(frame_list), following, name))
        lines.extend("1 %d 0" % f for f in frame_list)
    lines.append("%s %s %s %s" % tuple(fmt(v) for v in box))
    lines.append("0")
    return "\n".join(lines) + "\n"


def button_animations(plain, lit, pressed):
    """Animation 0 the plain picture; 1 to 6 as the focus navigation plays them."""
    return [("plain", [plain], 0), ("idle", [lit], 1), ("focused", [lit], 2), ("released", [lit], 3),
            ("pressed", [pressed], 5), ("held", [pressed], 5), ("repeat", [pressed], 6)]


def button_renderer(texture, x1, y1, x2, y2):
    """Three looks stacked in the texture: plain, lit, pressed."""
    frames = [[Quad(x1, y1, x2, y2, 0, i / 3, 1, (i + 1) / 3)] for i in range(3)]
    return renderer(texture, 128, 96, frames, button_animations(0, 1, 2), (x1, y2, x2, y1))


# ---- Colours ----
SAND = (214, 196, 158)
SAND_DARK = (150, 128, 92)
SLATE = (62, 70, 84)
SLATE_LIGHT = (112, 124, 140)
MIST = (200, 207, 216)
EMBER = (236, 170, 64)
WOOD = (96, 64, 40)
WOOD_LIGHT = (140, 98, 60)
TITLE_GOLD = (232, 192, 96)
CLEAR = (0, 0, 0, 0)


def solid(colour, alpha=255):
    return colour + (alpha,)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def framed(width, height, border, fill, edge, alpha=255, weave=0.08):
    def draw(x, y):
        d = min(x, y, width - 1 - x, height - 1 - y)
        if d < border:
            return solid(edge, alpha)
        shade = weave * ((x // 4 + y // 4) % 2)
        return solid(mix(fill, (0, 0, 0), shade), alpha)
    return draw


def panel(x, y):
    """A pale page in a slate frame: the screens print their labels and
    texts on it in dark ink."""
    return framed(128, 256, 6, MIST, SLATE, 235, 0.03)(x, y)


def post(x, y):
    if x < 2 or x > 13:
        return solid(mix(WOOD, (0, 0, 0), 0.4))
    return solid(mix(WOOD, WOOD_LIGHT, (y % 16) / 16.0))


HEADING_W, HEADING_H = 512, 64
# Half the height of the small buttons (tabs and bottom rows): 40 high, so
# that they stay clear of the load and save screens' ninth slot row, whose
# lower edge lies 21 above their bottom row's centre.
SMALL_HALF = 20
HEADING_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"


def word_mask(word, width, height, size):
    """The word drawn white on black, centred, by ffmpeg's drawtext: one
    gray byte a pixel, row by row."""
    text = "drawtext=fontfile=%s:text='%s':fontsize=%d:fontcolor=white:x=(w-tw)/2:y=(h-th)/2" % (
        HEADING_FONT, word, size)
    data = subprocess.run(["ffmpeg", "-v", "error", "-f", "lavfi", "-i", "color=c=black:s=%dx%d" % (width, height),
                           "-vf", text, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"],
                          check=True, stdout=subprocess.PIPE).stdout
    if len(data) != width * height:
        raise SystemExit("ffmpeg gave %d bytes for '%s'" % (len(data), word))
    return data


def heading(word):
    """A framed plate with the screen's name on it in gold, over a dark
    shadow so that it reads on the plate's light lower half too."""
    mask = word_mask(word, HEADING_W, HEADING_H, 38)

    def coverage(x, y):
        if 0 <= x < HEADING_W and 0 <= y < HEADING_H:
            return mask[y * HEADING_W + x] / 255.0
        return 0.0

    def draw(x, y):
        d = min(x, y, HEADING_W - 1 - x, HEADING_H - 1 - y)
        if d < 3:
            return solid(SAND_DARK)
        if d < 6:
            return solid(SAND)
        colour = mix(SLATE, SLATE_LIGHT, y / 63.0)
        colour = mix(colour, (16, 16, 24), coverage(x - 2, y - 2))
        return solid(mix(colour, TITLE_GOLD, coverage(x, y)))
    return draw


def button_sheet(x, y):
    """128 x 96: plain (rows 0-31), lit (32-63), pressed (64-95)."""
    look, ly = divmod(y, 32)
    d = min(x, ly, 127 - x, 31 - ly)
    if look == 0:
        return solid(SAND_DARK) if d < 2 else solid(SAND)
    if d < 3:
        return solid(EMBER, 255)
    if look == 1:
        return CLEAR if d > 5 else solid(EMBER, 120)
    return solid(EMBER, 60)


def mark_sheet(mark):
    """A small square button with a mark (tick or cross), three looks."""
    def draw(x, y):
        look, ly = divmod(y, 32)
        d = min(x, ly, 127 - x, 31 - ly)
        cx, cy = x / 127.0, ly / 31.0
        on_mark = mark(cx, cy)
        if look == 0:
            if d < 2:
                return solid(SAND_DARK)
            return solid(WOOD) if on_mark else solid(SAND)
        if d < 3:
            return solid(EMBER)
        return solid(EMBER, 140) if on_mark else CLEAR
    return draw


def tick(u, v):
    return (0.35 <= u <= 0.5 and abs(v - (0.55 + (u - 0.35) * 1.4)) < 0.12) or \
           (0.5 <= u <= 0.68 and abs(v - (0.76 - (u - 0.5) * 3.0)) < 0.12)


def cross(u, v):
    if not (0.38 <= u <= 0.62 and 0.18 <= v <= 0.82):
        return False
    s = (u - 0.38) / 0.24
    t = (v - 0.18) / 0.64
    return abs(s - t) < 0.16 or abs(s - (1 - t)) < 0.16


def dots(u, v):
    return any(abs(u - c) < 0.03 and abs(v - 0.5) < 0.12 for c in (0.4, 0.5, 0.6))


def dial(x, y):
    return framed(128, 32, 2, mix(SAND, SAND_DARK, 0.3), SAND_DARK)(x, y)


def dial_bar_sheet(x, y):
    """16 x 16: the top half a lit segment, the bottom half an unlit one."""
    edge = x in (0, 15) or y in (0, 7, 8, 15)
    if y < 8:
        return solid(WOOD) if edge else solid(EMBER)
    return solid(WOOD) if edge else solid(SAND_DARK, 160)


def arrow_sheet(direction):
    """64 x 96: a triangle pointing left (-1) or right (+1), three looks."""
    def draw(x, y):
        look, ly = divmod(y, 32)
        u = x / 63.0 if direction > 0 else 1 - x / 63.0
        v = ly / 31.0
        inside = 0.25 <= u <= 0.8 and abs(v - 0.5) <= (0.8 - u) * 0.7
        if not inside:
            return CLEAR
        if look == 0:
            return solid(WOOD)
        return solid(EMBER) if look == 1 else solid(mix(EMBER, WOOD, 0.4))
    return draw


def row_back_sheet(x, y):
    """128 x 32: a pale row (the screens tint it dark), plain above, lit below."""
    look, ly = divmod(y, 16)
    d = min(x, ly, 127 - x, 15 - ly)
    if d < 1:
        return solid(SAND_DARK)
    if look == 1 and d < 2:
        return solid(EMBER)
    return solid((235, 235, 235))


def slot_border(x, y):
    d = min(x, y, 127 - x, 15 - y)
    return solid(EMBER) if d < 2 else CLEAR


def empty_preview(x, y):
    """The preview of a slot without a save: a dim frame with a cross."""
    d = min(x, y, 127 - x, 95 - y)
    if d < 3:
        return solid(SAND_DARK)
    u, v = x / 127.0, y / 95.0
    if abs(u - v) < 0.02 or abs(u - (1 - v)) < 0.02:
        return solid(SLATE_LIGHT)
    return solid(mix(SLATE, (0, 0, 0), 0.3), 220)


def left_hand_art():
    """The movies screen stands at x 32, so its renderers draw to the right
    of their origin: the panel and post mirror the right-hand ones (same
    pictures), then the heading, the thirteen rows 30 apart from y -184
    (28 high, the label printed at the centre) and the cancel button."""
    write_text(OUT + "/leftpanel.rs", renderer(OUT + "/panel.png", 128, 256, [[Quad(-16, 16, 620, -740)]],
                                               [("still", [0], 0)], (-16, -740, 620, 16)))
    write_text(OUT + "/leftpost.rs", renderer(OUT + "/post.png", 16, 64, [[Quad(-20, 24, 4, -768)]],
                                              [("still", [0], 0)], (-20, -768, 4, 24)))
    write_png(OUT + "/movies.png", HEADING_W, HEADING_H, heading("Movies"))
    write_text(OUT + "/movies.rs", renderer(OUT + "/movies.png", HEADING_W, HEADING_H, [[Quad(100, 34, 540, -34)]],
                                            [("still", [0], 0)], (100, -34, 540, 34)))
    write_png(OUT + "/movieback.png", 128, 32, row_back_sheet)
    looks = [[Quad(60, 14, 580, -14, 0, 0, 1, 0.5)], [Quad(60, 14, 580, -14, 0, 0.5, 1, 1)]]
    write_text(OUT + "/movieback.rs",
               renderer(OUT + "/movieback.png", 128, 32, looks, button_animations(0, 1, 1), (60, -14, 580, 14)))
    write_png(OUT + "/leftcancel.png", 128, 96, mark_sheet(cross))
    write_text(OUT + "/leftcancel.rs", button_renderer(OUT + "/leftcancel.png", 240, 26, 400, -26))


def page_arrows():
    """The page arrows of the load and save screens, beside the bottom row's
    origin."""
    for name, direction, x1, x2 in (("pageleft", -1, -98, -66), ("pageright", 1, -58, -26)):
        write_png("%s/%s.png" % (OUT, name), 64, 96, arrow_sheet(direction))
        write_text("%s/%s.rs" % (OUT, name), button_renderer("%s/%s.png" % (OUT, name), x1, 171, x2, 139))


def hints_bottom_row():
    """The hints screen's bottom row: its page line is printed from 402 left
    of the origin, so the page arrows stand right of it and cancel at the
    right end, where the settings screens have ok."""
    for name, x1, x2 in (("pageleft", -300, -268), ("pageright", -260, -228)):
        write_text("%s/hint%s.rs" % (OUT, name), button_renderer("%s/%s.png" % (OUT, name), x1, 16, x2, -16))
    write_text(OUT + "/hintcancel.rs", button_renderer(OUT + "/cancel.png", -220, SMALL_HALF, -60, -SMALL_HALF))


def main():
    write_png(OUT + "/panel.png", 128, 256, panel)
    write_text(OUT + "/panel.rs", renderer(OUT + "/panel.png", 128, 256, [[Quad(-620, 16, 16, -740)]],
                                           [("still", [0], 0)], (-620, -740, 16, 16)))
    write_png(OUT + "/post.png", 16, 64, post)
    write_text(OUT + "/post.rs", renderer(OUT + "/post.png", 16, 64, [[Quad(-4, 24, 20, -768)]],
                                          [("still", [0], 0)], (-4, -768, 20, 24)))

    # The heading of each screen, its name in words; the in-game menu and the
    # hints screen share the game's own.
    headings = {"options": "Options", "audio": "Audio", "video": "Video", "controls": "Controls",
                "korva": "Korva", "load": "Load game", "save": "Save game"}
    for name, word in headings.items():
        write_png("%s/%s.png" % (OUT, name), HEADING_W, HEADING_H, heading(word))
        write_text("%s/%s.rs" % (OUT, name),
                   renderer("%s/%s.png" % (OUT, name), HEADING_W, HEADING_H, [[Quad(-540, 34, -100, -34)]],
                            [("still", [0], 0)], (-540, -34, -100, 34)))

    write_png(OUT + "/button.png", 128, 96, button_sheet)
    write_text(OUT + "/button.rs", button_renderer(OUT + "/button.png", -540, 28, -100, -28))

    # The bottom row of the settings screens: three buttons at one origin,
    # the first on the panel's page clear of the slate frame round it.
    for name, mark, x1, x2 in (("smallbutton1", dots, -580, -420), ("cancel", cross, -400, -240),
                               ("ok", tick, -220, -60)):
        write_png("%s/%s.png" % (OUT, name), 128, 96, mark_sheet(mark))
        write_text("%s/%s.rs" % (OUT, name), button_renderer("%s/%s.png" % (OUT, name), x1, SMALL_HALF, x2, -SMALL_HALF))

    # A dial: the background spans the row on the panel's page; the arrows
    # stand either side of the number printed at its centre, the bar to
    # their right. It is 26 high, so that on the controls screen it stays
    # clear of the last binding row, 30 above it.
    write_png(OUT + "/dial.png", 128, 32, dial)
    write_text(OUT + "/dial.rs", renderer(OUT + "/dial.png", 128, 32, [[Quad(-580, 13, -60, -13)]],
                                          [("still", [0], 0)], (-580, -13, -60, 13)))
    write_png(OUT + "/dialbar.png", 16, 16, dial_bar_sheet)
    frames = []
    for level in range(11):
        frame = []
        for segment in range(10):
            x1 = -250 + segment * 19
            v1, v2 = (0.0, 0.5) if segment < level else (0.5, 1.0)
            frame.append(Quad(x1, 10, x1 + 17, -10, 0, v1, 1, v2))
        frames.append(frame)
    write_text(OUT + "/dialbar.rs",
               renderer(OUT + "/dialbar.png", 16, 16, frames, [("%d" % i, [i], i) for i in range(11)],
                        (-250, -10, -61, 10)))
    for name, direction, x1, x2 in (("dialleft", -1, -372, -340), ("dialright", 1, -300, -268)):
        write_png("%s/%s.png" % (OUT, name), 64, 96, arrow_sheet(direction))
        write_text("%s/%s.rs" % (OUT, name), button_renderer("%s/%s.png" % (OUT, name), x1, 13, x2, -13))

    page_arrows()
    hints_bottom_row()
    left_hand_art()

    # The controls screen: two more tab buttons beside smallbutton1 (the
    # three tabs share one origin), and the binding rows, 28 high. An
    # action's name ends 12 left of its row and its key starts inside it:
    # the rows start 420 left of the origin, so that the longest names (18
    # letters) begin on the panel's page, right of its slate frame (the
    # page starts 590 left of the origin).
    for name, x1, x2 in (("smallbutton2", -400, -240), ("smallbutton3", -220, -60)):
        write_png("%s/%s.png" % (OUT, name), 128, 96, mark_sheet(dots))
        write_text("%s/%s.rs" % (OUT, name), button_renderer("%s/%s.png" % (OUT, name), x1, SMALL_HALF, x2, -SMALL_HALF))
    write_png(OUT + "/controlback.png", 128, 32, row_back_sheet)
    looks = [[Quad(-420, 14, -40, -14, 0, 0, 1, 0.5)], [Quad(-420, 14, -40, -14, 0, 0.5, 1, 1)]]
    write_text(OUT + "/controlback.rs",
               renderer(OUT + "/controlback.png", 128, 32, looks, button_animations(0, 1, 1), (-420, -14, -40, 14)))

    # The slot list of the load and save screens: rows 30 apart from y -350
    # down; the row number is printed left of a row, its text inside it.
    # A row's box, where a click selects it, is the whole 30 of its place
    # (from 15.5 above its origin to 14.5 below, so that the last one stops
    # short of the bottom row of buttons at y -605), and the texts are
    # printed about its middle. The preview fills the area that a slot's
    # own screenshot renderer covers (256 x 192 to the left of and around
    # its origin, down to y -341) and is drawn last: so a row's face, 17
    # high from 7 above its origin, stands about the text, and the frame of
    # the selected row, 2 more on every side, stays clear of the preview on
    # the first row and of the buttons on the last. The page arrows, whose
    # origin is the bottom row's, stand to the right of the rows
    # (page_arrows).
    write_png(OUT + "/slotback.png", 128, 32, row_back_sheet)
    looks = [[Quad(-540, 7, -110, -10, 0, 0, 1, 0.5)], [Quad(-540, 7, -110, -10, 0, 0.5, 1, 1)]]
    write_text(OUT + "/slotback.rs",
               renderer(OUT + "/slotback.png", 128, 32, looks, button_animations(0, 1, 1),
                        (-540, -14.5, -110, 15.5)))
    write_png(OUT + "/slotborder.png", 128, 16, slot_border)
    write_text(OUT + "/slotborder.rs",
               renderer(OUT + "/slotborder.png", 128, 16, [[Quad(-544, 9, -106, -12)]], [("still", [0], 0)],
                        (-544, -12, -106, 9)))
    write_png(OUT + "/saveempty.png", 128, 96, empty_preview)
    write_text(OUT + "/saveempty.rs",
               renderer(OUT + "/saveempty.png", 128, 96, [[Quad(-328, 96, -72, -96)]], [("still", [0], 0)],
                        (-328, -96, -72, 96)))

    art_skill_chart.make_skill_chart_art()
    art_hud.make_hud_art()


if __name__ == "__main__":
    main()
    import art_inventory
    art_inventory.make()
