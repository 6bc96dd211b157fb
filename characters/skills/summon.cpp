/*
 * Casts SUMMON. StartSummon lays two effects on the caster, holds the level still and tints the
 * caster; ApplySummon later reads the effect back and makes the creatures. Each of the skill-level
 * creatures draws its own grade, which picks its renderer and, through the globals' summon_ tuning
 * values, scales its attacks, health, reach and lifetime. Creatures are placed on a circle around
 * the view centre, share one budget of placement tries and follow the caster. The player's casts
 * also cut his projections short, while a character's creatures take his side and are counted in
 * his "num_summoned".
 */
#include "characters/skills/summon.h"

#include "characters/effects/effect_entities.h"
#include "characters/skills/skill_catalogue.h"
#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/maths/random.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "player/portrait_voice.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

// The effects' timer and the freeze of the cast; the freeze is one tick shorter.
constexpr int kSummonTimer = 86;
constexpr int kSummonWait = 85;
// Places tried for all the creatures of one cast together.
constexpr int kPlacementTries = 24;
// When the player summons, the projections npcplayerProject0 to 3 have their disappear_timer set
// to 22.
constexpr int kProjectionsCut = 4;
constexpr int kCutShortTicks = 22;

// Each body part's share of the creature's health, taken as health × share × the creature's
// factor.
struct PartShare {
    const char* part;
    float share;
};
constexpr std::array<PartShare, 6> kPartShares = {{{"total", 1.0f},
                                                   {"head", 0.3f},
                                                   {"torso", 0.7f},
                                                   {"legs", 0.5f},
                                                   {"leftarm", 0.5f},
                                                   {"rightarm", 0.5f}}};

CEntity* MakeCastingEffect(CLevel& level, CEntity& caster, const char* renderer, const char* type,
                           int skillLevel, float dz) {
    // Null when the entity could not be made; the callers ignore the result.
    CEntity* const effect = CreateSkillEntity(level, renderer, kSummonTimer);
    if (!effect)
        return nullptr;
    // "source" holds the caster's "name", which ApplySummon uses as the caster's level key;
    // "skilltype" names what the effect applies.
    effect->GetVariable("skilltype")->SetString(type);
    effect->GetVariable("source")->SetString(VariableText(caster, "name"));
    effect->GetVariable("level")->SetInt(skillLevel);
    effect->GetVariable("fade")->SetBool(true);
    effect->GetVariable("effex")->SetString("still");
    // The effect is placed on the caster, shifted by dz in height; it starts transparent and fades
    // toward full alpha.
    effect->SetPosition(caster.GetPositionX(), caster.GetPositionY(), caster.GetPositionZ() + dz);
    effect->SetAlpha(0.0f);
    effect->SetAnimation(0);
    effect->FadeAlpha(1.0f, 0.15f);
    return effect;
}

// A grade past this stands for no creature more: a saved skill level can
// claim any number, and the creature's timer and reach are reckoned from it.
constexpr int kMostGrade = 1000;

// One grade in ten two above the level, two in ten one above.
int DrawGrade(int skillLevel) {
    const int r = rnd(100);
    // Example: level 3 gives grade 5 for a draw below 10, 4 for one below 30, and 3 otherwise.
    const int level = std::min(skillLevel, kMostGrade - 2);
    return r < 10 ? level + 2 : r < 30 ? level + 1 : level;
}

std::string GradeRenderer(int grade) {
    char path[96];
    // The grade names the file, e.g. summon4.rs for grade 4; the 96-byte buffer holds any grade up
    // to the cap.
    std::snprintf(path, sizeof path, "data/npcs/NONHUMANS/summon/summon%d.rs", grade);
    return path;
}

