#!/usr/bin/env python3
"""Builds the sample font of the text processes from DejaVu Sans Mono.

Writes:
  data/fonts/mono.png          glyph atlas, white glyphs with coverage alpha
  data/fonts/mono_outline.png  the same atlas with a one-pixel dark outline
  data/fonts/mono.rs           the glyph renderer: one sprite animation per
                               glyph; texture set 0 the plain atlas, set 1
                               the outlined one (same layout)
  data/misc/english.ini        the character map naming that renderer

Each printable ASCII character 33..126 gets a 12x24 cell (space has no glyph:
the text process leaves a gap for unmapped characters), then a panel cell
(translucent black, stretched behind text) and a caret cell (a bar at the
left of the cell), then the HUD's hot-key tags printed after a skill's name:
codes 200 to 202 the digits 1 to 3 in a frame (the closed skill slot), codes
1 to 3 the same digits cut out of a solid box (the open list). Cells sit on a 14x26 grid so that filtering never reads
a neighbour. Glyphs are drawn by ffmpeg's drawtext filter in one run; the
PNG files are written with zlib and struct only.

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
# The hot-key tags: (character code, digit drawn, cut out of a box).
TAGS = ((200, "1", False), (201, "2", False), (202, "3", False), (1, "1", True), (2, "2", True),
        (3, "3", True))

RENDERER = "data/fonts/mono.rs"
TEXTURES = ("data/fonts/mono.png", "data/fonts/mono_outline.png")
CHARMAP = "data/misc/english.ini"


def cell_origin(index):
    """Top-left texture pixel of the glyph rectangle of cell index."""
    return (index % COLUMNS) * PITCH_W + 1, (index // COLUMNS) * PITCH_H + 1


def render_coverage(codes):
    """One ffmpeg run drawing every glyph into its cell; returns gray bytes."""
    with tempfile.TemporaryDirectory() as tmp:
        filters = []
        for index, code in enumerate(codes):
            path = os.path.join(tmp, "g%d.txt" % index)
            with open(path, "wb") as f:
                f.write(bytes([code]))
            x, y = cell_origin(index)
            # ascent is this text's own highest point: subtracting it puts
            # every glyph on the same baseline.
            filters.append(
                "drawtext=fontfile=%s:textfile=%s:fontsize=%d:fontcolor=white:"
                "expansion=none:x=%d:y=%d-ascent" % (FONT, path, FONT_SIZE, x, y + BASELINE))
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
    return bytearray(data)


def keep_inside_cells(coverage, count):
    """Clears whatever a glyph drew outside its own rectangle."""
    inside = bytearray(ATLAS_W * ATLAS_H)
    for index in range(count):
        x0, y0 = cell_origin(index)
        for y in range(y0, y0 + CELL_H):
            for x in range(x0, x0 + CELL_W):
                inside[y * ATLAS_W + x] = 1
    for i in range(len(coverage)):
        if not inside[i]:
            coverage[i] = 0


def plain_rgba(coverage):
    out = bytearray()
    for a in coverage:
        out += bytes((255, 255, 255, a))
    return out


def outlined_rgba(coverage, cells):
    """White glyph over a black outline one pixel wide, within each cell."""
    out = bytearray(ATLAS_W * ATLAS_H * 4)
    for index in range(cells):
        x0, y0 = cell_origin(index)
        for y in range(y0, y0 + CELL_H):
            for x in range(x0, x0 + CELL_W):
                glyph = coverage[y * ATLAS_W + x]
                ring = 0
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        nx, ny = x + dx, y + dy
                        if x0 <= nx < x0 + CELL_W and y0 <= ny < y0 + CELL_H:
                            ring = max(ring, coverage[ny * ATLAS_W + nx])
                # glyph over outline: colour is the glyph's share, alpha the union
                alpha = max(glyph, ring)
                grey = (255 * glyph // alpha) if alpha else 0
                p = (y * ATLAS_W + x) * 4
                out[p:p + 4] = bytes((grey, grey, grey, alpha))
    return out


def fill_special_cells(rgba, panel, caret):
    px, py = cell_origin(panel)
    cx, cy = cell_origin(caret)
    for y in range(CELL_H):
        for x in range(CELL_W):
            p = ((py + y) * ATLAS_W + px + x) * 4
            rgba[p:p + 4] = bytes((0, 0, 0, PANEL_ALPHA))
            if x < 2 and 1 <= y < CELL_H - 1:
                p = ((cy + y) * ATLAS_W + cx + x) * 4
                rgba[p:p + 4] = bytes((255, 255, 255, 255))


def make_tags(coverage, first_cell):
    """Each tag cell takes its digit's coverage, framed or cut out of a box
    that fills the cell but its outermost pixel."""
    for offset, (_, digit, cut_out) in enumerate(TAGS):
        sx, sy = cell_origin(ord(digit) - FIRST_CODE)
        tx, ty = cell_origin(first_cell + offset)
        for y in range(CELL_H):
            for x in range(CELL_W):
                glyph = coverage[(sy + y) * ATLAS_W + sx + x]
                inside = 1 <= x < CELL_W - 1 and 3 <= y < CELL_H - 2
                edge = inside and (x in (1, CELL_W - 2) or y in (3, CELL_H - 3))
                if cut_out:
                    value = 255 - glyph if inside else 0
                else:
                    value = 255 if edge else glyph
                coverage[(ty + y) * ATLAS_W + tx + x] = value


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


def write_renderer(path, cells, names):
    left, top = -CELL_W // 2, CELL_H // 2
    lines = ["2 1"]
    for texture in TEXTURES:
        lines.append('"%s" %d %d %d %d 1 %d %d' % (
            texture, ATLAS_W, ATLAS_H, ATLAS_W, ATLAS_H, ATLAS_W, ATLAS_H))
    lines.append("0 0")
    lines.append("3")
    lines.append(str(cells))
    for index in range(cells):
        x, y = cell_origin(index)
        lines.append("0 0 %d %d %d %d %d %d" % (left, top, x, y, x + CELL_W, y + CELL_H))
    lines.append(str(cells))
    for index in range(cells):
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
    first_tag = len(codes) + 2
    cells = first_tag + len(TAGS)
    if (cells + COLUMNS - 1) // COLUMNS * PITCH_H > ATLAS_H or COLUMNS * PITCH_W > ATLAS_W:
        sys.exit("the cells do not fit the atlas")

    coverage = render_coverage(codes)
    keep_inside_cells(coverage, len(codes))
    make_tags(coverage, first_tag)
    os.makedirs("data/fonts", exist_ok=True)
    os.makedirs("data/misc", exist_ok=True)
    plain = plain_rgba(coverage)
    outlined = outlined_rgba(coverage, cells)
    for rgba, texture in ((plain, TEXTURES[0]), (outlined, TEXTURES[1])):
        fill_special_cells(rgba, panel, caret)
        write_png(texture, rgba)
    names = [""] * len(codes) + ["panel", "caret"] + [""] * len(TAGS)
    write_renderer(RENDERER, cells, names)
    write_charmap(CHARMAP, codes, panel, caret, [(code, first_tag + i) for i, (code, _, _) in enumerate(TAGS)])


if __name__ == "__main__":
    main()
