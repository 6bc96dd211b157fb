// The HUD's displays of each tick, whatever panel is active: the icons of
// the inventory bar and the equipment slots, the status icons and the
// container panel here; the gauges and the notices in files of their own.
#include "ui/game/hud/game_ui.h"

#include "core/entities/entity.h"
#include "core/files/file_namers.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/game/hud/hud_display_steps.h"
#include "ui/game/hud/hud_layout.h"
#include "ui/kit/game_globals.h"
#include "ui/kit/standard_screens.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace hud {

namespace {

// An item that has just come into a slot plays this once; so does a
// clicked equipment or container slot.
constexpr int kNewItemAnimation = 4;
// Scale for an emphasised item's examine picture; it always applies to x and y, and to z as well
// unless the caller asks for a flat scale.
constexpr float kEmphasisScale = 0.6f;
// The fade step given to FadeAlpha whenever the container panel's pieces fade, both when opening
// and when closing.
constexpr float kPanelFadeStep = 0.1f;

// A window's first slot, as saved: kept within the slots and on a row.
int SeedWithin(int seed, int highest) { return std::clamp(seed, 0, highest) / 5 * 5; }
// With SeedWithin, a saved bar seed of 33 becomes 30, 27 becomes 25 and -4 becomes 0, so the bar's
// window always starts on a multiple of five between 0 and 30.
constexpr int kHighestBarSeed = 30;
// Same rule for the container window: 47 becomes 45 and 44 becomes 40.
constexpr int kHighestContainerSeed = 45;

// The length check comes first, so a name shorter than the ending never reaches compare with an
// out-of-range position.
bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The three thresholds of a status icon's global (table order: fatigue,
// hunger, poison, curse). A mild value shows the icon dimmed and tinted;
// without a mild band any value but 0 shows it.
struct SStatusIcon {
    const char* element;
    const char* global;
    int fadedFrom; // this and above: faded out; 0: only 0 fades it out
    // Poison and curse fade at 0.0375 per step, faster than fatigue and hunger at 0.025.
    float step;
};
constexpr SStatusIcon kStatusIcons[] = {
    {"statusfatigued", "state_sleep", 90, 0.025f},
    {"statusstarving", "state_food", 60, 0.025f},
    {"statuspoisoned", "state_poison", 0, 0.0375f},
    {"statuscursed", "state_curse", 0, 0.0375f},
};

// Expects the HUD to hold an entity called element. An empty global hides the slot. A click going
// down on this very slot replays the arrival animation.
void ShowEquipment(CProcess& hud, const SNavigation& navigation, const char* element, const char* global,
                   bool emphasised) {
    CEntity& slot = *hud.FindEntity(element);
    const std::string item = GlobalText(global);
    if (item.empty()) {
        ShowEmptyPlace(slot);
        return;
    }
    ShowItem(slot, item, emphasised, true);
    // ShowItem does not set alpha, and an empty slot was left at 0 by ShowEmptyPlace.
    slot.SetAlpha(1.0f);
    if (navigation.WentDownOn(element))
        slot.SetAnimation(kNewItemAnimation);
}

} // namespace

// Both conditions must hold: the click bit in events and an exact name match. With no navigation
// this tick the name is empty and events are 0, so this gives false.
bool SNavigation::WentDownOn(std::string_view name) const {
    return (events & kUiWentDownByClick) && element == name;
}

CVariableTable& Globals() { return GameGlobals(); }
int GlobalInt(const std::string& name) { return Globals().GetVariable(name)->GetInt(); }
std::string GlobalText(const std::string& name) { return Globals().GetVariable(name)->GetString(); }
CProcess* Level() { return FindScreenProcess("game"); }
CEntity* Cutscene() {
    CProcess* const level = Level();
    return level ? level->FindEntity("cutscene") : nullptr;
}
// False when there is no overlay process. Otherwise it compares the overlay's "name" variable with
// "status".
bool StatusOverlayShown() {
    CProcess* const overlay = FindScreenProcess("overlay");
    return overlay && std::string_view(overlay->GetVariable("name")->GetString()) == "status";
}

