// The HUD's gauges: the health moon (and its fade at death), the portrait,
// the chakra lights with the selected colour's light, the chakra bar and
// its glow, and the selected skill's name beside the skill slot.
#include "core/entities/entity.h"
#include "core/maths/int_arithmetic.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/health_chakra.h"
#include "player/skill_casting.h"
#include "runtime/engine.h"
#include "runtime/screens/text_process.h"
#include "ui/game/hud/hud_display_steps.h"
#include "ui/game/hud/hud_layout.h"
#include "world/level/level.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

namespace hud {

namespace {

// The bar's value at the end of the last tick: 500 is a full bar. It
// outlives the HUD (a loaded game's bar blends on from it).
float g_chakraBarValue = 0.0f;

constexpr int kFullBar = 500;
// The bar's scale per unit of value, and the share of the gap it closes a tick.
constexpr float kBarUnitsPerScale = 16.0f;
constexpr float kBarCatchUp = 0.16f;
constexpr float kGlowStep = 0.2f;
constexpr float kGlowShownFrom = 0.02f;
constexpr float kLightFadeStep = 0.05f;
// The skill slot's list of four stands this far up when it is open.
constexpr float kOpenSlotY = 80.0f;
constexpr float kSkillLineHeight = 24.0f;
constexpr float kSkillNameX = 517.0f;
constexpr int kSkills = 4;

struct SColour {
    float red, green, blue;
};
// Bar, glow and selection colour of each chakra colour, in the order of
// kChakraColours.
constexpr SColour kChakraTints[] = {
    {1.0f, 0.1f, 0.1f}, {1.0f, 0.5f, 0.1f}, {1.0f, 1.0f, 0.1f},
    {0.1f, 1.0f, 0.1f}, {0.1f, 0.1f, 1.0f}, {1.0f, 1.0f, 1.0f},
};
static_assert(std::size(kChakraTints) == kChakraColours.size());

// The tag after a skill's name that tells which hot key holds it; the
// closed slot and the open list use glyphs of their own.
constexpr char kClosedTags[] = {char(200), char(201), char(202)};
constexpr char kOpenTags[] = {char(1), char(2), char(3)};
constexpr int kHotKeys = 3;

// Moves a gauge toward its place and grey level, a tenth of the way a tick.
void ApproachGauge(CEntity& moon, float x, float grey) {
    moon.MoveTo(x, 0.0f, 0.0f, std::fabs(x - moon.GetPositionX()) * 0.1f, 0.0f);
    moon.FadeColor(grey, grey, grey, std::fabs(grey - moon.GetRed()) * 0.1f,
                   std::fabs(grey - moon.GetGreen()) * 0.1f, std::fabs(grey - moon.GetBlue()) * 0.1f);
}

int HotKeyOf(const std::string& colour, int skill) {
    for (int h = 1; h <= kHotKeys; ++h) {
        const std::string number = std::to_string(h);
        if (GlobalText("skillhotkey_color" + number) == colour &&
            GlobalInt("skillhotkey_index" + number) == skill)
            return h;
    }
    return 0;
}

std::string SkillLine(const char* format, const std::string& colour, int skill, const char* tags) {
    const int hotKey = HotKeyOf(colour, skill);
    const std::string name = GlobalText("skill_" + colour + std::to_string(skill) + "_name");
    char line[256];
    std::snprintf(line, sizeof line, format, name.c_str(), hotKey > 0 ? tags[hotKey - 1] : ' ');
    return line;
}

bool Affordable(const std::string& colour, int skill) {
    auto* const level = dynamic_cast<CLevel*>(Level());
    return !level || CanAffordSkill(*level, colour, skill);
}

// The selected colour's skill beside the slot: the selected skill alone
// while the slot is closed, the colour's learnt skills while it is open
// (the selected one in brackets).
void PrintSkillNames(CProcess& hud, const std::string& colour) {
    CTextProcess* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    CEntity* const slot = hud.FindEntity("chakraskillslot");
    const CEntity* const light = hud.FindEntity("ledchakraselected");
    if (!text || !slot || !light)
        return;
    text->SetAlignment(CTextProcess::kAlignBottom);
    text->SetColour(light->GetRed(), light->GetGreen(), light->GetBlue());
    const auto print = [&](int skill, float y, const std::string& line) {
        text->SetAlpha(Affordable(colour, skill) ? 1.0f : 0.4f);
        text->PrintAt(&hud, kSkillNameX, y, line);
    };

    const int selected = GlobalInt("chakraselected_index");
    const float y = slot->GetPositionY();
    const float target = slot->GetTargetY();
    const bool resting = target == y;
    const float base = slot->GetBoundY1() - y + 60.0f;
    if (target != kOpenSlotY) {
        const std::string line = SkillLine(" %s%c", colour, selected, kClosedTags);
        print(selected,
              resting ? slot->GetBoundY1() + 60.0f
                      : base + kSkillLineHeight * static_cast<float>(selected) * (y / kOpenSlotY),
              line);
        return;
    }
    float lineY = base;
    for (int n = 0; n < kSkills; ++n, lineY += kSkillLineHeight) {
        if (GlobalInt("skill_level_" + colour + std::to_string(n)) <= 0)
            continue;
        if (n == selected)
            print(n, resting ? lineY : base + (lineY - base) * y / target,
                  SkillLine("[ %s%c]", colour, n, kOpenTags));
        else if (resting)
            print(n, lineY, SkillLine(" %s%c", colour, n, kClosedTags));
    }
}

} // namespace

void UpdateHealthGauge(CProcess& hud) {
    CEntity& moon = *hud.FindEntity("moon");
    // The saved statistics may lie anywhere in the int range: the gauge's
    // share is worked out in 64 bits.
    int maximum = ScaledToInt(GlobalInt("health_totalmult"), GlobalInt("stat_cur_constitution"), 10);
    if (maximum == 0)
        maximum = 1;
    const int health = GlobalInt("health_total");
    ApproachGauge(moon, static_cast<float>(ScaledToInt(health, 100, maximum)),
                  static_cast<float>(health) * 0.75f / static_cast<float>(maximum) + 0.25f);
}

void FadeHealthGaugeOut(CProcess& hud) { ApproachGauge(*hud.FindEntity("moon"), 0.0f, 0.1f); }

void UpdatePortrait(CProcess& hud) {
    CEntity& portrait = *hud.FindEntity("portrait");
    const int animation = GlobalInt("portrait");
    if (portrait.GetAnimation() != animation)
        portrait.SetAnimation(animation);
}

void UpdateChakraDisplays(CProcess& hud) {
    CEntity& slot = *hud.FindEntity("chakraskillslot");
    CEntity& selection = *hud.FindEntity("ledchakraselected");
    CEntity& bar = *hud.FindEntity("chakrabar");
    CEntity& glow = *hud.FindEntity("chakraglow");
    slot.Update(false);

    const float previous = g_chakraBarValue;
    const std::string selected = GlobalText("chakraselected_color");
    const bool levelChanging = !GlobalText("nextlevel").empty();
    for (std::size_t k = 0; k < kChakraColours.size(); ++k) {
        const std::string colour(kChakraColours[k]);
        const int mult = GlobalInt("chakra_" + colour + "mult");
        const float x = kChakraLightSpacing * static_cast<float>(k);
        CEntity& light = *hud.FindEntity("ledbutton" + colour);
        light.FadeAlpha(mult > 0 ? 1.0f : 0.0f, kLightFadeStep);
        light.SetPosition(x, slot.GetPositionY(), 0.0f);
        if (selected != colour || levelChanging)
            continue;

        const SColour& tint = kChakraTints[k];
        selection.SetPosition(x, slot.GetPositionY(), 0.0f);
        selection.FadeAlpha(1.0f, kLightFadeStep);
        selection.SetColor(tint.red, tint.green, tint.blue);
        // A curse can bring wisdom so low that the colour holds nothing.
        const int capacity = ScaledToInt(mult, GlobalInt("stat_cur_wisdom"), 10);
        g_chakraBarValue =
            capacity > 0 ? static_cast<float>(ScaledToInt(GlobalInt("chakra_" + colour), kFullBar, capacity))
                         : 0.0f;
        // The first colour shows at once; a change of colour blends.
        const float step = previous == 0.0f ? 1.0f : 0.04f;
        bar.FadeColor(tint.red, tint.green, tint.blue, step, step, step);
        glow.FadeColor(tint.red, tint.green, tint.blue, step, step, step);
        if (StatusOverlayShown())
            PrintSkillNames(hud, colour);
    }

    if (selected.empty()) {
        g_chakraBarValue = 0.0f;
        selection.SetAlpha(0.0f);
    }
    const float scale = g_chakraBarValue / kBarUnitsPerScale;
    bar.ScaleTo(scale, 1.0f, 1.0f, std::fabs(scale - bar.GetScaleX()) * kBarCatchUp, 1.0f, 1.0f);
    bar.Update(false);
    glow.ScaleTo(bar.GetScaleX() > kGlowShownFrom ? 1.0f : 0.0f, 1.0f, 1.0f, kGlowStep, 1.0f, 1.0f);
    glow.SetPosition(bar.GetBoundX2(), 0.0f, 0.0f);
    glow.Update(false);
}

float ChakraBarValue() { return g_chakraBarValue; }

} // namespace hud
