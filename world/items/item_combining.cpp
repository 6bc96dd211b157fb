// Combining the item on the cursor with an inventory slot. Two stacks of
// one item join on the cursor. Otherwise the recipes of the slot's item
// are tried, then those of the cursor's item: a recipe of item A names the
// other item (by key or by type), how many of it one A uses up, and what A
// turns into. The whole stack of the item that owns the recipe is
// converted at once, and the other item pays for each piece of it.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "world/game/data_scripts.h"
#include "world/items/item_slots.h"
#include "world/level/level_services.h"
#include "world/objects/object_display.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kCombineSound = "data/soundfx/bonus/combine.wav";
// Recipes one item can have.
constexpr int kMaxRecipes = 256;

// "item_combine_<field><r>_<item>".
std::string RecipeName(const char* field, int recipe, const std::string& item) {
    return JoinNameIndex(std::string("item_combine_") + field, recipe) + "_" + item;
}

std::string RecipeText(const char* field, int recipe, const std::string& item) {
    return std::string(VariableText(LevelGlobals(), RecipeName(field, recipe, item)));
}

// The first recipe of the owner that takes the other item, or -1.
int FindRecipe(const std::string& owner, const std::string& other) {
    CVariableTable& globals = LevelGlobals();
    const std::string otherType(VariableText(globals, "item_type_" + other));
    const int recipes = std::min(VariableInt(globals, "item_num_combine_" + owner), kMaxRecipes);
    for (int r = 0; r < recipes; ++r) {
        const std::string name = RecipeText("name", r, owner);
        // An item without a type reads its type as empty: a recipe without
        // a name takes nothing rather than every such item.
        if (!name.empty() && (name == other || name == otherType))
            return r;
    }
    return -1;
}

// How many of the other item converting `pieces` of the owner uses up; a
// negative "take" in the data uses up nothing.
long long Need(int recipe, const std::string& owner, int pieces) {
    const int take = std::max(VariableInt(LevelGlobals(), RecipeName("take", recipe, owner)), 0);
    return static_cast<long long>(take) * pieces;
}

// The owner's stack turns into the recipe's item (when it names one).
void ConvertStack(CLevel& level, CItemSlot& stack, int recipe, const std::string& owner) {
    const std::string result = RecipeText("return", recipe, owner);
    if (result.empty())
        return;
    stack.SetItem(result);
    level.RunAcquireScript(result);
}

// The recipe's voice, cutscene, script file and script text.
void RunRecipeEffects(CLevel& level, int recipe, const std::string& owner) {
    const std::string voice = RecipeText("voice", recipe, owner);
    const std::string cutscene = RecipeText("cutscene", recipe, owner);
    const std::string script = RecipeText("script", recipe, owner);
    const std::string miniscript = RecipeText("miniscript", recipe, owner);
    PlayPlayerVoice(level, voice);
    if (!cutscene.empty())
        level.StartCutscene(cutscene);
    RunDataScriptFile(LevelGlobals(), script);
    if (!miniscript.empty())
        LevelGlobals().RunScriptText(owner, miniscript);
}

} // namespace

bool CLevel::CombineItems(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= kInventorySlots)
        return false;
    CItemSlot slot = InventorySlot(slotIndex);
    CItemSlot cursor = CursorSlot();
    if (!slot.IsFilled() || !cursor.IsFilled())
        return false;
    const std::string inSlot = slot.Item();
    const std::string held = cursor.Item();
    if (inSlot == held) {
        cursor.SetCount(AddCounts(cursor.Count(), slot.Count()));
        slot.SetCount(0);
        return true;
    }

    if (const int recipe = FindRecipe(inSlot, held); recipe >= 0) {
        const long long need = Need(recipe, inSlot, slot.Count());
        if (cursor.Count() < need) {
            LevelServices().PlayerSay(*this, "say_needmore");
            return false;
        }
        cursor.SetCount(cursor.Count() - static_cast<int>(need));
        ConvertStack(*this, slot, recipe, inSlot);
        RunRecipeEffects(*this, recipe, inSlot);
        if (CEntity* const player = FindPlayer())
            player->PlaySound(kCombineSound, false, false, false);
        return true;
    }

    if (const int recipe = FindRecipe(held, inSlot); recipe >= 0) {
        const long long need = Need(recipe, held, cursor.Count());
        if (slot.Count() < need) {
            LevelServices().PlayerSay(*this, "say_needmore");
            return false;
        }
        slot.SetCount(slot.Count() - static_cast<int>(need));
        ConvertStack(*this, cursor, recipe, held);
        RunRecipeEffects(*this, recipe, held);
        // Heard on the inventory bar's slot the HUD shows first.
        CProcess* const ui = g_engine ? g_engine->FindProcess("ui") : nullptr;
        if (CEntity* const bar =
                ui ? ui->FindEntity(JoinNameIndex("inventory", VariableInt(LevelGlobals(), "inventory_seed")))
                   : nullptr)
            bar->PlaySound(kCombineSound, false, false, false);
        return true;
    }
    return false;
}
