// The HUD's elements: the table Load builds them from, with their start
// states, and the fixed order Draw paints them in. Positions are in the
// HUD's own frame (x 0 to 1024, y 0 at the top to -768 at the bottom);
// where the table gives none, the renderer's geometry places the picture.
#include "ui/game/hud/game_ui.h"

#include "core/entities/entity.h"
#include "core/entity_hooks.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/health_chakra.h"
#include "ui/game/hud/hud_layout.h"
#include "ui/kit/game_globals.h"
#include "ui/kit/standard_screens.h"

#include <string>
#include <string_view>

namespace {

// The picture every bar, equipment and container slot is given when Load creates it.
constexpr const char* kEmptyItem = "data/items/empty.rs";

// One row of a Load table: the entity's name, its renderer, its place in the HUD frame and whether
// it starts at alpha 0. A row that gives only a name and a renderer lands at the origin and starts
// visible.
struct SElement {
    const char* name;
    const char* renderer; // null: set later (a portrait)
    float x = 0.0f, y = 0.0f;
    bool hidden = false;
};

// Elements of one of their own, in the order Load creates them; the
// indexed families and the chakra lights are made between them below.
constexpr SElement kDashboardTop[] = {
    {"dashboard", "data/ui/game/dashboard.rs"},
    {"sun", "data/ui/game/sun.rs"},
    {"moon", "data/ui/game/moon.rs"},
    {"moonmask", "data/ui/game/moonmask.rs"},
    {"chakrabar", "data/ui/game/chakrabar.rs", kChakraBarX, 0.0f},
    {"chakraglow", "data/ui/game/chakraglow.rs", kChakraBarX, 0.0f},
    {"inventoryleft", "data/ui/game/inventoryleft.rs"},
    {"inventoryright", "data/ui/game/inventoryright.rs"},
    {"chakraskillslot", "data/ui/game/skillslot.rs"},
    {"skillleft", "data/ui/game/skillleft.rs"},
    {"skillright", "data/ui/game/skillright.rs"},
    {"timeday", "data/ui/game/timeday.rs"},
};

// Made after the bar slots, and every one starts hidden. The two equipment slots share the bar
// slots' row at y -684.
constexpr SElement kDashboardBottom[] = {
    {"equipprimary", kEmptyItem, kEquipPrimaryX, kBarSlotY, true},
    {"equipsecondary", kEmptyItem, kEquipSecondaryX, kBarSlotY, true},
    {"statusfatigued", "data/ui/game/statusfatigued.rs", 0.0f, 0.0f, true},
    {"statusstarving", "data/ui/game/statusstarving.rs", 0.0f, 0.0f, true},
    {"statuspoisoned", "data/ui/game/statuspoisoned.rs", 0.0f, 0.0f, true},
    {"statuscursed", "data/ui/game/statuscursed.rs", 0.0f, 0.0f, true},
};

// The container portrait stands at (512 - 46, -384 + 39) = (466, -345), just off the panel's
// centre.
constexpr SElement kContainerPanel[] = {
    {"container", "data/ui/game/container.rs", kHudCentreX, kHudCentreY, true},
    {"containerup", "data/ui/game/containerup.rs", kHudCentreX, kHudCentreY, true},
    {"containerdown", "data/ui/game/containerdown.rs", kHudCentreX, kHudCentreY, true},
    {"containerscroll", "data/ui/game/containerscroll.rs", 0.0f, 0.0f, true},
    {"containerclosebutton", "data/ui/game/containerclose.rs", 0.0f, 0.0f, true},
    {"containerclosehighlight", "data/ui/game/containerclose.rs", 0.0f, 0.0f, true},
    {"containerportrait", nullptr, kHudCentreX - 46.0f, kHudCentreY + 39.0f, true},
};

// Both start hidden. The portrait has no renderer here, so AddHudElement gives it no picture of
// its own.
constexpr SElement kDialoguePanel[] = {
    {"dialogue", "data/ui/game/dialogue.rs", 0.0f, 0.0f, true},
    {"dialogueportrait", nullptr, 0.0f, 0.0f, true},
};

// Made after the seven dialogue options. Each button shares its picture with its highlight.
constexpr SElement kAfterOptions[] = {
    {"dialoguenextbutton", "data/ui/game/dialoguenext.rs", 0.0f, 0.0f, true},
    {"dialoguenexthighlight", "data/ui/game/dialoguenext.rs", 0.0f, 0.0f, true},
    {"hintbutton", "data/ui/game/hint.rs", kHintX, kHintY, true},
    {"hinthighlight", "data/ui/game/hint.rs", kHintX, kHintY, true},
};

// Draw's order after the bar slots, and after the container slots. The
// dashboard lies over the gauge, the chakra bar and the skill slot.
constexpr const char* kDrawnFirst[] = {
    "sun",       "moon",      "moonmask",   "chakrabar",     "chakraglow",     "chakraskillslot",
    "dashboard", "skillleft", "skillright", "inventoryleft", "inventoryright", "timeday"};
// Painted between the chakra lights and the container slots. The container panel therefore lies
// over the dashboard, and the dialogue panel in kDrawnLast lies over both.
constexpr const char* kDrawnAfterBar[] = {"ledchakraselected",
                                          "equipprimary",
                                          "equipsecondary",
                                          "portrait",
                                          "statusfatigued",
                                          "statusstarving",
                                          "statuspoisoned",
                                          "statuscursed",
                                          "hintbutton",
                                          "hinthighlight",
                                          "container",
                                          "containerup",
                                          "containerdown",
                                          "containerscroll",
                                          "containerclosebutton",
                                          "containerclosehighlight",
                                          "containerportrait"};
// Painted after everything else, so the dialogue panel and its portrait are never covered.
constexpr const char* kDrawnLast[] = {"dialogue", "dialoguenextbutton", "dialoguenexthighlight",
                                      "dialogueportrait"};

} // namespace

