/*
 * Casts PROJECT: copies of the caster fly out to spread-out spots and later turn into characters.
 * StartProjection fills a Cast record with the caster's starting point and a shared budget of
 * placement tries. For a character, it first renames the caster into an sfxSkill effect and flies
 * it away. MakeCopy then builds each copy, either from the player's globals or from the caster's
 * own variables, and places it at an angle kept apart from those already used. ApplyProjection
 * runs on each flying entity and renames it back to its oldname once the spot it landed on is
 * free.
 */
#include "characters/skills/projection.h"

#include "characters/effects/effect_entities.h"
#include "characters/fighting/npc_combat.h"
#include "characters/skills/skill_catalogue.h"
#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/maths/int_arithmetic.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "player/health_chakra.h"
#include "world/level/level.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// This is the timer given both to each copy and to the renamed caster.
constexpr int kFlightTimer = 12;
// One budget is shared by the caster's flight and every copy of a single cast. Each failed spot
// uses up one try.
constexpr int kPlacementTries = 24;
constexpr float kFlightSpeed = 20.0f;
// Copies land at least this far apart, in degrees, seen from the caster.
constexpr int kAngleSpacing = 50;
// When the player casts, summons npcplayerSummon0 to npcplayerSummon4 are told to disappear after
// this many ticks.
constexpr int kSummonsSent = 5;
constexpr int kSentAwayTicks = 22;
constexpr std::array<const char*, 6> kHealthParts = {"total", "head", "torso", "legs", "leftarm", "rightarm"};
constexpr std::array<const char*, 6> kCharacterSounds = {
    "sound_hit", "sound_block", "sound_hurt", "sound_attackhit1", "sound_attackhit2", "sound_attackhit3"};

// Holds the state of one cast, passed by reference so that the tries and usedAngles carry from the
// caster to each copy. x, y and z are the caster's starting point.
struct Cast {
    CLevel& level;
    CEntity& caster;
    std::string name;
    int skillLevel;
    float x, y, z;
    int tries = kPlacementTries;
    std::vector<int> usedAngles{}; // ascending
};

// A random spot 120 to 239 units away at the angle; true when the entity
// could stand there.
bool TrySpot(Cast& cast, CEntity& entity, int angle, float& px, float& py) {
    const float r = static_cast<float>(120 + rnd(120));
    const int a = WrapDegree(angle);
    px = cast.x + r * g_cosTable[a];
    py = cast.y + r * g_sinTable[a];
    return !entity.TestMoveTo(px, py, true);
}

void FlyTo(CEntity& entity, float px, float py) {
    // The entity updates once, then moves toward the spot at height 0 while its alpha fades toward
    // 1 at a rate of 0.05.
    entity.Update(false);
    entity.MoveTo(px, py, 0.0f, kFlightSpeed, 0.0f);
    entity.FadeAlpha(1.0f, 0.05f);
}

// The casting character leaves its place as an effect and flies to a spot
// of its own.
void SendCasterAway(Cast& cast) {
    CEntity& caster = cast.caster;
    // oldname lets ApplyProjection rename the entity back later. Bumping the global skill_number
    // gives the effect key sfxSkillN a number not used before.
    caster.GetVariable("oldname")->SetString(cast.name);
    CVariable* const counter = LevelGlobals().GetVariable("skill_number");
    counter->AddInt(1);
    cast.level.RenameEntity(cast.name, JoinNameIndex("sfxSkill", counter->GetInt()));
    caster.GetVariable("timer")->SetInt(kFlightTimer);
    // PROJECT_NPC is caught by the catalogue's prefix entry for PROJECT, so it also reaches
    // ApplyProjection.
    caster.GetVariable("skilltype")->SetString("PROJECT_NPC");
    caster.GetVariable("num_projections")->SetInt(0);
    // A random angle is tried until a spot is free or the tries run out. If every try fails, the
    // caster stays renamed in place with its walls on, and no tries are left for copies.
    while (cast.tries > 0) {
        const int a = rnd(360);
        float px = 0, py = 0;
        if (TrySpot(cast, caster, a, px, py)) {
            caster.DisableWalls();
            caster.SetAlpha(0.0f);
            FlyTo(caster, px, py);
            cast.usedAngles.push_back(a);
            return;
        }
        --cast.tries;
    }
}

void CopyIfPresent(CEntity& from, CEntity& to, const std::string& name) {
    // A variable the caster lacks is not created on the copy.
    if (CVariable* const value = from.FindVariable(name))
        to.GetVariable(name)->SetString(value->GetString());
}

void CopyVariable(CEntity& from, CEntity& to, const std::string& name) {
    // Always writes the variable, as text, even when the source has none.
    to.GetVariable(name)->SetString(VariableText(from, name));
}

