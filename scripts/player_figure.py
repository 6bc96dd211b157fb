"""The player's figure as the game draws him: a small body of rounded
shapes (capsules, ellipsoids and the two triangles of his cape) posed in 3D
and drawn as a pixel sprite from each of the eight directions the game picks
between, seen a little from above, one pixel a world unit like the
villagers' sprites. The gear he carries (sabre, pistol, bow, shield, helm) is
drawn the same way into sprites of its own, without the pixels his body
hides, so that the gear drawn over him at his spot shows just what shows.

A pose is given in his own frame: x to his right, y ahead, z up, in pixels,
his feet on z = 0 at the origin. View k of the eight shows him facing the
game's facing r = k * 45 degrees clockwise from straight up the screen
(view 0 his back, 2 his right side facing screen right, 4 his face, 6 his
left side) -- the order in which the game's directional sprites are picked.

Used by scripts/make-player-data.py; standard library only.
"""
import math

# ---------------------------------------------------------------- vectors


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def unit(a):
    n = length(a)
    return mul(a, 1.0 / n) if n > 1e-9 else (0.0, 0.0, 1.0)


def lerp(a, b, t):
    return add(a, mul(sub(b, a), t))


def combine(origin, axes, local):
    """origin + local[0] * axes[0] + local[1] * axes[1] + local[2] * axes[2]."""
    x, y, z = axes
    return add(origin, add(mul(x, local[0]), add(mul(y, local[1]), mul(z, local[2]))))


def direction(yaw, pitch):
    """A unit vector by degrees: yaw from ahead toward his right, pitch up."""
    a, p = math.radians(yaw), math.radians(pitch)
    return (math.sin(a) * math.cos(p), math.cos(a) * math.cos(p), math.sin(p))


def rotate_x(v, degrees):
    """Turned about the x axis; positive turns +y toward +z."""
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return (v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c)


def rotate_z(v, degrees):
    """Turned about the z axis; positive turns +x toward +y."""
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c, v[2])


def perpendicular(v):
    """Some unit vector at right angles to v."""
    other = (0.0, 0.0, 1.0) if abs(v[2]) < 0.9 else (1.0, 0.0, 0.0)
    return unit(cross(v, other))


# ---------------------------------------------------------------- colours

COLOURS = {
    "skin": (232, 188, 148), "hair": (122, 58, 32), "eye": (38, 30, 34),
    "sleeve": (226, 214, 182), "jerkin": (128, 82, 46), "belt": (58, 40, 28), "buckle": (226, 186, 70),
    "cape": (28, 150, 152), "trousers": (70, 74, 102), "boot": (64, 42, 30),
    "steel": (214, 218, 228), "iron": (150, 156, 170), "brass": (212, 170, 70), "grip": (80, 50, 32),
    "wood": (150, 98, 52), "string": (238, 232, 212), "gunmetal": (62, 62, 72),
    "ghost": (150, 200, 255), "glow": (255, 190, 90),
}
# Parts seen through: the astral form and the glow of a spell.
ALPHA = {"ghost": 170, "glow": 200}

# ---------------------------------------------------------------- shapes
# Shapes are met by rays along +z through the middle of each pixel; each
# answers the depth and the normal where a ray first meets it.


class Capsule:
    def __init__(self, a, b, radius, colour):
        self.a, self.b, self.r, self.colour = a, b, radius, colour

    def moved(self, f, scale=1.0):
        return Capsule(f(self.a), f(self.b), self.r * scale, self.colour)

    def bounds(self):
        r = self.r
        return (min(self.a[0], self.b[0]) - r, min(self.a[1], self.b[1]) - r,
                max(self.a[0], self.b[0]) + r, max(self.a[1], self.b[1]) + r)

    def hit(self, x, y):
        """Depth and normal where the ray at (x, y) along +z first meets
        it, or None."""
        pa, r = self.a, self.r
        ba = sub(self.b, pa)
        oa = (x - pa[0], y - pa[1], -1000.0 - pa[2])
        baba = dot(ba, ba)
        if baba < 1e-9:
            return _sphere_hit(pa, r, x, y)
        bard = ba[2]
        baoa = dot(ba, oa)
        rdoa = oa[2]
        a = baba - bard * bard
        b = baba * rdoa - baoa * bard
        c = baba * dot(oa, oa) - baoa * baoa - r * r * baba
        h = b * b - a * c
        if h < 0:
            return None
        if a < 1e-9:  # seen along its axis: only the nearer end shows
            return _sphere_hit(pa if pa[2] < self.b[2] else self.b, r, x, y)
        t = (-b - math.sqrt(h)) / a
        along = baoa + t * bard
        if 0 < along < baba:
            p = (x, y, -1000.0 + t)
            axis = add(pa, mul(ba, along / baba))
            return p[2], mul(sub(p, axis), 1.0 / r)
        return _sphere_hit(pa if along <= 0 else self.b, r, x, y)


