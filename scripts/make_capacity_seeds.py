#!/usr/bin/env python3
"""Replay-only fuzz inputs at the tables' bounds (4,096 entities a process,
and the other tables a saved game fills).

Level files and saved games are outside input, and a table filled by a file
must leave the game safe. Each table keeps room for the game's own names
(world/game/global_names.cpp, world/level/level_names.cpp): what a file
brings beside them stops that reserve short of the table's capacity. A level
of the game's data is read up to that room and no further (the game would
end with the full table's box), and the player and what he needs still find
their room. A saved game that stands at the room of a table (the globals, a
level's variables or entities, an entity's variables), the game's own names
left out, is loaded and played, and the game makes its own names beside what
it brought; one name past the room, or a table filled to its capacity, is
refused as damaged, never with the box: the saved_game target fails on a box
while the slot is loaded, played, saved or deleted. So are slots that name
more renderers, pictures or sounds than the caches hold. The inputs are too
slow to start fuzzing from, so they stand in fuzz/replay_only/<target>/,
which the tests replay beside the corpora. Run from the source tree:

    scripts/make_capacity_seeds.py
"""
import pathlib

CAPACITY = 4096
# What each table takes of names other than the game's own: its capacity
# less its reserve (CGame::kGlobalsCapacity and kGlobalsReserve, CProcess's
# capacities and the level's reserves).
GLOBALS_ROOM = 8192 - 1024
LEVEL_VARIABLES_ROOM = 2048 - 400
ENTITY_VARIABLES_ROOM = 256 - 128
ENTITIES_ROOM = CAPACITY - 64
ROOT = pathlib.Path(__file__).resolve().parent.parent
REPLAY_ONLY = ROOT / "fuzz" / "replay_only"

LIGHTS = "0 0 0 0 0 0 0 0 0\n" * 64


def head(bounds, variables=""):
    """A version 1.3 state file up to its entities: view, lights, camera and
    the process variables with the level's bounds."""
    x2, y1 = bounds
    return ("ver1.3 \n0 0 1 0.8359375 0.626953125 0.003 0\n" + LIGHTS +
            "400 -400 -525 400 -400 -525 0 0 \n0 0 0 0 0 0 0 0 0 \n1 1 1 1 1 1 0 0 0 \n1 0\n"
            "{\n angle \"0\"\n boundx1 \"0\"\n boundx2 \"%d\"\n boundy1 \"%d\"\n boundy2 \"0\"\n%s}\n\n"
            % (x2, y1, variables))


def record(key, x, y, renderer="", scale=1, variables=""):
    """One entity record: visible, at (x, y), with its own variables."""
    name = '"%s"\n' % renderer if renderer else ""
    return ("\n%s\n%s1 0 0 0 0\n0 0\n0 0 0 0\n1 1 0\n1 1 1 1 1 1 0 0 0 \n0\n"
            "%g %g 0 %g %g 0 0 0 \n%g %g \n0 0 0 0 0 0 0 0 0 \n%g %g %g %g %g %g 0 0 0 \n1 0\n{\n%s}\n"
            % (key, name, x, y, x, y, x, y, scale, scale, scale, scale, scale, scale, variables))


def bare(count, first=0):
    """Entities without renderer or variables, keyed to sort after the rest."""
    return "".join(record("zbare%04d" % i, 50 + (i * 7) % 700, -50 - (i * 13) % 700)
                   for i in range(first, first + count))


def fighter(key, x, y):
    return record(key, x, y, variables=' behavior "melee_fight"\n health_total "10"\n'
                  ' health_totalmult "20"\n side "hostile"\n state "idle"\n')


def level_seed():
    # The level's own entities, then bare ones past the table's capacity:
    # the read stops at the room for them, and the spawn still finds room
    # for the player and what he needs.
    own = (record("area1", 400, -400, "data/models/test_area.rs", 12) +
           record("entry1", 300, -300, variables=' rotate "2"\n') +
           fighter("npc_guard1", 500, -500) +
           record("struc_crate1", 600, -600, "data/models/test_crate.rs") +
           record("trap_spikes1", 200, -600, variables=' behavior "multiuse"\n is_trap "1"\n'))
    return head((800, -800)) + "{\n" + own + bare(CAPACITY - 5) + "\n}\n"


