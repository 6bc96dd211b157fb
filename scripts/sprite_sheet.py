"""Directional sprite renderers: frames of eight views each, their pictures
packed onto texture pages, written as a `.rs` file of sprites (primitive
kind 3). Every view is cut to what it covers; equal pictures share one
place on a page; a view with nothing to show gets an empty rectangle.
Standard library only; used by scripts/make-player-data.py.
"""
import os
import struct
import zlib

PAGE = 512      # pages are square; one pixel is one unit on screen
GAP = 1         # clear pixels between pictures, so filtering takes nothing of a neighbour


def png_bytes(width, height, rows):
    """An RGBA PNG of the given rows (bytes of width * 4 each)."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        raw.extend(row)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


class Sheet:
    """Pictures packed in shelves onto pages of PAGE x PAGE pixels."""

    def __init__(self):
        self.places = {}     # picture rows -> (page, left, top)
        self.pictures = []   # (rows, width, height) in order of arrival

    def place(self, picture):
        """Takes a picture (width, height, rows) to be packed; its rows are
        the key of its place once packed."""
        width, height, rows = picture
        if rows not in self.places:
            self.places[rows] = None
            self.pictures.append((rows, width, height))
        return rows

    def pack(self):
        """Places every picture, the tallest first."""
        page, x, y, shelf = 0, GAP, GAP, 0
        for rows, width, height in sorted(self.pictures, key=lambda p: (-p[2], -p[1])):
            assert width + 2 * GAP <= PAGE and height + 2 * GAP <= PAGE
            if x + width + GAP > PAGE:
                x, y, shelf = GAP, y + shelf + GAP, 0
            if y + height + GAP > PAGE:
                page, x, y, shelf = page + 1, GAP, GAP, 0
            self.places[rows] = (page, x, y)
            x += width + GAP
            shelf = max(shelf, height)
        return page + 1

    def pages(self):
        """Rows of every page, as PNG files' contents."""
        count = max((place[0] for place in self.places.values()), default=0) + 1
        canvases = [[bytearray(PAGE * 4) for _ in range(PAGE)] for _ in range(count)]
        for rows, width, height in self.pictures:
            page, x, y = self.places[rows]
            for j, row in enumerate(rows):
                canvases[page][y + j][x * 4:(x + width) * 4] = row
        return [png_bytes(PAGE, PAGE, [bytes(r) for r in canvas]) for canvas in canvases]


def renderer_text(texture_names, frames, animations, box, walls):
    """A sprite renderer.

    frames: per frame, its eight views, each (left, top, width, height, rows)
    from the spot the entity stands on (y up), or None for nothing;
    animations: (next, [(ticks, frame index), ...]) each; box (x1, y1, x2,
    y2); walls [(x1, y1, x2, y2, group), ...]. texture_names(count) names
    the pages. Returns (renderer text, [PNG contents of each page])."""
    sheet = Sheet()
    keys = [[sheet.place(view[2:]) if view else None for view in views] for views in frames]
    count = sheet.pack()
    names = texture_names(count)
    out = ["1 %d" % count]
    out += ['"%s" %d %d %d %d 1 %d %d' % (name, PAGE, PAGE, PAGE, PAGE, PAGE, PAGE) for name in names]
    out += ["0 0", "3", str(len(frames))]
    for views, view_keys in zip(frames, keys):
        parts = [str(len(views))]
        for view, key in zip(views, view_keys):
            if view is None:
                parts.append("0 0 0 0 0 0 0")
                continue
            page, x, y = sheet.places[key]
            left, top, width, height = view[:4]
            parts.append("%d %d %d %d %d %d %d" % (page, left, top, x, y, x + width, y + height))
        out.append(" ".join(parts))
    out.append(str(len(animations)))
    for following, steps in animations:
        out.append("%d %d" % (len(steps), following))
        out += ["%d %d 0" % step for step in steps]
    out.append("%g %g %g %g" % box)
    out.append(str(len(walls)))
    out += ["%g %g %g %g %d" % wall for wall in walls]
    return "\n".join(out) + "\n", sheet.pages()


def write(root, path, data):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb" if isinstance(data, bytes) else "w", **({} if isinstance(data, bytes) else
                                                                  {"newline": "\n"})) as f:
        f.write(data)