// Registers the entity under name in the HUD, with the HUD as its parent. A hidden element still
// exists at alpha 0, so FindEntity and Draw can reach it by name.
CEntity& AddHudElement(CProcess& hud, const std::string& name, const char* renderer, float x, float y,
                       bool hidden) {
    auto* const entity = new CEntity(&hud);
    entity->SetPosition(x, y, 0.0f);
    hud.AddEntity(name, entity);
    if (renderer)
        entity->SetOwnRenderer(renderer);
    // Only the alpha is zeroed, so a later fade can bring the element in without creating it.
    if (hidden)
        entity->SetAlpha(0.0f);
    entity->Update(false);
    return *entity;
}

// The order of the calls matters: the moon, the chakra bar and the glow are looked up right after
// kDashboardTop creates them, and the lights read the global chakra multipliers, which must exist
// by then. This shown code only ever returns true.
bool CGameUi::Load() {
    // Centres the HUD in its frame at (512, -384), at depth -512.
    SetPosition(kHudCentreX, kHudCentreY, -512.0f);
    CVariableTable& globals = GameGlobals();
    // A generic lambda, so each table is passed as an array of its own length.
    const auto addAll = [this](const auto& table) {
        for (const SElement& element : table)
            AddHudElement(*this, element.name, element.renderer, element.x, element.y, element.hidden);
    };

    addAll(kDashboardTop);
    // The moon starts black, and the bar and glow start at zero width, so the gauges grow in from
    // empty.
    FindEntity("moon")->SetColor(0.0f, 0.0f, 0.0f);
    FindEntity("chakrabar")->SetScale(0.0f, 1.0f, 1.0f);
    FindEntity("chakraglow")->SetScale(0.0f, 1.0f, 1.0f);

    // Each light stands k times the spacing to the right: with a spacing of 20, the third colour's
    // light is at x 40. A light starts hidden when its colour's multiplier is 0 or below.
    for (std::size_t k = 0; k < kChakraColours.size(); ++k) {
        const std::string colour(kChakraColours[k]);
        const bool present = globals.GetVariable("chakra_" + colour + "mult")->GetInt() > 0;
        AddHudElement(*this, "ledbutton" + colour, "data/ui/game/chakrabutton.rs",
                      kChakraLightSpacing * static_cast<float>(k), 0.0f, !present);
    }
    AddHudElement(*this, "ledchakraselected", "data/ui/game/chakraselected.rs", 0.0f, 0.0f, true);
    // BarSlotX(i) = 330.5 + 39.5i, so slot 0 is at x 330.5 and slot 9 at x 686.0, all on y -684.
    for (int i = 0; i < kBarSlots; ++i)
        AddHudElement(*this, "inventory" + std::to_string(i), kEmptyItem, BarSlotX(i), kBarSlotY, true);
    addAll(kDashboardBottom);

    CEntity& portrait =
        AddHudElement(*this, "portrait", "data/ui/mapskillinv/portrait.rs", 0.0f, 0.0f, false);
    // The portrait takes its texture set from the global player_textureid.
    portrait.SetTextureSet(globals.GetVariable("player_textureid")->GetInt());

    addAll(kContainerPanel);
    // The slots stand in a column at x 581, running down from y -287 in steps of 34.75: slot 4 is
    // at y -426.
    for (int i = 0; i < kContainerSlots; ++i)
        AddHudElement(*this, "container" + std::to_string(i), kEmptyItem, ContainerSlotX(), ContainerSlotY(i),
                      true);
    addAll(kDialoguePanel);
    // The seven options start visible at the origin; RegisterDialogueSet hides them when the
    // dialogue panel is entered.
    for (int i = 0; i < kDialogueOptions; ++i)
        AddHudElement(*this, "dialogueoption" + std::to_string(i), "data/ui/game/dialogueoption.rs", 0.0f,
                      0.0f, false);
    addAll(kAfterOptions);

    // scroll_flag is set in the HUD's own variables, not the globals. The base update then runs
    // once, after every element exists.
    GetVariable("scroll_flag")->SetBool(true);
    CGenericProcess::Update();
    return true;
}

// Paints in a fixed order: kDrawnFirst, the bar slots, the chakra lights, kDrawnAfterBar, the
// container slots and then kDrawnLast. Nothing is painted while the loading screen is up.
void CGameUi::Draw() {
    if (IsLoadingScreenUp())
        return;
    CEntityHooks& hooks = GetEntityHooks();
    // A name that finds no entity is skipped silently.
    const auto draw = [&](const std::string& name) {
        if (CEntity* const entity = FindEntity(name))
            hooks.DrawEntity(*this, *entity);
    };
    // The hovered slot of a row last, so that it lies on top.
    const auto drawRow = [&](const char* base, int count, const char* hoverVariable) {
        // A hovered index outside 0 to count-1, such as -1, leaves the row in plain order. With 3
        // hovered of 10, the row paints 0 to 2, then 4 to 9, then 3.
        const int hovered = GetVariable(hoverVariable)->GetInt();
        for (int i = 0; i < count; ++i)
            if (i != hovered)
                draw(base + std::to_string(i));
        if (hovered >= 0 && hovered < count)
            draw(base + std::to_string(hovered));
    };

    for (const char* name : kDrawnFirst)
        draw(name);
    drawRow("inventory", kBarSlots, "hover_inventory");
    for (const std::string_view colour : kChakraColours)
        draw("ledbutton" + std::string(colour));
    for (const char* name : kDrawnAfterBar)
        draw(name);
    drawRow("container", kContainerSlots, "hover_container");
    for (const char* name : kDrawnLast)
        draw(name);
}
