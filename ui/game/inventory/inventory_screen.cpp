// The inventory and character screen's build, tick and draw. The stats
// panel slides in from the left (or stays, coming from the skill chart),
// the inventory half from the right; the equipment slot frames fade in and
// out, and the screen closes once the head slot's frame is clear.
#include "ui/game/inventory/inventory_screen.h"

#include "core/entities/entity.h"
#include "core/files/file_namers.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "runtime/shell/shell_flags.h"
#include "ui/game/hud/inventory_rules.h"
#include "ui/game/inventory/inventory_screen_parts.h"
#include "ui/game/inventory/stats_panel.h"
#include "ui/kit/game_globals.h"
#include "ui/kit/screen_protocol.h"
#include "world/game/button_protocol.h"
#include "world/items/item_slots.h"

#include <algorithm>
#include <string>

namespace {

// The right half's entities are placed this far right, move in to x 0, and move back here on
// leaving.
constexpr float kRightHalfStartX = 512.0f;
constexpr float kSlideSpeed = 50.0f;
constexpr float kBeltFollowSpeed = 20.0f;
constexpr float kHoveredScale = 0.8f;
constexpr int kPressedAnimation = 4;
constexpr float kErrorX = 820.0f;
constexpr float kErrorY = -590.0f;

// The life parts' pulse of this screen, kept for the whole run.
CStatsPulse g_pulse;

std::string SlotName(int index) { return "inventory" + FormatInt(index); }

// Up moves the window five slots back and Down moves it five forward; Up wins if both are pressed.
// The start is read through InventoryBarSeed, so a bad saved value is corrected first. For
// example, 25 with Down gives 30, while 30 with Down and 0 with Up change nothing.
void ScrollBelt() {
    const auto& input = g_engine->GetInput();
    CVariable& seed = *GameGlobals().GetVariable("inventory_seed");
    const int value = InventoryBarSeed();
    if (input.WasPressed(kActionUp) || input.WasPressed(kActionUpNumPad)) {
        if (value >= kSeedStep)
            seed.SetInt(value - kSeedStep);
    } else if (input.WasPressed(kActionDown) || input.WasPressed(kActionDownNumPad)) {
        if (value < kLastInventorySeed)
            seed.SetInt(value + kSeedStep);
    }
}

// Filled slots show their item's icon, the hovered one its larger picture
// on top; empty ones nothing.
void ShowSlotPictures(CProcess& screen, int mask, int hovered) {
    for (int i = 0; i < kInventorySlots; ++i) {
        CEntity* const entity = screen.FindEntity(SlotName(i));
        if (!entity)
            continue;
        const CItemSlot slot = InventorySlot(i);
        // A filled slot is shown at full alpha. The hovered one gets the examine picture at 0.8
        // scale, the others their icon at scale 1.
        if (slot.IsFilled()) {
            const bool big = i == hovered;
            const std::string item = slot.Item();
            const CNamedBy namer("item", item);
            entity->SetRendererIfChanged((big ? "data/items/examine/" : "data/items/icon/") + item + ".rs");
            const float scale = big ? kHoveredScale : 1.0f;
            entity->SetScale(scale, scale, 1.0f);
            entity->SetAlpha(1.0f);
            // The pressed animation plays only on the hovered slot, and only in the tick its click
            // arrived.
            if ((mask & kUiWentDownByClick) && big)
                entity->SetAnimation(kPressedAnimation);
        } else {
            // An empty slot is hidden and reset to the empty picture at icon scale, so a slot
            // emptied this tick loses its picture at once.
            entity->SetAlpha(0.0f);
            entity->SetRendererIfChanged(kEmptyItem);
            entity->SetScale(kIconScale, kIconScale, 1.0f);
        }
    }
    // Written every tick, with -1 when no slot is hovered; Draw reads it to draw the hovered slot
    // last.
    screen.GetVariable("hover_inventory")->SetInt(hovered);
}

void ShowEquipIcons(CProcess& screen, int mask, const std::string& element) {
    for (const char* word : {"primary", "secondary", "head", "torso", "legs"}) {
        const CEquipSlot& slot = *FindEquipSlot(std::string("equip") + word);
        CEntity* const icon = screen.FindEntity(IconName(slot));
        if (!icon)
            continue;
        const CVariable& worn = *GameGlobals().GetVariable(slot.variable);
        // Nothing worn hides the icon; otherwise the icon shows the worn item and is fully
        // visible.
        if (worn.IsEmpty()) {
            icon->SetAlpha(0.0f);
            continue;
        }
        const CNamedBy namer("item", worn.GetString());
        icon->SetRendererIfChanged("data/items/icon/" + std::string(worn.GetString()) + ".rs");
        icon->SetAlpha(1.0f);
        if ((mask & kUiWentDownByClick) && element == IconName(slot))
            icon->SetAnimation(kPressedAnimation);
    }
}

void UseScreen(CProcess& screen) {
    CVariable& action = *screen.GetVariable("action");
    // Escape only sets "action". From the next tick on, Update calls LeaveScreen instead of this
    // function.
    if (g_engine->GetInput().WasReleased(kActionEscape) && !IsExamining())
        action.SetString("cancelhighlight");
    ScrollBelt();

    std::string element;
    const int mask = UpdateNavigation(screen, element);
    // With no event the element name is cleared, so no slot counts as hovered and no icon counts
    // as clicked.
    if (mask == 0)
        element.clear();
    HandleInventoryEvents(screen, mask, element);

    // The belt follows the window's row only while it rests at x 0. During the slide in or out it
    // is left alone, so its horizontal move is not overridden.
    if (CEntity* const belt = screen.FindEntity("belt"); belt && belt->GetPositionX() == 0.0f)
        belt->MoveTo(0.0f, BeltY(InventoryBarSeed()), 0.0f, kBeltFollowSpeed, 0.0f);
    // Pictures are set after the events are handled, so a take or a put shows in the same tick.
    ShowSlotPictures(screen, mask, element.starts_with("inventory") ? InventorySlotIndex(element) : -1);
    ShowEquipIcons(screen, mask, element);
}

// False once the screen has closed (it may be gone).
bool LeaveScreen(CProcess& screen) {
    // Called every tick while "action" is set. Each call sends the same fades and moves toward the
    // same targets.
    LeaveStatsPanel(screen, kSkillChartBarButton);
    for (const CEquipSlot& slot : kEquipSlots)
        if (CEntity* const frame = screen.FindEntity(FrameName(slot)))
            frame->FadeAlpha(0.0f, kFadeStep);
    for (const CEquipSlot& slot : kEquipSlots)
        if (CEntity* const icon = screen.FindEntity(IconName(slot)))
            icon->FadeAlpha(0.0f, kFadeStep);

    if (CEntity* const box = screen.FindEntity("inventorybox")) {
        box->MoveTo(kRightHalfStartX, 0.0f, 0.0f, kSlideSpeed, 0.0f);
        if (box->GetAnimation() == 0)
            box->SetAnimation(1);
    }
    if (CEntity* const belt = screen.FindEntity("belt"))
        belt->MoveTo(kRightHalfStartX, BeltY(InventoryBarSeed()), 0.0f, kSlideSpeed, 0.0f);
    if (CEntity* const trash = screen.FindEntity("trash"))
        trash->MoveTo(kRightHalfStartX, 0.0f, 0.0f, kSlideSpeed, 0.0f);
    for (int i = 0; i < kInventorySlots; ++i)
        if (CEntity* const slot = screen.FindEntity(SlotName(i)))
            slot->MoveTo(SlotStartX(i), SlotY(i), 0.0f, kSlideSpeed, 0.0f);

    // The head slot's frame serves as the timer for all the fades: the screen stays open until its
    // alpha is exactly 0.
    const CEntity* const head = screen.FindEntity("slothead");
    if (head && head->GetAlpha() != 0.0f) // the fade ends exactly at 0
        return true;
    // Leaving by Escape also resets the menu buttons before the overlay closes.
    if (std::string_view(screen.GetVariable("action")->GetString()) == "cancelhighlight")
        ResetMenuButtons();
    CloseOverlay();
    // After CloseOverlay the screen may no longer exist, so the caller must not touch it.
    return false;
}

// The last equipment error, standing 90 ticks and fading in its last 9.
void ShowEquipError(CProcess& screen) {
    CVariable& delay = *screen.GetVariable("msg_delay");
    if (delay.GetInt() <= 0)
        return;
    if (CTextProcess* const text = g_engine->GetSmallText()) {
        text->SetAlignment(0);
        // Below 10 ticks the alpha is delay/10, so 9 gives 0.9 and 1 gives 0.1; before that the
        // message is fully visible.
        text->SetAlpha(delay.GetInt() < 10 ? static_cast<float>(delay.GetInt()) / 10.0f : 1.0f);
        text->SetColour(1.0f, 1.0f, 1.0f);
        text->PrintAt(&screen, kErrorX, kErrorY, screen.GetVariable("msg_error")->GetString());
    }
    // Counts down one per tick, after drawing, and stops showing at 0.
    delay.SetInt(delay.GetInt() - 1);
}

void AddEquipSlots(CProcess& screen) {
    for (const CEquipSlot& slot : kEquipSlots) {
        CEntity* const frame =
            AddScreenElement(screen, FrameName(slot),
                             "data/ui/mapskillinv/equip" + std::string(slot.word) + ".rs", 0.0f, 0.0f);
        // Without its frame a slot gets no icon, since the icon is placed at the frame's centre.
        if (!frame)
            continue;
        // Each frame starts invisible and fades in; LeaveScreen later fades it back out.
        frame->SetAlpha(0.0f);
        frame->Update(false);
        frame->FadeAlpha(1.0f, kFadeStep);

        auto* const icon = new CEntity(&screen);
        icon->SetScale(kIconScale, kIconScale, 1.0f);
        icon->SetOwnRenderer(kEmptyItem);
        icon->SetPosition(frame->GetCenterX(), frame->GetCenterY(), 0.0f);
        screen.AddEntity(IconName(slot), icon);
        RegisterElement(screen, IconName(slot), 0);
    }
}

void AddInventoryHalf(CProcess& screen) {
    if (CEntity* const box = AddScreenElement(screen, "inventorybox", "data/ui/mapskillinv/inventory.rs",
                                              kRightHalfStartX, 0.0f)) {
        box->SetAnimation(1);
        box->MoveTo(0.0f, 0.0f, 0.0f, kSlideSpeed, 0.0f);
    }
    // Slots start hidden at their start x and move to their resting x; ShowSlotPictures gives
    // filled ones their alpha.
    for (int i = 0; i < kInventorySlots; ++i) {
        auto* const slot = new CEntity(&screen);
        slot->SetScale(kIconScale, kIconScale, 1.0f);
        slot->SetOwnRenderer(kEmptyItem);
        slot->SetAlpha(0.0f);
        slot->SetPosition(SlotStartX(i), SlotY(i), 0.0f);
        slot->MoveTo(SlotX(i), SlotY(i), 0.0f, kSlideSpeed, 0.0f);
        screen.AddEntity(SlotName(i), slot);
        RegisterElementIndexed(screen, "inventory", i, kUiOwnAlpha);
    }
    // The belt starts on the current window's row, so it does not jump once it rests.
    const float beltY = BeltY(InventoryBarSeed());
    if (CEntity* const belt =
            AddScreenElement(screen, "belt", "data/ui/mapskillinv/belt.rs", kRightHalfStartX, beltY)) {
        belt->Update(false);
        belt->MoveTo(0.0f, beltY, 0.0f, kSlideSpeed, 0.0f);
    }
    if (CEntity* const trash =
            AddScreenElement(screen, "trash", "data/ui/mapskillinv/trash.rs", kRightHalfStartX, 0.0f)) {
        trash->Update(false);
        trash->MoveTo(0.0f, 0.0f, 0.0f, kSlideSpeed, 0.0f);
    }
    RegisterElement(screen, "trash", kUiOwnAlpha);
}

} // namespace

