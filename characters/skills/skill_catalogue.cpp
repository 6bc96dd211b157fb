// Both halves of the catalogue are tables read top to bottom; the first
// entry whose name matches decides.
#include "characters/skills/skill_catalogue.h"

#include "characters/fighting/npc_combat.h"
#include "characters/skills/projection.h"
#include "characters/skills/self_conditions.h"
#include "characters/skills/summon.h"
#include "characters/skills/targeted_skills.h"
#include "core/entities/entity.h"
#include "core/variables/letter_case.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using StartSkill = void (*)(CLevel& level, CEntity& caster, int skillLevel);
using ApplyEffect = void (*)(CLevel& level, CEntity& effect);

struct SelfSkill {
    std::string_view name;
    StartSkill start;
};
// Each name appears once. StartSelfSkill runs the entry whose name matches exactly.
constexpr std::array<SelfSkill, 9> kSelfSkills = {{{"SUMMON", StartSummon},
                                                   {"FOCUS", StartFocus},
                                                   {"AVOID", StartAvoid},
                                                   {"PROJECT", StartProjection},
                                                   {"FLASH", CastFlash},
                                                   {"READ", StartRead},
                                                   {"SENSE", StartSense},
                                                   {"ASTRAL", CastAstral},
                                                   {"REVERSAL", StartReversal}}};

struct AppliedSkill {
    std::string_view name;
    // Matches every skilltype that begins with the name.
    bool prefix;
    ApplyEffect apply;
};
// PROJECT is the only prefix entry, so both the PROJECT copies and PROJECT_NPC casters reach
// ApplyProjection. A skilltype with no entry, such as TELEPORT or ASTRAL, is ignored by
// ApplySkill.
constexpr std::array<AppliedSkill, 14> kAppliedSkills = {{{"SUMMON", false, ApplySummon},
                                                          {"PROJECT", true, ApplyProjection},
                                                          {"FOCUS", false, ApplyFocus},
                                                          {"AVOID", false, ApplyAvoid},
                                                          {"SPOOK", false, ApplySpook},
                                                          {"CHARM", false, ApplyCharm},
                                                          {"SLOW", false, ApplySlow},
                                                          {"CURSE", false, ApplyCurse},
                                                          {"POSSESS", false, ApplyPossess},
                                                          {"HEAL", false, ApplyHeal},
                                                          {"READ", false, ApplyRead},
                                                          {"SENSE", false, ApplySense},
                                                          {"SLEEP", false, ApplySleep},
                                                          {"REVERSAL", false, ApplyReversal}}};

// The skills started otherwise than on the caster himself, by how.
struct OtherSkill {
    std::string_view name;
    ESkillStart start;
};
// RUSH is listed under both kTarget and kMove, so StartsSkill is true for either.
constexpr std::array<OtherSkill, 16> kOtherSkills = {{{"CURSE", ESkillStart::kTarget},
                                                      {"SLOW", ESkillStart::kTarget},
                                                      {"SPOOK", ESkillStart::kTarget},
                                                      {"CHARM", ESkillStart::kTarget},
                                                      {"POSSESS", ESkillStart::kTarget},
                                                      {"SLEEP", ESkillStart::kTarget},
                                                      {"HEAL", ESkillStart::kTarget},
                                                      {"RUSH", ESkillStart::kTarget},
                                                      {"TELEPORT", ESkillStart::kMove},
                                                      {"RUSH", ESkillStart::kMove},
                                                      {"AIM", ESkillStart::kFight},
                                                      {"STRIKE", ESkillStart::kFight},
                                                      {"COMBO", ESkillStart::kFight},
                                                      {"STUN", ESkillStart::kFight},
                                                      {"BLIND", ESkillStart::kFight},
                                                      {"DRAIN", ESkillStart::kFight}}};

bool IsSkillName(std::string_view skill) {
    // A name counts as a skill if any of the four kinds of start knows it.
    for (const ESkillStart start :
         {ESkillStart::kSelf, ESkillStart::kTarget, ESkillStart::kMove, ESkillStart::kFight})
        if (StartsSkill(start, skill))
            return true;
    return false;
}

} // namespace

bool StartsSkill(ESkillStart start, std::string_view skill) {
    // kSelf looks only at the self table. The other kinds must match both the kind and the name.
    if (start == ESkillStart::kSelf)
        return std::any_of(kSelfSkills.begin(), kSelfSkills.end(),
                           [skill](const SelfSkill& entry) { return entry.name == skill; });
    return std::any_of(kOtherSkills.begin(), kOtherSkills.end(), [start, skill](const OtherSkill& entry) {
        return entry.start == start && entry.name == skill;
    });
}

void ReportUnknownNpcSkills(CLevel& level, CEntity& npc) {
    // The loop covers at most kSkillSlots slots, and none when num_skills is zero or negative.
    const int slots = std::min(VariableInt(npc, "num_skills"), kSkillSlots);
    for (int slot = 0; slot < slots; ++slot) {
        const std::string name = JoinNameIndex("chakra_skill", slot);
        const std::string skill(VariableText(npc, name));
        // The name is upper-cased before the check, so "rush" passes. The message quotes the slot
        // variable and the text as written.
        if (!IsSkillName(UpperCase(skill)))
            level.LogEntityMistakeOnce(VariableText(npc, "name"),
                                       name + " \"" + skill + "\" is no skill: he never casts it");
    }
}

void StartSelfSkill(CLevel& level, CEntity& caster, std::string_view skill, int skillLevel) {
    for (const SelfSkill& entry : kSelfSkills)
        if (entry.name == skill) {
            entry.start(level, caster, skillLevel);
            return;
        }
    // Nothing will end the cast the player's casting began.
    EndCasting();
}

void ApplySkill(CLevel& level, CEntity& effect) {
    const std::string type(VariableText(effect, "skilltype"));
    for (const AppliedSkill& entry : kAppliedSkills)
        if (entry.prefix ? std::string_view(type).starts_with(entry.name) : type == entry.name) {
            entry.apply(level, effect);
            return;
        }
}

int GetSkillResistance(CEntity& target, std::string_view skill, int& index) {
    // The first skill_react<i> equal to the skill decides. index is written only on a match, and
    // no match returns 0.
    for (int i = 0; i < VariableCount(target, "num_interactive_skills"); ++i)
        if (VariableText(target, JoinNameIndex("skill_react", i)) == skill) {
            index = i;
            return VariableInt(target, JoinNameIndex("skill_react_level", i));
        }
    return 0;
}

int GetSkillResistance(CLevel&, CEntity& target, std::string_view skill) {
    // Callers of this overload do not need the slot, so it is discarded.
    int index = -1;
    return GetSkillResistance(target, skill, index);
}

CVariableTable* ConditionHome(CLevel& level, CEntity& effect) {
    const std::string_view source = VariableText(effect, "source");
    // A source beginning with "npc" keeps the condition on that entity, which may no longer exist.
    // Any other source, the player's included, writes to the globals.
    if (KeyBeginsWith(source, "npc"))
        return level.FindEntity(source);
    return &LevelGlobals();
}

// Clears the global is_casting flag. Every start or apply path that ends a cast comes through
// here.
void EndCasting() { LevelGlobals().GetVariable("is_casting")->SetBool(false); }
