// What a click on a world object does. A use click takes the first case
// that applies: a chest opens in the container panel; an item held on the
// cursor is tried on the object (the object names the items it accepts);
// an empty hand uses the object (its cutscene, scripts, text, voice, and
// an item it hands out while it has some). Reading or examining works on
// any object. Use clicks need the player within the object's reach;
// otherwise he says it is too far.
//
// The object's scripts may remove or replace it: after each one it is
// found again by its key, and what it no longer has is left undone.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "world/game/data_scripts.h"
#include "world/items/item_slots.h"
#include "world/level/level_services.h"
#include "world/objects/object_display.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kDefaultReach = 150.0f;
constexpr float kUnlimitedReach = -1.0f;
constexpr const char* kChestSound = "data/soundfx/cabinet.wav";
constexpr const char* kCombineSound = "data/soundfx/bonus/combine.wav";

bool InReach(const CEntity& player, CEntity& object) {
    float reach = VariableFloat(object, "distance");
    if (reach == 0.0f)
        reach = kDefaultReach;
    if (reach == kUnlimitedReach)
        return true;
    return std::fabs(object.GetPositionX() - player.GetPositionX()) <= reach &&
           std::fabs(object.GetPositionY() - player.GetPositionY()) <= reach;
}

std::string Text(CEntity& entity, const std::string& name) { return std::string(VariableText(entity, name)); }

void Say(CLevel& level, std::string_view array) { LevelServices().PlayerSay(level, array); }

void OpenChest(CLevel& level, CEntity& object, const std::string& key) {
    object.SetAnimation(VariableInt(object, "is_chest"));
    object.PlaySound(kChestSound, false, false, false);
    level.GetVariable("container")->SetString(key);
    level.GetVariable("container_vend")->SetInt(0);
    level.GetVariable("container_seed")->SetInt(0);
}

void UseHeldItem(CLevel& level, CEntity& object, const std::string& key) {
    CItemSlot cursor = CursorSlot();
    const std::string held = cursor.Item();
    const std::string heldType(VariableText(LevelGlobals(), "item_type_" + held));
    const int accepted = VariableCount(object, "num_interactive_items");
    int match = -1;
    for (int i = 0; i < accepted && match < 0; ++i) {
        const std::string name = Text(object, JoinNameIndex("item_name", i));
        // An item without a type reads its type as empty: a name left
        // empty accepts nothing rather than every such item.
        if (!name.empty() && (name == held || name == heldType))
            match = i;
    }
    if (match < 0) {
        Say(level, "say_notwork");
        return;
    }
    const std::string script = Text(object, JoinNameIndex("item_startscript", match));
    const std::string cutscene = Text(object, JoinNameIndex("item_cutscene", match));
    const std::string text = Text(object, JoinNameIndex("item_text", match));
    const std::string voice = Text(object, JoinNameIndex("item_voice", match));
    const std::string returned = Text(object, JoinNameIndex("item_return", match));

    RunDataScriptFile(object, script);
    if (!cutscene.empty())
        level.StartCutscene(cutscene);
    CEntity* const current = level.FindEntity(key);
    if (current && !text.empty())
        ShowDisplayText(*current, text);
    PlayPlayerVoice(level, voice);
    if (!returned.empty())
        cursor.SetItem(returned);
    if (current)
        current->PlaySound(kCombineSound, false, false, false);
}

void UseEmptyHanded(CLevel& level, CEntity& object, const std::string& key) {
    object.SetAnimation(VariableInt(object, "is_interactive"));
    const std::string cutscene = Text(object, "action_cutscene");
    const std::string script = Text(object, "action_startscript");
    const std::string miniscript = Text(object, "action_miniscript");
    const std::string text = Text(object, "action_text");
    const std::string voice = Text(object, "action_voice");

    if (!cutscene.empty())
        level.StartCutscene(cutscene);
    RunDataScriptFile(object, script);
    CEntity* current = level.FindEntity(key);
    if (current && !miniscript.empty()) {
        // Cleared before it runs: it runs once.
        current->GetVariable("action_miniscript")->Clear();
        current->RunScriptText(key, miniscript);
        current = level.FindEntity(key);
    }
    if (current && !text.empty())
        ShowDisplayText(*current, text);
    PlayPlayerVoice(level, voice);
    if (!current)
        return;

    // A giver hands out its item a handful at a time until it has none.
    CVariable* const left = current->FindVariable("action_item_count");
    if (!left || left->GetInt() <= 0)
        return;
    const std::string item = Text(*current, "action_item");
    const int handful = std::min(VariableInt(LevelGlobals(), "item_perclick_" + item), left->GetInt());
    if (handful < 1)
        return;
    CItemSlot cursor = CursorSlot();
    cursor.SetItem(item);
    cursor.SetCount(handful);
    left->SetInt(left->GetInt() - handful);
    if (left->GetInt() == 0) {
        current->GetVariable("is_interactive")->SetBool(false);
        SetPlainTint(*current);
        current->SetLit(false);
    }
}

void ReadOrExamine(CLevel& level, CEntity& object, const std::string& key) {
    CVariableTable& globals = LevelGlobals();
    const bool reading = VariableInt(globals, "state_read") > 0 &&
                         VariableInt(globals, "state_readlevel") > VariableInt(object, "read_level");
    if (reading) {
        CVariable* const readCutscene = object.FindVariable("read_cutscene");
        if (readCutscene && !readCutscene->IsEmpty()) {
            level.GetVariable("startcutscene")->SetString(readCutscene->GetString());
            readCutscene->Clear();
            return;
        }
    }
    const std::string script = Text(object, "object_startscript");
    RunDataScriptFile(object, script);
    CEntity* const current = level.FindEntity(key);
    if (!current)
        return;
    const std::string cutscene = Text(*current, "examine_cutscene");
    if (!cutscene.empty()) {
        current->GetVariable("examine_cutscene")->Clear();
        level.StartCutscene(cutscene);
        return;
    }
    const std::string readText = reading ? Text(*current, "read_text") : std::string();
    const std::string text = readText.empty() ? Text(*current, "examine_text") : readText;
    const std::string readVoice = reading ? Text(*current, "read_voice") : std::string();
    const std::string voice = readVoice.empty() ? Text(*current, "examine_voice") : readVoice;
    if (!text.empty())
        ShowDisplayText(*current, text);
    PlayPlayerVoice(level, voice);
}

} // namespace

void CLevel::ClickObject(CEntity& player, CEntity& object, int mode) {
    const std::string key = FindEntityKey(object);
    if (key.empty())
        return;
    if (mode == kClickExamine) {
        ReadOrExamine(*this, object, key);
        return;
    }
    if (mode != kClickUse)
        return;
    // Out of reach he says so whatever the object is, even one a use click
    // would do nothing to.
    if (!InReach(player, object)) {
        Say(*this, "say_toofar");
        return;
    }
    if (VariableInt(object, "is_chest") > 0)
        OpenChest(*this, object, key);
    else if (VariableInt(LevelGlobals(), "cursor_count") > 0)
        UseHeldItem(*this, object, key);
    else if (VariableIsTrue(object, "is_interactive"))
        UseEmptyHanded(*this, object, key);
}
