// The skill chart's right half: four skill blocks of the chosen colour,
// each with a row of level lights, the skill's name, the description and
// energy cost of its level, and an upgrade button. While the player holds
// the pointer on an upgrade that can be bought, the block fades over to
// the next level's texts and a single light shows where the next level
// would stand.
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/player_stats.h"
#include "runtime/engine.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/game/chart/skill_chart_parts.h"
#include "ui/kit/screen_protocol.h"
#include "world/level/level.h"
#include "world/level/level_processes.h"

#include <string>

namespace {

constexpr const char* kArt = "data/ui/mapskillinv/";

// Where a block's texts stand, for block 0; block n is kBlockHeight lower.
constexpr float kNameX = 740.0f, kNameY = -70.0f;
constexpr float kDescriptionX = 740.0f, kDescriptionY = -94.0f;
constexpr float kLabelX = 780.0f, kCostX = 860.0f, kCostY = -164.0f;

constexpr float kLightFade = 0.05f;
constexpr float kNextLightFade = 0.1f;
// The preview: the current level alone for kPreviewDelay ticks, then both
// crossing over until kPreviewFull, then the next level alone at
// kPreviewAlpha.
constexpr int kPreviewDelay = 5;
constexpr int kPreviewFull = 20;
constexpr float kPreviewAlpha = 0.75f;
// The next-level light pulses between 0.5 and 1.0 over kPulsePeriod ticks.
constexpr int kPulsePeriod = 40;

float BlockY(int n) { return -kBlockHeight * static_cast<float>(n); }

std::string SkillName(const std::string& what, const std::string& colour, int n) {
    return what + colour + std::to_string(n);
}

int SkillLevel(const std::string& colour, int n) {
    return ChartGlobal(SkillName("skill_level_", colour, n)).GetInt();
}

CEntity& AddBlockElement(CProcess& screen, const std::string& name, const char* renderer) {
    auto* const entity = new CEntity(&screen);
    entity->SetOwnRenderer(std::string(kArt) + renderer);
    screen.AddEntity(name, entity);
    return *entity;
}

// The description and cost of a level, at the print alpha given.
void PrintLevel(CProcess& screen, CTextProcess& text, const std::string& colour, int n, int level,
                float alpha) {
    const std::string suffix = "_" + colour + std::to_string(n);
    const CVariable& cost = ChartGlobal("skill_chakra_level" + std::to_string(level) + suffix);
    const float y = BlockY(n);
    text.SetAlpha(alpha);
    text.PrintAt(&screen, kDescriptionX, kDescriptionY + y,
                 ChartGlobal("skill_description" + std::to_string(level) + suffix).GetString());
    text.PrintAt(&screen, kCostX, kCostY + y,
                 cost.GetInt() > 0 ? cost.GetString() : ChartGlobal("tooltip_none").GetString());
}

// One block's texts; true when it shows the next-level light.
bool ShowBlock(CProcess& screen, CTextProcess& text, const CChartColour& colour, int n) {
    const std::string c = colour.word;
    const int level = SkillLevel(c, n);
    if (level <= 0)
        return false;
    const int pool = ChartGlobal("skill_allocatable_" + c).GetInt();
    const CEntity* const upgrade = screen.FindEntity(UpgradeElement(n, "highlight"));
    CVariable& counter = *screen.GetVariable("shownextlevel" + std::to_string(n));
    if (upgrade && upgrade->GetAlphaTarget() >= 1.0f && pool > 0 && level < kTopSkillLevel)
        counter.SetInt(counter.GetInt() + 1);
    else
        counter.SetInt(0);
    const int shown = counter.GetInt();
    const float y = BlockY(n);

    text.SetAlignment(CTextProcess::kAlignLeft | CTextProcess::kAlignTop);
    text.SetAlpha(1.0f);
    text.SetColour(colour.text[0], colour.text[1], colour.text[2]);
    text.PrintAt(&screen, kNameX, kNameY + y, ChartGlobal(SkillName("skill_", c, n) + "_name").GetString());
    text.SetColour(1.0f, 1.0f, 1.0f);

    if (shown > kPreviewFull) {
        PrintLevel(screen, text, c, n, level + 1, kPreviewAlpha);
    } else if (shown > kPreviewDelay) {
        const auto s = static_cast<float>(shown);
        PrintLevel(screen, text, c, n, level, (static_cast<float>(kPreviewFull) - s) / 15.0f);
        PrintLevel(screen, text, c, n, level + 1, (s - static_cast<float>(kPreviewDelay)) / 20.0f);
    } else {
        PrintLevel(screen, text, c, n, level, 1.0f);
    }

    text.SetAlpha(1.0f);
    text.PrintAt(&screen, kLabelX, kCostY + y,
                 ChartGlobal("stat_energy_name").GetString() + std::string(" : "));
    text.SetColour(1.0f, 1.0f, 1.0f);
    text.SetAlpha(1.0f);

    if (shown <= kPreviewDelay)
        return false;
    CEntity* const light = screen.FindEntity("blockledup");
    if (!light)
        return true;
    int t = (shown - kPreviewDelay) % kPulsePeriod;
    if (t >= kPulsePeriod / 2)
        t = kPulsePeriod - t;
    light->SetVisible(true);
    light->SetPosition(0.0f, y, 0.0f);
    light->SetAnimation(level + 1);
    light->SetColor(colour.text[0], colour.text[1], colour.text[2]);
    light->SetAlpha(0.5f + static_cast<float>(t) / static_cast<float>(kPulsePeriod));
    return true;
}

} // namespace

