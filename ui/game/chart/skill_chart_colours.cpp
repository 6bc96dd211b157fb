// The skill chart's colour column: one base, button and highlight per
// chakra colour the player has, stacked from brown at the bottom to white
// at the top. A highlight names its colour on hover, makes it the chosen
// colour when activated, and blinks with the number of points waiting in
// the colour's pool.
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/engine.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/game/chart/skill_chart_parts.h"
#include "ui/kit/game_globals.h"
#include "ui/kit/screen_protocol.h"

#include <string>

namespace {

constexpr const char* kBaseArt = "data/ui/mapskillinv/chakrabase.rs";
constexpr const char* kButtonArt = "data/ui/mapskillinv/chakra.rs";

constexpr float kPoolFade = 0.04f;
// The pool blink flips between these every kBlinkTicks ticks.
constexpr float kBlinkHigh = 0.8f;
constexpr float kBlinkLow = 0.2f;
constexpr unsigned kBlinkTicks = 15;

constexpr std::string_view kPrefix = "chakra";
constexpr std::string_view kHighlight = "highlight";

// Kept for the whole program run, as the counter that drives it.
float g_blinkLevel = kBlinkHigh;

bool StartsWith(std::string_view name, std::string_view word) { return name.substr(0, word.size()) == word; }
bool EndsWith(std::string_view name, std::string_view word) {
    return name.size() >= word.size() && name.substr(name.size() - word.size()) == word;
}

CEntity& AddColourElement(CProcess& screen, const CChartColour& colour, const char* renderer) {
    auto* const entity = new CEntity(&screen);
    entity->SetOwnRenderer(renderer);
    entity->SetAlpha(0.0f);
    entity->SetPosition(0.0f, colour.y, 0.0f);
    entity->Update(false);
    return *entity;
}

} // namespace

const std::array<CChartColour, 7> kChartColours = {{
    {"brown", -664.0f, {0.55f, 0.45f, 0.35f}, kUiKeepsFocus | kUiPressOffset, {0.0f, 0.0f, 0.0f}},
    {"red", -371.0f, {1.0f, 0.1f, 0.1f}, kUiKeepsFocus | kUiPressOffset, {1.0f, 0.2f, 0.2f}},
    {"orange", -334.0f, {1.0f, 0.55f, 0.1f}, kUiKeepsFocus | kUiPressOffset, {1.0f, 0.6f, 0.2f}},
    {"yellow", -289.0f, {1.0f, 1.0f, 0.1f}, kUiPressOffset, {1.0f, 1.0f, 0.1f}},
    {"green", -222.0f, {0.1f, 1.0f, 0.1f}, kUiPressOffset, {0.1f, 1.0f, 0.1f}},
    {"blue", -180.0f, {0.1f, 0.1f, 1.0f}, kUiPressOffset, {0.2f, 0.2f, 1.0f}},
    {"white", -108.0f, {1.0f, 1.0f, 1.0f}, kUiPressOffset, {1.0f, 1.0f, 1.0f}},
}};

CVariable& ChartGlobal(const std::string& name) { return GameGlobal(name); }
CVariable& ChartGlobal(const std::string& name, int index) {
    return ChartGlobal(name + std::to_string(index));
}

bool IsColourPresent(const CChartColour& colour) {
    return colour.word == std::string_view(kBrown) ||
           ChartGlobal("chakra_" + std::string(colour.word) + "mult").GetInt() > 0;
}

const CChartColour* FindChartColour(std::string_view word) {
    for (const CChartColour& colour : kChartColours)
        if (word == colour.word)
            return &colour;
    return nullptr;
}

// A chosen colour whose multiplier is 0 or less is one the player lacks:
// its elements were never built, so the chart falls back to brown.
const CChartColour& SettleChosenColour() {
    CVariable& chosen = ChartGlobal("ui_chakra");
    const CChartColour* const colour = FindChartColour(chosen.GetString());
    if (colour && IsColourPresent(*colour))
        return *colour;
    chosen.SetString(kBrown);
    return kChartColours[0];
}

std::string ColourElement(const CChartColour& colour, std::string_view part) {
    return std::string(kPrefix) + colour.word + std::string(part);
}

