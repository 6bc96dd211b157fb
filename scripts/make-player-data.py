#!/usr/bin/env python3
"""Writes the player's sample renderer sets and what the sample level needs
to show them, all drawn here from simple shapes (standard library only):

  data/characters/player/palette.png          the colours every part takes
  data/characters/player/armor0/<set>.rs      normal, fight, dying, slash,
                                              thrust, bow, gun, parry, climb
  data/characters/player/astral/astral.rs     the astral form
  data/specialfx/charge.rs                    the charge glow under him
  data/cutscenes/sitdown.cs                   a short pause for a scripted walk
  data/scripts/sitdown.ai                     the script that walks him and sits

The figure is seen from above and built of flat coloured triangles at a few
heights (legs, body, arms, head, weapon); its facing is +y. Every animation
names the one that follows it, and every move's chain ends in the closing
animation the game waits for (normal 21, fight 7, slash and thrust 4, bow 4,
gun 5, parry 3). The outputs are committed; run this again only to change
them.

    python3 scripts/make-player-data.py          (from the repository root)
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PLAYER = "data/characters/player/"
PALETTE = PLAYER + "palette.png"

# Palette: 4 x 4 blocks of 4 x 4 pixels.
COLOURS = {
    "skin": (230, 190, 150), "tunic": (60, 90, 170), "trousers": (90, 70, 50), "hair": (60, 40, 30),
    "steel": (205, 205, 215), "wood": (140, 100, 60), "leather": (120, 80, 50), "dark": (40, 40, 45),
    "astral": (150, 200, 255), "glow": (255, 180, 80), "belt": (170, 140, 60), "white": (255, 255, 255),
}
NAMES = list(COLOURS)

# Every frame of a renderer has the same number of triangles; unused ones
# are drawn as points.
TRIANGLES = 36


def write_file(path, data, mode="w"):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, mode + ("b" if isinstance(data, bytes) else ""), **({} if isinstance(data, bytes) else {"newline": "\n"})) as f:
        f.write(data)


def write_palette():
    rows = bytearray()
    for y in range(16):
        rows.append(0)
        for x in range(16):
            index = (y // 4) * 4 + x // 4
            colour = COLOURS[NAMES[index]] if index < len(NAMES) else (255, 0, 255)
            rows.extend(bytes(colour + (255,)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 16, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    write_file(PALETTE, png)


def uv(colour):
    index = NAMES.index(colour)
    return ((index % 4) * 4 + 2) / 16.0, ((index // 4) * 4 + 2) / 16.0


# ---- Shapes: triangles of (x, y, z, colour) ----

def polygon(points, z, colour):
    return [(points[0], points[i], points[i + 1], z, colour) for i in range(1, len(points) - 1)]


def disc(cx, cy, r, z, colour, sides=8, squash=1.0):
    pts = [(cx + r * math.cos(2 * math.pi * k / sides), cy + squash * r * math.sin(2 * math.pi * k / sides))
           for k in range(sides)]
    return polygon(pts, z, colour)


def bar(x1, y1, x2, y2, width, z, colour):
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return polygon([(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)], z, colour)


def polar(x, y, angle, length):
    """A point `length` away from (x, y) at `angle` degrees from +y toward +x."""
    a = math.radians(angle)
    return x + length * math.sin(a), y + length * math.cos(a)


class Pose:
    """Where the parts are: leg strides, hands by the angle of each arm from
    straight ahead (degrees toward the figure's right), the weapon, a lean
    (the whole figure shifted forward), a height (crouching, sitting) and a
    lying flag."""

    def __init__(self, stride=0.0, left=-30.0, right=30.0, reach=10.0, weapon=None, weapon_angle=None,
                 lean=0.0, height=1.0, lying=False, colour="tunic", glow=False):
        self.stride, self.left, self.right, self.reach = stride, left, right, reach
        self.weapon, self.weapon_angle = weapon, weapon_angle
        self.lean, self.height, self.lying, self.colour, self.glow = lean, height, lying, colour, glow

    def triangles(self):
        t = []
        h = self.height
        body = self.colour
        if self.lying:
            # Stretched out on the ground, head forward.
            t += bar(-3, -16, -3, -4, 4, 1, "trousers") + bar(3, -16, 3, -4, 4, 1, "trousers")
            t += polygon([(-8, -4), (8, -4), (7, 6), (-7, 6)], 2, body)
            t += bar(-8, 0, -12, 10, 3, 2, "skin") + bar(8, 0, 12, 10, 3, 2, "skin")
            t += disc(0, 10, 4.5, 3, "skin") + disc(0, 8.5, 4, 3.5, "hair")
            return t
        y0 = self.lean
        # Legs, one forward and one back by the stride.
        t += bar(-4, y0 - 2 + self.stride, -4, y0 + 2 + self.stride, 4, 1 * h, "trousers")
        t += bar(4, y0 - 2 - self.stride, 4, y0 + 2 - self.stride, 4, 1 * h, "trousers")
        # Body with a belt, arms from the shoulders.
        t += polygon([(-8, y0), (-6, y0 - 4), (6, y0 - 4), (8, y0), (6, y0 + 4), (-6, y0 + 4)], 10 * h, body)
        t += bar(-7, y0 + 0.5, 7, y0 + 0.5, 1.5, 10.5 * h, "belt")
        lx, ly = polar(-8, y0, self.left, self.reach)
        rx, ry = polar(8, y0, self.right, self.reach)
        t += bar(-8, y0, lx, ly, 3, 12 * h, body) + bar(8, y0, rx, ry, 3, 12 * h, body)
        t += disc(lx, ly, 1.8, 12.5 * h, "skin", 4) + disc(rx, ry, 1.8, 12.5 * h, "skin", 4)
        # Head: face forward, hair behind.
        t += disc(0, y0 + 1, 4.5, 18 * h, "skin") + disc(0, y0 - 0.5, 4, 19 * h, "hair")
        angle = self.weapon_angle if self.weapon_angle is not None else self.right
        if self.weapon == "sword":
            tip = polar(rx, ry, angle, 22)
            t += bar(rx, ry, tip[0], tip[1], 2, 13 * h, "steel")
            guard_a, guard_b = polar(rx, ry, angle + 90, 3), polar(rx, ry, angle - 90, 3)
            t += bar(guard_a[0], guard_a[1], guard_b[0], guard_b[1], 1.5, 13.5 * h, "belt")
        elif self.weapon == "bow":
            for k in range(3):
                a1, a2 = -60 + 40 * k, -20 + 40 * k
                p1, p2 = polar(lx, ly - 6, self.left + a1, 8), polar(lx, ly - 6, self.left + a2, 8)
                t += bar(p1[0], p1[1], p2[0], p2[1], 1.5, 13 * h, "wood")
        elif self.weapon == "gun":
            tip = polar(rx, ry, angle, 12)
            t += bar(rx, ry, tip[0], tip[1], 2.5, 13 * h, "dark")
        if self.glow:
            t += disc(0, y0, 11, 0.5, "astral", 8)
        return t


def num(value):
    """Short decimal text: at most two decimals, no trailing zeros."""
    text = ("%.2f" % value).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def renderer_text(animations, walls=True):
    """animations: list of (next, [(duration, pose), ...]). Frames are
    written once each, in order of use."""
    frames = []
    known = {}
    anim_lines = []
    for next_anim, steps in animations:
        anim_lines.append("%d %d" % (len(steps), next_anim))
        for duration, pose in steps:
            triangles = pose.triangles()
            key = repr(triangles)
            if key not in known:
                known[key] = len(frames)
                frames.append(triangles)
            anim_lines.append("%d %d 0" % (duration, known[key]))
    out = ['1 1', '"%s" 16 16 16 16 0 16 16' % PALETTE, "0 0", "0 %d" % TRIANGLES, str(len(frames))]
    for triangles in frames:
        assert len(triangles) <= TRIANGLES, len(triangles)
        out.append("0")
        out.append("0")
        for a, b, c, z, colour in triangles:
            u, v = uv(colour)
            for x, y in (a, b, c):
                out.append("%s %s %s %s %s" % (num(x), num(y), num(z), num(u), num(v)))
        for _ in range(TRIANGLES - len(triangles)):
            for _ in range(3):
                out.append("0 0 0 0 0")
    out.append(str(len(animations)))
    out += anim_lines
    out.append("-12 -12 12 12")
    if walls:
        # A box the size of his body; group 0 takes his collision group.
        out += ["4", "-8 -6 8 -6 0", "8 -6 8 6 0", "8 6 -8 6 0", "-8 6 -8 -6 0"]
    else:
        out.append("0")
    return "\n".join(out) + "\n"


def hold(pose, ticks=30):
    return [(ticks, pose)]


def loop(index, steps):
    return (index, steps)


def then(next_anim, steps):
    return (next_anim, steps)


def sweep(start, end, count, make, ticks=2):
    return [(ticks, make(start + (end - start) * k / max(1, count - 1))) for k in range(count)]


STAND = Pose()
SWORD_READY = dict(weapon="sword", right=20, weapon_angle=10)


def walk_cycle(**kw):
    return [(3, Pose(stride=s, left=-30 - s * 3, right=30 + s * 3, **kw)) for s in (4, 2, 0, -2, -4, -2, 0, 2)]


def normal_set():
    a = [None] * 24
    a[0] = loop(0, hold(STAND))
    for i in (1, 2, 3):
        a[i] = then(0, sweep(-30, -60, 4, lambda v: Pose(left=v), 4) + sweep(-60, -30, 4, lambda v: Pose(left=v), 4))
    a[4] = loop(4, walk_cycle())
    a[5] = then(6, sweep(30, 80, 4, lambda v: Pose(left=-v, right=v)))
    a[6] = loop(6, hold(Pose(left=-80, right=80, glow=True), 8))
    a[7] = then(0, sweep(80, 30, 4, lambda v: Pose(left=-v, right=v)))
    # Drawing the sword (also after a weapon switch), closing at 21.
    a[8] = then(21, sweep(120, 20, 6, lambda v: Pose(right=v, weapon="sword", weapon_angle=v)))
    a[9] = then(10, sweep(-30, -150, 5, lambda v: Pose(left=v)))
    a[10] = then(11, sweep(1.0, 0.55, 5, lambda v: Pose(height=v, stride=3)))
    a[11] = loop(11, hold(Pose(height=0.55, stride=3)))
    for i in (12, 13, 14):
        a[i] = then(0, hold(Pose(left=-90, right=90), 10))
    a[15] = then(16, sweep(1.0, 0.4, 5, lambda v: Pose(height=v, lean=3 * (1 - v))))
    a[16] = loop(16, hold(Pose(lying=True)))
    a[17] = then(0, sweep(0.4, 1.0, 6, lambda v: Pose(height=v)))
    a[18] = then(0, hold(Pose(left=-10, right=10), 10))
    # Drawing the bow, closing at 21.
    a[19] = then(21, sweep(-150, -20, 6, lambda v: Pose(left=v, weapon="bow")))
    a[20] = loop(20, hold(Pose(left=-150, right=150), 10))
    a[21] = loop(21, hold(Pose(**SWORD_READY), 10))
    a[22] = then(0, hold(STAND, 10))
    a[23] = then(0, hold(STAND, 10))
    return a


def fight_set(weapon="sword"):
    ready = dict(weapon=weapon, right=20, weapon_angle=10)
    a = [then(0, hold(Pose(**ready), 10)) for _ in range(24)]
    a[0] = loop(0, hold(Pose(**ready)))
    a[1] = loop(1, [(3, Pose(stride=s, **ready)) for s in (3, 0, -3, 0)])
    a[2] = loop(2, [(3, Pose(stride=-s, lean=-1, **ready)) for s in (3, 0, -3, 0)])
    a[3] = then(0, sweep(0, -6, 4, lambda v: Pose(lean=v, stride=4, **ready)) + sweep(-6, 0, 3, lambda v: Pose(lean=v, **ready)))
    a[4] = then(0, sweep(0, -6, 4, lambda v: Pose(lean=v, stride=-4, **ready)) + sweep(-6, 0, 3, lambda v: Pose(lean=v, **ready)))
    a[5] = then(0, sweep(-4, 0, 5, lambda v: Pose(lean=v, left=-70, **ready)))
    # Putting the weapon away, closing at 7.
    a[6] = then(7, sweep(20, 140, 6, lambda v: Pose(right=v, weapon=weapon, weapon_angle=v)))
    a[7] = loop(7, hold(Pose(right=140), 10))
    return a


def strike_set(kind):
    """Slash or thrust: 0 the blow, 1 the recovery; 2 and 3 the combo's
    second blow; all of them end at 4."""
    if kind == "slash":
        def blow(v):
            return Pose(right=v, weapon="sword", weapon_angle=v, lean=2)
        first, back = sweep(90, -40, 5, blow), sweep(-40, 20, 4, lambda v: Pose(right=v, weapon="sword", weapon_angle=v))
        second = sweep(-60, 80, 5, blow)
    else:
        def blow(v):
            return Pose(right=10, reach=v, weapon="sword", weapon_angle=0, lean=v / 3)
        first, back = sweep(6, 16, 4, blow), sweep(16, 10, 3, blow)
        second = sweep(8, 18, 4, blow)
    a = [then(4, hold(Pose(**SWORD_READY), 4)) for _ in range(24)]
    a[0] = then(1, first)
    a[1] = then(4, back)
    a[2] = then(3, second)
    a[3] = then(4, back)
    a[4] = loop(4, hold(Pose(**SWORD_READY), 10))
    return a


def bow_set():
    def aim(v):
        return Pose(left=0, right=-v, weapon="bow")
    a = [then(4, hold(aim(10), 4)) for _ in range(24)]
    a[0] = then(1, sweep(60, 10, 4, aim))
    a[1] = loop(1, hold(aim(10), 10))
    a[2] = then(1, [(3, aim(40)), (3, aim(20))])
    a[3] = then(4, sweep(10, 80, 4, lambda v: Pose(left=-v, weapon="bow")))
    a[4] = loop(4, hold(Pose(left=-80, weapon="bow"), 10))
    return a


def gun_set():
    def aim(v):
        return Pose(right=v, weapon="gun", weapon_angle=0, reach=12)
    a = [then(5, hold(aim(0), 4)) for _ in range(24)]
    a[0] = then(1, sweep(60, 20, 3, aim))
    a[1] = then(2, sweep(20, 0, 3, aim))
    a[2] = loop(2, hold(aim(0), 10))
    a[3] = then(2, [(2, Pose(right=0, weapon="gun", weapon_angle=0, reach=9, lean=-1)), (3, aim(0))])
    a[4] = then(5, sweep(0, 90, 4, aim))
    a[5] = loop(5, hold(aim(90), 10))
    return a


def parry_set():
    guard = dict(weapon="sword", right=-20, weapon_angle=-80)
    a = [then(3, hold(Pose(**guard), 4)) for _ in range(24)]
    a[0] = then(1, sweep(20, -20, 3, lambda v: Pose(weapon="sword", right=v, weapon_angle=v * 4)))
    a[1] = then(2, hold(Pose(**guard), 10))
    a[2] = then(3, sweep(-20, 20, 3, lambda v: Pose(weapon="sword", right=v, weapon_angle=v)))
    a[3] = loop(3, hold(Pose(**SWORD_READY), 10))
    return a


def dying_set():
    a = [then(1, hold(Pose(lying=True), 4)) for _ in range(24)]
    a[0] = then(1, sweep(1.0, 0.3, 6, lambda v: Pose(height=v, left=-120, right=120), 4))
    a[1] = loop(1, hold(Pose(lying=True)))
    return a


def climb_set():
    a = [loop(0, hold(STAND))] * 2
    up = [(4, Pose(left=-20 - k, right=20 + k, stride=s)) for k, s in ((0, 3), (30, -3))]
    a[0] = loop(0, up)
    a[1] = loop(1, list(reversed(up)))
    return a


def astral_set():
    floating = [(6, Pose(colour="astral", glow=True, left=-40 - k, right=40 + k)) for k in (0, 10, 20, 10)]
    return [loop(0, floating)] + [then(0, floating) for _ in range(23)]


def charge_glow():
    ring = []
    for k in range(12):
        a1, a2 = 2 * math.pi * k / 12, 2 * math.pi * (k + 1) / 12
        p1, p2 = (16 * math.cos(a1), 16 * math.sin(a1)), (16 * math.cos(a2), 16 * math.sin(a2))
        q1, q2 = (11 * math.cos(a1), 11 * math.sin(a1)), (11 * math.cos(a2), 11 * math.sin(a2))
        ring += polygon([q1, p1, p2, q2], 0.5, "glow")

    class Ring:
        def triangles(self):
            return ring

    return renderer_text([loop(0, hold(Ring(), 30))], walls=False)


def cutscene():
    """Animation 0 is the end; animation 1 runs five seconds and draws
    nothing."""
    out = ["0 0", "0 0", "0 1", "1", "0", "0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0",
           "2", "1 0", "1 0 0", "1 0", "150 0 0", "-1 -1 1 1", "0"]
    return "\n".join(out) + "\n"


SITDOWN_SCRIPT = (
    '"this.trigger_1_0_0_enabled = 0; this.startcutscene = \'sitdown\'; this.pauseplayer = 1; '
    "this.player.script = 1; this.player.walk_x = 120; this.player.walk_y = 0; "
    "this.player.next_state = 'sit';\"\n")


def main():
    write_palette()
    sets = {"normal": normal_set(), "fight": fight_set(), "dying": dying_set(), "slash": strike_set("slash"),
            "thrust": strike_set("thrust"), "bow": bow_set(), "gun": gun_set(), "parry": parry_set(),
            "climb": climb_set()}
    for name, animations in sets.items():
        write_file(PLAYER + "armor0/%s.rs" % name, renderer_text(animations))
    write_file(PLAYER + "astral/astral.rs", renderer_text(astral_set()))
    write_file("data/specialfx/charge.rs", charge_glow())
    write_file("data/cutscenes/sitdown.cs", cutscene())
    write_file("data/scripts/sitdown.ai", SITDOWN_SCRIPT)


if __name__ == "__main__":
    main()
