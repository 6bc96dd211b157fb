#!/usr/bin/env python3
"""Seeds of the saved_game fuzz target that bring a slot folder as an
archive (fuzz/slot_archive.h): entries beside the slot's own files, made
many at once from a few lines, so that each seed stays small to read and to
mutate. Each stands for one way in which a slot from anyone makes the game
spend: bytes copied by a load, memory kept for walls and for one file under
many names, folder listings, script work in a tick, scripts that cannot
load, side files (description, preview) that are no plain files, the
making of scripts many characters name, built-ins that do much in one call,
turns and the names scripts give their characters, the log, what one level
reads from save/, debug walls, an interrupted save's leftovers and more
folders than the listings keep.

The light ones go into fuzz/corpus/saved_game/, where fuzzing starts from
them; the ones at the sizes that showed the faults (hundreds of megabytes
copied, a million walls, 270,000 files, thousands of characters) into
fuzz/replay_only/saved_game/, which the tests replay beside the corpus.
Those that still fail a property of the target go into
fuzz/pending/saved_game/, each with a note of what it shows (NAME.note),
where no test replays them until the game is mended.
Run from anywhere:

    scripts/make_archive_seeds.py
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus" / "saved_game"
REPLAY_ONLY = ROOT / "fuzz" / "replay_only" / "saved_game"
PENDING_FOLDER = ROOT / "fuzz" / "pending" / "saved_game"

SLOT = "save/save1"
LIGHTS = "0 0 0 0 0 0 0 0 0\n" * 64


def globals_block(levels=("test",), extra=""):
    listed = "".join(' ls%d "%s"\n' % (i, level) for i, level in enumerate(levels))
    return ('{\n currentlevel "%s"\n%s gold "1"\n player_present "1"\n%s}\n'
            % (levels[0], listed, extra))


def state_head(width=2048, variables=""):
    """A version 1.3 level state up to its entities, with the test level's
    bounds (or a wider level's), and level variables besides."""
    return ("ver1.3 \n0 0 1 0.8359375 0.626953125 0.003 0\n" + LIGHTS +
            "1024 -1024 -525 1024 -1024 -525 0 0 \n0 0 0 0 0 0 0 0 0 \n1 1 1 1 1 1 0 0 0 \n1 0\n"
            '{\n angle "0"\n%s boundx1 "0"\n boundx2 "%d"\n boundy1 "-%d"\n boundy2 "0"\n'
            ' camera_lock "0"\n title "Test level"\n}\n\n' % (variables, width, width))


def record(key, x, y, renderer="", variables="", scale=1):
    """One entity record at (x, y); the coordinates may be expressions of
    the archive's {n} given as text."""
    name = '"%s"\n' % renderer if renderer else ""
    s = "%s %s %s %s %s %s 0 0 0 " % ((scale,) * 6)
    return ("\n%s\n%s1 0 0 0 0\n0 0\n0 0 0 0\n1 1 0\n1 1 1 1 1 1 0 0 0 \n0\n"
            "%s %s 0 %s %s 0 0 0 \n%s %s \n0 0 0 0 0 0 0 0 0 \n%s\n1 0\n{\n%s}\n"
            % (key, name, x, y, x, y, x, y, s, variables))


SHOWN = ' light_showbyday "1"\n light_showbynight "1"\n'


def own_entities():
    """The test level's own area, entry and guard."""
    return (record("area1", 1024, -1024, "data/models/test_area.rs", scale=64) +
            record("entry1", 300, -300, variables=' rotate "2"\n') +
            record("npc_guard1", 1200, -1200,
                   variables=' health_totalmult "50"\n' + SHOWN + ' state "idle"\n'))


def repeated(count, text):
    """Lines standing count times in the archive, {n} counting them."""
    return "%%%%[ %d\n%s%%%%]\n" % (count, text)


def state(entities="", width=2048, after="", variables=""):
    return state_head(width, variables) + "{\n" + own_entities() + entities + "\n}\n" + after


def slot(globals_text, description, states, entries=""):
    """The archive: the slot's own files cut at "%%" lines, then entries."""
    parts = [globals_text, description + "\n"] + list(states)
    return "%%\n".join(parts) + entries


def entry(kind, name, argument="", text=""):
    line = "%%%% %s %s%s\n" % (kind, name, " " + argument if argument else "")
    return line + text


def wall_renderer(walls):
    """A renderer of walls alone: no textures, sounds, frames or animations;
    wall n runs down from (n mod 2048, 0), 100 units long."""
    return ("0 0\n0 0\n3\n0\n0\n0 -2048 2048 0\n%d\n" % walls +
            repeated(walls, "{n} 0 {n} -100 0\n"))


def placed(count, key, renderer, variables=SHOWN):
    """count entities of one renderer, spread over the level."""
    return repeated(count, record(key + "{n}", "{n}0", "-{n}0", renderer, variables))


def character(count, key, script, x="{n}0", y="-{n}0"):
    """count characters running a script each tick, each a name of its own."""
    variables = (' behavior "scripted"\n health_totalmult "50"\n' + SHOWN +
                 ' name "%s{n}"\n running_script "%s"\n state "idle"\n' % (key, script))
    return repeated(count, record(key + "{n}", x, y, variables=variables))


def balanced_sum(ones):
    """A sum of ones as a balanced tree of additions."""
    if ones == 1:
        return "1"
    half = ones // 2
    return "(%s + %s)" % (balanced_sum(half), balanced_sum(ones - half))


def script_file(text):
    return '"%s"\n' % text


# Bytes a load copies: level states that read as states, followed by holes.
def sparse_states(size, levels):
    entries = "".join(entry("sparse", "%s.ls" % level, size, state()) for level in levels)
    # The states are entries of their own, so that each can be sparse.
    return slot(globals_block(levels), "Holes after the entities", [], entries)


# Memory of walls: one slot renderer under many entities.
def walls_under_entities(walls, entities):
    renderer = "%s/walls.rs" % SLOT
    return slot(globals_block(), "Walls", [state(placed(entities, "struc_walls", renderer))],
                entry("file", "walls.rs", text=wall_renderer(walls)))


# One file under many names: hard links of one renderer, each named by an
# entity.
def hard_links(walls, links):
    return slot(globals_block(), "Hard links",
                [state(placed(links, "struc_linked", "%s/walls{n}.rs" % SLOT))],
                entry("file", "walls.rs", text=wall_renderer(walls)) +
                entry("hardlink*%d" % links, "walls{n}.rs", "walls.rs"))


# Letter case in large folders: many files beside one renderer that the
# level names in many spellings (n = 0 is the spelling on the disk), and
# many in a folder beside it.
def case_spellings(files, filesBeside, spellings):
    renderer = "{case:%s/walls.rs}" % SLOT
    beside = entry("file*%d" % filesBeside, "many/file{n}.txt") if filesBeside else ""
    return slot(globals_block(), "Spellings", [state(placed(spellings, "struc_spelled", renderer))],
                entry("file", "walls.rs", text=wall_renderer(4)) +
                entry("file*%d" % files, "file{n}.txt") + beside)


# Script work in a tick: characters whose scripts loop for ever, some over
# a heavy expression.
def looping_characters(loopers, heavy, ones):
    return slot(globals_block(), "Loops",
                [state(character(loopers, "npc_loop", "%s/loop.ai" % SLOT, "{n}", "-100") +
                       character(heavy, "npc_heavy", "%s/heavy.ai" % SLOT, "{n}", "-200"))],
                entry("file", "loop.ai", text=script_file("while (1) { }")) +
                entry("file", "heavy.ai", text=script_file("while (1) { x = %s; }" % balanced_sum(ones))))


# Scripts that cannot load, named by many characters: a file holding no
# script, a folder, a pipe, a link, a missing name, a script larger than is
# read.
def unloadable_scripts(characters):
    kinds = ["broken.ai", "folder.ai", "pipe.ai", "link.ai", "missing.ai", "large.ai"]
    each = max(1, characters // len(kinds))
    people = "".join(character(each, "npc_%s_" % kind[:-3], "%s/%s" % (SLOT, kind), "{n}", "-%d" % (100 + 10 * i))
                     for i, kind in enumerate(kinds))
    return slot(globals_block(), "Scripts that cannot load", [state(people)],
                entry("file", "broken.ai", text="no script here\n") +
                entry("folder", "folder.ai") +
                entry("fifo", "pipe.ai") +
                entry("link", "link.ai", "../../outside/x.ai") +
                entry("sparse", "large.ai", "1M", '"while (1) { }\n'))


# A slot's side files that are no plain files, or larger than the game
# writes, while its game (globals and state) is whole. The state is an entry
# too, so that the entries may take description.txt.
def side_files(entries):
    return globals_block() + entries + entry("file", "test.ls", text=state())


# Every kind of entry at once, lightly: a tour of the archive.
def tour():
    return slot(globals_block(), "A tour of the archive",
                [state(placed(1, "struc_own", "%s/sub/own{n}.rs" % SLOT))],
                entry("folder", "empty/inner") +
                entry("fifo", "pipe") +
                entry("file", "sub/own0.rs", text=wall_renderer(8)) +
                entry("hardlink", "sub/own1.rs", "sub/own0.rs") +
                entry("hardlink", "outside_file.rs", "../../outside/x.rs") +
                entry("link", "up", "..") +
                entry("link", "data", "../../data") +
                entry("sparse", "hole.tga", "4K", "TGA") +
                entry("file*3", "{case:spelled}.txt", text="{n}\n"))


# The making of scripts: many characters naming one large script (each
# would read and build its own copy), and characters whose scripts hand
# them each other's file every run.
def padded_script(statements, ending, distinct=False):
    """A script of statements x = {n}; (some 12 bytes each), or each to a
    name of its own (x{n} = {n};), then the ending."""
    statement = "x{n} = {n};\n" if distinct else "x = {n};\n"
    return '"\n' + repeated(statements, statement) + ending + '\n"\n'


def one_large_script(characters, statements, ending="while (1) { }", distinct=False):
    return slot(globals_block(), "One large script",
                [state(character(characters, "npc_big", "%s/big.ai" % SLOT, "{n}", "-100"))],
                entry("file", "big.ai", text=padded_script(statements, ending, distinct)))


def swapping_scripts(characters, statements):
    people = (character(characters // 2, "npc_a", "%s/a.ai" % SLOT, "{n}", "-100") +
              character(characters - characters // 2, "npc_b", "%s/b.ai" % SLOT, "{n}", "-200"))
    return slot(globals_block(), "Swapping scripts", [state(people)],
                entry("file", "a.ai", text=padded_script(statements, "this.running_script = '%s/b.ai';" % SLOT)) +
                entry("file", "b.ai", text=padded_script(statements, "this.running_script = '%s/a.ai';" % SLOT)))


# Built-ins that do much in one call, called for ever by one character: a
# level started again (on a level of the width given), a renderer changed
# back and forth, time passed.
def builtin_loop(name, body, width=2048):
    return slot(globals_block(), "%s in a loop" % name,
                [state(character(1, "npc_builtin", "%s/builtin.ai" % SLOT, "1000", "-1000"), width)],
                entry("file", "builtin.ai", text=script_file("while (1) { %s }" % body)))


# Turns: characters whose scripts take the name of another, the witnesses'
# names among them, and loop.
def shared_names(characters):
    names = ["x", "npc!witness", "npc~witness"]
    people = "".join(character(characters // len(names), "npc_named%d_" % i, "%s/named%d.ai" % (SLOT, i),
                               "{n}", "-%d" % (100 + 10 * i)) for i in range(len(names)))
    return slot(globals_block(), "Shared names", [state(people)],
                "".join(entry("file", "named%d.ai" % i, text=script_file("this.name = '%s'; while (1) { }" % name))
                        for i, name in enumerate(names)))


# The log: characters whose messages hold a line break, logging for ever,
# and characters each logging a line of its own every run.
def messages(breaking, each):
    return slot(globals_block(), "Messages",
                [state(character(breaking, "npc_lines", "%s/lines.ai" % SLOT, "{n}", "-100") +
                       character(each, "npc_says", "%s/says.ai" % SLOT, "{n}", "-200"))],
                entry("file", "lines.ai", text=script_file("while (1) { Message('a\\nb'); }")) +
                entry("file", "says.ai", text=script_file("Message('I am ' + this.name);")))


# What one level reads from save/: many distinct renderers, one entity each.
def distinct_renderers(renderers, walls):
    return slot(globals_block(), "Distinct renderers",
                [state(placed(renderers, "struc_own", "%s/walls{n}.rs" % SLOT))],
                entry("file*%d" % renderers, "walls{n}.rs", text=wall_renderer(walls)))


# Debug walls: a global that travels with saves, over many walls.
def debug_walls(walls, entities):
    renderer = "%s/walls.rs" % SLOT
    return slot(globals_block(extra=' draw_walls "1"\n'), "Debug walls",
                [state(placed(entities, "struc_walls", renderer))],
                entry("file", "walls.rs", text=wall_renderer(walls)))


# A level state with more after its entities' closing brace.
def text_after_the_state():
    return slot(globals_block(), "Text after the state", [state(after="and then some\n{\n}\n")])


# An interrupted save's leftovers beside the slot: a swap cut short between
# its renames (the old slot set aside, the build not yet in place), and a
# build left beside a whole slot.
def interrupted_saves(files):
    return slot(globals_block(), "Interrupted saves", [state()],
                entry("file", "../save2.old/globals.gs", text=globals_block()) +
                entry("file", "../save2.old/test.ls", text=state()) +
                entry("file", "../save2.new/globals.gs", text=globals_block()) +
                entry("file*%d" % files, "../save1.new/part{n}.ls", text="{n}\n") +
                entry("file", "../save4.old/globals.gs", text="{\n}\n") +
                entry("folder", "../save4.new"))


# Folder listings: entities naming renderers in many folders, each in a
# spelling the disk does not hold, so that each folder is listed.
def many_listed_folders(folders):
    return slot(globals_block(), "Many folders",
                [state(placed(folders, "struc_listed", "%s/d{n}/WALLS.RS" % SLOT))],
                entry("file*%d" % folders, "d{n}/walls.rs", text=wall_renderer(4)))


# Turns among many characters, each counting its runs.
def counting_characters(characters):
    return slot(globals_block(), "Counting characters",
                [state(character(characters, "npc_count", "%s/count.ai" % SLOT, "{n}", "-100"))],
                entry("file", "count.ai", text=script_file("this.runs = this.runs + 1;")))


# The load page's check: the states of many levels naming one large
# renderer of the slot, which a check reads once.
def states_of_one_renderer(walls, levels):
    names = ["big%d" % i for i in range(levels)]
    one = state(record("struc_walls", 1000, -1000, "%s/walls.rs" % SLOT, SHOWN))
    return slot(globals_block(names), "Levels of one large renderer", [],
                entry("file*%d" % levels, "big{n}.ls", text=one) +
                entry("file", "walls.rs", text=wall_renderer(walls)))


# A level frozen for a billion ticks, by its state's level block or by its
# characters' scripts, which also count their runs.
def huge_freeze(byScripts):
    freeze = "engine.game.wait = 1000000000;"
    counting = character(64, "npc_count", "%s/count.ai" % SLOT, "{n}", "-100")
    return slot(globals_block(), "A level frozen for a billion ticks",
                [state(counting, variables="" if byScripts else ' wait "1000000000"\n')],
                entry("file", "count.ai",
                      text=script_file("this.runs = this.runs + 1;" + (" " + freeze if byScripts else ""))))


# Sounds that are no sound: a level's ambient sounds, each playing on
# every tick, all naming one file of the slot that holds nothing but zeros
# (a hole up to its size), each by a hard link of its own, beside a
# structure whose renderer gives its frame the same file as its sound.
def no_sound(names, size):
    ambient = (' ambient_NumSounds "%d"\n' % names +
               repeated(names, ' ambient_lagmax{n} "2"\n ambient_lagmin{n} "1"\n'
                               ' ambient_sound{n} "%s/noise{n}.wav"\n ambient_volmax{n} "1"\n'
                               ' ambient_volmin{n} "0"\n' % SLOT))
    noisy_renderer = ('1 1\n"data/textures/test.png" 8 8 8 8 0 8 8\n1 1\n"%s/noise.wav" 0\n'
                      '3\n1\n0 0 0 0 0 0 8 8\n1\n1 0 ""\n1 0 0\n0 0 0 0\n0\n' % SLOT)
    return slot(globals_block(), "Sounds that are no sound",
                [state(record("struc_noisy", 1100, -1100, "%s/noisy.rs" % SLOT, SHOWN), variables=ambient)],
                entry("sparse", "noise.wav", size) +
                entry("hardlink*%d" % names, "noise{n}.wav", "noise.wav") +
                entry("file", "noisy.rs", text=noisy_renderer))


LIGHT = {
    "archive_tour.txt": tour(),
    "sparse_level_state.txt": sparse_states("1M", ["test"]),
    "walls_under_many_entities.txt": walls_under_entities(4096, 64),
    "hard_links_of_one_renderer.txt": hard_links(256, 40),
    "case_spellings_in_a_large_folder.txt": case_spellings(1500, 1500, 40),
    "looping_characters.txt": looping_characters(3, 1, 16),
    "scripts_that_cannot_load.txt": unloadable_scripts(36),
    "description_is_a_link.txt": side_files(entry("link", "description.txt", "../../outside/x.tga")),
    "description_is_a_folder.txt": side_files(entry("folder", "description.txt")),
    "preview_renderer_is_a_pipe.txt": side_files(entry("fifo", "screenshot.rs")),
    "preview_renderer_is_a_link.txt": side_files(entry("link", "screenshot.rs", "../../outside/x.rs")),
    "screenshot_larger_than_the_game_writes.txt": side_files(
        entry("sparse", "screenshot.tga", "65M", "\0\0\2\n")),
    "level_restarted_in_a_loop.txt": builtin_loop("ReInit", "ReInit();"),
    "renderer_changed_in_a_loop.txt": builtin_loop(
        "SetRenderer", "SetRenderer('npc_builtin0', 'data/models/village/ground.rs'); "
        "SetRenderer('npc_builtin0', 'data/models/village/square.rs');"),
    "time_passed_in_a_loop.txt": builtin_loop("PassTime", "PassTime(1);"),
    "names_taken_by_scripts.txt": shared_names(12),
    "messages_of_two_lines.txt": messages(4, 0),
    "text_after_the_state.txt": text_after_the_state(),
    "interrupted_saves.txt": interrupted_saves(20),
    "counting_characters.txt": counting_characters(64),
    "script_names_past_the_locals_table.txt": one_large_script(1, 1100, "", distinct=True),
    "renderer_spellings_in_a_loop.txt": builtin_loop(
        "SetRenderer", "SetRenderer('npc_builtin0', 'data/models/test_crate.rs'); "
        "SetRenderer('npc_builtin0', 'Data/Models/Test_Crate.rs');"),
    "huge_freeze_in_the_level_block.txt": huge_freeze(False),
    "huge_freeze_written_by_a_script.txt": huge_freeze(True),
    "ambient_sound_that_is_no_sound.txt": no_sound(1, "120M"),
}

HEAVY = {
    "sparse_level_states.txt": sparse_states("64M", ["test", "meadow", "hollow", "village"]),
    "walls_under_64_entities.txt": walls_under_entities(1 << 20, 64),
    "hard_links_of_a_large_renderer.txt": hard_links(300000, 40),
    "case_spellings_in_a_huge_folder.txt": case_spellings(270000, 0, 400),
    "heavy_expressions_in_ten_characters.txt": looping_characters(0, 10, 4096),
    "looping_characters_by_the_thousand.txt": looping_characters(3800, 0, 1),
    "scripts_that_cannot_load_by_the_thousand.txt": unloadable_scripts(2000),
    "one_large_script_in_400_characters.txt": one_large_script(400, 6000),
    "swapping_scripts_in_200_characters.txt": swapping_scripts(200, 1000),
    "level_restarted_in_a_loop_on_a_wide_level.txt": builtin_loop("ReInit", "ReInit();", 40960),
    "messages_of_400_characters.txt": messages(4, 400),
    "distinct_renderers_in_40_entities.txt": distinct_renderers(40, 1 << 15),
    "debug_walls_under_256_entities.txt": debug_walls(1 << 16, 256),
    "more_folders_than_listings_kept.txt": many_listed_folders(300),
    "script_names_by_the_thousand_in_200_characters.txt": one_large_script(200, 1000, "", distinct=True),
    "twenty_states_of_one_large_renderer.txt": states_of_one_renderer(1 << 20, 20),
    "ambient_sounds_that_are_no_sound_by_16_names.txt": no_sound(16, "120M"),
}

# Inputs that still fail a property of the target, each with what it shows;
# not replayed until the game is mended.
PENDING = {
}


def main():
    for folder, seeds in ((CORPUS, LIGHT), (REPLAY_ONLY, HEAVY)):
        folder.mkdir(parents=True, exist_ok=True)
        for name, text in seeds.items():
            (folder / name).write_text(text)
    PENDING_FOLDER.mkdir(parents=True, exist_ok=True)
    for name, (text, note) in PENDING.items():
        (PENDING_FOLDER / name).write_text(text)
        (PENDING_FOLDER / (name[:-len(".txt")] + ".note")).write_text(note + "\n")


if __name__ == "__main__":
    main()
