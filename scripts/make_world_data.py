#!/usr/bin/env python3
"""The sample game's story and the places beyond the village: old Maren by
the well, who asks the player to bring back the village's silver bell; the
robbers on the meadow road; the robbers' hollow east of the meadow, where
their chief Black Hannu keeps the bell; the quest's journal and map
markers; the conversations (cutscenes whose sequences show lines and
offer choices); and the art of the hollow and of the bell.

    data/levels/hollow.ls                  the robbers' hollow
    data/models/hollow/*.png, *.rs         its ground, tents and campfire
    data/items/{world,examine,icon}/bell.* the silver bell
    data/cutscenes/maren_*.cs              Maren's conversations
    data/scripts/maren.ai, hannu.ai, stash.ai, meadow.ai, hollow.ai,
        meadow_ward.ai, hollow_ward.ai, ward_leave.ai
    data/misc/journal.gs                   the journal's entries

Their music and sounds come from scripts/make-world-media.sh.

The meadow's and the hollow's foes keep their posts: each coming into the
level finds every foe still standing at his post, forgetting the player
(meadow.ai, hollow.ai, the levels' start scripts), and on the ground within
200 of a way out they let him go and walk back (the ward scripts, and
ward_leave on the ring round that ground, which lets them at him again),
so that no blow of theirs carries him out of the level.

The quest, entry by entry: 0 Maren asks for the bell (the conversation's
"yes" sets it, with the hollow's marker on the world map and Maren's gift,
the yellow skill); 1 Black Hannu is beaten (his death script, which also
brings the bell out); 2 the bell is found (its pick-up script); 3 the bell
is home (Maren's thanks, which end the game: the credits and the character
file).

make_level_data.py calls village_world() and meadow_world() while it writes
those levels and write_world() for the rest. Standard library only; the
output is the same on every run. Run from the repository root:

    python3 scripts/make_level_data.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_level_data import (Entity, NIGHT, WARD_LEAVE, add_trigger, add_ward, box_walls,  # noqa: E402
                             building_walls, flat_renderer, level_file, noise, smooth_noise, sprite_renderer,
                             west_edge, write_file, write_png, WEST_EDGE_SOUTH)
from make_character_data import SHOT_REACH, Character  # noqa: E402

HOLLOW_ART = "data/models/hollow"
# The camp's tents stand at one and a half times their picture's size.
TENT_SCALE = 1.5
VILLAGE_ART = "data/models/village"
# The hollow's trees by night. A lit thing's colour is what the night light
# adds to: under the plain night colour the crowns kept most of their
# green; this one leaves them about what the meadow's veil leaves of its
# grass. By day the day light outshines it.
CROWN_NIGHT = (0.05, 0.1, 0.45)

# ---------------------------------------------------------------- people

# What the three kinds of robbers share: they fight whoever they see, can be
# killed, grunt when hit, and their blows ring on the player with their own
# sound (a blade's, an arrow's).
ROBBER = {"side": "hostile", "original_side": "hostile", "is_killable": "1", "sound_hit": "npc_hit",
          "sound_death": "data/soundfx/npc_death.wav", "sound_attackhit1": "blade_hit"}


def cutthroat(key, x, y, sight=450):
    """Quick with a knife, light on his feet, soon down."""
    return Character(key, "robber", x, y, dict(ROBBER, **{
        "behavior": "melee_fight", "health_totalmult": "18", "speed": "5", "sight_distance": str(sight),
        "defense": "6", "num_attacks": "1", "attack_rating0": "16", "attack_mindamage0": "1",
        "attack_maxdamage0": "3", "attack_range0": "65", "attack_lag0": "40", "attack_soundhit1": "npc_hit",
        "real_name": "A cutthroat", "examine_text": "A robber in grey with a long knife and a red scarf."}))


def poacher(key, x, y, sight=600, keeps_stand=False):
    """Shoots from where he stands (a clear line and in reach), and from no
    further than the screen shows round the player at 640 x 480
    (SHOT_REACH): he is seen when he shoots, and walked up to and beaten.
    One who keeps his stand (no_bounce) is neither knocked back by a blow
    nor sidesteps a miss: he never walks back to his stand while he sees
    the player, so a blow that knocked him a step off left him out of the
    reach of both the player's blade and his own bow, and each blow drove
    him further off."""
    stand = {"no_bounce": "1"} if keeps_stand else {}
    return Character(key, "poacher", x, y, dict(ROBBER, **stand, **{
        "behavior": "still_fight", "health_totalmult": "14", "speed": "4", "sight_distance": str(sight),
        "defense": "4", "num_attacks": "1", "attack_rating0": "14", "attack_mindamage0": "1",
        "attack_maxdamage0": "3", "attack_range0": str(SHOT_REACH), "attack_lag0": "150",
        "attack_rs0": "data/specialfx/arrow.rs", "attack_rs_speed0": "14", "sound_attackhit1": "arrow_hit",
        "real_name": "A poacher", "examine_text": "A poacher turned robber, his bow always strung."}))


def chief(key, x, y):
    """Black Hannu: hard to hit, hits hard, and heals himself once; the fight
    of the game, still won by most newcomers of every build
    (tests/soak/newcomer_fights_test.cpp). He sees no further than the
    fire's far side: a player who stops to look at the camp from beside it,
    and saves there, is not yet seen."""
    return Character(key, "chief", x, y, dict(ROBBER, **{
        "behavior": "melee_fight", "health_totalmult": "36", "speed": "4", "sight_distance": "250",
        "defense": "10", "num_attacks": "1", "attack_rating0": "20", "attack_mindamage0": "2",
        "attack_maxdamage0": "5", "attack_range0": "75", "attack_lag0": "50", "attack_soundhit1": "npc_hit",
        "num_skills": "1", "chakra_skill0": "HEAL", "chakra_level0": "1", "chakra_numtimes0": "1",
        "death_startscript": "hannu",
        "real_name": "Black Hannu", "examine_text": "The robbers' chief, in black with a gold chain.\n"
                                                    "A cut cord hangs at his belt."}))


def maren():
    return Character("npc_maren", "elder", 560, -900, {
        "behavior": "rotateonstill_idle", "side": "neutral", "health_totalmult": "12",
        "talk_startscript": "maren", "talk_rotate": "1", "portrait": "default",
        # Paid with the money pouch, she sells from her larder.
        "is_merchant": "1", "container_item0": "bread", "container_count0": "4",
        "container_item1": "apple", "container_count1": "6",
        "real_name": "Old Maren", "examine_text": "The village elder, white-haired and sharp-eyed.\n"
                                                  "She keeps watch over the well."})


# ---------------------------------------------------------------- places

def village_world(variables, counts):
    """Maren by the well; the fighting tune; the village's place on the
    world map."""
    variables.update({"music_combat": "battle", "mapworld_player_x": "420", "mapworld_player_y": "-330"})
    return [maren()]


# The foes of the meadow and of the hollow, by key with the sight each
# has of his own (a blow struck while he fought nobody doubles it), filled
# as their levels are made.
MEADOW_ROBBERS = {}
HOLLOW_ROBBERS = {}
# The meadow's band of triggers that says how a blow is struck.
MEADOW_BAND = []
# The ways out of the meadow and of the hollow.
MEADOW_WAYS_OUT = {"village": (0, -530, 90, -700), "hollow": (1940, -530, 2047, -700)}
HOLLOW_WAY_BACK = (120, -515, 240, -660)


def meadow_world(variables, counts):
    """The road east: two robbers keep it, halfway along, out of sight of
    both gates and of each other's fights, the poacher by the road where a
    walk along it shows him;
    the gate to the hollow; apples, a rope and a robber's iron helm dropped
    in the grass. A band across the road a little way in says how a blow is
    struck, and brings up the fighting hint: once, and again on each coming
    in while a robber stands (data/scripts/meadow.ai, the level's start
    script, which also sends the robbers back to their posts: one who
    chased the player out through a gate does not wait for him there)."""
    band = [add_trigger(variables, counts, 380, -512, 440, -1023, "miniscript", ""),
            add_trigger(variables, counts, 380, 0, 440, -511, "miniscript", "")]
    say_once = ("ActivateHint(4); ScreenMessage('Robbers ahead. Space takes up your weapon. "
                "Walk up to a foe, then hold the left button on him.');"
                + "".join(" this.%senabled = 0;" % prefix for prefix in sorted(band)))
    for prefix in band:
        variables[prefix + "description"] = say_once
    MEADOW_BAND[:] = sorted(band)
    # The way on reaches the level's east edge, where the road ends.
    add_trigger(variables, counts, *MEADOW_WAYS_OUT["hollow"], "changelevel", "hollow", wparam=0, lparam=0)
    variables.update({"music_combat": "battle", "mapworld_player_x": "560", "mapworld_player_y": "-330",
                      "startscript": "meadow"})
    # The poacher stands by the road east of the cutthroat, out of his sight
    # while the player fights one of them: a newcomer meets them one by one.
    # He keeps his stand: the player comes at him from the road, north of
    # him, and blows that knocked him back drove him down to the level's
    # lower edge, where the view stops and he stood behind the dashboard.
    robbers = [cutthroat("npc_cutthroat0", 1000, -380),
               poacher("npc_poacher0", 1400, -740, sight=300, keeps_stand=True)]
    MEADOW_ROBBERS.update(sights(robbers))
    return with_posts(robbers) + [
        # He comes in from the hollow more than 200 units west of the way
        # back, where the view still shows its arrow.
        Entity("entry1", "", 1718, -610, variables={"rotate": "6"}),
        Entity("spot_east", "", 1980, -610),
        Entity("obj_sign_east", "data/models/sign.rs", 1880, -480, variables={
            "is_interactive": "1", "read_level": "0",
            "action_text": "East: the old hollow.\nScratched below: ROBBERS.",
            "examine_text": "A signpost, its paint long gone."}),
        Entity("item1", "data/items/world/apple.rs", 1320, -660,
               variables={"item_name": "apple", "count": "2", "text": "Apples"}),
        Entity("item2", "data/items/world/rope.rs", 1180, -300,
               variables={"item_name": "rope", "count": "1", "text": "A coil of rope"}),
        Entity("item3", "data/items/world/helm.rs", 640, -720,
               variables={"item_name": "helm", "count": "1", "text": "An iron helm"}),
    ]


def with_posts(robbers):
    """The robbers, each with a post where he stands, to which he goes back
    once nobody is left to fight."""
    posts = []
    for robber in robbers:
        post = "post_" + robber.key[len("npc_"):]
        robber.variables["follow_entity"] = post
        posts.append(Entity(post, "", robber.x, robber.y))
    return robbers + posts


def sights(robbers):
    return {robber.key: int(robber.variables["sight_distance"]) for robber in robbers}


def forgotten(robbers):
    """The lines that make each foe let go of the player and give him his
    own sight again (forgetting a blow struck from afar)."""
    lines = []
    for key, sight in robbers.items():
        lines.append("if (this.%s.target_entity == 'player') this.%s.target_entity = '';" % (key, key))
        lines.append("if (this.%s.sight_distance > %d) this.%s.sight_distance = %d;" % (key, sight, key, sight))
    return lines


def come_in_script(robbers, band=()):
    """On each coming into the level: the foes still standing are at their
    posts and have forgotten him (time has passed since he left), however
    he left them, and the band that says a word says it again. Nobody is
    held back from him where he comes in, outside the grounds by the ways
    out (ward_script)."""
    lines = ["this.player_neutral = 0;"]
    for key in robbers:
        lines.append("if (this.%s.state != 'dead') {" % key)
        lines.append("this.%s.target_entity = '';" % key)
        lines.append("this.%s.teleport_to = 'post_%s';" % (key, key[len("npc_"):]))
        for prefix in band:
            lines.append("this.%senabled = 1;" % prefix)
        lines.append("}")
    lines += forgotten(robbers)
    return '"%s"\n' % "\n".join(lines)


def ward_script(robbers):
    """On the ground by a way out: every foe lets the player go, forgets a
    blow struck from afar and goes back to his post, so that no fight
    reaches the way out; the ring round it (the script ward_leave) lets
    them at him again."""
    return '"%s"\n' % "\n".join(["this.player_neutral = 1;"] + forgotten(robbers))


# The camp, Black Hannu's fire and tents, lies this far east of where it
# stood when the hollow was 2048 units wide: a stretch of road between the
# fight with the two robbers on the road and the camp, out of sight of it,
# where the player can rest and eat before he goes on.
CAMP_EAST = 512
# How far the road's cutthroats see.
ROAD_SIGHT = 300


def hollow():
    width, height = 2048 + CAMP_EAST, 1024
    variables = {
        "levelname": "The robbers' hollow",
        "angle": "1",
        "boundx1": "0", "boundx2": str(width), "boundy1": str(-height), "boundy2": "0",
        "camera_lock": "0",
        "music": "hollow",
        "music_combat": "battle",
        "ambient_DaySound": "data/music/ambient_wind.ogg",
        "ambient_NightSound": "data/music/ambient_night.ogg",
        "ambient_NumSounds": "1",
        "ambient_sound0": "data/soundfx/ambient/crow1.wav",
        "ambient_lagmin0": "200", "ambient_lagmax0": "600",
        "ambient_volmin0": "0.4", "ambient_volmax0": "0.9",
        # The world map's dot for the player while he is here.
        "mapworld_player_x": "700", "mapworld_player_y": "-330",
    }
    counts = {}
    # The way back west stands off the level's edge, where the tilted camera
    # never looks, so that its arrow (Tab) shows where the player came in;
    # he comes in more than 300 units from it, south-east of it on the road,
    # where the wider view north still shows the arrow, and the robbers lie
    # further east, beyond a stretch of road through the trees: a fight
    # (and the step back or the blow that carries him) stays well off it.
    # The wall off the north-west corner leaves it open.
    way_back = HOLLOW_WAY_BACK
    add_trigger(variables, counts, *way_back, "changelevel", "meadow", wparam=1, lparam=0)
    variables["startscript"] = "hollow"

    entities = [west_edge("struc_westedge", HOLLOW_ART + "/westedge.rs", WEST_EDGE_SOUTH, way_out=way_back)]
    # The ground: dust, and the road from the way back, between two posts,
    # to the camp.
    from make_road_data import gate_posts, hollow_ground
    drawn = hollow_ground(HOLLOW_ART, dirt)
    for column in range(width // 512):
        for row in range(height // 512):
            renderer, texture_set = drawn.get((row, column), (HOLLOW_ART + "/dirt.rs", 0))
            tile = Entity("area%d%d" % (row, column), renderer, 256 + 512 * column, -256 - 512 * row, lit=True,
                          colour=NIGHT)
            tile.texture_set = texture_set
            entities.append(tile)
    entities.extend(gate_posts("struc_gatepost", (way_back[0] + way_back[2]) / 2, (way_back[1] + way_back[3]) / 2,
                               (way_back[1] - way_back[3]) / 2 + 9, colour=NIGHT))
    # The tents stand round the camp, walled round the ground behind them
    # (building_walls), clear of Hannu and his poacher: one north of the
    # camp, two along its south side with a way between them, south of the
    # path into the camp past the fire: the south-west one once stood
    # across it, and a walk east along the path ran into its walls.
    for n, (x, y) in enumerate([(1618 + CAMP_EAST, -330), (1908 + CAMP_EAST, -880), (1592 + CAMP_EAST, -880)]):
        entities.append(Entity("struc_tent%d" % n, HOLLOW_ART + "/tent.rs", x, y, scale=TENT_SCALE, lit=True,
                               shadow=True, colour=NIGHT))
    # Of the trees and the stones, none stands where a fight with a
    # cutthroat reaches: its picture would be drawn over the fighters.
    for n, (x, y) in enumerate([(120, -150), (300, -900), (380, -200), (60, -980), (632, -150), (812, -900),
                                (1032, -120), (950, -975), (1992 + CAMP_EAST, -120), (2012 + CAMP_EAST, -950),
                                (572, -980), (1552, -130), (1732, -960)]):
        entities.append(Entity("struc_tree%d" % n, VILLAGE_ART + "/tree.rs", x, y, scale=1.4, lit=True,
                               shadow=True, colour=CROWN_NIGHT))
    for n, (x, y) in enumerate([(932, -420), (972, -760), (1332, -240), (1080, -520)]):
        entities.append(Entity("struc_stone%d" % n, VILLAGE_ART + "/stone.rs", x, y, scale=1.5, lit=True,
                               colour=NIGHT))
    # The campfire burns day and night in its own colours; its light shows
    # at night, a redder one than a lamp's and as faint (see LAMP_LIGHT),
    # reaching a little further. It burns west of where Hannu stands, far
    # enough that a fight with him does not go behind it, where its picture
    # would be drawn over the fighters.
    fire = (1588 + CAMP_EAST, -585)
    entities.append(Entity("fx_fire", HOLLOW_ART + "/fire.rs", fire[0], fire[1]))
    entities.append(Entity("fx_fireglow", VILLAGE_ART + "/glow.rs", fire[0], fire[1] - 1, 0.0, day=False))
    lights = {0: (0.45, 0.42, 0.38, 0, 2500, 0, 1024, -512, -1500),
              10: (0.024, 0.012, 0.004, 0, 420, 0, fire[0], fire[1], -30),
              14: (0.1, 0.12, 0.25, 0, 3000, 0, 1024, -512, -2000)}

    # Two cutthroats keep the road, one by the trees south of it (far
    # enough from the level's south edge that a player fighting him from
    # below is drawn clear of the skill tab) and one further east, north of
    # it: each out of the other's sight while he fights, so that a newcomer
    # meets them one by one (the two at once beat a sturdy newcomer twice).
    # Hannu and his poacher keep the camp, each standing more than his
    # sight and 300 further from both cutthroats, so that the road's fights
    # are fought without them and the camp comes for nobody resting after
    # them. Hannu in his camp is fought alone, or nearly. The poacher
    # stands where the view of a player fighting by the fire shows him, at
    # every zoom (the camera, held inside the level's bounds, never reaches
    # the north-east corner), sees no further than the meadow's, and keeps
    # his stand, as the meadow's does: no blow drives him off it.
    robbers = [
        cutthroat("npc_cutthroat1", 1240, -660, sight=ROAD_SIGHT),
        cutthroat("npc_cutthroat2", 1720, -400, sight=ROAD_SIGHT),
        poacher("npc_poacher1", 1820 + CAMP_EAST, -340, sight=300, keeps_stand=True),
        chief("npc_hannu", 1792 + CAMP_EAST, -520),
    ]
    HOLLOW_ROBBERS.update(sights(robbers))
    entities.extend(with_posts(robbers))
    # No foe follows the player onto the ground by the way back.
    add_ward(variables, counts, way_back, width, height, "hollow_ward")
    # The bell lies hidden until Hannu falls, south of where he stands.
    bell = Entity("item_bell", "data/items/world/bell.rs", 1802 + CAMP_EAST, -610, lit=True, colour=NIGHT, day=False,
                  night=False, variables={
                      "item_name": "bell", "count": "1", "text": "The silver bell",
                      "examine_text": "The village's silver bell,\nits cord cut.",
                      "startscript": "if (!CheckEntry(2)) RemapEntry(1, 2); "
                                     "ScreenMessage('The bell! Maren will be glad.'); "
                                     "PlaySoundFX('player', 'data/soundfx/bell.wav');"})
    bell.visible = False
    entities.append(bell)
    # The robbers' stash: the lever beside the south-west tent drops their
    # food out of its roof, in front of it. Not by the east tent: there the
    # view, held inside the level's bounds, shows a thing at the screen's
    # edge and cuts the line over it.
    entities.append(Entity("obj_lever_stash", "data/models/lever.rs", 1428 + CAMP_EAST, -790, lit=True, shadow=True,
                           colour=NIGHT, variables={
                               "is_interactive": "1", "action_startscript": "stash",
                               "examine_text": "A lever half hidden beside the tent."}))
    for key, item, count, x, y in (("item_stash0", "apple", 3, 1562 + CAMP_EAST, -930),
                                   ("item_stash1", "hook", 1, 1622 + CAMP_EAST, -940)):
        stash = Entity(key, "data/items/world/%s.rs" % item, x, y, lit=True, colour=NIGHT, day=False, night=False,
                       variables={"item_name": item, "count": str(count)})
        stash.visible = False
        entities.append(stash)
    # The board stands by the road east of where he comes in, where the
    # view keeps the screen's edge far enough from it for its lines. Read,
    # it lights the hint on saving: a save made in the fight ahead would
    # load in that fight.
    entities.append(Entity("obj_sign_hollow", "data/models/sign.rs", 640, -560, lit=True, shadow=True,
                           colour=NIGHT, variables={
                               "is_interactive": "1", "read_level": "0",
                               "action_text": "TURN BACK. This road\nbelongs to Black Hannu.",
                               "action_miniscript": "ActivateHint(2);",
                               "examine_text": "A board nailed to a post,\nthe letters burnt in."}))
    # Spikes across the path into the camp, springing now and then.
    entities.append(Entity("trap_spikes_road", "data/models/traps/spikes.rs", 1112 + CAMP_EAST, -640, lit=True,
                           colour=NIGHT, variables={
                               "behavior": "sporadic_use", "sporadic_on": "30", "sporadic_off": "90",
                               "sporadic_timer": "0", "animate": "1", "animate_out": "2", "using": "0",
                               "trap_distance": "0", "trap_prob_head": "1", "trap_prob_torso": "14",
                               "trap_prob_larm": "0", "trap_prob_legs": "85", "trap_spread": "1",
                               "trigger_text": "Spikes!",
                               "miniscript": "StartTrap('explode', 3, '', 'trap_spikes_road', this.victim, ''); "
                                             "PlaySoundFX('trap_spikes_road', 'data/soundfx/traps/spikes1.wav');"}))
    # Straw heaped by the road a little way in, out of every robber's
    # sight: a click with an empty hand sleeps the night here, as the
    # village's bed does (data/scripts/sleep.ai), so that a player tired
    # from the road's fight, whose wounds no longer close, can rest before
    # the camp; apples lie beside it.
    entities.append(Entity("obj_bed", VILLAGE_ART + "/bed.rs", 700, -690, lit=True, colour=NIGHT, variables={
        "is_interactive": "1", "action_startscript": "sleep",
        "examine_text": "Straw heaped by the road, still warm.\nA night's sleep here heals."}))
    entities.append(Entity("item_straw_apples", "data/items/world/apple.rs", 760, -730, lit=True, colour=NIGHT,
                           variables={"item_name": "apple", "count": "2", "text": "Apples"}))
    entities.append(Entity("entry0", "", 540, -770, variables={"rotate": "2"}))
    entities.append(Entity("spot_gate", "", 180, -587))
    entities.append(Entity("spot_camp", "", 1712 + CAMP_EAST, -480))
    return level_file(variables, lights, (1024, -512, -525), entities)


# ---------------------------------------------------------------- talk

def say(*lines):
    """A sequence script's lines: the given ones, the rest of the seven
    emptied (the cutscene keeps what an earlier sequence wrote)."""
    for line in lines:
        assert "'" not in line and '"' not in line, line
    out = ["this.line%d = '%s';" % (i, line) for i, line in enumerate(lines)]
    out += ["this.line%d = '';" % i for i in range(len(lines), 7)]
    return out


def choose(*options):
    """A choice point's script: (text, target) per option."""
    out = say(*(text for text, _ in options))
    out += ["this.target%d = %d;" % (i, target) for i, (_, target) in enumerate(options)]
    return out