def _sphere_hit(c, r, x, y):
    dx, dy = x - c[0], y - c[1]
    h = r * r - dx * dx - dy * dy
    if h < 0:
        return None
    dz = math.sqrt(h)
    return c[2] - dz, (dx / r, dy / r, -dz / r)


class Ellipsoid:
    """Centre, three unit axes, the radius along each; `clip` keeps only the
    surface whose third local coordinate (in radii) lies above it."""

    def __init__(self, centre, axes, radii, colour, clip=None):
        self.c, self.axes, self.radii, self.colour, self.clip = centre, axes, radii, colour, clip

    def moved(self, f, scale=1.0):
        c = f(self.c)
        axes = tuple(unit(sub(f(add(self.c, axis)), c)) for axis in self.axes)
        return Ellipsoid(c, axes, tuple(r * scale for r in self.radii), self.colour, self.clip)

    def bounds(self):
        ext = [sum(abs(axis[i]) * r for axis, r in zip(self.axes, self.radii)) for i in range(2)]
        return (self.c[0] - ext[0], self.c[1] - ext[1], self.c[0] + ext[0], self.c[1] + ext[1])

    def hit(self, x, y):
        o = (x - self.c[0], y - self.c[1], -1000.0 - self.c[2])
        lo = [dot(o, axis) / r for axis, r in zip(self.axes, self.radii)]
        ld = [axis[2] / r for axis, r in zip(self.axes, self.radii)]
        a = ld[0] * ld[0] + ld[1] * ld[1] + ld[2] * ld[2]
        b = lo[0] * ld[0] + lo[1] * ld[1] + lo[2] * ld[2]
        c = lo[0] * lo[0] + lo[1] * lo[1] + lo[2] * lo[2] - 1.0
        h = b * b - a * c
        if h < 0:
            return None
        for t in ((-b - math.sqrt(h)) / a, (-b + math.sqrt(h)) / a):
            local = [lo[i] + t * ld[i] for i in range(3)]
            if self.clip is not None and local[2] < self.clip:
                continue
            n = (0.0, 0.0, 0.0)
            for axis, r, l in zip(self.axes, self.radii, local):
                n = add(n, mul(axis, l / r))
            n = unit(n)
            if n[2] > 0:  # the inside of a clipped shell
                n = mul(n, -1.0)
            return -1000.0 + t, n
        return None


