// The dashboard's elements besides the inventory bar: the tooltips of the
// weapon slots, the status icons and the day-and-place element, and what
// runs every tick: the hint button, the skill arrows shown while the skill
// key is held, and the timers of the health and energy read-outs.
// (Clicks on the weapon slots and the portrait: dashboard_equipment.cpp.)
#include "ui/game/hud/game_ui.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/cursor_process.h"
#include "ui/game/hud/inventory_rules.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/kit/game_globals.h"
#include "ui/kit/interface_screens.h"

#include <string>
#include <string_view>

namespace {

constexpr int kAlignSlotTooltip = CTextProcess::kAlignRight | CTextProcess::kAlignTop;
constexpr int kAlignStatusTooltip = CTextProcess::kAlignRight;
constexpr float kStatusTooltipX = -16.0f, kStatusTooltipY = -14.0f;
// How long the day-and-place text stays up once it is written.
constexpr int kPlaceTextTicks = 20;
// A read-out timer is reset to this value while its area is hovered and counts down otherwise. The
// read-out therefore lasts 15 ticks after the mouse leaves.
constexpr int kReadoutTicks = 15;
constexpr float kSkillSlotRaise = 80.0f;
constexpr float kSkillSlotSpeed = 15.0f;
constexpr float kArrowFadeStep = 0.1f;

std::string GlobalText(std::string_view name) { return GameGlobal(name).GetString(); }

// A status icon's answer: how far the condition has gone.
struct SStatusTooltip {
    const char* element;
    const char* label;
    const char* meter;
    // The meter at or below which the answer is "yes" and from which it is
    // "no"; a condition without a middle ground has yes below no.
    int yesAtMost;
    int noFrom;
    bool flag; // a non-zero meter is "yes"
};

// Fatigue reads yes at 0 or below, almost from 1 to 89, and no from 90. Hunger works the same way
// with 60 in place of 90. Poison and curse read yes whenever their meter is not 0.
constexpr SStatusTooltip kStatusTooltips[] = {
    {"statusfatigued", "tooltip_fatigued", "state_sleep", 0, 90, false},
    {"statusstarving", "tooltip_starving", "state_food", 0, 60, false},
    {"statuspoisoned", "tooltip_poisoned", "state_poison", 0, 0, true},
    {"statuscursed", "tooltip_cursed", "state_curse", 0, 0, true},
};

const char* StatusAnswer(const SStatusTooltip& status) {
    const int meter = GameGlobal(status.meter).GetInt();
    if (status.flag)
        return meter != 0 ? "tooltip_yes" : "tooltip_no";
    if (meter <= status.yesAtMost)
        return "tooltip_yes";
    // state_food at 30 is above 0 and below 60, so the answer is almost.
    return meter < status.noFrom ? "tooltip_almost" : "tooltip_no";
}

void CountDown(CVariable& timer) {
    // The count stops at 0 and never goes negative.
    if (timer.GetInt() > 0)
        timer.SetInt(timer.GetInt() - 1);
}

// Both ends of the range count as within.
bool Within(float value, float low, float high) { return low <= value && value <= high; }

} // namespace