SPEAKER = ["this.voicefocus = 'npc_maren';", "this.camerafocus = 'npc_maren';"]


def conversation(sequences):
    """A cutscene of sequences: (script statements, ticks, next sequence).
    A new cutscene starts at sequence 0, which leads in to sequence 1 in
    its one tick; coming back to 0 ends the cutscene. A sequence whose next
    is itself waits for a choice. The cutscene draws nothing itself."""
    lines = ["1 1", '"%s/ring.png" 128 128 128 128 1 128 128' % VILLAGE_ART, "0 0", "3", "1",
             "1 0 -1 1 0 0 1 1", str(len(sequences) + 1), '1 1 "this.line0 = \'\';"', "1 -1 0"]
    for statements, ticks, following in sequences:
        for statement in statements:
            assert '"' not in statement, statement
        lines.append("1 %d %s" % (following, " ".join('"%s"' % s for s in statements)))
        lines.append("%d -1 0" % ticks)
    lines.extend(["-1 -1 1 1", "0"])
    return "\n".join(lines) + "\n"


SPEECH = 300  # ticks a spoken sequence stays (the next button skips it)


def maren_ask():
    return conversation([
        # 1
        (SPEAKER + say("Robbers came down from the hollow beyond the meadow three nights ago.",
                       "They took the silver bell from our well-house.",
                       "Without it nobody hears the alarm when they come again."), SPEECH, 2),
        # 2: the choice
        (choose(("I will bring your bell back.", 3), ("Who are these robbers?", 4), ("Not now.", 5)), 30, 2),
        # 3: the quest is given
        (SPEAKER + ["ActivateEntry(0);", "UpdateMap(0, 2);", "NewSkill('yellow', 0);",
                   "ActivateHint(8);"]
         + say("Bless you. Go east through the meadow; the hollow lies beyond it.",
               "Take these old words with you: spoken at a man, they slow his step.",
               "Their chief is Black Hannu. He keeps what he steals close."), SPEECH, 0),
        # 4: more about them, then the choice again
        (SPEAKER + say("Cutthroats with knives, and poachers who shoot from afar.",
                       "Black Hannu leads them. He wears black and a gold chain.",
                       "They watch the meadow road, so go armed."), SPEECH, 2),
        # 5: not now
        (SPEAKER + say("Then I will wait. Do not wait too long."), SPEECH, 0),
    ])


