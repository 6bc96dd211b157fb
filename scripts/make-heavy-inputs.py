#!/usr/bin/env python3
"""Writes the heavy inputs that loading times are measured on.

    scripts/make-heavy-inputs.py <folder>    all of them, into the folder
    scripts/make-heavy-inputs.py --seeds     the fuzz seeds among them

- bounds-only.ls: a level with bounds of 1e9 (the largest path grid) and no
  entity: what a level of that size costs on its own.
- trees-128.ls, trees-1024.ls: the same level with that many of the
  village's trees at scale 1000, each placed so that its box covers the
  whole path grid while its walls (the trunk) lie beyond it.
- saved-trees-128.txt: a saved game (in the form the saved_game fuzz target
  reads: globals, description and the level's state, cut at "%%" lines)
  whose current level's state is trees-128.ls.
- sprites-10000.rs, sprites-50000.rs: sprite renderers with that many
  texture entries in one set and one sprite frame on each.
- walls-64.txt: a level of the same bounds with 64 entities of one renderer
  of 2,000 walls, each wall crossing the whole path grid from its top edge
  to its bottom edge (a fan through the grid's centre), in the form the
  path_grid fuzz target reads: the level, then after a "%%" line the
  renderer, which the target writes as data/fuzz/walls.rs. Its grid build
  against bounds-only.ls (build/fuzz/path_grid_replay <file>) is what the
  walls cost.
- walls-beyond-floats-64.txt: the same fan, each wall's lower end beyond the
  float range (infinite once read), so that the walls cut no cell and the
  mover can walk, yet every wall's box covers the grid: each move the
  searches test looks at all of them.
- rooms-64.txt: the same level with 2,000 walls of 500 nested square rooms
  around the grid's centre, each room 40 units wider than the one inside
  it; the mover walks outside them, in the grid's corner, inside the
  entities' boxes. The searches of these two (path_grid_replay) are what
  the collision tests cost among many walls.

The level and saved-game inputs are read as the level, path_grid and
saved_game fuzz targets read theirs (build/fuzz/level_replay <file>, for
example, loads and starts the level); --seeds writes the 128-tree level and
saved game as trees_over_the_grid, and the wall levels as
walls_across_the_grid, walls_beyond_the_floats and rooms_around_the_centre,
among those targets' replay-only inputs (fuzz/replay_only/<target>/:
replayed by the tests, too slow to start fuzzing from).
"""
import os
import sys

TREE = "data/models/village/tree.rs"
# The tree's box is -64..64 across and -9..160 up, its trunk walls -12..12
# and -9..9. At scale 1000, placed at (64000, -160000), the box spans x 0
# to 128000 and y -169000 to 0, over the whole grid (0 to 40960 across and
# down), while the walls lie beyond it, at x 52000 to 76000 and y -169000
# to -151000.
SCALE = 1000
TREE_X, TREE_Y = 64000, -160000


def level_header(bound):
    lines = ["ver1.3 ", "0 0 1 1 0.75 0 0", "1 0.5 0.25 0.5 400 2 10 20 -100"]
    lines += ["0 0 0 0 0 0 0 0 0"] * 63
    lines += ["0 0 -512 100 50 -512 5 0 ", "0 0 0 0 0 0 0 0 0 ", "1 1 1 1 1 1 0 0 0 ", "1 0"]
    lines += ["{", ' levelname "Heavy"', ' boundx1 "0"', ' boundx2 "%s"' % bound, ' boundy1 "-%s"' % bound,
              ' boundy2 "0"', "}", ""]
    return lines


def entity(name, renderer, x, y, scale):
    s = "%g" % scale
    return [
        "",
        name,
        '"%s"' % renderer,
        "1 1 0 0 0",
        "0 0",
        "0 0 0 0",
        "1 1 0",
        "1 1 1 1 1 1 0 0 0 ",
        "0",
        "%g %g 0 %g %g 0 0 0 " % (x, y, x, y),
        "%g %g " % (x, y),
        "0 0 0 0 0 0 0 0 0 ",
        " ".join([s] * 6) + " 0 0 0 ",
        "1 0",
        # A level shows an entity only at the times of day it names.
        "{",
        ' light_showbyday "1"',
        ' light_showbynight "1"',
        "}",
    ]


