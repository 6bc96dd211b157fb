#include "ui/game/chart/skill_chart_screen.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/game/chart/skill_chart_parts.h"
#include "ui/game/inventory/stats_panel.h"
#include "ui/kit/screen_protocol.h"
#include "world/game/button_protocol.h"

#include <string>
#include <string_view>

namespace {

// Kept for the whole program run: the tick counter that paces the pool
// blink, and the life parts' pulse.
unsigned g_chartTicks = 0;
CStatsPulse g_chartPulse;

bool StartsWith(std::string_view name, std::string_view word) { return name.substr(0, word.size()) == word; }

void React(CProcess& screen, CVariable& action) {
    if (g_engine->GetInput().WasReleased(kActionEscape))
        action.SetString("cancelhighlight");
    std::string element;
    const int events = UpdateNavigation(screen, element);
    if (events != 0)
        ShowColourTooltip(screen, element);
    if (events & kUiActivated) {
        RaiseStat(element);
        CheckStatPool(screen);
        if (StartsWith(element, "chakra"))
            ChooseColour(element);
        else if (StartsWith(element, "upgrade"))
            UpgradeSkill(screen, element);
    }
    ShowPoolCounts(screen, events != 0 ? element : std::string(), g_chartTicks);
}

// True once the colours have faded out and the screen has closed: it is
// gone then.
bool Leave(CProcess& screen, const std::string& action) {
    // Going to the inventory screen, the stats panel stays for it.
    LeaveStatsPanel(screen, kInventoryBarButton);
    FadeColourColumn(screen);
    SlideSkillBlocksOut(screen);
    const CEntity* const base = screen.FindEntity(ColourElement(kChartColours[0], "base"));
    if (base && base->GetAlpha() != 0.0f)
        return false;
    // Escape gives the bar back; the bar's own "close" leaves it to open
    // the screen the player chose.
    if (action == "cancelhighlight")
        ResetMenuButtons();
    CloseOverlay();
    return true;
}

} // namespace

bool CSkillChartScreen::Load() {
    // Coming from the inventory screen, the stats panel is already in place.
    BuildStatsPanel(*this, kInventoryBarButton);
    BuildColourColumn(*this);
    BuildSkillBlocks(*this);
    PlaceScreen(*this);
    GetVariable("name")->SetString("skills");
    RequestResync();
    return true;
}

void CSkillChartScreen::Update() {
    ++g_chartTicks;
    if (!g_engine)
        return;
    CVariable& action = *GetVariable("action");
    if (!action.IsEmpty()) {
        // Registering the closed overlay deletes this screen.
        if (Leave(*this, action.GetString()))
            return;
    } else {
        React(*this, action);
    }

    PulseLifeParts(*this, g_chartPulse);
    ShowSkillBlocks(*this, SettleChosenColour());
    for (int i = 0; i < GetEntityCount(); ++i)
        GetEntityAt(i)->Update(false);
    CProcess::Update();
}

void CSkillChartScreen::Draw() {
    // All the read-outs, whether or not an examine panel shows.
    PrintStatsReadouts(*this, false);
    DrawStatsBody(*this);
    DrawStatsButtons(*this);
    for (const CChartColour& colour : kChartColours)
        if (IsColourPresent(colour))
            DrawScreenElements(*this, {ColourElement(colour, "button"), ColourElement(colour, "highlight"),
                                       ColourElement(colour, "base")});
    for (int n = kSkillsPerColour - 1; n >= 0; --n)
        DrawScreenElements(*this, {"block" + std::to_string(n), "blockleds" + std::to_string(n),
                                   UpgradeElement(n, "button"), UpgradeElement(n, "highlight"),
                                   UpgradeElement(n, "base")});
    DrawScreenElements(*this, {"blockledup"});
}
