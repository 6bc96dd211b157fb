#!/usr/bin/env python3
"""The sample characters: one shared character renderer drawn from simple
shapes (five looks as texture sets, 21 animations chained the way the game
plays them), the default examine portrait, the arrow an archer shoots, hit
and death sounds made with sox, a fallen fighter's body in each look (a
renderer without walls, so that the living walk over him), and the
characters of the sample village
(a guard, an archer, a villager who talks, a merchant and a walker with his
three walk points), which make_level_data.py places in the village.

Run from the repository root: python3 scripts/make_character_data.py
(make_level_data.py calls village_characters() when it writes the level)."""

import math
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_level_data import Entity, fmt, write_file, write_png  # noqa: E402

NPCS = "data/npcs"
BODY = NPCS + "/body.rs"
# A fallen fighter's body in each look: data/npcs/dead/<look>.rs.
DEAD = NPCS + "/dead"
FRAME_W, FRAME_H = 32, 64
# Frames of the sheet: standing, two steps, idling, winding up, striking,
# casting, lying dead.
FRAMES = ["stand", "step1", "step2", "idle", "windup", "strike", "cast", "dead"]
# Looks (texture sets): tunic colour and trim.
LOOKS = {
    "guard": ((150, 40, 40), (90, 90, 100)),
    "archer": ((60, 120, 50), (110, 80, 40)),
    "villager": ((60, 90, 160), (200, 180, 140)),
    "merchant": ((190, 150, 40), (120, 60, 120)),
    "walker": ((120, 85, 50), (70, 70, 70)),
    # The sample game's people beyond the village (make_world_data.py).
    "elder": ((200, 200, 190), (120, 90, 150)),
    "robber": ((70, 70, 76), (150, 30, 30)),
    "poacher": ((96, 110, 60), (60, 45, 30)),
    "chief": ((30, 30, 34), (210, 170, 40)),
}
LOOK_ORDER = ["guard", "archer", "villager", "merchant", "walker", "elder", "robber", "poacher", "chief"]

# Animations: (frames as (ticks, frame), next). 0 leads to standing, the idle
# start to idling, the idle back to standing, dying to lying, each attack to
# its blow and each blow back to standing, each cast to its release and
# back; the custom ones play once and stand.
ANIMATIONS = [
    ([(1, 0)], 1),                                  # 0 first after a switch
    ([(30, 0)], 1),                                 # 1 standing
    ([(8, 3)], 3),                                  # 2 idle start
    ([(40, 3)], 3),                                 # 3 idling
    ([(8, 0)], 1),                                  # 4 idle back
    ([(6, 1), (6, 0), (6, 2), (6, 0)], 5),          # 5 walking
    ([(6, 4), (6, 7)], 7),                          # 6 dying
    ([(30, 7)], 7),                                 # 7 lying dead
    ([(8, 4)], 9), ([(8, 5)], 1),                   # 8, 9 attack 1 and its blow
    ([(10, 4)], 11), ([(8, 5)], 1),                 # 10, 11 attack 2
    ([(12, 4)], 13), ([(10, 5)], 1),                # 12, 13 attack 3
    ([(12, 6)], 15), ([(8, 6)], 1),                 # 14, 15 cast 1 and its release
    ([(12, 6)], 17), ([(8, 6)], 1),                 # 16, 17 cast 2
    ([(20, 3)], 1), ([(20, 5)], 1), ([(20, 6)], 1),  # 18 to 20 custom
]