// Somewhere on the circle of the camera's distance around the view
// centre; false when the tries ran out.
bool PlaceAroundView(CLevel& level, CEntity& creature, int& tries) {
    const float cx = level.GetPositionX(), cy = level.GetPositionY();
    const float radius = static_cast<float>(VariableInt(LevelGlobals(), "camera_zoom"));
    // The angle is a whole degree indexing the trig tables. A point counts as free when TestMoveTo
    // reports false, and the creature is set there at height 0. Each blocked point spends one try
    // from the budget that the whole cast shares.
    while (tries > 0) {
        const int a = rnd(360);
        const float x = cx + radius * g_cosTable[a], y = cy + radius * g_sinTable[a];
        if (!creature.TestMoveTo(x, y, true)) {
            creature.SetPosition(x, y, 0.0f);
            return true;
        }
        --tries;
    }
    return false;
}

bool TooFarFromView(CLevel& level, CEntity& creature) {
    // The test is per axis: a square of half-width camera_zoom around the view centre, not the
    // circle the placement uses.
    const float zoom = VariableFloat(LevelGlobals(), "camera_zoom");
    return Fabs(creature.GetPositionX() - level.GetPositionX()) > zoom ||
           Fabs(creature.GetPositionY() - level.GetPositionY()) > zoom;
}

void SetUpCreature(CEntity& creature, const std::string& owner, int grade) {
    CVariableTable& globals = LevelGlobals();
    const auto tuning = [&](const char* name) { return VariableFloat(globals, name); };
    // Example: summon_mult 0.5, summon_plus 1 and grade 4 give factor 3, so a summon_attack of 10
    // becomes 30, the reach is 10 × 4 + 50 = 90, and the disappear timer is 250 × 4 + 600 = 1600.
    const float f = tuning("summon_mult") * static_cast<float>(grade) + tuning("summon_plus");
    const auto scaled = [&](const char* name) { return TruncateToInt(tuning(name) * f); };
    for (const char* flag : {"light_showbyday", "light_showbynight", "is_killable"})
        creature.GetVariable(flag)->SetBool(true);
    // ApplySummon overwrites this with a character caster's own side.
    creature.GetVariable("side")->SetString("ally");
    creature.GetVariable("state")->SetString("normal");
    creature.GetVariable("real_name")->SetString(VariableText(globals, "summon_name"));
    creature.GetVariable("examine_text")->SetString(VariableText(globals, "summon_examinename"));
    creature.GetVariable("behavior")->SetString("melee_fight");
    creature.GetVariable("secondary_behavior")->SetString("follow");
    creature.GetVariable("follow_entity")->SetString(owner);
    creature.GetVariable("death_rs")->Clear();
    creature.GetVariable("sight_distance")->SetFloat(900.0f);
    creature.GetVariable("num_attacks")->SetInt(1);
    creature.GetVariable("attack_numtimes0")->SetInt(-1);
    creature.GetVariable("attack_rating0")->SetInt(scaled("summon_attack"));
    creature.GetVariable("attack_mindamage0")->SetInt(scaled("summon_damagemin"));
    creature.GetVariable("attack_maxdamage0")->SetInt(scaled("summon_damagemax"));
    creature.GetVariable("defense")->SetInt(scaled("summon_defense"));
    creature.GetVariable("attack_range0")->SetFloat(10.0f * static_cast<float>(grade) + 50.0f);
    creature.GetVariable("attack_lag0")->SetFloat(15.0f);
    const float health = tuning("summon_health");
    for (const PartShare& entry : kPartShares) {
        // The shares are single-precision constants taken at full width:
        // 100 x 0.7 lies just below 70.
        const int points = TruncateToInt(static_cast<double>(health) * static_cast<double>(entry.share) *
                                         static_cast<double>(f));
        const std::string part(entry.part);
        // Example: summon_health 100 and factor 3 give the head 90 and the torso 209, just under
        // 210.
        creature.GetVariable("health_" + part + "mult")->SetInt(points);
        creature.GetVariable("health_" + part)->SetInt(points);
    }
    creature.GetVariable("sound_hit")->SetString("battle/hitflesh");
    creature.GetVariable("sound_block")->SetString("battle/blockflesh");
    creature.GetVariable("disappear_timer")->SetInt(250 * grade + 600);
}