def level(trees):
    lines = level_header("1e9") + ["{"]
    for i in range(trees):
        lines += entity("struc_tree%04d" % i, TREE, TREE_X + i, TREE_Y, SCALE)
    lines += ["", "}", ""]
    return "\n".join(lines)


def saved_game(trees):
    globals_block = '{\n currentlevel "test"\n ls0 "test"\n player_present "1"\n}\n'
    return globals_block + "\n%%\nHeavy\n%%\n" + level(trees)


def sprites(entries):
    out = ["1 %d" % entries]
    out += ['"data/textures/sheet%05d.png" 64 64 64 64 1 64 64' % i for i in range(entries)]
    out += ["0 0", "3", "%d" % entries]
    out += ["0 %d -32 32 0 0 64 64" % i for i in range(entries)]
    out += ["1", "1 0 \"still\"", "1 0 0", "-32 -32 32 32", "0", ""]
    return "\n".join(out)


# The largest path grid is 1,024 cells of 40 units a side.
GRID = 40960
WALLS = 2000


def wall_renderer(walls):
    # No textures, sounds, frames or animations: a box over the grid and the
    # walls, wall i from (x, 0) on the top edge to (GRID - x, -GRID) on the
    # bottom one.
    out = ["0 0", "0 0", "3", "0", "0", "0 -%d %d 0" % (GRID, GRID), "%d" % walls]
    for i in range(walls):
        x = GRID * (i + 0.5) / walls
        out.append("%g 0 %g -%d 0" % (x, GRID - x, GRID))
    return "\n".join(out) + "\n"


def wall_renderer_beyond_floats(walls):
    out = ["0 0", "0 0", "3", "0", "0", "0 -%d %d 0" % (GRID, GRID), "%d" % walls]
    for i in range(walls):
        x = GRID * (i + 0.5) / walls
        out.append("%g 0 %g -1e39 0" % (x, GRID - x))
    return "\n".join(out) + "\n"


def room_renderer(rooms):
    # Room r spans r * 20 + 20 units each way from the grid's centre.
    out = ["0 0", "0 0", "3", "0", "0", "0 -%d %d 0" % (GRID, GRID), "%d" % (4 * rooms)]
    c = GRID // 2
    for r in range(rooms):
        h = 20 * r + 20
        x1, x2, y1, y2 = c - h, c + h, -c - h, -c + h
        out += ["%d %d %d %d 0" % (x1, y1, x2, y1), "%d %d %d %d 0" % (x2, y1, x2, y2),
                "%d %d %d %d 0" % (x1, y2, x2, y2), "%d %d %d %d 0" % (x1, y1, x1, y2)]
    return "\n".join(out) + "\n"


def wall_level(entities, renderer):
    lines = level_header("1e9") + ["{"]
    for i in range(entities):
        lines += entity("struc_walls%02d" % i, "data/fuzz/walls.rs", 0, 0, 1)
    lines += ["", "}", ""]
    return "\n".join(lines) + "\n%%\n" + renderer


def inputs():
    return {
        "bounds-only.ls": level(0),
        "trees-128.ls": level(128),
        "trees-1024.ls": level(1024),
        "saved-trees-128.txt": saved_game(128),
        "sprites-10000.rs": sprites(10000),
        "sprites-50000.rs": sprites(50000),
        "walls-64.txt": wall_level(64, wall_renderer(WALLS)),
        "walls-beyond-floats-64.txt": wall_level(64, wall_renderer_beyond_floats(WALLS)),
        "rooms-64.txt": wall_level(64, room_renderer(WALLS // 4)),
    }


# The seeds: replay-only file, and the input it holds.
SEEDS = {
    "level/trees_over_the_grid.ls": "trees-128.ls",
    "path_grid/trees_over_the_grid.ls": "trees-128.ls",
    "path_grid/walls_across_the_grid.txt": "walls-64.txt",
    "path_grid/walls_beyond_the_floats.txt": "walls-beyond-floats-64.txt",
    "path_grid/rooms_around_the_centre.txt": "rooms-64.txt",
    "saved_game/trees_over_the_grid.txt": "saved-trees-128.txt",
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    files = inputs()
    if sys.argv[1] == "--seeds":
        replay = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "replay_only")
        targets = {os.path.join(replay, seed): files[name] for seed, name in SEEDS.items()}
    else:
        os.makedirs(sys.argv[1], exist_ok=True)
        targets = {os.path.join(sys.argv[1], name): text for name, text in files.items()}
    for path, text in targets.items():
        with open(path, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