// Everything comes from the player's globals. The copy is an ally that follows the player, with
// zero rating and damage.
void SetUpPlayerCopy(CEntity& copy) {
    CVariableTable& globals = LevelGlobals();
    copy.SetRenderer(std::string(VariableText(globals, "player_directory")) + "project/project.rs");
    copy.GetVariable("side")->SetString("ally");
    copy.GetVariable("state")->SetString("normal");
    copy.GetVariable("behavior")->SetString("melee_fight");
    copy.GetVariable("follow_entity")->SetString(CLevel::kPlayerKey);
    copy.GetVariable("real_name")->SetString(VariableText(globals, "player_name"));
    copy.GetVariable("examine_text")->SetString(VariableText(globals, "project_name"));
    copy.GetVariable("portrait")->SetString(VariableText(globals, "portrait"));
    copy.GetVariable("sight_distance")->SetFloat(800.0f);
    copy.GetVariable("num_attacks")->SetInt(1);
    copy.GetVariable("attack_numtimes0")->SetInt(-1);
    for (const char* name : {"attack_rating0", "attack_mindamage0", "attack_maxdamage0"})
        copy.GetVariable(name)->SetInt(0);
    copy.GetVariable("attack_lag0")->SetFloat(20.0f);
    // The player's whole defence (a copy once read a variable nothing writes).
    copy.GetVariable("defense")->SetInt(VariableInt(globals, "defense_total"));
    for (const char* part : kHealthParts) {
        const std::string name = std::string("health_") + part;
        // The player's maxima ("total" reads health_totalmult alike).
        copy.GetVariable(name + "mult")->SetInt(PlayerPartMaximum(globals, part));
        copy.GetVariable(name)->SetInt(VariableInt(globals, name));
    }
    copy.SetLit(false);
}

void SetUpCharacterCopy(CEntity& caster, CEntity& copy) {
    copy.SetRenderer(caster.GetRendererName());
    for (const char* name : {"side", "behavior", "real_name", "examine_text", "portrait", "sight_distance",
                             "num_attacks", "defense"})
        CopyVariable(caster, copy, name);
    // A character has at most kAttackSlots attack slots, whatever count a
    // level or saved game claims.
    const int attacks = std::clamp(VariableInt(caster, "num_attacks"), 0, kAttackSlots);
    for (int j = 0; j < attacks; ++j) {
        for (const char* name : {"attack_numtimes", "attack_lag", "attack_range"})
            CopyVariable(caster, copy, JoinNameIndex(name, j));
        for (const char* name : {"attack_rs", "attack_rs_speed"})
            CopyIfPresent(caster, copy, JoinNameIndex(name, j));
        // Every copied attack slot gets a rating of -100.
        copy.GetVariable("attack_rating", j)->SetInt(-100);
    }
    for (const char* part : kHealthParts) {
        const std::string name = std::string("health_") + part;
        CopyVariable(caster, copy, name + "mult");
        CopyVariable(caster, copy, name);
    }
    for (const char* sound : kCharacterSounds)
        CopyIfPresent(caster, copy, sound);
    copy.SetLit(true);
}

// Draws an angle among those still free, at least 25 degrees from each
// used one (the used ones are skipped over as the draw passes them).
int DrawFreeAngle(const std::vector<int>& used) {
    // The draw range shrinks by 50 per used angle. Walking the ascending list then pushes the draw
    // past each used angle u with u - 25 < a. Example: with used {100}, rnd(310) = 80 becomes 130,
    // while 70 stays 70. Results can exceed 359; TrySpot wraps them.
    const int k = static_cast<int>(used.size());
    int a = rnd(360 - kAngleSpacing * k);
    for (const int u : used)
        if (u - kAngleSpacing / 2 < a)
            a += kAngleSpacing;
    return a;
}