class Triangle:
    """Seen from both sides."""

    def __init__(self, p0, p1, p2, colour):
        self.p, self.colour = (p0, p1, p2), colour

    def moved(self, f, scale=1.0):
        return Triangle(f(self.p[0]), f(self.p[1]), f(self.p[2]), self.colour)

    def bounds(self):
        xs, ys = [p[0] for p in self.p], [p[1] for p in self.p]
        return min(xs), min(ys), max(xs), max(ys)

    def hit(self, x, y):
        (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = self.p
        d = (y1 - y2) * (x0 - x2) + (x2 - x1) * (y0 - y2)
        if abs(d) < 1e-9:
            return None
        w0 = ((y1 - y2) * (x - x2) + (x2 - x1) * (y - y2)) / d
        w1 = ((y2 - y0) * (x - x2) + (x0 - x2) * (y - y2)) / d
        w2 = 1.0 - w0 - w1
        if w0 < 0 or w1 < 0 or w2 < 0:
            return None
        n = unit(cross(sub(self.p[1], self.p[0]), sub(self.p[2], self.p[0])))
        if n[2] > 0:
            n = mul(n, -1.0)
        return w0 * z0 + w1 * z1 + w2 * z2, n


# ---------------------------------------------------------------- the body

HIP_HEIGHT = 30.0
TORSO = 20.0          # hip to the line of the shoulders
SHOULDER = 6.5        # half the width of the shoulders
HIP = 3.4             # half the distance of the hip joints
UPPER_ARM, FOREARM = 11.0, 10.5
THIGH, SHIN = 14.0, 14.6
ANKLE = 2.6
HANGING_HAND = (8.4, 0.6, -20.4)   # from the middle of the shoulders


LEFT_ITEMS = ("back", "side", "guard", "aim")


class Pose:
    """What his body does. His hip joint's middle, a lean forward and a twist
    of his chest toward his right (degrees); hands are given from the middle of
    his shoulders in the frame of his chest (so they follow a lean or a
    twist), feet (ankles) in his own frame, knees bent forward or, by
    `knee_up`, upward (sitting). The weapon in his right hand points by (yaw,
    pitch) degrees in the frame of his chest. `fall` tips him backward by
    that many degrees (90: on his back), `lift` floats him, `nod` bows his
    head. `left_item` says where the bow or shield is: "back" (the bow slung
    on his back, the shield at his side), "side" (the bow in his lowered
    hand, the shield at his side), "guard" (the bow in hand, the shield
    before him) or "aim" (the bow raised, its string drawn by `draw` 0..1
    to his right hand)."""

    def __init__(self, hip=(0.0, 0.0, HIP_HEIGHT), lean=0.0, twist=0.0, hand_l=None, hand_r=None,
                 foot_l=(-HIP, 0.0, ANKLE), foot_r=(HIP, 0.0, ANKLE), knee_up=0.0, blade=(0.0, 45.0),
                 left_item="back", draw=0.0, fall=0.0, lift=0.0, nod=0.0, glow=False, ghost=False):
        assert left_item in LEFT_ITEMS, left_item
        self.hip, self.lean, self.twist = hip, lean, twist
        self.hand_l = hand_l or (-HANGING_HAND[0], HANGING_HAND[1], HANGING_HAND[2])
        self.hand_r = hand_r or HANGING_HAND
        self.foot_l, self.foot_r, self.knee_up = foot_l, foot_r, knee_up
        self.blade, self.left_item, self.draw = blade, left_item, draw
        self.fall, self.lift, self.nod, self.glow, self.ghost = fall, lift, nod, glow, ghost

    def key(self):
        return repr(sorted((k, _rounded(v)) for k, v in vars(self).items()))

    def but(self, **changes):
        """A copy with some values changed."""
        values = dict(vars(self))
        values.update(changes)
        return Pose(**values)


def _rounded(value):
    if isinstance(value, float):
        return round(value, 3)
    if isinstance(value, tuple):
        return tuple(_rounded(v) for v in value)
    return value


def blend(a, b, t):
    """The pose a share t of the way from a to b; named choices (where the
    bow is, glowing) switch halfway."""
    values = {}
    for name, first in vars(a).items():
        second = getattr(b, name)
        if isinstance(first, bool) or isinstance(first, str):
            values[name] = first if t < 0.5 else second
        elif isinstance(first, tuple):
            values[name] = tuple(x + (y - x) * t for x, y in zip(first, second))
        else:
            values[name] = first + (second - first) * t
    return Pose(**values)


def chest_axes(twist, lean):
    """His chest's right, ahead and up in his own frame."""
    right = rotate_z((1.0, 0.0, 0.0), -twist)
    up = rotate_z(unit((0.0, math.sin(math.radians(lean)), math.cos(math.radians(lean)))), -twist)
    return right, cross(up, right), up


def in_chest(twist, lean, v):
    """A point given in his own frame (from the middle of his shoulders) in
    the frame of his chest: for hands that reach at something around him."""
    return tuple(dot(v, axis) for axis in chest_axes(twist, lean))


def reach(start, target, first, second, pole):
    """Two-bone reach: the joint between bones of the given lengths, bent
    toward `pole`, and the end (the target, or as near as the bones go)."""
    to = sub(target, start)
    d = min(length(to), first + second - 0.01)
    d = max(d, abs(first - second) + 0.01)
    axis = unit(to)
    end = add(start, mul(axis, d))
    a = (first * first - second * second + d * d) / (2 * d)
    h = math.sqrt(max(0.0, first * first - a * a))
    bend = sub(pole, mul(axis, dot(pole, axis)))
    bend = unit(bend) if length(bend) > 1e-6 else perpendicular(axis)
    return add(add(start, mul(axis, a)), mul(bend, h)), end


class Skeleton:
    """The joints of a pose, in his own frame before any fall."""

    def __init__(self, pose):
        chest = chest_axes(pose.twist, pose.lean)
        self.right, self.ahead, self.up = chest
        self.hip = add(pose.hip, (0.0, 0.0, pose.lift))
        self.shoulders = add(self.hip, mul(self.up, TORSO))
        head_up = unit(add(self.up, mul(self.ahead, math.sin(math.radians(pose.nod)))))
        self.head_axes = (self.right, cross(head_up, self.right), head_up)
        self.head = add(add(self.shoulders, mul(self.up, 7.6)), mul(self.ahead, 0.3))
        self.arm = {}
        for side, hand in ((-1, pose.hand_l), (1, pose.hand_r)):
            shoulder = add(self.shoulders, mul(self.right, side * SHOULDER))
            target = combine(self.shoulders, chest, hand)
            pole = combine((0, 0, 0), chest, (0.35 * side, -1.0, -0.3))
            elbow, wrist = reach(shoulder, target, UPPER_ARM, FOREARM, pole)
            self.arm[side] = (shoulder, elbow, wrist)
        self.leg = {}
        for side, foot in ((-1, pose.foot_l), (1, pose.foot_r)):
            joint = add(self.hip, (side * HIP, 0.0, 0.0))
            pole = unit((0.0, 1.0 - 0.7 * pose.knee_up, 0.15 + 1.5 * pose.knee_up))
            knee, ankle = reach(joint, add(foot, (0.0, 0.0, pose.lift)), THIGH, SHIN, pole)
            self.leg[side] = (joint, knee, ankle)
        self.chest = chest

    def blade_direction(self, blade):
        return unit(combine((0, 0, 0), self.chest, direction(*blade)))


def body_shapes(pose, skeleton):
    s = skeleton
    tone = (lambda name: "ghost") if pose.ghost else (lambda name: name)
    right, ahead, up = s.chest
    shapes = []

    def ell(centre, axes, radii, colour, **kw):
        shapes.append(Ellipsoid(centre, axes, radii, tone(colour), **kw))

    def cap(a, b, r, colour):
        shapes.append(Capsule(a, b, r, tone(colour)))

    # Legs in tall boots.
    for side in (-1, 1):
        joint, knee, ankle = s.leg[side]
        cap(joint, knee, 3.0, "trousers")
        cap(knee, ankle, 2.6, "trousers")
        cap(ankle, lerp(ankle, knee, 0.4), 2.8, "boot")
        toe = add(ankle, (0.0, 5.2, -0.4))
        cap(add(ankle, (0.0, -0.8, 0.0)), toe, 2.3, "boot")
    # Body: trousers at the hips, the jerkin over the chest, a belt with a
    # buckle in front.
    ell(add(s.hip, mul(up, 1.5)), s.chest, (5.8, 3.8, 4.2), "trousers")
    ell(add(s.hip, mul(up, 11.0)), s.chest, (6.6, 4.0, 11.2), "jerkin")
    ell(add(s.hip, mul(up, 3.0)), s.chest, (6.9, 4.3, 1.3), "belt")
    ell(add(add(s.hip, mul(up, 3.0)), mul(ahead, 4.2)), s.chest, (1.4, 0.8, 1.2), "buckle")
    # The cape hangs from the back of the shoulders to behind his knees,
    # clear of his back however he leans; lying, it lies under him.
    top_l = combine(s.shoulders, s.chest, (-5.6, -5.0, -0.6))
    top_r = combine(s.shoulders, s.chest, (5.6, -5.0, -0.6))
    if pose.fall == 0:
        turned = (rotate_z((1.0, 0.0, 0.0), -pose.twist), rotate_z((0.0, 1.0, 0.0), -pose.twist), (0.0, 0.0, 1.0))
        bottom_l = combine(s.hip, turned, (-8.0, -6.2, -12.0))
        bottom_r = combine(s.hip, turned, (8.0, -6.2, -12.0))
    else:
        bottom_l = combine(s.hip, s.chest, (-8.0, -5.0, -12.0))
        bottom_r = combine(s.hip, s.chest, (8.0, -5.0, -12.0))
    shapes.append(Triangle(top_l, top_r, bottom_r, tone("cape")))
    shapes.append(Triangle(top_l, bottom_r, bottom_l, tone("cape")))
    # Arms in shirt sleeves, the jerkin over the shoulders.
    for side in (-1, 1):
        shoulder, elbow, wrist = s.arm[side]
        ell(shoulder, s.chest, (2.8, 2.8, 2.6), "jerkin")
        cap(shoulder, elbow, 2.3, "sleeve")
        cap(elbow, wrist, 2.0, "sleeve")
        ell(wrist, s.chest, (2.0, 2.0, 2.0), "skin")
    # Neck and head: hair over the back and top with a tail, eyes and a nose
    # in front.
    hx, hy, hz = s.head_axes
    cap(add(s.shoulders, mul(up, 0.5)), add(s.shoulders, mul(up, 4.0)), 2.2, "skin")
    ell(s.head, s.head_axes, (5.6, 5.8, 6.2), "skin")
    ell(combine(s.head, s.head_axes, (0.0, -1.8, 1.4)), s.head_axes, (5.9, 5.8, 5.9), "hair")
    cap(combine(s.head, s.head_axes, (0.0, -6.2, 1.6)), combine(s.head, s.head_axes, (0.0, -7.6, -6.0)), 1.9,
        "hair")
    for side in (-1, 1):
        ell(combine(s.head, s.head_axes, (side * 2.1, 5.05, 0.2)), s.head_axes, (0.85, 0.85, 0.85), "eye")
    ell(combine(s.head, s.head_axes, (0.0, 5.7, -1.0)), s.head_axes, (1.0, 1.1, 1.1), "skin")
    if pose.glow:
        for side in (-1, 1):
            shapes.append(Ellipsoid(s.arm[side][2], s.chest, (3.4, 3.4, 3.4), "glow"))
    return shapes


# ---------------------------------------------------------------- gear


def sabre(grip, d):
    bend = perpendicular(d)
    guard = unit(cross(d, bend))
    return [Capsule(sub(grip, mul(d, 2.6)), add(grip, mul(d, 1.6)), 1.0, "grip"),
            Capsule(sub(grip, mul(d, 3.2)), sub(grip, mul(d, 3.2)), 1.3, "brass"),
            Capsule(add(add(grip, mul(d, 2.2)), mul(guard, -3.2)), add(add(grip, mul(d, 2.2)), mul(guard, 3.2)),
                    0.8, "brass"),
            Capsule(add(grip, mul(d, 2.6)), add(add(grip, mul(d, 14.0)), mul(bend, 0.8)), 1.05, "steel"),
            Capsule(add(add(grip, mul(d, 14.0)), mul(bend, 0.8)), add(add(grip, mul(d, 26.0)), mul(bend, 2.6)),
                    0.85, "steel")]


def pistol(grip, d):
    down = sub((0.0, 0.0, -1.0), mul(d, -d[2]))
    down = unit(down) if length(down) > 0.3 else perpendicular(d)
    return [Capsule(add(grip, mul(d, 0.8)), add(grip, mul(d, 11.5)), 1.15, "gunmetal"),
            Capsule(add(grip, mul(d, 1.8)), add(sub(grip, mul(d, 1.8)), mul(down, 3.6)), 1.5, "wood"),
            Capsule(add(grip, mul(d, 2.4)), add(grip, mul(d, 2.4)), 1.2, "brass")]


def bow(pose, skeleton):
    s = skeleton
    grip = s.arm[-1][2]
    right, ahead, up = s.chest
    if pose.left_item == "back":
        # Slung across his back from the right shoulder to the left hip.
        grip = add(add(s.shoulders, mul(up, -9.0)), mul(ahead, -6.0))
        axis, out = unit(add(up, mul(right, 0.75))), mul(ahead, -1.0)
    elif pose.left_item == "aim":
        axis, out = up, unit(sub(grip, s.arm[-1][0]))
    else:
        axis, out = unit(add(up, mul(ahead, 0.45))), ahead
    points = [add(add(grip, mul(axis, 17.0 * k / 3.0)), mul(out, -3.6 * (k / 3.0) ** 2)) for k in range(-3, 4)]
    shapes = [Capsule(points[i], points[i + 1], 1.0, "wood") for i in range(6)]
    shapes.append(Capsule(grip, grip, 1.5, "grip"))
    if pose.left_item == "aim" and pose.draw > 0:
        nock = lerp(points[3], s.arm[1][2], pose.draw)
        shapes += [Capsule(points[0], nock, 0.35, "string"),
                   Capsule(nock, points[6], 0.35, "string")]
        head = add(nock, mul(unit(sub(grip, nock)), length(sub(grip, nock)) + 6.0))
        shapes += [Capsule(nock, head, 0.5, "wood"), Capsule(head, head, 0.9, "iron")]
    else:
        shapes.append(Capsule(points[0], points[6], 0.35, "string"))
    return shapes


def shield(pose, skeleton):
    s = skeleton
    _, elbow, wrist = s.arm[-1]
    right, ahead, _ = s.chest
    out = ahead if pose.left_item in ("guard", "aim") else mul(right, -1.0)
    centre = add(lerp(elbow, wrist, 0.55), mul(out, 2.4))
    axes = (perpendicular(out), unit(cross(out, perpendicular(out))), out)
    return [Ellipsoid(centre, axes, (8.0, 8.0, 1.3), "wood"),
            Ellipsoid(add(centre, mul(out, 1.1)), axes, (2.2, 2.2, 1.2), "iron")]


def helm(skeleton):
    h, axes = skeleton.head, skeleton.head_axes
    return [Ellipsoid(combine(h, axes, (0.0, -0.3, 2.0)), axes, (6.5, 6.9, 6.3), "iron", clip=-0.06),
            Ellipsoid(combine(h, axes, (0.0, -0.3, 1.9)), axes, (6.6, 7.0, 0.8), "iron"),
            Capsule(combine(h, axes, (0.0, 6.6, 2.4)), combine(h, axes, (0.0, 6.5, -1.4)), 0.8, "iron")]


def gear_shapes(look, pose, skeleton):
    """The shapes of one look of gear in this pose: "sabre" and "pistol" in
    his right hand, "bow" and "shield" in his left, "helm" on his head."""
    if look == "helm":
        return helm(skeleton)
    if look == "bow":
        return bow(pose, skeleton)
    if look == "shield":
        return shield(pose, skeleton)
    grip, d = skeleton.arm[1][2], skeleton.blade_direction(pose.blade)
    return sabre(grip, d) if look == "sabre" else pistol(grip, d)


# ---------------------------------------------------------------- views

ELEVATION = 25.0      # degrees the view looks down
# The figure is modelled a little large and drawn at this share, lifted so
# that his boots rest on his spot as the villagers' feet do: he stands as
# tall as they do.
SCALE = 0.92
LIFT = 1.5
VIEWS = 8
LIGHT = unit((-0.5, 0.6, -0.62))   # toward the light: left, up, toward the viewer
OUTLINE = 0.4                       # the edge's share of the colour beside it
# The canvas every view is drawn on, in pixels from the spot he stands on
# (x to the right, y up the screen); sprites are cut to what they cover.
CANVAS = (-56, -28, 56, 100)


def fallen(pose):
    """His frame after a fall backward about his heels, slid so that he
    lies with his hips on his spot."""
    if pose.fall == 0:
        return lambda p: p
    f = pose.fall
    rise = 5.5 * math.sin(math.radians(f))
    slide = 30.0 * f / 90.0

    def move(p):
        q = rotate_x(p, f)
        return (q[0], q[1] + slide, q[2] + rise)
    return move


def view_transform(view, pose):
    """From his frame to the view: facing turned for the view, then seen
    from the south, a little from above (x right, y up the screen, z into
    the screen)."""
    fall = fallen(pose)
    c, s = math.cos(math.radians(ELEVATION)), math.sin(math.radians(ELEVATION))
    turn = -45.0 * view

    def move(p):
        w = rotate_z(fall(p), turn)
        return (w[0] * SCALE, (w[1] * s + w[2] * c) * SCALE + LIFT, (w[1] * c - w[2] * s) * SCALE)
    return move


def shade(colour, normal):
    light = dot(normal, LIGHT)
    k = 1.12 if light > 0.55 else 0.94 if light > 0.0 else 0.76
    rgb = COLOURS[colour]
    return tuple(min(255, int(v * k)) for v in rgb) + (ALPHA.get(colour, 255),)


class Picture:
    """Pixels of one view: per pixel the nearest depth and its colour."""

    def __init__(self):
        x1, y1, x2, y2 = CANVAS
        self.width, self.height = x2 - x1, y2 - y1
        self.depth = {}
        self.colour = {}

    def draw(self, shapes, behind=None):
        """Draws the shapes; with `behind` (another picture) keeps only the
        pixels nearer than what that picture holds there."""
        x1, y1, _, y2 = CANVAS
        for shape in shapes:
            bx1, by1, bx2, by2 = shape.bounds()
            for i in range(max(0, int(bx1 - x1) - 1), min(self.width, int(bx2 - x1) + 2)):
                x = x1 + i + 0.5
                for j in range(max(0, int(y2 - by2) - 1), min(self.height, int(y2 - by1) + 2)):
                    y = y2 - j - 0.5
                    found = shape.hit(x, y)
                    if found is None:
                        continue
                    z, normal = found
                    if z >= self.depth.get((i, j), 1e9):
                        continue
                    if behind is not None and z >= behind.depth.get((i, j), 1e9):
                        continue
                    self.depth[(i, j)] = z
                    self.colour[(i, j)] = shade(shape.colour, normal)
        return self

    def drop_specks(self, smallest=4):
        """Leaves out bits of fewer pixels than `smallest`: the tips of
        gear that graze through him."""
        seen = set()
        for start in list(self.colour):
            if start in seen:
                continue
            part, todo = [], [start]
            seen.add(start)
            while todo:
                i, j = todo.pop()
                part.append((i, j))
                for n in ((i - 1, j), (i + 1, j), (i, j - 1), (i, j + 1)):
                    if n in self.colour and n not in seen:
                        seen.add(n)
                        todo.append(n)
            if len(part) < smallest:
                for p in part:
                    del self.colour[p]
                    del self.depth[p]
        return self

    def outline(self):
        """A dark edge around what is drawn, one pixel wide, in a darker
        tone of the colour beside it: it keeps him apart from a pale
        ground and his gear apart from his clothes."""
        edge = {}
        for (i, j), colour in self.colour.items():
            for n in ((i - 1, j), (i + 1, j), (i, j - 1), (i, j + 1)):
                if n not in self.colour and n not in edge and 0 <= n[0] < self.width and 0 <= n[1] < self.height:
                    edge[n] = tuple(int(c * OUTLINE) for c in colour[:3]) + (colour[3],)
        self.colour.update(edge)
        return self

    def cut(self):
        """(left, top, width, height, rows of RGBA bytes) of the covered
        part; left and top in pixels from his spot (y up); None when
        empty."""
        if not self.colour:
            return None
        xs = [i for i, _ in self.colour]
        ys = [j for _, j in self.colour]
        i1, i2, j1, j2 = min(xs), max(xs), min(ys), max(ys)
        rows = []
        for j in range(j1, j2 + 1):
            row = bytearray()
            for i in range(i1, i2 + 1):
                row.extend(self.colour.get((i, j), (0, 0, 0, 0)))
            rows.append(bytes(row))
        return CANVAS[0] + i1, CANVAS[3] - j1, i2 - i1 + 1, j2 - j1 + 1, tuple(rows)


def draw_views(pose, gear_looks=()):
    """Per view: the body's sprite and, per look of gear, the gear's sprite
    (its pixels the body hides left out). Sprites as Picture.cut gives
    them."""
    skeleton = Skeleton(pose)
    body = body_shapes(pose, skeleton)
    gear = {look: gear_shapes(look, pose, skeleton) for look in gear_looks}
    views = []
    for view in range(VIEWS):
        move = view_transform(view, pose)
        picture = Picture().draw([shape.moved(move, SCALE) for shape in body])
        sprites = {}
        for look, shapes in gear.items():
            gear_picture = Picture().draw([shape.moved(move, SCALE) for shape in shapes], behind=picture)
            sprites[look] = gear_picture.drop_specks().outline().cut()
        sprites["body"] = picture.outline().cut()
        views.append(sprites)
    return views
