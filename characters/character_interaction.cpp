/*
 * Handles the player's use and examine clicks on a character. A use on a dead character goes the
 * corpse way: within reach, a cursor holding something may set off one of the character's item
 * reactions, and otherwise the level's "container" variables open it. A use on a living character
 * checks its talk reach and sleep before anything else. Then an empty cursor talks, unless the
 * character is hostile; the money pouch held over a merchant opens its wares and pays; and
 * anything else looks for an item reaction. A script run on the way may remove the character, so
 * later steps first check that it is still kept under its key.
 */
#include "characters/character_interaction.h"

#include "characters/behaviour/npc_animation.h"
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/player_turns.h"
#include "runtime/engine.h"
#include "world/game/data_scripts.h"
#include "world/game/game_screens.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr float kCorpseReach = 200.0f;
constexpr float kDefaultTalkReach = 200.0f;
constexpr int kTalkTicks = 120;
constexpr std::string_view kMoneyPouch = "money_pouch";

// Tests each axis on its own, so the reach is a square and not a circle: with a reach of 200, a
// character 150 across and 150 down is still in reach although it stands about 212 away.
bool OutOfReach(const CEntity& player, const CEntity& npc, float reach) {
    return std::fabs(player.GetPositionX() - npc.GetPositionX()) > reach ||
           std::fabs(player.GetPositionY() - npc.GetPositionY()) > reach;
}

void Say(CLevel& level, std::string_view array) { LevelServices().PlayerSay(level, array); }

// Asks the level for the entity now kept under the key and compares it with this one. A character
// removed by a script, or replaced under the same key, counts as gone.
bool StillThere(CLevel& level, const std::string& key, const CEntity& npc) {
    return level.FindEntity(key) == &npc;
}

// The first item the character reacts to that matches what the cursor
// holds (by its key or its type); -1 for none.
int FindItemReaction(CEntity& npc) {
    CVariableTable& globals = LevelGlobals();
    const std::string item(VariableText(globals, "cursor_item"));
    // The cursor item's type is looked up in the globals under "item_type_" followed by the item's
    // key.
    const std::string type(VariableText(globals, "item_type_" + item));
    const int count = VariableCount(npc, "num_interactive_items");
    for (int i = 0; i < count; ++i) {
        const std::string_view wanted = VariableText(npc, JoinNameIndex("item_name", i));
        // An item without a type reads its type as empty: a reaction
        // without a name answers nothing rather than every such item.
        if (!wanted.empty() && (wanted == item || wanted == type))
            return i;
    }
    return -1;
}

// The cutscene, script and one-line script of the item reaction; the
// character may be gone after the script.
void RunItemReaction(CLevel& level, CEntity& npc, int index) {
    // The key is copied before any script runs, so the presence check never needs the character's
    // own variables once it may be gone.
    const std::string key(VariableText(npc, "name"));
    if (const std::string cutscene(VariableText(npc, JoinNameIndex("item_cutscene", index)));
        !cutscene.empty())
        level.StartCutscene(cutscene);
    if (const std::string script(VariableText(npc, JoinNameIndex("item_startscript", index)));
        !script.empty()) {
        // The one-line script that follows needs the character, so it runs only when the script
        // file left the character in place.
        RunDataScriptFile(npc, script);
        if (!StillThere(level, key, npc))
            return;
    }
    if (const std::string line(VariableText(npc, JoinNameIndex("item_miniscript", index))); !line.empty())
        npc.RunScriptText(key, line);
}

// A corpse opens at its first slot; a merchant's wares stay where the panel
// was scrolled to (paying again while trading does not jump back).
void OpenContainer(CLevel& level, CEntity& npc, bool vending) {
    level.GetVariable("container")->SetString(VariableText(npc, "name"));
    level.GetVariable("container_vend")->SetBool(vending);
    // Only a corpse resets the seed to 0; a merchant's wares keep the seed they already had.
    if (!vending)
        level.GetVariable("container_seed")->SetInt(0);
}

