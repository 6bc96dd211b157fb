#!/usr/bin/env python3
"""Writes the player's sample look and what the sample level needs to show
it (standard library only):

  data/characters/player/armor0/<set>.rs      normal, fight, dying, slash,
    and <set>_<page>.png                      thrust, bow, gun, parry, climb
  data/characters/player/astral/astral.rs     the astral form
    and astral_<page>.png
  data/characters/player/weapons/<look>.rs    the gear drawn with him: the
    and <look>_<page>.png                     sabre and the pistol in his
                                              right hand, the bow and the
                                              shield in his left, the helm
                                              of armour type 1 (1.rs)
  data/characters/player/palette.png          the colours of the flat shapes:
  data/specialfx/charge.rs                    the charge glow under him (the
                                              bow's power bar and its frame
                                              are made by
                                              make-player-equipment.py)
  data/cutscenes/sitdown.cs                   a short pause for a scripted walk
  data/scripts/sitdown.ai                     the script that walks him and sits

He stands upright like the villagers and is as tall as they are, drawn by
scripts/player_figure.py from each of the eight directions the game picks
between, so that the way he faces shows: his face, the buckle and the toes
of his boots in front, his teal cape and his hair's tail behind. Every
animation keeps the number of frames, the ticks and the next animation
that the game's moves were tuned with; each move's chain ends in the
closing animation the game waits for (normal 21, fight 7, slash and thrust
4, bow 4, gun 5, parry 3). His walls (a box of group 0, which takes his
collision group) stay as they were.

Each gear look has one animation for every animation of its kind (weapon 0
to 25, secondary item 0 to 35, helm 0 to 46) that shows it on the frames of
the player's animation that the game's gear table pairs with it, so that
the gear jumping to his frame each tick stays in his hand.

The outputs are committed; run this again only to change them (it takes a
minute or two).

    python3 scripts/make-player-data.py          (from the repository root)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import player_figure as pf  # noqa: E402
import sprite_sheet  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PLAYER = "data/characters/player/"
PALETTE = PLAYER + "palette.png"

# ================================================================ poses

P = pf.Pose
STAND = P()

# The fight stance: feet apart, the left one ahead, knees bent, the blade
# up before him, the left hand forward with the shield or bow.
READY = P(hip=(0.0, 0.5, 28.4), foot_l=(-4.6, 5.0, pf.ANKLE), foot_r=(4.8, -4.4, pf.ANKLE), twist=8.0,
          hand_r=(7.5, 10.0, -12.0), hand_l=(-7.5, 8.5, -12.0), blade=(30.0, 58.0), left_item="guard")
# The sabre at his left hip, where it is drawn from and put back.
SHEATHED = dict(hand_r=(-2.5, 4.0, -18.5), blade=(-150.0, -50.0))


def path(poses, t):
    """A point t (0..1) along a path through the poses, evenly spaced."""
    if t >= 1.0:
        return poses[-1]
    span = t * (len(poses) - 1)
    i = int(span)
    return pf.blend(poses[i], poses[i + 1], span - i)


def sweep(poses, count, ticks=2):
    """count frames of `ticks` each along the path."""
    return [(ticks, path(poses, k / max(1, count - 1))) for k in range(count)]


def hold(pose, ticks=30):
    return [(ticks, pose)]


def walk(stride, **kw):
    """One step of the walk; stride -4..4 as the cycle swings."""
    k = stride / 4.0
    return P(hip=(0.0, 0.0, pf.HIP_HEIGHT - 0.6 * abs(k)),
             foot_l=(-pf.HIP, 8.5 * k, pf.ANKLE + (1.6 if k < -0.4 else 0.0)),
             foot_r=(pf.HIP, -8.5 * k, pf.ANKLE + (1.6 if k > 0.4 else 0.0)),
             hand_l=(-8.4, -6.0 * k + 0.6, -20.2), hand_r=(8.4, 6.0 * k + 0.6, -20.2), **kw)


def gesture(end, count=4, ticks=4):
    """Out to a pose and back, 2 * count frames."""
    there = sweep([STAND, end], count, ticks)
    return there + list(reversed(there))


SIT = P(hip=(0.0, -3.0, 8.0), foot_l=(-5.0, 12.5, pf.ANKLE), foot_r=(5.0, 12.5, pf.ANKLE), knee_up=1.0,
        hand_l=(-6.0, 9.0, -10.0), hand_r=(6.0, 9.0, -10.0), lean=8.0)
LYING = P(fall=90.0, hand_l=(-9.5, -1.0, -19.0), hand_r=(9.5, -1.0, -19.0))
CAST = P(hand_l=(-11.0, 9.0, 1.0), hand_r=(11.0, 9.0, 1.0), nod=-8.0)
ARMS_UP = P(hand_l=(-6.0, 3.0, 20.0), hand_r=(6.0, 3.0, 20.0), nod=-15.0)


def normal_set():
    a = [(0, hold(STAND, 10))] * 24
    a[0] = (0, hold(STAND))
    a[1] = (0, gesture(P(hand_l=(-12.0, 4.0, 8.0))))                  # a wave
    a[2] = (0, gesture(P(hand_r=(2.5, 9.0, 7.5), nod=-6.0)))           # shading his eyes
    a[3] = (0, gesture(ARMS_UP.but(nod=-10.0)))                        # a stretch
    a[4] = (4, [(3, walk(s)) for s in (4, 2, 0, -2, -4, -2, 0, 2)])
    a[5] = (6, sweep([STAND, CAST], 4))
    a[6] = (6, hold(CAST.but(glow=True), 8))
    a[7] = (0, sweep([CAST, STAND], 4))
    # Drawing the sabre from his hip into the fight stance, closing at 21.
    a[8] = (21, sweep([STAND.but(**SHEATHED), P(hand_r=(7.0, 5.0, 3.0), blade=(20.0, 80.0)),
                       READY], 6))
    # The shield or bow put away, and on to lying down: sitting down and
    # climbing take over at its last frame, lying down waits for 15.
    a[9] = (15, sweep([STAND, P(hand_l=(-4.0, -4.0, 6.0), nod=6.0)], 5))
    a[10] = (11, sweep([STAND, SIT], 5))
    a[11] = (11, hold(SIT))
    for i in (12, 13, 14):
        a[i] = (0, hold(P(hand_l=(-19.0, 3.0, -2.0), hand_r=(19.0, 3.0, -2.0)), 10))
    a[15] = (16, sweep([STAND, P(hip=(0.0, -2.0, 24.0), knee_up=0.5, fall=20.0), LYING], 5))
    a[16] = (16, hold(LYING))
    a[17] = (0, sweep([LYING, P(hip=(0.0, -2.0, 24.0), knee_up=0.5, fall=20.0), STAND], 6))
    a[18] = (0, hold(P(hand_l=(-5.5, 9.0, -14.0), hand_r=(5.5, 9.0, -14.0)), 10))
    # The bow taken from his back into the bow stance, closing at 21.
    a[19] = (21, sweep([STAND, P(hand_l=(-4.0, -3.0, 7.0), nod=5.0),
                        P(hand_l=(-4.0, -3.0, 7.0), left_item="guard"), READY], 6))
    a[20] = (20, hold(ARMS_UP, 10))
    a[21] = (21, hold(READY, 10))
    return a


def fight_set():
    a = [(0, hold(READY, 10))] * 24
    a[0] = (0, hold(READY))

    def step(s):
        return READY.but(hip=(0.0, 0.5 + 0.6 * s, 28.4 - 0.3 * abs(s)), foot_l=(-4.6, 5.0 + 1.5 * s, pf.ANKLE),
                         foot_r=(4.8, -4.4 + 0.5 * s, pf.ANKLE + 0.5 * abs(s)))
    a[1] = (1, [(3, step(s)) for s in (3, 0, -3, 0)])
    a[2] = (2, [(3, step(-s).but(lean=-4.0)) for s in (3, 0, -3, 0)])

    def dodge(side):
        out = READY.but(hip=(side * 6.0, 0.0, 25.0), foot_l=(-4.6 + side * 5.0, 3.0, pf.ANKLE),
                        foot_r=(4.8 + side * 5.0, -3.0, pf.ANKLE), lean=10.0, twist=8.0 + side * 20.0)
        return sweep([READY, out], 4) + sweep([out, READY], 3)
    a[3] = (0, dodge(-1))
    a[4] = (0, dodge(1))
    # A flinch: thrown back, the left arm up.
    a[5] = (0, sweep([READY.but(lean=-16.0, nod=-12.0, hand_l=(-3.0, 8.0, 4.0), hip=(0.0, -2.0, 28.4)), READY], 5))
    # Putting the sabre away, closing at 7.
    a[6] = (7, sweep([READY, P(hand_r=(7.0, 5.0, 3.0), blade=(20.0, 80.0)), STAND.but(**SHEATHED)], 6))
    a[7] = (7, hold(STAND.but(**SHEATHED), 10))
    return a


def strike_set(kind):
    """Slash or thrust: 0 the blow, 1 the recovery; 2 and 3 the combo's
    second blow; all of them end at 4."""
    lunge = dict(hip=(0.0, 3.0, 27.0), foot_l=(-4.6, 9.0, pf.ANKLE), foot_r=(4.8, -5.0, pf.ANKLE))
    if kind == "slash":
        windup = READY.but(hand_r=(9.0, 1.0, 7.0), blade=(70.0, 70.0), twist=25.0)
        across = READY.but(hand_r=(2.0, 15.0, -5.0), blade=(0.0, 5.0), lean=10.0, twist=-5.0, **lunge)
        follow = READY.but(hand_r=(-7.0, 10.0, -14.0), blade=(-70.0, -25.0), lean=12.0, twist=-25.0, **lunge)
        low = READY.but(hand_r=(-7.0, 9.0, -11.0), blade=(-75.0, -10.0), twist=-25.0)
        high = READY.but(hand_r=(10.0, 8.0, 5.0), blade=(75.0, 55.0), lean=8.0, twist=25.0, **lunge)
        first, back = sweep([windup, across, follow], 5), sweep([follow, READY], 4)
        second, back2 = sweep([low, across, high], 5), sweep([high, READY], 4)
    else:
        def blow(reach):
            k = (reach - 6.0) / 12.0
            return pf.blend(READY.but(hand_r=(3.0, 9.0, -9.0), blade=(0.0, 8.0)),
                            READY.but(hand_r=(2.0, 21.0, -7.0), blade=(0.0, 2.0), lean=14.0, **lunge), k)
        first, back = [(2, blow(r)) for r in (6, 9.3, 12.7, 16)], [(2, blow(r)) for r in (16, 13, 10)]
        second, back2 = [(2, blow(r)) for r in (8, 11.3, 14.7, 18)], back
    a = [(4, hold(READY, 4))] * 24
    a[0] = (1, first)
    a[1] = (4, back)
    a[2] = (3, second)
    a[3] = (4, back2)
    a[4] = (4, hold(READY, 10))
    return a


# Drawing the bow: side on to the target, the left arm out toward it, the
# string to the right cheek.
AIM_TWIST = 55.0


def bow_aim(v):
    """v 60 (the bow coming up) .. 10 (drawn), as the sweeps run."""
    k = (60.0 - v) / 50.0
    drawn = P(twist=AIM_TWIST, hip=(0.0, 0.0, 29.0), foot_l=(-4.0, 5.5, pf.ANKLE), foot_r=(4.0, -5.0, pf.ANKLE),
              hand_l=pf.in_chest(AIM_TWIST, 0.0, (-1.5, 21.0, 0.5)),
              hand_r=pf.in_chest(AIM_TWIST, 0.0, (1.0, 0.5, 6.0)), left_item="aim", draw=1.0)
    raised = drawn.but(hand_l=pf.in_chest(AIM_TWIST, 0.0, (-5.0, 15.0, -11.0)),
                       hand_r=pf.in_chest(AIM_TWIST, 0.0, (0.0, 12.0, -8.0)), draw=0.0)
    return pf.blend(raised, drawn, max(0.0, min(1.0, k)))


def bow_set():
    lowered = READY.but(left_item="guard")
    a = [(4, hold(bow_aim(10), 4))] * 24
    a[0] = (1, [(2, bow_aim(v)) for v in (60, 43.3, 26.7, 10)])
    a[1] = (1, hold(bow_aim(10), 10))
    a[2] = (1, [(3, bow_aim(10).but(draw=0.0, hand_r=pf.in_chest(AIM_TWIST, 0.0, (3.0, -3.0, 6.0)))),
                (3, bow_aim(10).but(draw=0.5))])
    a[3] = (4, sweep([bow_aim(10).but(draw=0.0), lowered], 4))
    a[4] = (4, hold(lowered, 10))
    return a


def gun_aim(v):
    """v 90 (lowered) .. 0 (aimed at shoulder height)."""
    k = v / 90.0
    aimed = READY.but(twist=-25.0, hand_r=pf.in_chest(-25.0, 0.0, (4.0, 21.0, 1.0)), blade=(0.0, 0.0),
                      hand_l=(-7.0, 6.0, -16.0), left_item="side")
    lowered = aimed.but(hand_r=pf.in_chest(-25.0, 0.0, (8.5, 5.0, -19.0)), blade=(0.0, -70.0))
    return pf.blend(aimed, lowered, k)


def gun_set():
    a = [(5, hold(gun_aim(0), 4))] * 24
    a[0] = (1, [(2, gun_aim(v)) for v in (60, 40, 20)])
    a[1] = (2, [(2, gun_aim(v)) for v in (20, 10, 0)])
    a[2] = (2, hold(gun_aim(0), 10))
    recoil = gun_aim(0).but(hand_r=pf.in_chest(-25.0, 0.0, (4.5, 17.0, 3.5)), blade=(0.0, 18.0), lean=-3.0)
    a[3] = (2, [(2, recoil), (3, gun_aim(0))])
    a[4] = (5, [(2, gun_aim(v)) for v in (0, 30, 60, 90)])
    a[5] = (5, hold(gun_aim(90), 10))
    return a


GUARD = READY.but(hand_r=(7.0, 10.0, 3.0), blade=(-85.0, 14.0), hand_l=(-7.0, 10.0, -8.0), nod=-4.0)


def parry_set():
    a = [(3, hold(GUARD, 4))] * 24
    a[0] = (1, sweep([READY, GUARD], 3))
    a[1] = (2, hold(GUARD, 10))
    a[2] = (3, sweep([GUARD, READY], 3))
    a[3] = (3, hold(READY, 10))
    return a


DEAD = P(fall=90.0, hand_l=(-17.0, 3.0, 7.0), hand_r=(17.0, 3.0, 7.0), foot_l=(-7.0, 0.0, pf.ANKLE),
         foot_r=(6.0, 0.0, pf.ANKLE), left_item="side", blade=(60.0, -20.0))


def dying_set():
    falling = [READY, P(hip=(0.0, -1.0, 27.0), lean=-14.0, nod=-20.0, fall=25.0, hand_l=(-14.0, 6.0, 2.0),
                        hand_r=(14.0, 6.0, 2.0), left_item="side", blade=(40.0, 20.0)), DEAD]
    a = [(1, hold(DEAD, 4))] * 24
    a[0] = (1, sweep(falling, 6, 4))
    a[1] = (1, hold(DEAD))
    return a


def climb_set():
    def rung(side):
        return P(hand_l=(-6.0, 6.0, 20.0 - 6.0 * side), hand_r=(6.0, 6.0, 14.0 + 6.0 * side),
                 foot_l=(-pf.HIP, 4.0, pf.ANKLE + 9.0 + 9.0 * side), foot_r=(pf.HIP, 4.0, pf.ANKLE + 9.0 - 9.0 * side),
                 hip=(0.0, 0.0, pf.HIP_HEIGHT + 8.0), nod=-15.0, lean=6.0)
    up = [(4, rung(-1)), (4, rung(1))]
    return [(0, up), (1, list(reversed(up)))]


def astral_set():
    floating = [(6, P(ghost=True, lift=6.0 + k / 5.0, hand_l=(-12.0 - k / 4.0, 4.0, -13.0 + k / 3.0),
                      hand_r=(12.0 + k / 4.0, 4.0, -13.0 + k / 3.0), foot_l=(-pf.HIP, -2.0, pf.ANKLE + 2.0),
                      foot_r=(pf.HIP, 2.0, pf.ANKLE)))
                for k in (0, 10, 20, 10)]
    return [(0, floating)] + [(0, floating)] * 23


SETS = {"normal": normal_set(), "fight": fight_set(), "dying": dying_set(), "slash": strike_set("slash"),
        "thrust": strike_set("thrust"), "bow": bow_set(), "gun": gun_set(), "parry": parry_set(),
        "climb": climb_set()}
SET_INDEX = {"normal": 0, "fight": 1, "dying": 2, "slash": 3, "thrust": 4, "bow": 5, "gun": 6, "parry": 7,
             "climb": 8}

# His walls: a box of group 0, which takes his own collision group. His box
# covers him standing as tall as a villager.
WALLS = [(-8, -6, 8, -6, 0), (8, -6, 8, 6, 0), (8, 6, -8, 6, 0), (-8, 6, -8, -6, 0)]
BOX = (-16, -8, 16, 64)
GEAR_BOX = (-32, -8, 32, 80)

# ================================================================ gear

# The game's gear table: (set, animation) -> (weapon, secondary, helm)
# gear animations.
GEAR_TABLE = {
    (0, 0): (-1, 0, 0), (0, 1): (-1, 1, 1), (0, 2): (-1, 2, 2), (0, 3): (-1, 3, 3), (0, 4): (-1, 4, 4),
    (0, 5): (-1, 5, 5), (0, 6): (-1, 6, 6), (0, 7): (-1, 7, 7), (0, 8): (0, 10, 13), (0, 9): (-1, 8, 8),
    (0, 15): (-1, -1, 10), (0, 16): (-1, -1, 11), (0, 17): (-1, -1, 12), (0, 18): (-1, 9, 9),
    (0, 19): (-1, 26, 34), (0, 20): (-1, -1, 0),
    (1, 0): (1, 11, 14), (1, 1): (2, 12, 15), (1, 2): (3, 13, 16), (1, 3): (4, 14, 17), (1, 4): (5, 15, 18),
    (1, 5): (6, 16, 19), (1, 6): (7, 17, 20),
    (2, 0): (24, 34, 42), (2, 1): (25, 35, 43),
    (3, 0): (8, 18, 21), (3, 1): (9, 19, 22), (3, 2): (10, 20, 23), (3, 3): (11, 21, 24),
    (4, 0): (12, 22, 25), (4, 1): (13, 23, 26), (4, 2): (14, 24, 27), (4, 3): (15, 25, 28),
    (5, 0): (-1, 27, 35), (5, 1): (-1, 28, 36), (5, 2): (-1, 29, 37), (5, 3): (-1, 30, 38),
    (6, 0): (16, -1, 29), (6, 1): (17, -1, 30), (6, 2): (18, -1, 31), (6, 3): (19, -1, 32), (6, 4): (20, -1, 33),
    (7, 0): (21, 31, 39), (7, 1): (22, 32, 40), (7, 2): (23, 33, 41),
    (8, 0): (-1, -1, 44), (8, 1): (-1, -1, 45),
}
GEAR_KINDS = {"weapon": 0, "secondary": 1, "helm": 2}
GEAR_COUNTS = {"weapon": 26, "secondary": 36, "helm": 47}
# Each gear file, its kind and what is drawn. The helm is named by its
# armour type; the pistol is in hand only while it is aimed.
GEAR_FILES = [("sabre", "weapon", "sabre"), ("pistol", "weapon", "pistol"), ("bow", "secondary", "bow"),
              ("shield", "secondary", "shield"), ("1", "helm", "helm")]


def gear_animations(kind):
    """The animations of a gear kind: for each, the steps of the player's
    animation that the gear table pairs with it (the first pair where one
    serves two), or the stance the look is carried in when none does."""
    set_names = {index: name for name, index in SET_INDEX.items()}
    followed = [None] * GEAR_COUNTS[kind]
    for (set_index, animation), entry in sorted(GEAR_TABLE.items()):
        gear = entry[GEAR_KINDS[kind]]
        if gear >= 0 and followed[gear] is None:
            followed[gear] = SETS[set_names[set_index]][animation][1]
    idle = hold(READY if kind == "weapon" else STAND)
    return [(index, steps or idle) for index, steps in enumerate(followed)]


# ================================================================ writing


def write_sprites(stem, animations, sprites, look, box, walls):
    """A sprite renderer of `look` ("body" or a gear look) for the
    animations [(next, [(ticks, pose), ...]), ...]; its pages beside it."""
    frames, known, lines = [], {}, []
    for following, steps in animations:
        indices = []
        for ticks, pose in steps:
            key = pose.key()
            if key not in known:
                known[key] = len(frames)
                frames.append([view[look] for view in sprites[key]])
            indices.append((ticks, known[key]))
        lines.append((following, indices))
    text, pages = sprite_sheet.renderer_text(lambda count: ["%s_%d.png" % (stem, n) for n in range(count)],
                                             frames, lines, box, walls)
    sprite_sheet.write(ROOT, stem + ".rs", text)
    for n, page in enumerate(pages):
        sprite_sheet.write(ROOT, "%s_%d.png" % (stem, n), page)


def draw_every_pose():
    """Every pose of every set drawn once from the eight directions, with
    the gear looks that follow it."""
    looks_of = {}
    for name, animations in list(SETS.items()) + [("astral", astral_set())]:
        for _, steps in animations:
            for _, pose in steps:
                looks_of.setdefault(pose.key(), (pose, set()))
    for stem, kind, look in GEAR_FILES:
        for _, steps in gear_animations(kind):
            for _, pose in steps:
                looks_of[pose.key()][1].add(look)
    return {key: pf.draw_views(pose, sorted(looks)) for key, (pose, looks) in looks_of.items()}


def write_gear(sprites):
    for stem, kind, look in GEAR_FILES:
        write_sprites(PLAYER + "weapons/" + stem, gear_animations(kind), sprites, look, GEAR_BOX, [])


# ================================================================ flat shapes
# The charge glow on the ground, and (for make-player-equipment.py) the bow's
# power bar and its frame: flat coloured triangles on the palette.

COLOURS = {
    "skin": (230, 190, 150), "tunic": (60, 90, 170), "trousers": (90, 70, 50), "hair": (60, 40, 30),
    "steel": (205, 205, 215), "wood": (140, 100, 60), "leather": (120, 80, 50), "dark": (40, 40, 45),
    "astral": (150, 200, 255), "glow": (255, 180, 80), "belt": (170, 140, 60), "white": (255, 255, 255),
}
NAMES = list(COLOURS)
# Every frame of a flat renderer has the same number of triangles; unused
# ones are drawn as points.
TRIANGLES = 36


def write_file(path, data):
    sprite_sheet.write(ROOT, path, data)


def write_palette():
    rows = []
    for y in range(16):
        row = bytearray()
        for x in range(16):
            index = (y // 4) * 4 + x // 4
            colour = COLOURS[NAMES[index]] if index < len(NAMES) else (255, 0, 255)
            row.extend(bytes(colour + (255,)))
        rows.append(bytes(row))
    write_file(PALETTE, sprite_sheet.png_bytes(16, 16, rows))


def uv(colour):
    index = NAMES.index(colour)
    return ((index % 4) * 4 + 2) / 16.0, ((index // 4) * 4 + 2) / 16.0


def polygon(points, z, colour):
    return [(points[0], points[i], points[i + 1], z, colour) for i in range(1, len(points) - 1)]


def bar(x1, y1, x2, y2, width, z, colour):
    dx, dy = x2 - x1, y2 - y1
    size = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / size * width / 2, dx / size * width / 2
    return polygon([(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)], z, colour)


def num(value):
    """Short decimal text: at most two decimals, no trailing zeros."""
    text = ("%.2f" % value).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def renderer_text(animations, walls=True):
    """A flat renderer; animations: list of (next, [(duration, shape), ...])
    where a shape's triangles() gives (a, b, c, z, colour) each. Frames are
    written once each, in order of use."""
    frames, known, anim_lines = [], {}, []
    for next_anim, steps in animations:
        anim_lines.append("%d %d" % (len(steps), next_anim))
        for duration, shape in steps:
            triangles = shape.triangles()
            key = repr(triangles)
            if key not in known:
                known[key] = len(frames)
                frames.append(triangles)
            anim_lines.append("%d %d 0" % (duration, known[key]))
    out = ['1 1', '"%s" 16 16 16 16 0 16 16' % PALETTE, "0 0", "0 %d" % TRIANGLES, str(len(frames))]
    for triangles in frames:
        assert len(triangles) <= TRIANGLES, len(triangles)
        out += ["0", "0"]
        for a, b, c, z, colour in triangles:
            u, v = uv(colour)
            for x, y in (a, b, c):
                out.append("%s %s %s %s %s" % (num(x), num(y), num(z), num(u), num(v)))
        out += ["0 0 0 0 0"] * (3 * (TRIANGLES - len(triangles)))
    out.append(str(len(animations)))
    out += anim_lines
    out.append("-12 -12 12 12")
    out += (["%d" % len(WALLS)] + ["%g %g %g %g %d" % w for w in WALLS]) if walls else ["0"]
    return "\n".join(out) + "\n"


def loop(index, steps):
    return (index, steps)


class Shape:
    def __init__(self, triangles):
        self._triangles = triangles

    def triangles(self):
        return self._triangles


def charge_glow():
    ring = []
    for k in range(12):
        a1, a2 = 2 * math.pi * k / 12, 2 * math.pi * (k + 1) / 12
        p1, p2 = (16 * math.cos(a1), 16 * math.sin(a1)), (16 * math.cos(a2), 16 * math.sin(a2))
        q1, q2 = (11 * math.cos(a1), 11 * math.sin(a1)), (11 * math.cos(a2), 11 * math.sin(a2))
        ring += polygon([q1, p1, p2, q2], 0.5, "glow")
    return renderer_text([loop(0, hold(Shape(ring)))], walls=False)


def cutscene():
    """A new cutscene starts at animation 0, which leads in to animation 1
    in its one tick; animation 1 runs five seconds, draws nothing and comes
    back to 0, which ends the cutscene."""
    out = ["0 0", "0 0", "0 1", "1", "0", "0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0",
           "2", "1 1", "1 0 0", "1 0", "150 0 0", "-1 -1 1 1", "0"]
    return "\n".join(out) + "\n"


SITDOWN_SCRIPT = (
    '"this.trigger_1_0_0_enabled = 0; this.startcutscene = \'sitdown\'; this.pauseplayer = 1; '
    "this.player.script = 1; this.player.walk_x = 120; this.player.walk_y = 0; "
    "this.player.next_state = 'sit';\"\n")


def main():
    sprites = draw_every_pose()
    for name, animations in SETS.items():
        write_sprites(PLAYER + "armor0/" + name, animations, sprites, "body", BOX, WALLS)
    write_sprites(PLAYER + "astral/astral", astral_set(), sprites, "body", BOX, WALLS)
    write_gear(sprites)
    write_palette()
    write_file("data/specialfx/charge.rs", charge_glow())
    write_file("data/cutscenes/sitdown.cs", cutscene())
    write_file("data/scripts/sitdown.ai", SITDOWN_SCRIPT)


if __name__ == "__main__":
    main()