void CGameUi::ShowDashboardTooltip(const std::string& element) {
    CTextProcess* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    CEntity* const shown = FindEntity(element);
    // g_engine is known to be non-null past this point, because text came from it.
    if (!text || !shown)
        return;
    text->SetColour(1.0f, 1.0f, 0.8f);
    text->SetAlpha(1.0f);

    if (element == "equipprimary" || element == "equipsecondary") {
        const bool primary = element == "equipprimary";
        const std::string weapon = GlobalText(primary ? "equip_primary" : "equip_secondary");
        const std::string slot = GlobalText(primary ? "tooltip_rightarm_slot" : "tooltip_leftarm_slot");
        std::string tooltip = slot + "\n";
        if (!weapon.empty()) {
            tooltip += ItemName(weapon) + " ";
            ShowItemCursorFrame();
        } else if (primary) {
            tooltip += GlobalText("tooltip_tooltip");
        } else {
            tooltip += GlobalText("tooltip_none") + " ";
        }
        text->SetAlignment(kAlignSlotTooltip);
        text->PrintAt(this, shown->GetBoundX1(), shown->GetBoundY2(), tooltip);
        return;
    }

    for (const SStatusTooltip& status : kStatusTooltips) {
        if (element != status.element)
            continue;
        text->SetAlignment(kAlignStatusTooltip);
        text->PrintAt(this, shown->GetCenterX() + kStatusTooltipX, shown->GetCenterY() + kStatusTooltipY,
                      GlobalText(status.label) + GlobalText(StatusAnswer(status)));
        return;
    }

    // Nothing is printed here directly: the text and its delay go into globals for another part of
    // the program to show.
    if (element == "timeday") {
        CProcess* const level = g_engine->FindProcess("game");
        const std::string place = level ? level->GetVariable("levelname")->GetString() : "";
        GameGlobal("world_examine_text")
            .SetString(GlobalText("tooltip_location") + ": " + place + "\n" + GlobalText("tooltip_day") +
                       " " + std::to_string(GameGlobal("time_day").GetInt()) + ":  " +
                       GlobalText("time_description" + std::to_string(GameGlobal("time_hour").GetInt())));
        GameGlobal("world_examine_delay").SetInt(kPlaceTextTicks);
    }
}

void CGameUi::UpdateDashboardControls(const std::string& element, int events) {
    // Activating any element whose name begins with "hint" opens the hints screen as the overlay
    // process and marks the overlay open.
    if ((events & kUiActivated) && element.rfind("hint", 0) == 0) {
        GameGlobal("hint_frommenu").SetBool(false);
        GameGlobal("hint_counter").SetInt(0);
        g_engine->AddProcess("overlay", CreateHintsScreen());
        GetVariable("overlay")->SetBool(true);
    }

    CEntity* const skillSlot = FindEntity("chakraskillslot");
    // While the skill key is held, the arrows are registered again on every tick and the skill
    // slot rises by 80.
    if (g_engine->GetInput().IsHeld(kActionSkillSelect)) {
        RegisterElement(*this, "skillleft", 0);
        RegisterElement(*this, "skillright", 0);
        if (skillSlot)
            skillSlot->MoveTo(0.0f, kSkillSlotRaise, 0.0f, kSkillSlotSpeed, 0.0f);
    } else {
        for (const char* arrow : {"skillleft", "skillright"}) {
            UnregisterElement(*this, arrow);
            if (CEntity* const entity = FindEntity(arrow))
                entity->FadeAlpha(0.0f, kArrowFadeStep);
        }
        if (skillSlot)
            skillSlot->MoveTo(0.0f, 0.0f, 0.0f, kSkillSlotSpeed, 0.0f);
    }

    // The mouse in the HUD's space; off the screen it is over nothing.
    float x = 0.0f, y = 0.0f;
    // Off the screen, x and y stay 0 and both timers count down.
    const bool onScreen = CCursorProcess::GetGroundPoint(*this, x, y);
    const CEntity* const sun = FindEntity("sun");
    const CEntity* const bar = FindEntity("chakrabar");
    const CEntity* const secondary = FindEntity("equipsecondary");
    CVariable& health = GameGlobal("display_health_timer");
    // Health shows while the mouse is inside the sun's bounds.
    if (onScreen && sun && Within(x, sun->GetBoundX1(), sun->GetBoundX2()) &&
        Within(y, sun->GetBoundY1(), sun->GetBoundY2()))
        health.SetInt(kReadoutTicks);
    else
        CountDown(health);
    CVariable& energy = GameGlobal("display_energy_timer");
    // Energy shows while the mouse lies between the sun's right edge and the secondary slot's left
    // edge, within the chakra bar's height.
    if (onScreen && sun && bar && secondary && Within(x, sun->GetBoundX2(), secondary->GetBoundX1()) &&
        Within(y, bar->GetBoundY1(), bar->GetBoundY2()))
        energy.SetInt(kReadoutTicks);
    else
        CountDown(energy);
}