std::string UpgradeElement(int n, std::string_view part) {
    return "upgrade" + std::to_string(n) + std::string(part);
}

void BuildSkillBlocks(CProcess& screen) {
    for (const char* row : {"block", "blockleds"})
        for (int n = 0; n < kSkillsPerColour; ++n) {
            CEntity& entity = AddBlockElement(screen, row + std::to_string(n),
                                              row == std::string_view("block") ? "block.rs" : "blockleds.rs");
            entity.SetPosition(kSlideX, BlockY(n), 0.0f);
            entity.MoveTo(0.0f, BlockY(n), 0.0f, kSlideSpeed, 0.0f);
            if (row == std::string_view("block") && n == 0)
                entity.SetAnimation(1);
        }
    AddBlockElement(screen, "blockledup", "blockledups.rs").SetVisible(false);
    for (int n = 0; n < kSkillsPerColour; ++n)
        for (const char* part : {"base", "button", "highlight"}) {
            CEntity& entity =
                AddBlockElement(screen, UpgradeElement(n, part),
                                part == std::string_view("base") ? "upgradebase.rs" : "upgrade.rs");
            entity.SetPosition(kSlideX, BlockY(n), 0.0f);
            entity.Update(false);
            entity.MoveTo(0.0f, BlockY(n), 0.0f, kSlideSpeed, 0.0f);
        }
}

void SlideSkillBlocksOut(CProcess& screen) {
    for (int n = 0; n < kSkillsPerColour; ++n) {
        const float y = BlockY(n);
        for (const std::string& name :
             {"block" + std::to_string(n), "blockleds" + std::to_string(n), UpgradeElement(n, "base"),
              UpgradeElement(n, "button"), UpgradeElement(n, "highlight")})
            if (CEntity* const entity = screen.FindEntity(name))
                entity->MoveTo(kSlideX, y, 0.0f, kSlideSpeed, 0.0f);
    }
    if (CEntity* const top = screen.FindEntity("block0"); top && top->GetAnimation() == 0)
        top->SetAnimation(1);
}

void ShowSkillBlocks(CProcess& screen, const CChartColour& chosen) {
    const std::string c = chosen.word;
    CEntity* const light = screen.FindEntity("blockledup");
    const CEntity* const block = screen.FindEntity("block1");
    CTextProcess* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    // The texts wait until the blocks stand in place, and stop once they
    // start to leave.
    if (block && block->GetPositionX() == 0.0f && text) {
        bool lit = false;
        for (int n = 0; n < kSkillsPerColour; ++n)
            lit = ShowBlock(screen, *text, chosen, n) || lit;
        if (!lit && light)
            light->FadeAlpha(0.0f, kNextLightFade);
    } else if (light) {
        light->SetVisible(false);
    }

    for (int n = 0; n < kSkillsPerColour; ++n)
        if (CEntity* const row = screen.FindEntity("blockleds" + std::to_string(n))) {
            row->FadeColor(chosen.text[0], chosen.text[1], chosen.text[2], kLightFade, kLightFade,
                           kLightFade);
            row->SetAnimation(SkillLevel(c, n));
        }
    if (CEntity* const button = screen.FindEntity(ColourElement(chosen, "button")))
        button->SetAnimation(3);

    const bool points = ChartGlobal("skill_allocatable_" + c).GetInt() > 0;
    for (int n = 0; n < kSkillsPerColour; ++n) {
        const int level = SkillLevel(c, n);
        const std::string name = UpgradeElement(n, "highlight");
        if (!screen.FindEntity(name))
            continue;
        if (points && level > 0 && level < kTopSkillLevel)
            RegisterElement(screen, name, kUiPressOffset);
        else
            UnregisterElement(screen, name);
    }
}

void UpgradeSkill(CProcess& screen, const std::string& element) {
    const std::string digits = element.substr(std::string_view("upgrade").size());
    const int n = digits.empty() ? -1 : digits[0] - '0';
    const std::string c = ChartGlobal("ui_chakra").GetString();
    CVariable& pool = ChartGlobal("skill_allocatable_" + c);
    if (n >= 0 && n < kSkillsPerColour && pool.GetInt() > 0) {
        CVariable& level = ChartGlobal(SkillName("skill_level_", c, n));
        // A skill not yet learnt is learnt elsewhere, not bought here.
        if (level.GetInt() > 0 && level.GetInt() < kTopSkillLevel) {
            pool.SetInt(pool.GetInt() - 1);
            level.SetInt(level.GetInt() + 1);
            if (pool.GetInt() == 0 || level.GetInt() == kTopSkillLevel)
                if (CEntity* const highlight = screen.FindEntity(element)) {
                    highlight->FadeAlpha(0.0f, kFadeStep);
                    // It is unregistered at the end of the tick, before
                    // the navigation sees the release: its press offset is
                    // taken back here.
                    highlight->SetPosition(highlight->GetTargetX() - 1.0f, highlight->GetTargetY() + 1.0f,
                                           0.0f);
                }
            screen.GetVariable("shownextlevel" + std::to_string(n))->SetInt(0);
            // Brown skills are proficiencies, never cast.
            if (c != kBrown) {
                ChartGlobal("chakraselected_color").SetString(c);
                ChartGlobal("chakraselected_index").SetInt(n);
            }
        }
    }
    if (CLevel* const game = FindScreen<CLevel>("game"))
        RecalcPlayerStats(*game);
}
