// A character's tint: its light by day or night, brighter under the
// cursor, and blinking red while the highlight key is held.
#include "characters/behaviour/npc_update_steps.h"
#include "core/entities/entity.h"
#include "runtime/engine.h"
#include "runtime/engine_input.h"
#include "runtime/key_bindings.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <array>

namespace {

struct Tint {
    float red, green, blue;
};

constexpr float kTintStep = 0.03f;
constexpr float kBlinkStep = 0.04f;
constexpr Tint kProjectionTint{0.2f, 0.35f, 0.5f};
constexpr Tint kHighlightRed{1.0f, 0.2f, 0.2f};
constexpr Tint kHighlightOff{0.2f, 0.35f, 0.5f};
// By lighting (tinted day level or lit level) and whether the cursor is over it.
constexpr std::array<std::array<Tint, 2>, 2> kRestingTints = {{
    {{{0.2f, 0.35f, 0.5f}, {0.6f, 0.6f, 0.6f}}}, // lit level: resting, hovered
    {{{0.8f, 0.8f, 0.8f}, {1.2f, 1.2f, 1.2f}}},  // tinted level: resting, hovered
}};
// The highlight blinks on a 30-tick cycle, lit for its first half.
constexpr int kBlinkPeriod = 30;
constexpr int kBlinkLit = 15;

void Fade(CEntity& npc, const Tint& tint, float step) {
    npc.FadeColor(tint.red, tint.green, tint.blue, step, step, step);
}

bool HighlightHeld() { return g_engine && g_engine->GetInput().IsHeld(kActionHighlight); }

} // namespace

void ApplyNpcTint(CLevel&, CEntity& npc, bool hovered) {
    if (!HighlightHeld()) {
        if (VariableText(npc, "name"_hot).find("playerProject") != std::string_view::npos) {
            Fade(npc, kProjectionTint, kTintStep);
            return;
        }
        npc.SetLit(true);
        Fade(npc, kRestingTints[g_lightingFlag ? 1 : 0][hovered ? 1 : 0], kTintStep);
        return;
    }
    const int blinker = VariableInt(LevelGlobals(), "highlight_blinker"_hot);
    if (blinker < kBlinkLit) {
        npc.SetColor(kHighlightRed.red, kHighlightRed.green, kHighlightRed.blue);
        npc.SetLit(false);
    } else if (blinker % kBlinkPeriod < kBlinkLit) {
        Fade(npc, kHighlightRed, kBlinkStep);
    } else {
        Fade(npc, kHighlightOff, kBlinkStep);
    }
}