def path_grid_seed():
    # Walled entities filling the table but for the one the target adds.
    walled = "".join(record("crate%04d" % i, 40 + (i % 64) * 11, -40 - (i // 64) * 11,
                            "data/models/test_crate.rs", 0.05)
                     for i in range(CAPACITY - 1))
    return head((800, -800)) + "{\n" + walled + "\n}\n"


def saved_game_seed():
    # A slot whose level fills the table, the player among its records: it
    # holds more than the room for entities other than the game's own, and
    # is refused.
    globals_block = ('{\n currentlevel "test"\n ls0 "test"\n player_present "1"\n'
                     ' state_sense "5"\n time_hour "12"\n time_ticloop "30"\n}\n')
    own = (record("area1", 400, -400, "data/models/test_area.rs", 12) +
           record("entry1", 300, -300) +
           fighter("npc_guard1", 500, -500) +
           record("player", 300, -300, variables=' name "player"\n'))
    level = head((800, -800)) + "{\n" + own + bare(CAPACITY - 4) + "\n}\n"
    return globals_block + "\n%%\nA full level\n%%\n" + level


def repeated(count, lines):
    """The slot archive's block: the lines `count` times, "{n}" numbering them."""
    return "%%%%[ %d\n%s%%%%]\n" % (count, lines)


def past_table_slot(title, globals_lines="", level_variables="", entities="", files=""):
    """A slot of one level, test, with more in its globals, its level's
    variables or its entities than a table takes, and files of its own."""
    globals_block = ('{\n currentlevel "test"\n ls0 "test"\n player_present "1"\n%s}\n'
                     % globals_lines)
    level = (head((800, -800), level_variables) + "{\n" +
             record("area1", 400, -400, "data/models/test_area.rs", 12) +
             record("player", 300, -300, variables=' name "player"\n') + entities + "\n}\n")
    return globals_block + "%%\n" + title + "\n%%\n" + level + files


def past_table_seeds():
    bare_record = record("zbare{n}", 100, -100)
    if not bare_record.startswith("\n"):
        raise ValueError("a record starts on a line of its own")
    return {
        "past_the_globals_table.txt": past_table_slot(
            "More globals than their table takes",
            globals_lines=repeated(8200, ' extra{n} "1"\n')),
        "past_the_entity_table.txt": past_table_slot(
            "More entities than a level takes",
            entities=repeated(CAPACITY + 4, bare_record[1:])),
        "past_an_entitys_variables.txt": past_table_slot(
            "An entity of more variables than it takes",
            entities=record("crowded", 200, -200, variables=repeated(300, ' v{n} "1"\n'))),
        "past_the_level_variables.txt": past_table_slot(
            "A level of more variables than it takes",
            level_variables=repeated(2100, ' lv{n} "1"\n')),
        "past_the_renderer_cache.txt": past_table_slot(
            "More renderers than their cache holds",
            entities=repeated(2100, record("struc{n}", 100, -100, "nowhere/r{n}.rs")[1:])),
        "past_the_picture_cache.txt": past_table_slot(
            "More pictures than their cache holds",
            entities=record("pictures", 200, -200, "save/save1/pictures.rs"),
            files="%% file pictures.rs\n1 1100\n" +
            repeated(1100, '"data/textures/none{n}.png" 8 8 8 8 0 8 8\n') + "0 0\n"),
        "past_the_sound_cache.txt": past_table_slot(
            "More sounds than their cache holds",
            entities=record("sounds", 200, -200, "save/save1/sounds.rs"),
            files="%% file sounds.rs\n0 0\n1 300\n" +
            repeated(300, '"data/soundfx/none{n}.wav" 0\n')),
    }


def own_names_left_out(title, globals_lines="", level_variables="", entities=""):
    """A slot of one level, test, of the player alone besides what it brings:
    the game's own names it needs (but the level and where he stands) are
    left out, for the game to make beside them."""
    globals_block = '{\n currentlevel "test"\n ls0 "test"\n player_present "1"\n%s}\n' % globals_lines
    level = (head((800, -800), level_variables) + "{\n" +
             record("player", 300, -300) + entities + "\n}\n")
    return globals_block + "%%\n" + title + "\n%%\n" + level


def room_seeds():
    """Each table at its room for other names, and one name past it."""
    seeds = {}
    for past, extra in (("at_the_room", 0), ("one_past_the_room", 1)):
        seeds["globals_%s.txt" % past] = own_names_left_out(
            "Globals at their room", globals_lines=repeated(GLOBALS_ROOM + extra, ' extra{n} "1"\n'))
        seeds["level_variables_%s.txt" % past] = own_names_left_out(
            "A level's variables at their room",
            level_variables=repeated(LEVEL_VARIABLES_ROOM + extra, ' lv{n} "1"\n'))
        seeds["entity_variables_%s.txt" % past] = own_names_left_out(
            "An entity's variables at their room",
            entities=record("npc_crowded", 200, -200, variables=' behavior "melee_fight"\n side "hostile"\n' +
                            repeated(ENTITY_VARIABLES_ROOM + extra, ' v{n} "1"\n')))
        seeds["entities_%s.txt" % past] = own_names_left_out(
            "Entities at their room",
            entities=repeated(ENTITIES_ROOM + extra, record("zbare{n}", 100, -100)[1:]))
    return seeds


def main():
    for target, name, text in (("level", "full_entity_table.ls", level_seed()),
                               ("path_grid", "full_entity_table.ls", path_grid_seed())):
        (REPLAY_ONLY / target / name).write_text(text)
    # Played, the full level's tick refuses what it adds (the guard's life
    # bars) and the game goes on.
    (REPLAY_ONLY / "saved_game" / "full_entity_table.txt").write_text(saved_game_seed())
    for name, text in {**past_table_seeds(), **room_seeds()}.items():
        (REPLAY_ONLY / "saved_game" / name).write_text(text)


if __name__ == "__main__":
    main()
