#!/usr/bin/env python3
"""Replay-only fuzz inputs at the entity table's capacity (4,096 entities a
process).

Level files and saved games are outside input, and a table filled by a file
must leave the game safe: every record is read into the table, the full
table raises its fatal box, and whatever is refused after it (the player
and what he needs, a mover, life bars) must be refused without a fault.
The inputs are too slow to start fuzzing from, so they stand in
fuzz/replay_only/<target>/, which the tests replay beside the corpora. Run
from the source tree:

    scripts/make_capacity_seeds.py
"""
import pathlib

CAPACITY = 4096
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
    # The level's own entities, then bare ones until the table is full: the
    # spawn finds no room for the player and what he needs.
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
    # A slot whose level fills the table, the player among its records: the
    # game is loaded and played with the player sensing a fighter, whose
    # life bars find no room.
    globals_block = ('{\n currentlevel "test"\n ls0 "test"\n player_present "1"\n'
                     ' state_sense "5"\n time_hour "12"\n time_ticloop "30"\n}\n')
    own = (record("area1", 400, -400, "data/models/test_area.rs", 12) +
           record("entry1", 300, -300) +
           fighter("npc_guard1", 500, -500) +
           record("player", 300, -300, variables=' name "player"\n'))
    level = head((800, -800)) + "{\n" + own + bare(CAPACITY - 4) + "\n}\n"
    return globals_block + "\n%%\nA full level\n%%\n" + level


def main():
    for target, name, text in (("level", "full_entity_table.ls", level_seed()),
                               ("path_grid", "full_entity_table.ls", path_grid_seed()),
                               ("saved_game", "full_entity_table.txt", saved_game_seed())):
        (REPLAY_ONLY / target / name).write_text(text)


if __name__ == "__main__":
    main()