def figure(frame, tunic, trim):
    """A small figure seen from the front, drawn per frame."""
    def pixel(x, y):
        cx = FRAME_W / 2
        if frame == "dead":
            # Lying across the foot of the frame.
            if 48 <= y <= 60 and 2 <= x <= 29:
                if x < 9:
                    return (230, 190, 150, 255)
                return tunic + (255,)
            return (0, 0, 0, 0)
        lean = {"windup": -3, "strike": 4, "cast": 0}.get(frame, 0)
        head_y = 10 if frame != "idle" else 12
        if (x - cx - lean / 2) ** 2 + (y - head_y) ** 2 <= 36:
            return (230, 190, 150, 255)
        if 17 <= y <= 40 and abs(x - cx - lean / 3) <= 7:
            return (trim if y in (28, 29) else tunic) + (255,)
        # Arms: down at rest, raised to strike or cast.
        if frame in ("windup", "strike", "cast"):
            reach = 14 if frame == "strike" else 10
            if abs(y - (16 if frame != "cast" else 12)) <= 2 and cx <= x <= cx + reach:
                return (230, 190, 150, 255)
            if frame == "strike" and 12 <= y <= 14 and cx + reach <= x <= min(31, cx + reach + 2):
                return (200, 200, 210, 255)
        elif 18 <= y <= 34 and 8 <= abs(x - cx) <= 10:
            return tunic + (255,)
        # Legs, apart on the steps.
        spread = {"step1": 3, "step2": -3}.get(frame, 0)
        if 41 <= y <= 62:
            if abs(x - (cx - 4 - spread)) <= 2 or abs(x - (cx + 4 + spread)) <= 2:
                return trim + (255,)
        return (0, 0, 0, 0)
    return pixel


