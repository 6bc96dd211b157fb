#!/usr/bin/env python3
"""The sample traps of the village: a plate of spikes that springs up for a
second in every three and hurts whoever stands on it once each time, and a
pressure plate that makes an arrow slit shoot at whoever steps on it. With
them their art (plain shapes), their renderers and their sounds (sox).

    data/models/traps/*.png, *.rs        the spikes, the plate, the slit
    data/soundfx/traps/*.wav             the spikes' rasp, the plate's click

Traps are told apart from the other entities by the start of their key
("trap"); their walls are drawn in collision group 8, which only the touch
test of the traps meets, so actors walk over them freely.

Run from the repository root: python3 scripts/make_trap_data.py
(make_level_data.py calls village_traps() when it writes the level)."""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_level_data import Entity, fmt, write_file, write_png  # noqa: E402

ART = "data/models/traps"
SOUNDS = "data/soundfx/traps"
NIGHT = (0.1, 0.25, 0.45)
# Walls only the traps' touch test meets.
TRAP_GROUP = 8


def spikes_down(x, y):
    # 64 x 24: an iron plate with rows of holes.
    if 4 <= y < 22 and 2 <= x < 62:
        if (x % 8 in (3, 4)) and (y % 6 in (2, 3)):
            return (30, 28, 26, 255)
        return (92, 90, 88, 255)
    return (0, 0, 0, 0)


def spikes_up(x, y):
    # 64 x 40: the plate with steel spikes standing out of its holes.
    if 22 <= y < 40 and 2 <= x < 62:
        return (92, 90, 88, 255)
    column = x % 8
    if y < 22 and 1 <= column <= 6:
        half = (column - 3.5)
        if abs(half) <= (y + 2) / 8:
            return (210, 214, 220, 255) if half < 0 else (150, 154, 160, 255)
    return (0, 0, 0, 0)


def plate(x, y):
    # 48 x 12: a worn flagstone a little raised.
    if 2 <= y < 12 and 1 <= x < 47:
        edge = y in (2, 11) or x in (1, 46)
        return (120, 112, 96, 255) if edge else (156, 146, 124, 255)
    return (0, 0, 0, 0)


