#!/usr/bin/env python3
"""Writes the player's sample equipment and what it needs (standard library
only; the flat shapes come from scripts/make-player-data.py, which also
draws the gear he carries: weapons/<look>.rs):

  data/ui/game/bowbar.rs, bowcase.rs         the power bar beside him while
                                             he draws the bow, and its frame
  data/globals.gs                            the block between the two
                                             "make-player-equipment" marker
                                             lines: the items with their
                                             properties, the fighting tuning
                                             values, the sound prefixes, the
                                             voice arrays, the skill hot
                                             keys, and the
                                             starting equipment

The voice clips the arrays name are made by scripts/make-player-sounds.sh.
The outputs are committed; run this again only to change them.

    python3 scripts/make-player-equipment.py          (from the repository root)
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")

_loader = importlib.util.spec_from_file_location("player_data", os.path.join(HERE, "make-player-data.py"))
pd = importlib.util.module_from_spec(_loader)
_loader.loader.exec_module(pd)


def bow_bar():
    """One animation: a bar 40 units high, scaled in y by the power reached
    (its colour is set by the game)."""
    bar = pd.Shape(pd.polygon([(-2, 0), (2, 0), (2, 40), (-2, 40)], 30, "white"))
    return pd.renderer_text([pd.loop(0, pd.hold(bar))], walls=False)


def bow_case():
    """The bar's frame: animation 0 dark, 1 glowing at full power."""
    def frame(colour):
        edges = [((-3, -1), (3, -1)), ((3, -1), (3, 41)), ((3, 41), (-3, 41)), ((-3, 41), (-3, -1))]
        t = []
        for (x1, y1), (x2, y2) in edges:
            t += pd.bar(x1, y1, x2, y2, 1, 29, colour)
        return pd.Shape(t)

    return pd.renderer_text([pd.loop(0, pd.hold(frame("dark"))), pd.loop(1, pd.hold(frame("glow")))], walls=False)


BEGIN = "// ---- make-player-equipment: written by scripts/make-player-equipment.py ----"
END = "// ---- end of make-player-equipment ----"

ITEMS = [
    ("sabre", [
        ("name", "Sabre"), ("type", "weapon"), ("perclick", "1"),
        ("examine", "A curved blade with a brass guard."),
        ("weapon_type", "sabre"), ("weapon_attack1", "8"), ("weapon_attack2", "6"),
        ("weapon_damage1_min", "3"), ("weapon_damage1_max", "7"),
        ("weapon_damage2_min", "2"), ("weapon_damage2_max", "6"), ("weapon_armor", "2"),
        ("price_buying", "60"), ("price_selling", "30")]),
    ("bow", [
        ("name", "Hunting bow"), ("type", "bow"), ("perclick", "1"),
        ("examine", "A short bow of ash and horn."),
        ("weapon_type", "bow"), ("weapon_ammo", "arrows"), ("weapon_attack1", "7"), ("weapon_attack2", "3"),
        ("weapon_damage1_min", "3"), ("weapon_damage1_max", "8"),
        ("weapon_damage2_min", "1"), ("weapon_damage2_max", "3"),
        ("price_buying", "50"), ("price_selling", "25")]),
    ("arrows", [
        ("name", "Arrows"), ("type", "ammo"), ("perclick", "10"),
        ("examine", "Goose-feathered arrows with iron heads."),
        ("price_buying", "1"), ("price_selling", "0.5")]),
    ("pistol", [
        ("name", "Flintlock pistol"), ("type", "gun"), ("perclick", "1"),
        ("examine", "A heavy pistol that fires lead balls."),
        ("weapon_type", "pistol"), ("weapon_ammo", "bullets"), ("weapon_attack1", "9"), ("weapon_attack2", "3"),
        ("weapon_damage1_min", "6"), ("weapon_damage1_max", "12"),
        ("weapon_damage2_min", "1"), ("weapon_damage2_max", "3"),
        ("price_buying", "120"), ("price_selling", "60")]),
    ("bullets", [
        ("name", "Lead balls"), ("type", "ammo"), ("perclick", "5"),
        ("examine", "Lead balls and powder for a pistol."),
        ("price_buying", "2"), ("price_selling", "1")]),
    ("shield", [
        ("name", "Round shield"), ("type", "shield"), ("perclick", "1"),
        ("examine", "A round wooden shield with an iron boss."),
        ("armor_type", "0"), ("armor_defense", "4"), ("armor_damage", "1"),
        ("price_buying", "40"), ("price_selling", "20")]),
    ("leather_armor", [
        ("name", "Leather jerkin"), ("type", "armor_body"), ("perclick", "1"),
        ("examine", "A jerkin of boiled leather."),
        ("armor_type", "0"), ("armor_defense", "3"), ("armor_damage", "1"),
        ("price_buying", "45"), ("price_selling", "20")]),
    ("helm", [
        ("name", "Iron helm"), ("type", "armor_helm"), ("perclick", "1"),
        ("examine", "A plain iron cap."),
        ("armor_type", "1"), ("armor_defense", "2"), ("armor_damage", "1"),
        ("price_buying", "35"), ("price_selling", "15")]),
    ("bread", [
        ("name", "Bread"), ("type", "food"), ("perclick", "1"),
        ("examine", "A round loaf of rye bread."),
        ("foodscript", "Eat(240);"),
        ("price_buying", "3"), ("price_selling", "1")]),
]

