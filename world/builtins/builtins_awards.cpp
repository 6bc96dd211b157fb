// Built-ins that award points: attribute points, skill points of a chakra
// colour, a new or raised skill, and the score. Each award is announced
// over the player in green, in his voice, with the award sound and an
// effect on him; a skill award also widens the colour's chakra.
#include "core/entities/entity.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "world/builtins/builtin_support.h"
#include "world/builtins/builtins.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kAwardSound = "data/soundfx/skillup.wav";
// Skill levels stop here.
constexpr int kTopSkillLevel = 4;
// Energy a colour gains with each step of its multiplier, per step point.
constexpr int kEnergyPerStep = 3;
// Brown has skills but no energy.
constexpr std::string_view kBrown = "brown";

struct SAward {
    const char* message;
    const char* voice;
    const char* effect;
};
constexpr SAward kStatAward{"msg_statup", "say_statup", "statup"};
constexpr SAward kSkillAward{"msg_skillup", "say_skillup", "skillup"};
constexpr SAward kNewSkillAward{"msg_newskill", "say_newskill", "skillup"};

// The message, the voice, the sound and the effect, in that order. Without
// a player entity the message floats over the level and no sound or
// effect is made.
void Announce(CLevel& level, const SAward& award) {
    CEntity* const player = level.FindPlayer();
    level.AddFloatingMessage(player, BuiltinGlobal(award.message).GetString(), CLevel::kMessageGreen);
    const CLevelServices& services = LevelServices();
    services.PlayerSay(level, award.voice);
    if (!player)
        return;
    player->PlaySound(kAwardSound, false, false, false);
    services.CreateEffect(level, *player, nullptr, award.effect, "");
}

// The colour's greatest energy, by the player's own rule.
int ChakraMaximum(std::string_view colour) {
    return LevelServices().PlayerChakraMaximum(LevelGlobals(), colour);
}

// The colour's first point starts its multiplier and fills its energy;
// each later one steps the multiplier and adds energy up to the maximum.
void WidenChakra(std::string_view colour) {
    const std::string energyName = "chakra_" + std::string(colour);
    const std::string multiplierName = energyName + "mult";
    CVariable& energy = BuiltinGlobal(energyName);
    CVariable& multiplier = BuiltinGlobal(multiplierName);
    if (multiplier.GetInt() == 0) {
        multiplier.SetInt(BuiltinGlobal(multiplierName + "_start").GetInt());
        energy.SetInt(ChakraMaximum(colour));
        return;
    }
    const int step = BuiltinGlobal(multiplierName + "_plus").GetInt();
    multiplier.SetInt(ClampToInt(static_cast<long long>(multiplier.GetInt()) + step));
    const long long raised =
        static_cast<long long>(energy.GetInt()) + static_cast<long long>(kEnergyPerStep) * step;
    energy.SetInt(ClampToInt(std::min<long long>(raised, ChakraMaximum(colour))));
}

void AddOne(CVariable& points) { points.SetInt(ClampToInt(static_cast<long long>(points.GetInt()) + 1)); }

} // namespace

bool BuiltinStatUp(const SBuiltinCall& call) {
    AddOne(BuiltinGlobal("stat_allocatable"));
    Announce(*call.level, kStatAward);
    return true;
}

bool BuiltinSkillUp(const SBuiltinCall& call) {
    const std::string colour = call.Text(0);
    AddOne(BuiltinGlobal("skill_allocatable_" + colour));
    Announce(*call.level, kSkillAward);
    if (colour != kBrown)
        WidenChakra(colour);
    return true;
}

// The skill rises by one up to the top level and becomes the selected one
// of its colour (brown skills are not selected).
bool BuiltinNewSkill(const SBuiltinCall& call) {
    const std::string colour = call.Text(0);
    const int index = call.Int(1);
    CVariable& level = BuiltinGlobal("skill_level_" + colour + std::to_string(index));
    if (level.GetInt() < kTopSkillLevel)
        AddOne(level);
    Announce(*call.level, kNewSkillAward);
    if (colour == kBrown)
        return true;
    WidenChakra(colour);
    BuiltinGlobal("chakraselected_color").SetString(colour);
    BuiltinGlobal("chakraselected_index").SetInt(index);
    BuiltinGlobal("chakralastselected_" + colour).SetInt(index);
    return true;
}

bool BuiltinScoreUp(const SBuiltinCall& call) {
    CVariable& score = BuiltinGlobal("score_current");
    BuiltinGlobal("score_old").SetInt(score.GetInt());
    score.SetInt(ClampToInt(static_cast<long long>(score.GetInt()) + call.Int(0)));
    return true;
}
