/*
 * Runs one frozen tick of a skill cast. The level's countdown gives the ticks left, "wait_options"
 * chooses gradual darkening (0), instant (1) or none (2), and g_lightingFlag picks between the
 * sun-light path and the tint path. Both paths walk the visible entities by key prefix, letting
 * "sfxSkill" effects, the player and the cutscene move while the rest are recoloured; afterwards
 * every skill effect and icon takes one update step. The sun's colour at the start of a cast is
 * kept in g_recordedSun, guarded by the level flag "wait_sunrecorded", so that the brightening at
 * the end can climb back to it.
 */
#include "characters/skills/skill_wait.h"

#include "characters/effects/effect_update.h"
#include "core/entities/entity.h"
#include "core/variables/list.h"
#include "core/variables/variable.h"
#include "player/player_entity.h"
#include "player/player_renderer.h"
#include "player/script_control.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <array>
#include <string>
#include <vector>

namespace {

// The light slot whose red, green and blue the lit path lowers and raises.
constexpr int kSunLight = 60;
// The last ticks of a cast brighten the scene again.
constexpr int kBrighteningTicks = 15;
// Values of "wait_options"; any other value darkens entities at once but lowers the sun in steps.
constexpr int kWaitGradually = 0;
constexpr int kWaitAtOnce = 1;
constexpr int kWaitWithoutDarkening = 2;
// Per-tick changes: the sun moves 0.04 a channel and stops lowering once at or under 0.1; tints
// fade 0.03 a channel; gradual darkening lowers 0.04.
constexpr float kSunStep = 0.04f;
constexpr float kSunLowest = 0.1f;
constexpr float kTintStep = 0.03f;
constexpr float kDarkenStep = 0.04f;

struct Tint {
    float red, green, blue;
};
// kDark is the floor of darkened entities, and kLitActors is the colour actors fade toward at the
// end of a lit-level cast; the other three are the tints restored in a tinted level's last ticks.
constexpr Tint kDark = {0.1f, 0.25f, 0.45f};
constexpr Tint kLitActors = {0.2f, 0.35f, 0.5f};
constexpr Tint kPlain = {1.0f, 1.0f, 1.0f};
constexpr Tint kTintedActors = {0.8f, 0.8f, 0.8f};
constexpr Tint kTintedThings = {0.7f, 0.7f, 0.7f};

// The sun's colour when the cast began; kept for the program's run.
std::array<float, 3> g_recordedSun = {0.0f, 0.0f, 0.0f};

void FadeTo(CEntity& entity, const Tint& tint) {
    entity.FadeColor(tint.red, tint.green, tint.blue, kTintStep, kTintStep, kTintStep);
}

// Lowered by a step, but not below the floor.
float Darker(float value, float floor) {
    // A channel already at or below its floor is left as it is, never raised: 0.3 against a floor
    // of 0.25 goes to 0.26, then to 0.25.
    if (value <= floor)
        return value;
    return value - kDarkenStep < floor ? floor : value - kDarkenStep;
}

void Darken(CEntity& entity, int options) {
    if (options == kWaitWithoutDarkening)
        return;
    if (options == kWaitGradually)
        entity.SetColor(Darker(entity.GetRed(), kDark.red), Darker(entity.GetGreen(), kDark.green),
                        Darker(entity.GetBlue(), kDark.blue));
    else
        entity.SetColor(kDark.red, kDark.green, kDark.blue);
}

// Only the first "aim" in the text is checked, and it must end the text: "bowaim" passes,
// "aimless" does not.
bool EndsInAim(std::string_view state) {
    const std::size_t aim = state.find("aim");
    return aim != std::string_view::npos && aim + 3 == state.size();
}

// Walks the visible entities in key order; the key after each one is noted
// first, so an entity that removes itself or adds others does not disturb
// the walk.
template <class Visit> void WalkVisible(CLevel& level, Visit visit) {
    CList& entities = level.GetEntities();
    std::string key = entities.GetCount() > 0 ? entities.GetKey(0) : "";
    while (!key.empty()) {
        const int index = entities.IndexOf(key);
        // If the entity just visited removed the next one, the lookup fails and the walk ends for
        // this tick.
        if (index < 0)
            return;
        const std::string next = index + 1 < entities.GetCount() ? entities.GetKey(index + 1) : "";
        CEntity* const entity = entities.GetValueAs<CEntity>(index);
        if (entity && entity->IsVisible())
            visit(key, *entity);
        key = next;
    }
}

void UpdatePlayerLit(CLevel& level, CEntity& player, int wait) {
    CVariableTable& globals = LevelGlobals();
    const std::string_view state = VariableText(globals, "state");
    // With renderer 0 the player moves only while his animation is 0. During a combo he moves only
    // on the last two ticks (wait 1 or 0). Fighting moves him the same way as renderer 0 and makes
    // him g_playerEntity. An aiming state moves him every tick.
    if (VariableInt(globals, "renderer_index") == 0) {
        if (player.GetAnimation() == 0)
            player.Update(true);
    } else if (VariableText(globals, "state_detail") == "combo") {
        if (wait <= 1)
            player.Update(true);
    } else if (state == "fighting") {
        g_playerEntity = &player;
        if (player.GetAnimation() == 0)
            player.Update(true);
    } else if (EndsInAim(state)) {
        g_playerEntity = &player;
        player.Update(true);
    }
    // The renderer is brought up to date every tick, whether or not the player moved.
    UpdatePlayerRenderer(level, player);
}

void UpdatePlayerTinted(CLevel& level, CEntity& player) {
    CVariableTable& globals = LevelGlobals();
    const std::string_view state = VariableText(globals, "state");
    // In the dark phase of a tinted level, renderer 0 moves the player every tick and so do
    // fighting and aiming; a combo gets no move here.
    if (VariableInt(globals, "renderer_index") == 0) {
        player.Update(true);
    } else if (state == "fighting" || EndsInAim(state)) {
        g_playerEntity = &player;
        player.Update(true);
    }
    UpdatePlayerRenderer(level, player);
}

void UpdateCutscene(CLevel& level, CEntity& cutscene) {
    cutscene.Update(false);
    // The cutscene stays until its animation reaches 0 or "remove_cutscene" is set. Then it is
    // removed, the player is unpaused, script control is handed back, and the flag is cleared so
    // that the next cutscene is not cut.
    if (cutscene.GetAnimation() != 0 && !VariableIsTrue(level, "remove_cutscene"))
        return;
    level.RemoveEntity("cutscene");
    level.GetVariable("pauseplayer")->SetBool(false);
    EndPlayerScriptControl(level);
    level.GetVariable("remove_cutscene")->SetBool(false);
}

void SetSunColour(CLevel& level, float red, float green, float blue) {
    // The enabled state is read before the light is set and applied again afterwards, so changing
    // the colour leaves the sun on or off as it was.
    const bool enabled = level.IsLightEnabled(kSunLight);
    level.SetLight(kSunLight, level.GetLightType(kSunLight), red, green, blue,
                   level.GetLightValue3(kSunLight), level.GetLightValue4(kSunLight),
                   level.GetLightValue5(kSunLight), level.GetLightValue6(kSunLight),
                   level.GetLightValue7(kSunLight), level.GetLightValue8(kSunLight));
    level.SetLightEnabled(kSunLight, enabled);
}

void DimOrRestoreSun(CLevel& level, int wait, int options) {
    std::array<float, 3> sun = {level.GetLightValue0(kSunLight), level.GetLightValue1(kSunLight),
                                level.GetLightValue2(kSunLight)};
    // Until the last 15 ticks the sun dims: option 1 drops every channel to 0.1 at once, and
    // otherwise each channel above 0.1 falls 0.04 a tick, so 0.12 lands at 0.08. With option 2, or
    // in the last 15 ticks, any channel below the recorded sun climbs 0.04 a tick.
    if (wait > kBrighteningTicks && options != kWaitWithoutDarkening) {
        for (float& value : sun)
            if (options == kWaitAtOnce)
                value = kSunLowest;
            else if (value > kSunLowest)
                value -= kSunStep;
    } else {
        // The last step may pass the recorded colour.
        for (std::size_t i = 0; i < sun.size(); ++i)
            if (sun[i] < g_recordedSun[i])
                sun[i] += kSunStep;
    }
    SetSunColour(level, sun[0], sun[1], sun[2]);
}

void FreezeLitLevel(CLevel& level, int wait, int options) {
    CVariable* const recorded = level.GetVariable("wait_sunrecorded");
    // Recorded once per cast; the flag is cleared on the last tick, so the next cast records
    // afresh.
    if (!recorded->IsTrue()) {
        g_recordedSun = {level.GetLightValue0(kSunLight), level.GetLightValue1(kSunLight),
                         level.GetLightValue2(kSunLight)};
        recorded->SetBool(true);
    }
    // On the last tick the actors start fading toward kLitActors.
    if (wait == 0) {
        recorded->SetBool(false);
        CList& actors = level.GetActors();
        for (int i = 0; i < actors.GetCount(); ++i)
            if (CEntity* const actor = actors.GetValueAs<CEntity>(i))
                FadeTo(*actor, kLitActors);
    }
    WalkVisible(level, [&](const std::string& key, CEntity& entity) {
        if (KeyBeginsWith(key, "sfxSkill"))
            UpdateEffects(level, entity);
        else if (key == CLevel::kPlayerKey)
            UpdatePlayerLit(level, entity, wait);
        else if (key == "cutscene")
            UpdateCutscene(level, entity);
    });
    DimOrRestoreSun(level, wait, options);
}

void FreezeTintedLevel(CLevel& level, int wait, int options) {
    // The tint path leaves the sun alone. Below 15 ticks left, entities fade back to their tints
    // by kind and only skill effects move. From 15 up, they are darkened and the player and
    // cutscene move.
    if (wait < kBrighteningTicks) {
        WalkVisible(level, [&](const std::string& key, CEntity& entity) {
            if (KeyBeginsWith(key, "sfxSkill"))
                UpdateEffects(level, entity);
            else if (KeyBeginsWith(key, "area"))
                FadeTo(entity, kPlain);
            else if (KeyBeginsWith(key, "npc") || key == CLevel::kPlayerKey)
                FadeTo(entity, kTintedActors);
            else if (KeyBeginsWith(key, "obj") || KeyBeginsWith(key, "item"))
                FadeTo(entity, kTintedThings);
            else if (entity.IsLit())
                FadeTo(entity, kPlain);
        });
        return;
    }
    WalkVisible(level, [&](const std::string& key, CEntity& entity) {
        if (KeyBeginsWith(key, "sfxSkill"))
            UpdateEffects(level, entity);
        else if (key == CLevel::kPlayerKey)
            UpdatePlayerTinted(level, entity);
        else if (key == "cutscene")
            UpdateCutscene(level, entity);
        else if (KeyBeginsWith(key, "area") || KeyBeginsWith(key, "npc") || KeyBeginsWith(key, "obj") ||
                 KeyBeginsWith(key, "item") || entity.IsLit())
            Darken(entity, options);
    });
}

// Effects and icons move, animate and fade, shown or not.
void StepEffectsAndIcons(CLevel& level) {
    // Keys are collected first and each is looked up again, so an entity removed by an earlier
    // update is skipped. Skill effects step here as well as through UpdateEffects in the walk.
    std::vector<std::string> keys;
    CList& entities = level.GetEntities();
    for (int i = 0; i < entities.GetCount(); ++i) {
        const std::string_view key = entities.GetKey(i);
        if (KeyBeginsWith(key, "sfxSkill") || KeyBeginsWith(key, "sfxIcon"))
            keys.emplace_back(key);
    }
    for (const std::string& key : keys)
        if (CEntity* const entity = level.FindEntity(key))
            entity->Update(false);
}

} // namespace

void UpdateSkillWait(CLevel& level) {
    const int wait = level.CountDownFreeze();
    // On the last tick the options return to 0 before being read, so a later cast that sets none
    // starts gradual.
    if (wait == 0)
        level.GetVariable("wait_options")->SetInt(0);
    const int options = VariableInt(level, "wait_options");
    // A clear g_lightingFlag means the lit path.
    if (!g_lightingFlag)
        FreezeLitLevel(level, wait, options);
    else
        FreezeTintedLevel(level, wait, options);
    StepEffectsAndIcons(level);
}