// Makes copy i; false when the tries ran out (the copy is gone then).
bool MakeCopy(Cast& cast, int i, bool player) {
    // The name the copy takes as a character is npcplayerProject<i> for the player's copies and
    // npc<caster name>Project<i> otherwise.
    const std::string oldname =
        player ? JoinNameIndex("npcplayerProject", i) : "npc" + cast.name + "Project" + std::to_string(i);
    // An unusable name returns false, which stops StartProjection's loop.
    if (!IsEffectKeyUsable(oldname))
        return false;
    CVariable* const counter = LevelGlobals().GetVariable("skill_number");
    counter->AddInt(1);
    const std::string key = JoinNameIndex("sfxSkill", counter->GetInt());
    // The new entity belongs to the level once AddEntity runs.
    auto* const made = new CEntity(&cast.level);
    if (player)
        SetUpPlayerCopy(*made);
    else
        SetUpCharacterCopy(cast.caster, *made);
    made->GetVariable("timer")->SetInt(kFlightTimer);
    made->GetVariable("skilltype")->SetString("PROJECT");
    made->GetVariable("source")->SetString(cast.name);
    made->GetVariable("level")->SetInt(cast.skillLevel);
    made->GetVariable("fade")->SetBool(false);
    made->GetVariable("effex")->SetString("still");
    made->GetVariable("oldname")->SetString(oldname);
    made->SetColor(0.2f, 0.35f, 0.5f);
    made->SetVisible(true);
    made->GetVariable("light_showbyday")->SetBool(true);
    made->GetVariable("light_showbynight")->SetBool(true);
    made->SetCastsShadow(true);
    cast.level.AddEntity(key, made);
    CEntity* const copy = cast.level.FindEntity(key);
    if (!copy)
        return false;
    // A character's count grows as soon as the copy exists, before any spot is found for it.
    if (!player)
        cast.caster.GetVariable("num_projections")->AddInt(1);
    while (cast.tries > 0) {
        const int a = DrawFreeAngle(cast.usedAngles);
        float px = 0, py = 0;
        if (TrySpot(cast, *copy, a, px, py)) {
            copy->DisableWalls();
            // The copy starts invisible at the caster's starting point, facing the caster's way,
            // and flies out from there.
            copy->SetPosition(cast.x, cast.y, cast.z);
            copy->SetAlpha(0.0f);
            copy->SetRotation(cast.caster.GetRotationX(), 0.0f, 0.0f);
            FlyTo(*copy, px, py);
            // Inserting at upper_bound keeps usedAngles ascending, as DrawFreeAngle needs.
            cast.usedAngles.insert(std::upper_bound(cast.usedAngles.begin(), cast.usedAngles.end(), a), a);
            return true;
        }
        --cast.tries;
    }
    // No spot left: this copy goes, the first one too.
    cast.level.RemoveEntity(key);
    return false;
}

} // namespace

void StartProjection(CLevel& level, CEntity& caster, int skillLevel) {
    Cast cast{level,
              caster,
              std::string(VariableText(caster, "name")),
              skillLevel,
              caster.GetPositionX(),
              caster.GetPositionY(),
              caster.GetPositionZ()};
    // Only a name beginning with "npc" counts as a character, and only the player key counts as
    // the player.
    const bool character = KeyBeginsWith(cast.name, "npc");
    const bool player = cast.name == CLevel::kPlayerKey;
    // Only characters and the player have copies.
    if (!character && !player) {
        EndCasting();
        return;
    }
    caster.PlaySound("data/soundfx/skills/project.wav", false, false, false);
    if (character)
        SendCasterAway(cast);
    if (player)
        for (int j = 0; j < kSummonsSent; ++j)
            if (CEntity* const summoned = level.FindEntity(JoinNameIndex("npcplayerSummon", j)))
                summoned->GetVariable("disappear_timer")->SetInt(kSentAwayTicks);
    // The loop makes skillLevel copies. A level-3 character gets copies 1 to 3 and the player gets
    // 0 to 2. It stops early when the tries run out or a copy fails.
    const int first = character ? 1 : 0;
    for (int i = first; i - first < skillLevel && cast.tries > 0; ++i)
        if (!MakeCopy(cast, i, !character))
            break;
}

void ApplyProjection(CLevel& level, CEntity& effect) {
    const int skillLevel = VariableInt(effect, "level");
    // A timer of 1 brings the effect back next tick. That is how a blocked copy keeps retrying.
    effect.GetVariable("timer")->SetInt(1);
    const bool byPlayer = VariableText(effect, "source") == CLevel::kPlayerKey;
    // Walls go on only to test the spot. If the spot is blocked they go off again; if it is free
    // they stay on.
    effect.EnableWalls();
    if (effect.TestMoveTo(effect.GetPositionX(), effect.GetPositionY(), false)) {
        effect.DisableWalls();
        // The copy keeps trying; the player's cast is over all the same.
        if (byPlayer)
            EndCasting();
        return;
    }
    const std::string type(VariableText(effect, "skilltype"));
    // Only the copies get a lifetime and become killable. The returning PROJECT_NPC caster does
    // not.
    if (type == "PROJECT") {
        effect.GetVariable("is_killable")->SetBool(true);
        // The lifetime is 250 x level + 400 + rnd(200). At level 2 that is 900 plus rnd(200).
        effect.GetVariable("disappear_timer")->SetInt(MultiplyAddToInt(250, skillLevel, 400 + rnd(200)));
        effect.SetVisible(true);
        effect.GetVariable("light_showbyday")->SetBool(true);
        effect.GetVariable("light_showbynight")->SetBool(true);
    }
    const std::string name(VariableText(effect, "name")), oldname(VariableText(effect, "oldname"));
    // The entity is a character under its own name from here on.
    if (!oldname.empty())
        level.RenameEntity(name, oldname);
    if (byPlayer)
        EndCasting();
}