void ShowItem(CEntity& element, const std::string& item, bool emphasised, bool flatScale) {
    const CNamedBy namer("item", item);
    if (emphasised) {
        element.SetRendererIfChanged("data/items/examine/" + item + ".rs");
        element.SetScale(kEmphasisScale, kEmphasisScale, flatScale ? 0.0f : kEmphasisScale);
    } else {
        element.SetRendererIfChanged("data/items/icon/" + item + ".rs");
        element.SetScale(1.0f, 1.0f, 1.0f);
    }
}

// Alpha 0 here is the mark that UpdateItemRows reads on a later tick to tell that an item has just
// arrived.
void ShowEmptyPlace(CEntity& element) {
    element.SetAlpha(0.0f);
    element.SetRendererIfChanged("data/items/empty.rs");
    element.SetScale(1.0f, 1.0f, 1.0f);
}

// "inventory12" with 'y' gives 12. "inventory" gives -1 because nothing follows the 'y'.
// "inventoryleft" gives -1 because "left" is not digits. "container7" with 'r' gives 7.
int IndexAfterLast(const std::string& element, char marker) {
    const std::size_t at = element.rfind(marker);
    if (at == std::string::npos || at + 1 >= element.size())
        return -1;
    const std::string digits = element.substr(at + 1);
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return -1;
    return std::stoi(digits);
}

// Hovered is an absolute index (position plus seed) so it can be compared with n. With seed 10 and
// element "inventory3", hovered is 13 and slot 3 shows item 13 emphasised. No hover counts while a
// cutscene runs.
void UpdateItemRows(CProcess& hud, const SNavigation& navigation) {
    const int seed = SeedWithin(GlobalInt("inventory_seed"), kHighestBarSeed);
    int hovered = -1;
    const std::string& name = navigation.element;
    if (name.rfind("inventory", 0) == 0 && !EndsWith(name, "left") && !EndsWith(name, "right") && !Cutscene())
        if (const int position = IndexAfterLast(name, 'y'); position >= 0)
            hovered = position + seed;

    // While this flag is true, slots that fill again do not animate. It is cleared after the loop,
    // so it covers a single tick.
    CVariable& scrolled = *hud.GetVariable("scroll_flag");
    for (int i = 0; i < kBarSlots; ++i) {
        const int n = seed + i;
        CEntity& slot = *hud.FindEntity("inventory" + std::to_string(i));
        if (GlobalInt("inventory_count" + std::to_string(n)) <= 0) {
            ShowEmptyPlace(slot);
            continue;
        }
        ShowItem(slot, GlobalText("inventory_item" + std::to_string(n)), n == hovered);
        // Must be read before SetAlpha: a target of 0 means the slot was shown empty last time, so
        // the item has just come in.
        const bool arrived = slot.GetAlphaTarget() == 0.0f;
        slot.SetAlpha(1.0f);
        if (arrived && !scrolled.IsTrue())
            slot.SetAnimation(kNewItemAnimation);
    }
    scrolled.SetBool(false);

    const std::string state = GlobalText("state");
    const int active = GlobalInt("weapon_active");
    ShowEquipment(hud, navigation, "equipprimary", "equip_primary", state == "fighting" && active == 1);
    const std::size_t aim = state.find("aim");
    // True only when the first "aim" in the state makes up its last three characters, for example
    // a state of exactly "aim".
    const bool aiming = aim != std::string::npos && aim + 3 == state.size();
    ShowEquipment(hud, navigation, "equipsecondary", "equip_secondary", aiming && active == 2);
}