def sheet(tunic, trim):
    frames = [figure(name, tunic, trim) for name in FRAMES]

    def pixel(x, y):
        return frames[x // FRAME_W](x % FRAME_W, y)
    return pixel


def body_renderer():
    width = FRAME_W * len(FRAMES)
    lines = ["%d 1" % len(LOOK_ORDER)]
    for look in LOOK_ORDER:
        lines.append('"%s/%s.png" %d %d %d %d 1 %d %d' % (NPCS, look, width, FRAME_H, width, FRAME_H, width,
                                                           FRAME_H))
    lines.extend(["0 0", "3", str(len(FRAMES))])
    for n in range(len(FRAMES)):
        lines.append("1 0 %s %s %d 0 %d %d" % (fmt(-FRAME_W / 2), fmt(FRAME_H), n * FRAME_W, (n + 1) * FRAME_W,
                                              FRAME_H))
    lines.append(str(len(ANIMATIONS)))
    for frames, following in ANIMATIONS:
        lines.append("%d %d" % (len(frames), following))
        lines.extend("%d %d 0" % (ticks, frame) for ticks, frame in frames)
    # Walls of group 0 take the character's own collision group: 0, the
    # group of the player and of the level's walls, whom he meets and whose
    # arrows strike him; and the group a trap tests its victims with. The
    # box holds the figure and the walls round his foot.
    walls = [(-12, -8, 12, -8), (12, -8, 12, 8), (12, 8, -12, 8), (-12, 8, -12, -8)]
    lines.append("%s -8 %s %s" % (fmt(-FRAME_W / 2), fmt(FRAME_W / 2), fmt(FRAME_H)))
    lines.append(str(len(walls)))
    lines.extend("%s %s %s %s 0" % tuple(fmt(v) for v in wall) for wall in walls)
    return "\n".join(lines) + "\n"


def death_renderer(look):
    """A fighter's body once he falls, in his own look (the game sets the
    first texture set of the renderer it swaps in, so each look has a file
    of its own): he sinks (the wind-up frame) and lies across his foot.
    Without walls, the living walk over him instead of round him; the box
    holds the figure lying."""
    width = FRAME_W * len(FRAMES)
    lines = ["1 1", '"%s/%s.png" %d %d %d %d 1 %d %d' % (NPCS, look, width, FRAME_H, width, FRAME_H, width,
                                                       FRAME_H), "0 0", "3", "2"]
    for name in ("windup", "dead"):
        n = FRAMES.index(name)
        lines.append("1 0 %s %s %d 0 %d %d" % (fmt(-FRAME_W / 2), fmt(FRAME_H), n * FRAME_W, (n + 1) * FRAME_W,
                                              FRAME_H))
    # 0 (the game starts it at the death): sinking, then 1: lying still.
    lines.extend(["2", "2 1", "6 0 0", "6 1 0", "1 1", "30 1 0"])
    # The lying figure fills the frame's rows 48 to 60, columns 2 to 29.
    lines.append("-14 0 14 16")
    lines.append("0")
    return "\n".join(lines) + "\n"


def death_renderer_path(look):
    return "%s/%s.rs" % (DEAD, look)


def single_sprite(texture, w, h):
    lines = ["1 1", '"%s" %d %d %d %d 1 %d %d' % (texture, w, h, w, h, w, h), "0 0", "3", "1",
             "1 0 %s %s 0 0 %d %d" % (fmt(-w / 2), fmt(h / 2), w, h), "1", '1 0 "still"', "1 0 0",
             "%s %s %s %s" % (fmt(-w / 2), fmt(-h / 2), fmt(w / 2), fmt(h / 2)), "0"]
    return "\n".join(lines) + "\n"


def lying_model(texture, w, h, x1, y1, x2, y2, u_along_y, box):
    """A picture of w x h pixels as a model lying on the ground over the
    rectangle x1..x2, y1..y2, turned with its entity: two triangles wound as
    the ground's. With u_along_y the picture's width runs along y (from y1
    to y2), else along x."""
    def corner(x, y):
        a, b = (y - y1) / (y2 - y1), (x - x1) / (x2 - x1)
        u, v = (a, b) if u_along_y else (b, 1 - a)
        return "%s %s 0 %s %s" % (fmt(x), fmt(y), fmt(u), fmt(v))
    lines = ["1 1", '"%s" %d %d %d %d 1 %d %d' % (texture, w, h, w, h, w, h), "0 0", "0 2", "1", "0 0"]
    lines += [corner(x1, y1), corner(x2, y1), corner(x1, y2), corner(x2, y1), corner(x2, y2), corner(x1, y2)]
    lines += ["1", '1 0 "still"', "1 0 0", "%s %s %s %s" % tuple(fmt(value) for value in box), "0"]
    return "\n".join(lines) + "\n"


def portrait(x, y):
    """The examine screen's plain portrait: a head and shoulders in outline."""
    cx = 64
    if (x - cx) ** 2 + (y - 50) ** 2 <= 28 ** 2:
        return (200, 170, 140, 255)
    if y >= 82 and abs(x - cx) <= 20 + (y - 82):
        return (90, 100, 130, 255)
    return (40, 40, 50, 255)


def arrow(x, y):
    if y in (3, 4) and 2 <= x <= 27:
        return (150, 110, 60, 255)
    if x >= 26 and abs(y - 3.5) <= (31 - x) / 1.5:
        return (200, 200, 210, 255)
    if x <= 5 and (y in (1, 2, 5, 6)):
        return (230, 230, 230, 255)
    return (0, 0, 0, 0)


class Character(Entity):
    """A character of a level: the shared body in one of its looks."""

    def __init__(self, key, look, x, y, variables):
        variables = dict(variables)
        # A fighter who can die leaves his body, in his look and without walls.
        if variables.get("is_killable") == "1":
            variables.setdefault("death_rs", death_renderer_path(look))
        Entity.__init__(self, key, BODY, x, y, lit=True, shadow=True, variables=variables)
        self.look = LOOK_ORDER.index(look)

    def record(self):
        lines = Entity.record(self).split("\n")
        # The look (texture set), standing.
        renderer_line = lines.index('"%s"' % BODY)
        lines[renderer_line + 2] = "%d 0" % self.look
        lines[renderer_line + 3] = "1 0 0 0"
        return "\n".join(lines)


COMBAT = {"health_headmult": "0", "npc_regen": "0"}


def village_characters():
    """The characters of the sample village and the walker's points."""
    # The guard keeps the yard in the south-east, in front of the last house,
    # with his archer and his healer (GUARDS_YARD): they fight whoever
    # comes into it and let him go when he leaves it (guards_yard() below),
    # and the gate to the meadow lies more than 200 beyond the sight of each
    # (a fight at the yard's edge does not carry him out of the village).
    # Each goes back to his post once nobody is left to fight. Their posts
    # stand well back from the village's south edge, where the camera,
    # held inside the level, stops: the player fighting one of them from
    # below is drawn clear of the skill tab at every resolution.
    guard = Character("npc_guard", "guard", 1230, -1785, {
        "behavior": "melee_fight", "side": "hostile", "original_side": "hostile", "is_killable": "1",
        "health_totalmult": "24", "speed": "4", "sight_distance": str(GUARD_SIGHTS["npc_guard"]),
        "defense": "10", "num_attacks": "1", "attack_rating0": "20", "attack_mindamage0": "1",
        "attack_maxdamage0": "3", "attack_range0": "70", "attack_lag0": "25", "attack_soundhit1": "npc_hit",
        "sound_attackhit1": "blade_hit", "sound_hit": "npc_hit", "sound_death": "data/soundfx/npc_death.wav",
        "follow_entity": "post_guard",
        "real_name": "A village guard", "examine_text": "A guard in a red tunic. He does not like strangers.",
        "light_showbyday": "1", "light_showbynight": "1"})
    # The archer watches the yard from its west side and shoots from no
    # further than the screen shows round the player at 640 x 480
    # (SHOT_REACH); he walks up to whoever he fights.
    archer = Character("npc_archer", "archer", 1130, -1800, {
        "behavior": "range_fight", "side": "hostile", "original_side": "hostile", "is_killable": "1",
        "health_totalmult": "16", "speed": "5", "sight_distance": str(GUARD_SIGHTS["npc_archer"]),
        "defense": "5", "num_attacks": "1", "attack_rating0": "15", "attack_mindamage0": "2",
        "attack_maxdamage0": "4", "attack_range0": str(SHOT_REACH), "attack_lag0": "45",
        "attack_rs0": "data/specialfx/arrow.rs",
        "attack_rs_speed0": "14", "sound_attackhit1": "arrow_hit", "sound_hit": "npc_hit",
        "follow_entity": "post_archer",
        "real_name": "An archer",
        "examine_text": "An archer in green, quick with the bow.",
        "light_showbyday": "1", "light_showbynight": "1"})
    # The guard's healer keeps beside him and heals him (or herself) when hurt.
    healer = Character("npc_healer", "merchant", 1320, -1800, {
        "behavior": "melee_fight", "side": "hostile", "original_side": "hostile", "is_killable": "1",
        "health_totalmult": "14", "speed": "4", "sight_distance": str(GUARD_SIGHTS["npc_healer"]),
        "defense": "5", "num_attacks": "1", "attack_rating0": "10", "attack_mindamage0": "1",
        "attack_maxdamage0": "2", "attack_range0": "60", "attack_lag0": "40", "sound_attackhit1": "blade_hit",
        "sound_hit": "npc_hit",
        "num_skills": "1", "chakra_skill0": "HEAL", "chakra_level0": "2", "chakra_numtimes0": "-1",
        "follow_entity": "post_healer",
        "real_name": "The guard's healer", "examine_text": "A healer in a yellow robe, watching over the guard.",
        "light_showbyday": "1", "light_showbynight": "1"})
    posts = [Entity("post_" + npc.key[len("npc_"):], "", npc.x, npc.y) for npc in (guard, archer, healer)]
    villager = Character("npc_villager", "villager", 900, -1050, {
        "behavior": "idle", "side": "neutral", "health_totalmult": "12",
        "talk_message": "Welcome, stranger. Keep out of the guards' yard in the south-east.",
        "talk_cutscene": "ansa", "portrait": "default",
        "num_talk_random": "2", "talk_random0": "Fine weather for the crops.",
        "talk_random1": "The well never runs dry.", "talk_randomlag_min": "150", "talk_randomlag_max": "400",
        "real_name": "Ansa", "examine_text": "A villager in a blue tunic, leaning on nothing in particular.",
        "light_showbyday": "1", "light_showbynight": "1"})
    merchant = Character("npc_merchant", "merchant", 1150, -1000, {
        "behavior": "rotateonstill_idle", "side": "neutral", "health_totalmult": "12", "is_merchant": "1",
        "container_item0": "apple", "container_count0": "5", "container_item1": "rope",
        "container_count1": "2", "container_item2": "bread", "container_count2": "6",
        "container_item3": "arrows", "container_count3": "40", "container_item4": "hook",
        "container_count4": "1", "container_item5": "helm", "container_count5": "1", "talk_message": "Pay with your pouch and take what you need.",
        "real_name": "Tuomas the trader", "examine_text": "A merchant with a heavy purse.",
        "light_showbyday": "1", "light_showbynight": "1"})
    walker = Character("npc_walker", "walker", 600, -1400, {
        "behavior": "walker", "side": "neutral", "health_totalmult": "12", "walk_lag": "60",
        "walk_length": "400", "walk_num_points": "3", "walk_point0": "walkpoint0",
        "walk_point1": "walkpoint1", "walk_point2": "walkpoint2", "real_name": "A traveller",
        "examine_text": "A traveller walking his rounds of the village.",
        "light_showbyday": "1", "light_showbynight": "1"})
    # His rounds keep clear of the plate and the spikes south of the square,
    # which he would spring as the player does.
    points = [Entity("walkpoint%d" % n, "", x, y) for n, (x, y) in
              enumerate([(600, -1400), (600, -1050), (900, -1200)])]
    return [guard, archer, healer, villager, merchant, walker] + posts + points


# How far a foe's bow or gun reaches at most: no further than the screen
# shows round the player at 640 x 480, below him above the skill tab (the
# camera follows him as he walks; tests/world/sample_views_test.cpp).
SHOT_REACH = 100
# The guards' yard: the ground where the three turn on whoever comes in,
# in front of the last house, and well short of the village's south edge,
# where the camera, held inside the level, stops: a fight further down
# would be drawn behind the skill tab and the dashboard (x1, y1, x2, y2).
GUARDS_YARD = (1050, -1735, 1600, -1898)
# How far each of the three sees from his post; a blow or an arrow that
# strikes one of them while he fights nobody doubles it, which is how the
# band's script knows he was struck.
GUARD_SIGHTS = {"npc_guard": 400, "npc_archer": 450, "npc_healer": 400}
GUARDS = ("npc_guard", "npc_archer", "npc_healer")
# How wide the ring round the band is, where the three forget a blow:
# wider than a tick's walk, so that no walk steps over it.
RING_WIDTH = 32
# The band round the yard where the guard calls out takes the player at
# least this many ticks to cross, walking at the keys' pace: the call at
# its outer edge comes two seconds of walking, and a little more, before
# any of them turns on him.
CALL_TICKS = 62
# A walk with the keys: 9 units a tick across, 7.2 up and down, and 9
# along the diagonals that both keys make, (9, 7.2) scaled down to 9.
WALK_ACROSS, WALK_UP = 9.0, 7.2
DIAGONAL = (WALK_ACROSS * WALK_ACROSS / math.hypot(WALK_ACROSS, WALK_UP),
            WALK_ACROSS * WALK_UP / math.hypot(WALK_ACROSS, WALK_UP))
# What the guard calls out, and for how many ticks his line stays over
# him; the same on the screen, where it shows at once and stays SHOWN_TICKS
# (the screen message's own start, invisible for its first 21 ticks, is
# cut off).
GUARD_CALL = "Halt! This yard is guarded. Turn back!"
GUARD_CALL_TICKS = 150
SCREEN_CALL = "A guard calls out: " + GUARD_CALL
SHOWN_TICKS = 50


def walking_ticks(dx, dy):
    """The fewest ticks a walk with the keys takes over (dx, dy): the walk
    goes along the two of its eight ways that lie either side of it."""
    dx, dy = abs(dx), abs(dy)
    across_then_diagonal = dx / WALK_ACROSS + dy * (1 - DIAGONAL[0] / WALK_ACROSS) / DIAGONAL[1]
    up_then_diagonal = dy / WALK_UP + dx * (1 - DIAGONAL[1] / WALK_UP) / DIAGONAL[0]
    return max(across_then_diagonal, up_then_diagonal)


def reach_across(ticks, dy):
    """How far across a walk of `ticks` goes while it also goes dy up or
    down; negative when dy alone takes longer."""
    dy = abs(dy)
    return min((ticks - dy * (1 - DIAGONAL[0] / WALK_ACROSS) / DIAGONAL[1]) * WALK_ACROSS,
               (ticks - dy / WALK_UP) * DIAGONAL[0] / (1 - DIAGONAL[1] / WALK_UP))


def guards_yard(variables, counts, size=2048, row=16):
    """The yard and the band round it, as triggers: the yard's (filed first
    in its cell, so that a player touching both is in the yard) lets the
    guards fight the player (data/scripts/guard_yard.ai); the band's, each
    of which holds them back from him and has the guard call out
    (data/scripts/guard_call.ai), cover every place outside the yard that
    a walk reaches the yard from in fewer than CALL_TICKS, in rows of `row`
    units each as wide as the walk reaches at its nearest, and all the
    ground between the yard and the village's south edge, so that the yard
    is left and come to only across the band. The level keeps the guards
    back from the player until he comes into the yard ("player_neutral").
    A walk along the road from the east gate to the well touches none. No
    rectangle crosses a 512-unit trigger cell (a trigger is tested only
    from the cell it is filed under, and both its corners lie in it)."""
    from make_level_data import add_trigger
    x1, y1, x2, y2 = GUARDS_YARD
    variables["player_neutral"] = "1"

    def cut(x1, y1, x2, y2):
        """The rectangle cut at the trigger cells' borders."""
        xs = [x1] + [x for x in range(512, size, 512) if x1 < x < x2] + [x2]
        ys = [y1] + [y for y in range(-512, -size, -512) if y2 < y < y1] + [y2]
        return [(xa, ya, xb, yb) for xa, xb in zip(xs, xs[1:]) for ya, yb in zip(ys, ys[1:])]

    def add(rectangle, script):
        xa, ya, xb, yb = rectangle
        # The far corner a unit short of the next cell, which holds it.
        xb -= 1 if xb % 512 == 0 else 0
        yb += 1 if yb % 512 == 0 else 0
        add_trigger(variables, counts, xa, ya, xb, yb, "startscript", script)

    for rectangle in cut(x1, y1, x2, y2):
        add(rectangle, "guard_yard")
    band = []
    # Level with the yard and below it, down to the village's edge: as far
    # as a walk across reaches.
    reach = math.ceil(CALL_TICKS * WALK_ACROSS)
    band.append((max(0, x1 - reach), y1, x1, -size))
    band.append((x2, y1, min(size, x2 + reach), -size))
    band.append((x1, y2, x2, -size))
    # North of it, row by row, up to where a walk straight down starts.
    top = y1 + math.ceil(CALL_TICKS * WALK_UP)
    bottom = y1
    while bottom < top:
        reach = math.ceil(reach_across(CALL_TICKS, bottom - y1))
        band.append((max(0, x1 - reach), min(top, bottom + row), min(size, x2 + reach), bottom))
        bottom += row
    for xa, ya, xb, yb in band:
        for rectangle in cut(xa, max(ya, yb), xb, min(ya, yb)):
            add(rectangle, "guard_call")
    # Round the band, a ring where the three forget a blow struck from the
    # band (data/scripts/guard_leave.ai): every walk out of the band
    # crosses it, so that coming back into the band later finds them as
    # before the blow, and the guard calls out again. Beside each row of
    # the band north of the yard it reaches out as far as the row below
    # does, and above the top row across the whole of it.
    ring = []
    west, east = band[0][0], band[1][2]
    if west > 0:
        ring.append((max(0, west - RING_WIDTH), y1, west, -size))
    if east < size:
        ring.append((east, y1, min(size, east + RING_WIDTH), -size))
    for xa, ya, xb, yb in band[3:]:
        if xa > 0:
            ring.append((max(0, west - RING_WIDTH), ya, xa, yb))
        if xb < size:
            ring.append((xb, ya, min(size, east + RING_WIDTH), yb))
        west, east = xa, xb
    top = max(max(ya, yb) for _, ya, _, yb in band)
    ring.append((max(0, west - RING_WIDTH), top + RING_WIDTH, min(size, east + RING_WIDTH), top))
    for xa, ya, xb, yb in ring:
        if xa < xb:
            for rectangle in cut(xa, max(ya, yb), xb, min(ya, yb)):
                add(rectangle, "guard_leave")


def struck(key):
    """Whether the guard alive was struck while he fought nobody: his
    sight is above his own (a blindness takes it below)."""
    return "(this.%s.state != 'dead' && this.%s.sight_distance > %d)" % (key, key, GUARD_SIGHTS[key])


def sights_put_back():
    """The lines that give each of the three his own sight again, and so
    forget a blow struck while he fought nobody."""
    return ["if (this.%s.sight_distance > %d) this.%s.sight_distance = %d;"
            % (key, GUARD_SIGHTS[key], key, GUARD_SIGHTS[key]) for key in GUARDS]


def guard_yard_script():
    """In the yard the guards fight the player, and forget a blow struck
    before: once he leaves the yard they let him go."""
    return '"%s"\n' % "\n".join(["this.player_neutral = 0;"] + sights_put_back())


def guard_leave_script():
    """Out of the band round the yard the three forget a blow struck from
    it, and let go of him; the village's start runs the same at every
    coming in (time has passed since he left)."""
    lines = sights_put_back()
    for key in GUARDS:
        lines.append("if (this.%s.target_entity == 'player') this.%s.target_entity = '';" % (key, key))
    return '"%s"\n' % "\n".join(lines)


def guard_call_script():
    """Outside the yard they let him be (and let go of him when he
    leaves it); the first of them alive calls out, now and then. One of
    them struck by a blow or an arrow from outside the yard answers: while
    the player stays in the band all three alive come for him, and once he
    is out of it they let him go again (nothing holds them on him there:
    they drop him at their next look round)."""
    assert "'" not in SCREEN_CALL and '"' not in SCREEN_CALL
    lines = ["this.player_neutral = 1;", "if (%s) {" % " || ".join(struck(key) for key in GUARDS)]
    for key in GUARDS:
        lines.append("if (this.%s.state != 'dead') this.%s.target_entity = 'player';" % (key, key))
    lines.append("} else {")
    for key in GUARDS:
        lines.append("if (this.%s.target_entity == 'player') this.%s.target_entity = '';" % (key, key))
    for n, key in enumerate(GUARDS):
        lines.append("%sif (this.%s.state != 'dead') {" % ("} else " if n else "", key))
        lines.append("if (this.%s.talk_delay <= 0) {" % key)
        lines.append("this.%s.npc_message = '%s';" % (key, GUARD_CALL))
        lines.append("this.%s.talk_delay = %d;" % (key, GUARD_CALL_TICKS))
        lines.append("ScreenMessage('%s');" % SCREEN_CALL)
        lines.append("globals.smpl_message_delay = %d;" % SHOWN_TICKS)
        lines.append("}")
    lines.append("}")
    lines.append("}")
    return '"%s"\n' % "\n".join(lines)


def make_sounds():
    sox = shutil.which("sox")
    if not sox:
        print("sox not found: the hit sounds are left as they are", file=sys.stderr)
        return
    for n, cutoff in ((1, 1800), (2, 1200), (3, 800)):
        subprocess.run([sox, "-n", "-r", "22050", "-c", "1", "-b", "16", "data/soundfx/npc_hit%d.wav" % n,
                        "synth", "0.15", "brownnoise", "lowpass", str(cutoff), "fade", "0", "0.15", "0.12",
                        "vol", "0.9"], check=True)
    # A foe's blow that strikes the player: a blade's cut, an arrow's thud.
    for n, centre in ((1, 2600), (2, 1900)):
        subprocess.run([sox, "-n", "-r", "22050", "-c", "1", "-b", "16", "data/soundfx/blade_hit%d.wav" % n,
                        "synth", "0.14", "pinknoise", "bandpass", str(centre), "900", "fade", "0", "0.14", "0.11",
                        "vol", "0.9"], check=True)
    subprocess.run([sox, "-n", "-r", "22050", "-c", "1", "-b", "16", "data/soundfx/arrow_hit1.wav",
                    "synth", "0.10", "brownnoise", "lowpass", "700", "fade", "0", "0.10", "0.08", "vol", "0.9"],
                   check=True)
    subprocess.run([sox, "-n", "-r", "22050", "-c", "1", "-b", "16", "data/soundfx/npc_death.wav",
                    "synth", "0.6", "sine", "220-80", "fade", "0", "0.6", "0.4", "vol", "0.7"], check=True)


def main():
    os.makedirs(NPCS + "/EXAMINE", exist_ok=True)
    for look in LOOK_ORDER:
        tunic, trim = LOOKS[look]
        write_png("%s/%s.png" % (NPCS, look), FRAME_W * len(FRAMES), FRAME_H, sheet(tunic, trim))
    write_file(BODY, body_renderer())
    for look in LOOK_ORDER:
        write_file(death_renderer_path(look), death_renderer(look))
    write_png(NPCS + "/EXAMINE/default.png", 128, 128, portrait)
    write_file(NPCS + "/EXAMINE/default.rs", single_sprite(NPCS + "/EXAMINE/default.png", 128, 128))
    write_png("data/specialfx/arrow.png", 32, 8, arrow)
    # An arrow lies on the ground along its flight: the game turns it to its
    # heading less a quarter turn, so its shaft runs along y with the head
    # (the picture's right end) at +y. Its box is the picture's as it lies
    # flying east.
    write_file("data/specialfx/arrow.rs",
               lying_model("data/specialfx/arrow.png", 32, 8, -4, -16, 4, 16, True, (-16, -4, 16, 4)))
    make_sounds()


if __name__ == "__main__":
    main()
