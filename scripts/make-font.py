#!/usr/bin/env python3
"""Builds the sample font of the text processes from DejaVu Sans Mono.

Writes:
  data/fonts/mono.png          glyph atlas of the large text ("text"): white
                               glyphs with coverage alpha over a dark edge
                               one texel wide
  data/fonts/mono_outline.png  the same atlas for the small texts, its dark
                               outline four texels wide
  data/fonts/mono.rs           the glyph renderer: one sprite animation per
                               glyph; texture set 0 the large text's atlas,
                               set 1 the small texts' (same layout)
  data/misc/english.ini        the character map naming that renderer

Each printable ASCII character 33..126 gets a 12x24 cell (space has no glyph:
the text process leaves a gap for unmapped characters), then a panel cell
(translucent black, stretched behind text) and a caret cell (a bar at the
left of the cell), then the HUD's hot-key tags printed after a skill's name,
which tell the key that chooses the skill: codes 200 to 202 (the closed
skill slot) a blank and "F1" to "F3" as the font writes them, in a cell
three wide that reaches right of its place (the tag ends the line); codes
1 to 3 (the open list, where a bracket follows) the digits 1 to 3 small
and raised within one cell. Cells sit on a 14x26 grid (the tags on the row
after the last) so that filtering never reads a neighbour.
Glyphs are drawn by ffmpeg's drawtext filter in one run; the PNG files are
written with zlib and struct only.

Usage: scripts/make-font.py [repository root]
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
FONT_SIZE = 20
CELL_W, CELL_H = 12, 24
BASELINE = 18  # rows from the top of a cell to the baseline
PITCH_W, PITCH_H = CELL_W + 2, CELL_H + 2
COLUMNS = 18
ATLAS_W, ATLAS_H = 256, 256
FIRST_CODE, LAST_CODE = 33, 126
PANEL_ALPHA = 176
# The width of the outline round the glyphs of the small texts' atlas, in
# texels. The small text shows a texel at about half a screen pixel or less
# (0.38 at 640 x 480): four make a pixel and a half of dark round each
# stroke, on which the pale inks of the floating lines (an award's green
# over the village's pale cobbles at dusk) read better than the HUD's
# message line reads on its dark edge; with two the ground showed through
# beside the strokes and the green read at 2.2:1, with three at 4.2:1.
OUTLINE = 4
# The width of the dark edge round the large text's glyphs, in texels. The
# large text shows a texel at about a screen pixel (0.625 at 640 x 480, 1.0
# at 1024 x 768): its pale lines, the HUD's message line among them, stand
# bare over the level, and one texel of dark keeps them apart from a ground
# as pale as their ink, the village square at dusk.
EDGE = 1
# The hot-key tags: (character code, what it shows, wide). A wide tag is a
# blank and the key's name as the font writes it; a narrow one the key's
# number raised and small (TAG_FONT_SIZE, its top at the letters' top) in
# one cell, with a thinner outline.
TAGS = ((200, "F1", True), (201, "F2", True), (202, "F3", True), (1, "1", False), (2, "2", False),
        (3, "3", False))
TAG_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
WIDE_TAG_GAP = CELL_W  # a blank
WIDE_TAG_W = WIDE_TAG_GAP + 2 * CELL_W + OUTLINE  # the blank, two letters and their outline's room
TAG_FONT_SIZE = 14
TAG_BASELINE = 14

# The grey levels of ffmpeg's black and white.
VIDEO_BLACK, VIDEO_WHITE = 16, 235

RENDERER = "data/fonts/mono.rs"
TEXTURES = ("data/fonts/mono.png", "data/fonts/mono_outline.png")
CHARMAP = "data/misc/english.ini"


def cell_origin(index):
    """Top-left texture pixel of the glyph rectangle of grid place index."""
    return (index % COLUMNS) * PITCH_W + 1, (index // COLUMNS) * PITCH_H + 1


def layout(grid_cells):
    """The rectangles (x, y, width) of every glyph: grid_cells on the grid,
    then the tags, the wide ones first, on the row after."""
    rects = [cell_origin(i) + (CELL_W,) for i in range(grid_cells)]
    x, y = 1, cell_origin(((grid_cells + COLUMNS - 1) // COLUMNS) * COLUMNS)[1]
    for _, _, wide in TAGS:
        width = WIDE_TAG_W if wide else CELL_W
        rects.append((x, y, width))
        x += width + 2
    return rects


def render_coverage(codes, rects):
    """One ffmpeg run drawing every glyph and tag into its rectangle;
    returns gray bytes."""
    with tempfile.TemporaryDirectory() as tmp:
        filters = []

        def draw(index, text, font, size, x, baseline):
            path = os.path.join(tmp, "g%s.txt" % index)
            with open(path, "wb") as f:
                f.write(text)
            # ascent is this text's own highest point: subtracting it puts
            # every glyph on the same baseline.
            filters.append(
                "drawtext=fontfile=%s:textfile=%s:fontsize=%d:fontcolor=white:"
                "expansion=none:x=%d:y=%d-ascent" % (font, path, size, x, baseline))

        for index, code in enumerate(codes):
            x, y, _ = rects[index]
            draw(index, bytes([code]), FONT, FONT_SIZE, x, y + BASELINE)
        first_tag = len(rects) - len(TAGS)
        for offset, (_, key, wide) in enumerate(TAGS):
            x, y, _ = rects[first_tag + offset]
            if wide:
                # Each letter on its own, so that both stand on the baseline
                # as the font's own letters do.
                for n, letter in enumerate(key):
                    draw("t%d_%d" % (offset, n), letter.encode(), FONT, FONT_SIZE,
                         x + WIDE_TAG_GAP + n * CELL_W, y + BASELINE)
            else:
                draw("t%d" % offset, key.encode(), TAG_FONT, TAG_FONT_SIZE, x + 2, y + TAG_BASELINE)
        script = os.path.join(tmp, "filters.txt")
        with open(script, "w") as f:
            f.write(",\n".join(filters))
        out = os.path.join(tmp, "atlas.gray")
        subprocess.run(
            ["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
             "color=black:size=%dx%d,format=gray" % (ATLAS_W, ATLAS_H),
             "-frames:v", "1", "-filter_script:v", script,
             "-f", "rawvideo", "-pix_fmt", "gray", out],
            check=True)
        with open(out, "rb") as f:
            data = f.read()
    if len(data) != ATLAS_W * ATLAS_H:
        sys.exit("ffmpeg gave %d bytes, expected %d" % (len(data), ATLAS_W * ATLAS_H))
    # The grey comes in video range, black 16 and white 235: taken as it is,
    # every cell would hold a faint box and no stroke would be opaque.
    return bytearray(max(0, min(255, round((v - VIDEO_BLACK) * 255 / (VIDEO_WHITE - VIDEO_BLACK)))) for v in data)


def keep_inside_cells(coverage, rects):
    """Clears whatever a glyph drew outside its own rectangle."""
    inside = bytearray(ATLAS_W * ATLAS_H)
    for x0, y0, width in rects:
        for y in range(y0, y0 + CELL_H):
            for x in range(x0, x0 + width):
                inside[y * ATLAS_W + x] = 1
    for i in range(len(coverage)):
        if not inside[i]:
            coverage[i] = 0


def outlined_rgba(coverage, rects, widths):
    """White glyph over a black outline widths[i] texels wide, within each
    rectangle. The small text shows a texel at about half a screen pixel
    (0.48 at 800 x 600), so a ring of one texel blurs into the ground under
    it: the small texts' four make a pixel and a half of dark round each
    stroke, on which the pale inks read over a light ground."""
    out = bytearray(ATLAS_W * ATLAS_H * 4)
    for (x0, y0, width), outline in zip(rects, widths):
        reach = [(dx, dy) for dy in range(-outline, outline + 1) for dx in range(-outline, outline + 1)
                 if dx * dx + dy * dy <= outline * outline + 1]
        for y in range(y0, y0 + CELL_H):
            for x in range(x0, x0 + width):
                glyph = coverage[y * ATLAS_W + x]
                ring = 0
                for dx, dy in reach:
                    nx, ny = x + dx, y + dy
                    if x0 <= nx < x0 + width and y0 <= ny < y0 + CELL_H:
                        ring = max(ring, coverage[ny * ATLAS_W + nx])
                # glyph over outline: colour is the glyph's share, alpha the union
                alpha = max(glyph, ring)
                grey = (255 * glyph // alpha) if alpha else 0
                p = (y * ATLAS_W + x) * 4
                out[p:p + 4] = bytes((grey, grey, grey, alpha))
    return out


def fill_special_cells(rgba, panel, caret):
    px, py, _ = panel
    cx, cy, _ = caret
    for y in range(CELL_H):
        for x in range(CELL_W):
            p = ((py + y) * ATLAS_W + px + x) * 4
            rgba[p:p + 4] = bytes((0, 0, 0, PANEL_ALPHA))
            if x < 2 and 1 <= y < CELL_H - 1:
                p = ((cy + y) * ATLAS_W + cx + x) * 4
                rgba[p:p + 4] = bytes((255, 255, 255, 255))


def write_png(path, rgba):
    raw = bytearray()
    stride = ATLAS_W * 4
    for y in range(ATLAS_H):
        raw.append(0)
        raw += rgba[y * stride:(y + 1) * stride]

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", ATLAS_W, ATLAS_H, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_renderer(path, rects, names):
    left, top = -CELL_W // 2, CELL_H // 2
    lines = ["2 1"]
    for texture in TEXTURES:
        lines.append('"%s" %d %d %d %d 1 %d %d' % (
            texture, ATLAS_W, ATLAS_H, ATLAS_W, ATLAS_H, ATLAS_W, ATLAS_H))
    lines.append("0 0")
    lines.append("3")
    lines.append(str(len(rects)))
    for x, y, width in rects:
        lines.append("0 0 %d %d %d %d %d %d" % (left, top, x, y, x + width, y + CELL_H))
    lines.append(str(len(rects)))
    for index in range(len(rects)):
        name = (' "%s"' % names[index]) if names[index] else ""
        lines.append("1 %d%s 1000 %d 0" % (index, name, index))
    lines.append("%d %d %d %d" % (left, -CELL_H // 2, CELL_W // 2, top))
    lines.append("0")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def write_charmap(path, codes, panel, caret, tags):
    lines = [RENDERER, "1", "tooltip %d" % panel, "cursor %d" % caret]
    for index, code in enumerate(codes):
        lines.append("%d %d" % (code, index))
    for code, index in tags:
        lines.append("%d %d" % (code, index))
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    os.chdir(root)
    codes = list(range(FIRST_CODE, LAST_CODE + 1))
    panel, caret = len(codes), len(codes) + 1
    rects = layout(len(codes) + 2)
    first_tag = len(codes) + 2
    if any(x + width > ATLAS_W or y + CELL_H > ATLAS_H for x, y, width in rects):
        sys.exit("the cells do not fit the atlas")

    coverage = render_coverage(codes, rects)
    keep_inside_cells(coverage, rects[:len(codes)] + rects[first_tag:])
    os.makedirs("data/fonts", exist_ok=True)
    os.makedirs("data/misc", exist_ok=True)
    large = outlined_rgba(coverage, rects, [EDGE] * len(rects))
    widths = [OUTLINE] * first_tag + [OUTLINE if wide else 1 for _, _, wide in TAGS]
    outlined = outlined_rgba(coverage, rects, widths)
    for rgba, texture in ((large, TEXTURES[0]), (outlined, TEXTURES[1])):
        fill_special_cells(rgba, rects[panel], rects[caret])
        write_png(texture, rgba)
    names = [""] * len(codes) + ["panel", "caret"] + [""] * len(TAGS)
    write_renderer(RENDERER, rects, names)
    write_charmap(CHARMAP, codes, panel, caret, [(code, first_tag + i) for i, (code, _, _) in enumerate(TAGS)])


if __name__ == "__main__":
    main()