void UpdateStatusIcons(CProcess& hud) {
    for (const SStatusIcon& icon : kStatusIcons) {
        CEntity& element = *hud.FindEntity(icon.element);
        const int value = GlobalInt(icon.global);
        // For hunger: 0 or less shows the icon fully in white, 45 shows it tinted at 0.4, and 60
        // or more fades it out. For poison: 0 fades it out and 3 shows it fully.
        if (icon.fadedFrom > 0 && value <= 0) {
            element.SetColor(1.0f, 1.0f, 1.0f);
            element.FadeAlpha(1.0f, icon.step);
        } else if (icon.fadedFrom > 0 && value < icon.fadedFrom) {
            element.SetColor(1.0f, 0.9f, 0.3f);
            element.FadeAlpha(0.4f, icon.step);
        } else if (icon.fadedFrom == 0 && value != 0) {
            element.SetColor(1.0f, 1.0f, 1.0f);
            element.FadeAlpha(1.0f, icon.step);
        } else {
            element.FadeAlpha(0.0f, icon.step);
        }
    }
}

namespace {

// These fade in and out together with the panel.
constexpr const char* kPanelFrame[] = {"container", "containerscroll", "containerclosebutton",
                                       "containerportrait"};
// These are only faded out here. While the panel is open their alpha is left to the navigation.
constexpr const char* kPanelControls[] = {"containerup", "containerdown", "containerclosehighlight"};

// A key starting with "npc" uses the character's examine picture, or the default one when the
// portrait variable is empty, and is tinted red when the owner's state is "dead". Any other key
// uses the chest picture.
void ShowContainerPortrait(CProcess& hud, const std::string& key, CEntity& owner) {
    CEntity& portrait = *hud.FindEntity("containerportrait");
    const std::string picture = owner.GetVariable("portrait")->GetString();
    // The level's entity names its portrait.
    const CNamedBy namer("entity", key);
    if (key.rfind("npc", 0) == 0) {
        portrait.SetRendererIfChanged(picture.empty() ? "data/npcs/EXAMINE/default.rs"
                                                      : "data/npcs/EXAMINE/" + picture + ".rs");
        if (std::string_view(owner.GetVariable("state")->GetString()) == "dead")
            portrait.SetColor(1.0f, 0.2f, 0.2f);
        else
            portrait.SetColor(1.0f, 1.0f, 1.0f);
    } else {
        portrait.SetRendererIfChanged("data/items/chest/" + picture + ".rs");
        portrait.SetColor(1.0f, 1.0f, 1.0f);
    }
}

// Prints the money global in red, aligned to the right and top at a fixed place relative to the
// HUD. It does nothing without an engine or a small text process.
void PrintMoney(CProcess& hud) {
    CTextProcess* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    if (!text)
        return;
    text->SetAlpha(1.0f);
    text->SetColour(1.0f, 0.0f, 0.0f);
    text->SetAlignment(CTextProcess::kAlignRight | CTextProcess::kAlignTop);
    text->PrintAt(&hud, 520.0f, -468.0f, GlobalText("money"));
}

void ShowContainerSlots(CProcess& hud, const SNavigation& navigation, CProcess& level, const std::string& key,
                        CEntity& owner) {
    // The chest's or the trader's contents name the items' pictures.
    const CNamedBy namer(key.rfind("npc", 0) == 0 ? "character" : "chest", key);
    const int seed = SeedWithin(level.GetVariable("container_seed")->GetInt(), kHighestContainerSeed);
    const std::string& name = navigation.element;
    int hovered = -1;
    // Scroll arrows and names ending in "light" are left out, so only numbered slot names set the
    // hovered index.
    if (name.rfind("container", 0) == 0 && !EndsWith(name, "up") && !EndsWith(name, "down") &&
        !EndsWith(name, "light"))
        if (const int position = IndexAfterLast(name, 'r'); position >= 0)
            hovered = position + seed;
    const bool clicked = navigation.events & kUiWentDownByClick;
    const bool vending = level.GetVariable("container_vend")->IsTrue();

    for (int i = 0; i < kContainerSlots; ++i) {
        const int n = seed + i;
        CEntity& slot = *hud.FindEntity("container" + std::to_string(i));
        // True only for the slot that lies under this tick's click.
        const bool pressed = clicked && n == hovered;
        if (owner.GetVariable("container_count" + std::to_string(n))->GetInt() > 0) {
            ShowItem(slot, owner.GetVariable("container_item" + std::to_string(n))->GetString(),
                     n == hovered);
            slot.SetAlpha(1.0f);
            // A full slot animates on a press only while vending, while an empty slot animates on
            // any press.
            if (pressed && vending)
                slot.SetAnimation(kNewItemAnimation);
        } else {
            ShowEmptyPlace(slot);
            if (pressed)
                slot.SetAnimation(kNewItemAnimation);
        }
    }
}

// Escape closes the panel, except while a merchant's wares are held on the
// cursor (they would have nowhere to go).
void CloseOnEscape(CProcess& level) {
    if (!g_engine || !g_engine->GetInput().WasReleased(kActionEscape))
        return;
    // Closes when nothing is held on the cursor or the container is not vending. It clears the
    // level's container key and unpauses the player.
    if (GlobalInt("cursor_count") == 0 || !level.GetVariable("container_vend")->IsTrue()) {
        level.GetVariable("container")->Clear();
        level.GetVariable("pauseplayer")->SetBool(false);
    }
}

} // namespace