void BuildColourColumn(CProcess& screen) {
    for (const CChartColour& colour : kChartColours) {
        if (!IsColourPresent(colour))
            continue;
        CEntity& base = AddColourElement(screen, colour, kBaseArt);
        base.FadeAlpha(1.0f, kFadeStep);
        screen.AddEntity(ColourElement(colour, "base"), &base);

        CEntity& button = AddColourElement(screen, colour, kButtonArt);
        button.FadeAlpha(1.0f, kFadeStep);
        button.SetColor(colour.tint[0], colour.tint[1], colour.tint[2]);
        screen.AddEntity(ColourElement(colour, "button"), &button);

        CEntity& highlight = AddColourElement(screen, colour, kButtonArt);
        highlight.SetColor(colour.tint[0], colour.tint[1], colour.tint[2]);
        screen.AddEntity(ColourElement(colour, "highlight"), &highlight);
        RegisterElement(screen, ColourElement(colour, "highlight"), colour.flags);
    }
}

// The colour's name; where its pool holds points, what the count on it is:
// the colour's own points, which only its skills take (another colour's
// point, or an attribute point, is counted elsewhere).
void ShowColourTooltip(CProcess& screen, const std::string& element) {
    CTextProcess* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    const CEntity* const highlight = screen.FindEntity(element);
    if (!text || !highlight || !StartsWith(element, kPrefix))
        return;
    for (const CChartColour& colour : kChartColours) {
        const std::string word(colour.word);
        if (!EndsWith(element, word + std::string(kHighlight)))
            continue;
        std::string tip = ChartGlobal("chakra_" + word + "_name").GetString();
        const CVariable& pool = ChartGlobal("skill_allocatable_" + word);
        if (pool.GetInt() > 0)
            tip +=
                std::string(": ") + ChartGlobal("tooltip_chakrapoints").GetString() + ": " + pool.GetString();
        text->SetAlignment(CTextProcess::kAlignLeft | CTextProcess::kAlignBottom);
        text->SetColour(1.0f, 1.0f, 1.0f);
        text->SetAlpha(1.0f);
        text->PrintAt(&screen, highlight->GetCenterX(), highlight->GetBoundY2(), tip, true);
        return;
    }
}

// "chakraredhighlight" chooses "red".
void ChooseColour(const std::string& element) {
    if (element.size() < kPrefix.size() + kHighlight.size())
        return;
    ChartGlobal("ui_chakra")
        .SetString(element.substr(kPrefix.size(), element.size() - kPrefix.size() - kHighlight.size()));
}

void ShowPoolCounts(CProcess& screen, const std::string& element, unsigned ticks) {
    if (ticks % kBlinkTicks == 0)
        g_blinkLevel = g_blinkLevel == kBlinkHigh ? kBlinkLow : kBlinkHigh;
    CTextProcess* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    if (text) {
        text->SetAlignment(0);
        text->SetColour(0.0f, 0.0f, 0.0f);
    }
    for (const CChartColour& colour : kChartColours) {
        if (!IsColourPresent(colour))
            continue;
        const std::string name = ColourElement(colour, "highlight");
        if (CEntity* const highlight = screen.FindEntity(name)) {
            const CVariable& pool = ChartGlobal("skill_allocatable_" + std::string(colour.word));
            if (pool.GetInt() > 0) {
                highlight->FadeAlpha(g_blinkLevel, kPoolFade);
                // The print alpha is whatever the text process holds now.
                if (text)
                    text->PrintAt(&screen, highlight->GetCenterX(), highlight->GetCenterY(),
                                  pool.GetString());
            } else if (element != name) {
                highlight->FadeAlpha(0.0f, kPoolFade);
            }
        }
        if (CEntity* const button = screen.FindEntity(ColourElement(colour, "button")))
            button->SetAnimation(0);
    }
}

void FadeColourColumn(CProcess& screen) {
    for (const CChartColour& colour : kChartColours) {
        if (!IsColourPresent(colour))
            continue;
        for (const char* part : {"base", "button", "highlight"})
            if (CEntity* const entity = screen.FindEntity(ColourElement(colour, part)))
                entity->FadeAlpha(0.0f, kFadeStep);
    }
}