def slit(x, y):
    # 32 x 64: a squat stone post with a dark slit.
    if 4 <= x < 28 and 8 <= y < 64:
        if 12 <= x < 20 and 24 <= y < 30:
            return (20, 18, 16, 255)
        shade = 0.85 if (y // 8 + x // 12) % 2 else 1.0
        return tuple(c * shade for c in (140, 136, 128)) + (255,)
    return (0, 0, 0, 0)


def box_walls(x1, y1, x2, y2):
    return [(x1, y1, x2, y1), (x2, y1, x2, y2), (x2, y2, x1, y2), (x1, y2, x1, y1)]


def sprite_renderer(textures, animations, walls, group):
    """Standing sprites, one frame per texture (all of one set), their foot
    at the entity's position; animations as (name, [(ticks, frame)], next)."""
    lines = ["1 %d" % len(textures)]
    lines.extend('"%s" %d %d %d %d 1 %d %d' % (name, w, h, w, h, w, h) for name, w, h in textures)
    lines.extend(["0 0", "3", str(len(textures))])
    lines.extend("1 %d %s %s 0 0 %d %d" % (i, fmt(-w / 2), fmt(h), w, h) for i, (_, w, h) in enumerate(textures))
    lines.append(str(len(animations)))
    for name, frames, following in animations:
        lines.append('%d %d "%s"' % (len(frames), following, name))
        lines.extend("%d %d 0" % frame for frame in frames)
    # The box holds the picture and the walls: the touch test looks at it first.
    width = max(w for _, w, _ in textures)
    height = max(h for _, _, h in textures)
    bottom = min([0] + [min(y1, y2) for _, y1, _, y2 in walls])
    lines.append("%s %s %s %s" % (fmt(-width / 2), fmt(bottom), fmt(width / 2), fmt(height)))
    lines.append(str(len(walls)))
    lines.extend("%s %s %s %s %d" % (fmt(x1), fmt(y1), fmt(x2), fmt(y2), group) for x1, y1, x2, y2 in walls)
    return "\n".join(lines) + "\n"


def village_traps():
    """The village's traps south of the square and the slit that shoots."""
    spikes = Entity("trap_spikes", ART + "/spikes.rs", 1000, -1430, lit=True, colour=NIGHT, variables={
        # Up for 30 ticks in every 90; each victim is hurt once each time.
        "behavior": "sporadic_use", "sporadic_on": "30", "sporadic_off": "60", "sporadic_timer": "0",
        "animate": "1", "animate_out": "2", "using": "0",
        "trap_distance": "0",
        # Mostly the legs, once in a while the torso.
        "trap_prob_head": "1", "trap_prob_torso": "14", "trap_prob_larm": "0", "trap_prob_legs": "85",
        "trap_spread": "1",
        "trigger_text": "Spikes spring from the ground!",
        "miniscript": "StartTrap('explode', 3, '', 'trap_spikes', this.victim, ''); "
                      "PlaySoundFX('trap_spikes', '%s/spikes1.wav');" % SOUNDS})
    plate_trap = Entity("trap_plate", ART + "/plate.rs", 820, -1320, lit=True, colour=NIGHT, variables={
        # Fires when stepped on, again only after the plate was left.
        "behavior": "multiuse", "animate": "1", "animate_out": "0", "using": "0",
        "trigger_text": "Click.",
        "miniscript": "StartTrap('arrow30', 4, '', 'struc_arrowslit', this.victim, 'data/specialfx/arrow.rs'); "
                      "PlaySoundFX('trap_plate', '%s/click1.wav');" % SOUNDS})
    launcher = Entity("struc_arrowslit", ART + "/slit.rs", 560, -1320, lit=True, shadow=True)
    return [spikes, plate_trap, launcher]


def make_sounds():
    sox = shutil.which("sox")
    if not sox:
        print("sox not found: the trap sounds are left as they are", file=sys.stderr)
        return
    os.makedirs(SOUNDS, exist_ok=True)
    # A metallic rasp: filtered noise over a falling ring.
    subprocess.run([sox, "-R", "-n", "-r", "22050", "-c", "1", "-b", "16", SOUNDS + "/spikes1.wav",
                    "synth", "0.25", "whitenoise", "synth", "0.25", "sine", "amod", "1800-900",
                    "gain", "-8", "highpass", "1500", "fade", "0", "0.25", "0.18", "vol", "0.5"], check=True)
    # A dull stone click.
    subprocess.run([sox, "-R", "-n", "-r", "22050", "-c", "1", "-b", "16", SOUNDS + "/click1.wav",
                    "synth", "0.06", "brownnoise", "lowpass", "900", "fade", "0", "0.06", "0.05"], check=True)


def main():
    write_png(ART + "/spikes_down.png", 64, 24, spikes_down)
    write_png(ART + "/spikes_up.png", 64, 40, spikes_up)
    write_png(ART + "/plate.png", 48, 12, plate)
    write_png(ART + "/slit.png", 32, 64, slit)
    # Animations: 0 down, 1 springing up and staying up, 2 sinking back.
    write_file(ART + "/spikes.rs", sprite_renderer(
        [(ART + "/spikes_down.png", 64, 24), (ART + "/spikes_up.png", 64, 40)],
        [("down", [(30, 0)], 0), ("up", [(30, 1)], 1), ("sink", [(4, 1), (1, 0)], 0)],
        box_walls(-28, -14, 28, 14), TRAP_GROUP))
    # Animations: 0 resting, 1 pressed (held while stood on).
    write_file(ART + "/plate.rs", sprite_renderer(
        [(ART + "/plate.png", 48, 12)], [("rest", [(30, 0)], 0), ("pressed", [(30, 0)], 1)],
        box_walls(-22, -12, 22, 12), TRAP_GROUP))
    write_file(ART + "/slit.rs", sprite_renderer(
        [(ART + "/slit.png", 32, 64)], [("still", [(30, 0)], 0)], box_walls(-12, -8, 12, 8), 0))
    make_sounds()


if __name__ == "__main__":
    main()