void UpdateContainerPanel(CProcess& hud, const SNavigation& navigation) {
    CProcess* const level = Level();
    const std::string key = level ? level->GetVariable("container")->GetString() : "";
    // The panel closes with no level, an empty container key, or a running cutscene. Its slots
    // vanish at once while the frame fades.
    if (key.empty() || Cutscene()) {
        for (const char* name : kPanelFrame)
            hud.FindEntity(name)->FadeAlpha(0.0f, kPanelFadeStep);
        for (const char* name : kPanelControls)
            hud.FindEntity(name)->FadeAlpha(0.0f, kPanelFadeStep);
        for (int i = 0; i < kContainerSlots; ++i)
            hud.FindEntity("container" + std::to_string(i))->SetAlpha(0.0f);
    } else {
        // The scroll arrows and the close highlight show through their
        // navigation, not here.
        for (const char* name : kPanelFrame)
            hud.FindEntity(name)->FadeAlpha(1.0f, kPanelFadeStep);
        CEntity* const owner = level->FindEntity(key);
        // With no owner entity, or while something is examined, only the frame shows: no portrait,
        // money, slots or escape handling.
        if (owner && level->GetVariable("examine")->IsEmpty()) {
            ShowContainerPortrait(hud, key, *owner);
            PrintMoney(hud);
            ShowContainerSlots(hud, navigation, *level, key, *owner);
            CloseOnEscape(*level);
        }
    }

    CEntity& close = *hud.FindEntity("containerclosehighlight");
    const bool pressed = close.GetAnimation() >= kNewItemAnimation;
    // While the close highlight's animation is at or past kNewItemAnimation, it sits one unit off
    // the centre, +1 in x and -1 in y.
    close.SetPosition(kHudCentreX + (pressed ? 1.0f : 0.0f), kHudCentreY - (pressed ? 1.0f : 0.0f), 0.0f);
}

} // namespace hud

void CGameUi::UpdateDisplays(const std::string& element, int events) {
    // The navigation holds a reference to element, so it is used only within this call.
    const hud::SNavigation navigation{element, events};
    hud::UpdateItemRows(*this, navigation);
    hud::UpdateStatusIcons(*this);
    hud::UpdateContainerPanel(*this, navigation);
    hud::UpdateHealthGauge(*this);
    hud::UpdatePortrait(*this);
    hud::UpdateChakraDisplays(*this);
    hud::FadeDialoguePanel(*this);
    hud::ShowErrorLine(*this);
    hud::UpdateHintButton(*this);
}

// Called instead of UpdateDisplays while the player is dead, so only the health gauge changes.
void CGameUi::FadeGaugeForDeath() { hud::FadeHealthGaugeOut(*this); }