// The stats panel is built first, then the equipment slots and the inventory half; PlaceScreen
// runs after all of them are added.
bool CInventoryScreen::Load() {
    BuildStatsPanel(*this, kSkillChartBarButton);
    AddEquipSlots(*this);
    AddInventoryHalf(*this);
    PlaceScreen(*this);
    GetVariable("name")->SetString("inventory");
    RequestResync();
    return true;
}

void CInventoryScreen::Update() {
    if (!g_engine)
        return;
    // Once "action" is set, this screen only leaves. If LeaveScreen reports it closed, nothing
    // more runs, since the screen may be gone.
    if (GetVariable("action")->IsEmpty())
        UseScreen(*this);
    else if (!LeaveScreen(*this))
        return;

    ShowEquipError(*this);
    PulseLifeParts(*this, g_pulse);
    for (int i = 0; i < GetEntityCount(); ++i)
        GetEntityAt(i)->Update(false);
    CProcess::Update();
}

// Later draws lie on top. The equipment frames come before their icons and the slots after the box
// and the belt.
void CInventoryScreen::Draw() {
    PrintStatsReadouts(*this, true);
    DrawStatsBody(*this);
    DrawScreenElements(*this, {"slothead", "slotsecondary", "slotlegs", "slotprimary", "slottorso",
                               "equiphead", "equipsecondary", "equiplegs", "equipprimary", "equiptorso"});
    DrawStatsButtons(*this);
    DrawScreenElements(*this, {"inventorybox", "belt", "trash"});
    const int hovered = GetVariable("hover_inventory")->GetInt();
    for (int i = 0; i < kInventorySlots; ++i)
        if (i != hovered)
            DrawScreenElements(*this, {SlotName(i)});
    // The hovered slot is drawn last, so its larger picture overlaps its neighbours. The bounds
    // check skips the -1 meaning "none hovered".
    if (hovered >= 0 && hovered < kInventorySlots)
        DrawScreenElements(*this, {SlotName(hovered)});
}
