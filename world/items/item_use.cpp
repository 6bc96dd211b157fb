// A click on an item lying in the level: taking it onto the cursor (within
// reach, and only when the cursor holds nothing else) or examining it.
// An item may carry a script run when it is taken, a cutscene, a voice
// line and a label shown where it lay.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "world/items/item_slots.h"
#include "world/level/level_services.h"
#include "world/objects/object_display.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kTakeReach = 150.0f;
// Ticks the label of a taken item shows.
constexpr int kLabelTicks = 150;

std::string Text(CEntity& entity, const char* name) { return std::string(VariableText(entity, name)); }

} // namespace

void CLevel::UseOrExamineItem(CEntity& player, CEntity& item, int mode) {
    const std::string key = FindEntityKey(item);
    if (key.empty())
        return;
    if (mode == kClickExamine) {
        CVariable* const cutscene = item.FindVariable("examine_cutscene");
        if (cutscene && !cutscene->IsEmpty()) {
            const std::string name = cutscene->GetString();
            cutscene->Clear();
            StartCutscene(name);
        }
        std::string text = Text(item, "examine_text");
        if (text.empty())
            text = VariableText(LevelGlobals(), "item_examine_" + Text(item, "item_name"));
        if (!text.empty())
            ShowDisplayText(item, text);
        PlayPlayerVoice(*this, Text(item, "examine_voice"));
        return;
    }
    if (mode != kClickUse)
        return;

    if (std::fabs(item.GetPositionX() - player.GetPositionX()) > kTakeReach ||
        std::fabs(item.GetPositionY() - player.GetPositionY()) > kTakeReach) {
        LevelServices().PlayerSay(*this, "say_toofar");
        return;
    }
    const std::string name = Text(item, "item_name");
    CItemSlot cursor = CursorSlot();
    if (cursor.Count() > 0 && cursor.Item() != name) {
        LevelServices().PlayerSay(*this, "say_notwork");
        return;
    }
    // What the item carries is read before its script runs: the script may
    // remove it.
    const int count = std::max(VariableInt(item, "count"), 1);
    const std::string script = Text(item, "startscript");
    const std::string cutscene = Text(item, "cutscene");
    const std::string voice = Text(item, "voice");
    const std::string label = Text(item, "text");
    const float x = item.GetCenterX();
    const float y = item.GetCenterY();
    if (!script.empty())
        item.RunScriptText(key, script);

    cursor.AddCount(count);
    cursor.SetItem(name);
    if (!cutscene.empty())
        StartCutscene(cutscene);
    PlayPlayerVoice(*this, voice);
    if (!label.empty()) {
        GetVariable("item_text")->SetString(label);
        GetVariable("item_delay")->SetInt(kLabelTicks);
        GetVariable("item_x")->SetFloat(x);
        GetVariable("item_y")->SetFloat(y);
    }
    RemoveEntity(key);
}