void CutProjectionsShort(CLevel& level) {
    for (int j = 0; j < kProjectionsCut; ++j)
        if (CEntity* const copy = level.FindEntity(JoinNameIndex("npcplayerProject", j)))
            copy->GetVariable("disappear_timer")->SetInt(kCutShortTicks);
}

} // namespace

void StartSummon(CLevel& level, CEntity& caster, int skillLevel) {
    // Two effects at the caster, the lights one unit lower, both carrying the skill level.
    MakeCastingEffect(level, caster, "data/specialfx/summon.rs", "SUMMON", skillLevel, 0.0f);
    MakeCastingEffect(level, caster, "data/specialfx/summonlights.rs", "SUMMONFX", skillLevel, -1.0f);
    // num_summoned restarts at 0, so a character counts only this cast's creatures.
    level.HoldStill(kSummonWait);
    caster.SetColor(1.0f, 0.9f, 0.8f);
    caster.GetVariable("num_summoned")->SetInt(0);
}

void ApplySummon(CLevel& level, CEntity& effect) {
    const std::string owner(VariableText(effect, "source"));
    const int skillLevel = VariableInt(effect, "level");
    CEntity* const caster = owner.empty() ? nullptr : level.FindEntity(owner);
    const bool player = owner == CLevel::kPlayerKey;
    // In a tinted level nothing is summoned: the player's "say_noeffect" line plays whoever cast,
    // the caster is set grey, and the cast ends.
    if (g_lightingFlag) {
        PlayerSay(level, "say_noeffect");
        if (caster)
            caster->SetColor(0.7f, 0.7f, 0.7f);
        EndCasting();
        return;
    }
    if (caster)
        caster->SetColor(0.1f, 0.2f, 0.3f);
    // A character that left takes its creatures with it.
    if (!player && !caster) {
        EndCasting();
        return;
    }
    // One budget of tries serves the whole cast; once it is spent, the remaining creatures are not
    // made.
    int tries = kPlacementTries;
    // There are skillLevel creatures, none for 0 or less, and each draws its own grade.
    for (int i = 0; i < skillLevel; ++i) {
        const int grade = DrawGrade(skillLevel);
        // Keys follow the owner, e.g. owner "npcguard" gives "npcnpcguardSummon0", so a recast
        // finds and reuses the same creatures.
        const std::string key = "npc" + owner + "Summon" + std::to_string(i);
        // An unusable key ends the loop, not just this creature.
        if (!IsEffectKeyUsable(key))
            break;
        CEntity* creature = level.FindEntity(key);
        const bool fresh = creature == nullptr;
        if (fresh) {
            auto* const made = new CEntity(&level);
            made->SetRenderer(GradeRenderer(grade));
            level.AddEntity(key, made);
            // The entity is looked up again after adding, and a failed add stops the loop.
            creature = level.FindEntity(key);
            if (!creature)
                break;
        } else {
            // A creature from an earlier cast keeps its place unless it is out of view, but it
            // takes the new grade's renderer, and its collision entry is refreshed.
            creature->SetRenderer(GradeRenderer(grade));
            level.RefreshCollisionEntry(key);
        }
        creature->SetVisible(true);
        creature->SetColor(0.2f, 0.35f, 0.5f);
        creature->SetLit(true);
        creature->SetCastsShadow(true);
        // When placement fails, only a newly made creature is removed; a reused one stays with its
        // old setup.
        if ((fresh || TooFarFromView(level, *creature)) && !PlaceAroundView(level, *creature, tries)) {
            if (fresh)
                level.RemoveEntity(key);
            break;
        }
        SetUpCreature(*creature, owner, grade);
        // For the player, each creature repeats the projection cut. For a character, caster is
        // known to exist here, since a missing one returned above.
        if (player) {
            CutProjectionsShort(level);
        } else {
            creature->GetVariable("side")->SetString(VariableText(*caster, "side"));
            creature->GetVariable("summoner")->SetString(owner);
            caster->GetVariable("num_summoned")->AddInt(1);
        }
    }
    // The cast ends however the loop stopped.
    EndCasting();
}