def maren_wait():
    return conversation([
        (SPEAKER + say("The bell, stranger. The hollow lies east, beyond the meadow.",
                       "Black Hannu keeps it close."), SPEECH, 0),
    ])


def maren_thanks():
    return conversation([
        # 1: the bell is handed over
        (SPEAKER + ["GiveItem('bell', 1);", "RemapEntry(2, 3);", "ScoreUp(100);", "TakeMoney(50);"]
         + say("Our bell! You found it, and Hannu will not trouble us again.",
               "Take these coins. It is all the village can spare."), SPEECH, 2),
        # 2: the end of the story
        (SPEAKER + ["globals.wingame = 1;"]
         + say("Tonight the bell rings over the well again.",
               "Stay as long as you like, friend of the village."), SPEECH, 0),
    ])


def maren_script():
    """Her talk script picks the conversation for where the quest stands."""
    return ('"if (CheckItem(\'bell\') > 0) this.talk_cutscene = \'maren_thanks\';\n'
            "else if (CheckEntry(0) || CheckEntry(1) || CheckEntry(2)) this.talk_cutscene = 'maren_wait';\n"
            "else this.talk_cutscene = 'maren_ask';\"\n")


HANNU = ('"RemapEntry(0, 1);\n'
         "engine.game.item_bell.is_enabled = 1;\n"
         "ScreenMessage('Black Hannu falls. Something silver glints by the tent.');\"\n")