TUNING = [
    ("Reach of each weapon type's two attacks, of fists, bows and guns", [
        ("axe_range", "60"), ("spear_range", "80"), ("kris_range1", "50"), ("kris_range2", "55"),
        ("itak_range1", "55"), ("itak_range2", "60"), ("sabre_range1", "65"), ("sabre_range2", "70"),
        ("halberd_range1", "85"), ("halberd_range2", "90"), ("bow_range", "600"), ("gun_range", "450"),
        ("fist_range", "40")]),
    ("Fists: attack value and damage at 10 agility and strength", [
        ("fist_attack", "6"), ("fist_damagemin", "1"), ("fist_damagemax", "3")]),
    ("What each proficiency level above 1 adds to the attack, the damage and the defence", [
        ("proficiency_attackmult", "0.1"), ("proficiency_damagemult", "0.1"),
        ("proficiency_defensemult", "0.05"),
        ("skill_level_brown0", "1"), ("skill_level_brown1", "1"), ("skill_level_brown2", "1"),
        ("skill_level_brown3", "1")]),
    ("Aimed blows, combos, strikes and the parry guard", [
        ("aimskill_attackmod", "20"), ("aimskill_plus", "20"), ("aimskill_mult", "10"),
        ("combo_mult", "1.5"), ("strike_plus", "1.0"), ("strike_mult", "0.5"),
        ("parry_defense_mod", "0.5"), ("parry_defense_bonus", "5")]),
    ("The bow: ticks to full power less per bow proficiency level, and the attack bonus by power", [
        ("bow_fullpower", "60"), ("bow_skillspeedbonus", "5"), ("bow_power0bonus", "0"),
        ("bow_power1bonus", "5"), ("bow_power2bonus", "10"), ("bow_power3bonus", "20")]),
    ("The player's sounds under data/soundfx/ (a number 1.. and .wav are added)", [
        ("playersound_swish", "player/swish"), ("playersound_gun", "player/gunshot"),
        ("playersound_armor0_hit", "player/armorhit"), ("playersound_armor0_block", "player/armorblock"),
        ("playersound_shield_block", "player/shieldblock")]),
]

# Voice arrays: the clips under the player's voices/ folder.
VOICES = [
    ("say_ouch", ["ouch1.wav", "ouch2.wav"]), ("say_sleepyA", ["sleepy1.wav"]),
    ("say_sleepyB", ["sleepy2.wav"]), ("say_hungryA", ["hungry1.wav"]), ("say_hungryB", ["hungry2.wav"]),
    ("say_datsme", ["datsme.wav"]), ("say_noenergy", ["noenergy.wav"]), ("say_notwork", ["notwork.wav"]),
    ("say_cantgo", ["cantgo.wav"]), ("say_nospace", ["nospace.wav"]), ("say_noarrows", ["noarrows.wav"]),
    ("say_nobullets", ["nobullets.wav"]), ("say_gulp", ["gulp.wav"]), ("say_getcloser", ["getcloser.wav"]),
    ("say_toofar", ["toofar.wav"]), ("say_needmore", ["needmore.wav"]), ("say_noeffect", ["noeffect.wav"]),
    ("say_morelevel", ["morelevel.wav"]),
]

def globals_block():
    out = [BEGIN]
    out.append("// The sample's weapons, armour and food with their properties.")
    for key, props in ITEMS:
        for name, value in props:
            out.append(' item_%s_%s "%s"' % (name, key, value))
    for title, values in TUNING:
        out.append("// %s." % title)
        out += [' %s "%s"' % pair for pair in values]
    out.append("// Voice lines: each array's clips under the player's voices/ folder.")
    for array, clips in VOICES:
        out += [' %s%d "%s"' % (array, i, clip) for i, clip in enumerate(clips)]
    out.append("// The skill hot keys: F1 on READ (yellow 2), F2 on SENSE (blue 2), the two")
    out.append("// skills a new player knows; F3 waits for the player to set it (held skill")
    out.append("// key and F3). The slots themselves come with the skills above.")
    for k, (colour, slot) in enumerate([("yellow", 2), ("blue", 2)], 1):
        out.append(' skillhotkey_color%d "%s"' % (k, colour))
        out.append(' skillhotkey_index%d "%d"' % (k, slot))
    out.append("// The start: the sabre in hand, the bow on the back with thirty arrows,")
    out.append("// the jerkin on, and two loaves of bread on the first key of the bar.")
    out += [' equip_primary "sabre"', ' equip_secondary "bow"', ' equip_armor "leather_armor"',
            ' inventory_item0 "bread"', ' inventory_count0 "2"',
            ' inventory_item1 "arrows"', ' inventory_count1 "30"']
    out.append(END)
    return "\n".join(out) + "\n"


def write_globals():
    path = os.path.join(ROOT, "data/globals.gs")
    with open(path, newline="\n") as f:
        text = f.read()
    block = globals_block()
    if BEGIN in text:
        start = text.index(BEGIN)
        end = text.index(END, start) + len(END) + 1
        text = text[:start] + block + text[end:]
    else:
        closing = text.rindex("}")
        text = text[:closing] + "\n" + block + text[closing:]
    with open(path, "w", newline="\n") as f:
        f.write(text)


def main():
    pd.write_file("data/ui/game/bowbar.rs", bow_bar())
    pd.write_file("data/ui/game/bowcase.rs", bow_case())
    write_globals()


if __name__ == "__main__":
    main()