// The coins held on the cursor go into the player's money pouch.
void PayWithCursorMoney() {
    CVariableTable& globals = LevelGlobals();
    // The cursor count is set to zero whether or not an engine was there to take the coins.
    if (g_engine)
        AddMoney(*g_engine, VariableInt(globals, "cursor_count"));
    globals.GetVariable("cursor_count")->SetInt(0);
}

void UseCorpse(CLevel& level, CEntity& player, CEntity& npc) {
    if (OutOfReach(player, npc, kCorpseReach)) {
        Say(level, "say_getcloser");
        return;
    }
    // A corpse with no matching reaction falls through to being searched, while a living character
    // answers such an item with "say_notwork".
    if (VariableInt(LevelGlobals(), "cursor_count") > 0) {
        if (const int reaction = FindItemReaction(npc); reaction >= 0) {
            RunItemReaction(level, npc, reaction);
            return;
        }
    }
    OpenContainer(level, npc, false);
}

void Talk(CLevel& level, CEntity& player, CEntity& npc) {
    const std::string key(VariableText(npc, "name"));
    // A talk animation of 0 means the character has none.
    if (const int animation = VariableInt(npc, "talk_anim"); animation != 0)
        SetNpcAnimation(level, npc, animation);
    if (const std::string script(VariableText(npc, "talk_startscript")); !script.empty()) {
        RunDataScriptFile(npc, script);
        if (!StillThere(level, key, npc))
            return;
    }
    // Only one of these runs: a cutscene comes before a message, and a message comes before a
    // voice.
    if (const std::string cutscene(VariableText(npc, "talk_cutscene")); !cutscene.empty()) {
        level.StartCutscene(cutscene);
        // The turn toward the player happens only if the character is still there after the
        // cutscene starts.
        if (StillThere(level, key, npc) && VariableIsTrue(npc, "talk_rotate"))
            TurnToward(npc, player.GetPositionX(), player.GetPositionY());
    } else if (const std::string message(VariableText(npc, "talk_message")); !message.empty()) {
        npc.GetVariable("npc_message")->SetString(message);
        npc.GetVariable("talk_delay")->SetInt(kTalkTicks);
    } else if (const std::string voice(VariableText(npc, "talk_voice")); !voice.empty()) {
        npc.PlaySound(voice, true, false, false);
    }
}

void UseLiving(CLevel& level, CEntity& player, CEntity& npc) {
    const CVariable* const distance = npc.FindVariable("talk_distance");
    // A missing, zero or negative "talk_distance" gives the default. For example, 0 gives a reach
    // of 200 and 350 gives 350.
    const float reach = distance && distance->GetFloat() > 0.0f ? distance->GetFloat() : kDefaultTalkReach;
    if (OutOfReach(player, npc, reach)) {
        Say(level, "say_getcloser");
        return;
    }
    if (VariableInt(npc, "state_sleep") >= 1) {
        Say(level, "say_noeffect");
        return;
    }
    CVariableTable& globals = LevelGlobals();
    // With an empty cursor a hostile character does nothing at all, and no line is said.
    if (VariableInt(globals, "cursor_count") <= 0) {
        if (VariableText(npc, "side") != "hostile")
            Talk(level, player, npc);
        return;
    }
    if (VariableIsTrue(npc, "is_merchant") && VariableText(globals, "cursor_item") == kMoneyPouch) {
        // The container is opened before the money is paid.
        OpenContainer(level, npc, true);
        PayWithCursorMoney();
        return;
    }
    if (const int reaction = FindItemReaction(npc); reaction >= 0)
        RunItemReaction(level, npc, reaction);
    else
        Say(level, "say_notwork");
}

} // namespace

void InteractWithCharacter(CLevel& level, CEntity& player, CEntity& npc, int kind) {
    // Any kind other than use or examine falls through both branches and does nothing.
    if (kind == CLevel::kClickUse) {
        if (VariableText(npc, "state") == "dead")
            UseCorpse(level, player, npc);
        else
            UseLiving(level, player, npc);
    } else if (kind == CLevel::kClickExamine) {
        ExamineCharacter(level, player, npc);
    }
}