STASH = ('"engine.game.item_stash0.is_enabled = 1;\n'
         "engine.game.item_stash1.is_enabled = 1;\n"
         "ScreenMessage('A sack drops out of the tent roof and spills.');\"\n")

# The journal prints each line as it stands: about 46 letters fit across
# its page beside the scroll bar.
JOURNAL = [
    ("The silver bell", ["Old Maren asked me to bring back the",
                         "village's silver bell. Robbers took it to",
                         "their hollow. Their chief is Black Hannu.",
                         "Next: through the village's east gate to",
                         "the meadow, then east again to the hollow.",
                         "Hurt or tired: sleep in the bed by the east",
                         "gate, or on the straw by the hollow's road.",
                         "Food stills hunger but does not heal.",
                         "To fight: Space takes up my weapon (Q swaps",
                         "it); I walk up to a foe, then hold the left",
                         "button on him. Skill points I have: K opens",
                         "the skill chart to spend them."]),
    ("Black Hannu is beaten", ["I beat Black Hannu in his camp.",
                               "Next: look for the bell by his tent."]),
    ("The bell is found", ["I have the silver bell.",
                           "Next: back west to the village, and give",
                           "it to Maren by the well."]),
    ("The bell is home", ["Maren has her bell back, and the village",
                          "is safe."]),
]


def journal():
    lines = ["{"]
    for n, (title, text) in enumerate(JOURNAL):
        lines.append(' entry%d "%s"' % (n, title))
        lines.extend(' text%d_%d "%s"' % (n, i, line) for i, line in enumerate(text))
    lines.append("}")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- art

def dirt(x, y):
    """Pale sandy dust, light as the grounds of the other fights."""
    t = 0.6 * smooth_noise(x, y, 51, 16) + 0.4 * noise(x, y, 52)
    base = tuple(a + (b - a) * t for a, b in zip((204, 186, 148), (234, 218, 182)))
    if noise(x // 2, y // 2, 53) > 0.988:
        base = tuple(c * 0.8 for c in base)
    return base + (255,)


def tent(x, y):
    """128 x 96: a ridged canvas tent with a dark opening."""
    half = (y - 8) * 60 / 88
    if y < 8 or abs(x - 64) > half:
        return (0, 0, 0, 0)
    if abs(x - 64) < half * 0.3 and y > 50:
        return (30, 24, 20, 255)
    shade = 0.8 + 0.2 * ((x // 10) % 2)
    return tuple(c * shade for c in (176, 160, 120)) + (255,)


def fire(x, y):
    """48 x 48: logs and a flame narrowing to its tip."""
    if 38 <= y < 44 and 6 <= x < 42:
        return (90, 60, 36, 255)
    if 6 <= y < 40:
        half = 15 * ((y - 6) / 34) ** 0.8
        d = abs(x + 0.5 - 24) / max(half, 0.5)
        if d < 1:
            heat = (1 - d) * (0.4 + 0.6 * (y - 6) / 34)
            return (255, 90 + 160 * heat, 30 + 120 * heat * heat, 255)
    return (0, 0, 0, 0)


def bell(u, v):
    """The bell on a unit square."""
    if math.hypot(u - 0.5, v - 0.14) < 0.06:
        return (200, 200, 210, 255)
    top, bottom = 0.2, 0.78
    if top <= v <= bottom:
        half = 0.16 + 0.22 * ((v - top) / (bottom - top)) ** 1.5
        if abs(u - 0.5) <= half:
            shine = 1.0 if abs(u - 0.42) < 0.05 else 0.82
            return (205 * shine, 210 * shine, 220 * shine, 255)
    if math.hypot(u - 0.5, v - 0.84) < 0.07:
        return (150, 150, 160, 255)
    return (0, 0, 0, 0)


def write_bell():
    from make_item_data import scaled
    from make_item_data import sprite_renderer as item_renderer
    from make_item_data import write_png as write_item_png
    for folder, size, animations in (("world", 32, [("lie", [0], 0), ("land", [0], 0)]),
                                     ("examine", 64, [("bell", [0], 0)]),
                                     # The inventory bar plays animations 1 to 6 on
                                     # its slots: each shows the picture.
                                     ("icon", 32, [("bell", [0], i) for i in range(7)])):
        png = "data/items/%s/bell.png" % folder
        write_item_png(png, size, size, scaled(bell, size))
        write_file("data/items/%s/bell.rs" % folder,
                   item_renderer(png, size, size, [(0, 0, size, size)], animations,
                                 (-size // 2, -size // 2, size // 2, size // 2)))


def write_world():
    write_png(HOLLOW_ART + "/dirt.png", 128, 128, dirt)
    write_png(HOLLOW_ART + "/tent.png", 128, 96, tent)
    write_png(HOLLOW_ART + "/fire.png", 48, 48, fire)
    write_file(HOLLOW_ART + "/dirt.rs", flat_renderer(HOLLOW_ART + "/dirt.png", 128, 128, 512))
    write_file(HOLLOW_ART + "/tent.rs", sprite_renderer(HOLLOW_ART + "/tent.png", 128, 96,
                                                        building_walls(128, 96, TENT_SCALE, -16)))
    write_file(HOLLOW_ART + "/fire.rs", sprite_renderer(HOLLOW_ART + "/fire.png", 48, 48,
                                                        box_walls(-18, -10, 18, 10)))
    write_bell()
    write_file("data/levels/hollow.ls", hollow())
    write_file("data/cutscenes/maren_ask.cs", maren_ask())
    write_file("data/cutscenes/maren_wait.cs", maren_wait())
    write_file("data/cutscenes/maren_thanks.cs", maren_thanks())
    write_file("data/scripts/maren.ai", maren_script())
    write_file("data/scripts/hannu.ai", HANNU)
    write_file("data/scripts/stash.ai", STASH)
    write_file("data/scripts/meadow.ai", come_in_script(MEADOW_ROBBERS, MEADOW_BAND))
    write_file("data/scripts/meadow_ward.ai", ward_script(MEADOW_ROBBERS))
    write_file("data/scripts/hollow.ai", come_in_script(HOLLOW_ROBBERS))
    write_file("data/scripts/hollow_ward.ai", ward_script(HOLLOW_ROBBERS))
    write_file("data/scripts/%s.ai" % WARD_LEAVE, '"this.player_neutral = 0;"\n')
    write_file("data/misc/journal.gs", journal())


if __name__ == "__main__":
    sys.exit("run scripts/make_level_data.py, which writes the whole sample world")
