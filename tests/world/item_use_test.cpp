// Items in use: taking and examining items lying in the level, combining
// the cursor's item with an inventory slot, the examine screen filled from
// an item, and objects hit by the player.
#include "tests/world/item_fixture.h"
#include "tests/world/test_script_game.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class ItemUseTest : public ItemsTest {
protected:
    // Creates a "gem" world item of count 1, then overwrites each given variable as a string, so a
    // "count" entry replaces that 1: the first test passes "2" and the cursor ends up holding
    // gem:2.
    CEntity* LyingItem(NamedValues values) {
        CEntity* const item = level->CreateWorldItem("gem", 1);
        for (const auto& [name, value] : values)
            item->GetVariable(name)->SetString(value);
        return item;
    }
};

TEST_F(ItemUseTest, TakingAnItemRunsItsScriptShowsItsLabelAndRemovesIt) {
    CEntitySoundRecorder sounds;
    CEntity* const item = LyingItem({{"count", "2"},
                                     {"startscript", "globals.taken = this.count;"},
                                     {"cutscene", "look"},
                                     {"voice", "data/soundfx/beep.wav"},
                                     {"text", "A green gem"}});
    // The key and the centre are read before the call, because taking the item removes it from the
    // level and the later checks look it up by key.
    const std::string key = Var(*item, "name");
    const float x = item->GetCenterX();
    // One use with kClickUse does all of the following: the item leaves the level; its stack goes
    // to the cursor; its startscript runs with "this" as the item, so globals.taken becomes "2";
    // its cutscene starts; its text goes to the level's label at the item's centre; and its voice
    // plays from the player.
    level->UseOrExamineItem(*player, *item, CLevel::kClickUse);
    EXPECT_EQ(level->FindEntity(key), nullptr);
    EXPECT_EQ(Describe(), "cursor=gem:2");
    EXPECT_EQ(Global("taken"), "2");
    EXPECT_NE(level->FindEntity("cutscene"), nullptr);
    EXPECT_EQ(Var(*level, "item_text"), "A green gem");
    // The label's delay here is 150; an examined item's display_delay is 120.
    EXPECT_EQ(Var(*level, "item_delay"), "150");
    EXPECT_EQ(level->GetVariable("item_x")->GetFloat(), x);
    EXPECT_EQ(sounds.played, std::vector<std::string>{"player: data/soundfx/beep.wav (voice)"});
}

// The taking goes on after the item's own script has removed it: the cursor still gets the gem,
// and the label still shows the item's text.
TEST_F(ItemUseTest, AnItemWhoseScriptRemovesItIsStillTaken) {
    // Keeps a script game over these globals and this level alive for the whole test, so the
    // startscript's RemoveEntity call has something to run against.
    CTestScriptGame game(Globals(), *level);
    CEntity* const item = LyingItem({{"startscript", "RemoveEntity(this.name);"}, {"text", "Gone"}});
    level->UseOrExamineItem(*player, *item, CLevel::kClickUse);
    EXPECT_EQ(Describe(), "cursor=gem:1");
    EXPECT_EQ(Var(*level, "item_text"), "Gone");
}

// With no examine_text, the item falls back to the global item_examine_<item>, which here is
// item_examine_gem. An examine_cutscene starts the cutscene and is then cleared on the item, so it
// plays once.
TEST_F(ItemUseTest, ExaminingAnItemShowsItsTextOrElseTheItemsDescription) {
    SetGlobals({{"item_examine_gem", "A gem of the hills."}});
    CEntity* const plain = LyingItem({});
    level->UseOrExamineItem(*player, *plain, CLevel::kClickExamine);
    EXPECT_EQ(Var(*plain, "display_text"), "A gem of the hills.");
    EXPECT_EQ(Var(*plain, "display_delay"), "120");

    CEntity* const special = LyingItem({{"examine_text", "This one glows."}, {"examine_cutscene", "look"}});
    level->UseOrExamineItem(*player, *special, CLevel::kClickExamine);
    EXPECT_EQ(Var(*special, "display_text"), "This one glows.");
    EXPECT_EQ(Var(*special, "examine_cutscene"), "");
    EXPECT_NE(level->FindEntity("cutscene"), nullptr);
    // Examining takes nothing, at any distance.
    EXPECT_EQ(Describe(), "ground gem:1 gem:1");
}

// One combining case: the state before and after in Describe's form, the slot clicked, what
// CombineItems should return, and the one line expected to be said ("" for none).
struct SCombine {
    const char* name;
    const char* before;
    int slot;
    bool combined;
    const char* after;
    const char* said = "";
};

TEST_F(ItemUseTest, TheCursorsItemCombinesWithASlotByEitherItemsRecipe) {
    CEntitySoundRecorder sounds;
    SetGlobals({// One flint turns into a spark for every two steel.
                {"item_num_combine_flint", "1"},
                {"item_combine_name0_flint", "steel"},
                {"item_combine_take0_flint", "2"},
                {"item_combine_return0_flint", "spark"},
                {"item_combine_voice0_flint", "data/soundfx/beep.wav"},
                // A stick takes any blade and stays a stick, using none.
                {"item_num_combine_stick", "2"},
                {"item_combine_name0_stick", "rope"},
                {"item_combine_name1_stick", "blade"},
                {"item_combine_take1_stick", "-4"},
                {"item_combine_miniscript1_stick", "globals.whittled = globals.whittled + 1;"},
                {"item_type_knife", "blade"},
                // Oil on the cursor soaks one rag per drop.
                {"item_num_combine_oil", "1"},
                {"item_combine_name0_oil", "rag"},
                {"item_combine_take0_oil", "1"},
                {"item_combine_return0_oil", "oily_rag"},
                {"item_acquirescript_oily_rag", "globals.smelly = 1;"},
                // Slate's recipe names no item: it takes none, not every
                // item without a type.
                {"item_num_combine_slate", "1"},
                {"item_combine_return0_slate", "chalk"}});
    // Worked through the cases. Flint needs 2 steel each, so 3 flint use 6 of 10 steel, leaving 4,
    // and become spark:3; 5 steel is short of 6. Oil uses 1 rag per drop, so rag 5 becomes 3 and
    // the cursor becomes oily_rag:2. The knife matches the stick's "blade" recipe through its item
    // type, and with a take of -4 nothing is used. Gem 3+2 joins into gem 5. A slot count of 0
    // counts as empty, and slot 40 is outside the inventory.
    const std::vector<SCombine> cases = {
        {"the slot's recipe converts its whole stack", "cursor=steel:10 inv 4=flint:3", 4, true,
         "inv 4=spark:3 cursor=steel:4"},
        {"too little on the cursor changes nothing", "cursor=steel:5 inv 4=flint:3", 4, false,
         "inv 4=flint:3 cursor=steel:5", "say_needmore"},
        {"a recipe may name the other item's type", "cursor=knife:1 inv 0=stick:2", 0, true,
         "inv 0=stick:2 cursor=knife:1"},
        {"the cursor's recipe converts the cursor's stack", "cursor=oil:2 inv 7=rag:5", 7, true,
         "inv 7=rag:3 cursor=oily_rag:2"},
        {"too little in the slot changes nothing", "cursor=oil:2 inv 7=rag:1", 7, false,
         "inv 7=rag:1 cursor=oil:2", "say_needmore"},
        {"two stacks of one item join on the cursor", "cursor=gem:3 inv 2=gem:2", 2, true, "cursor=gem:5"},
        {"no recipe: nothing, and nothing said", "cursor=gem:1 inv 2=bread:1", 2, false,
         "inv 2=bread:1 cursor=gem:1"},
        {"a recipe without a name takes no untyped item", "cursor=gem:1 inv 2=slate:1", 2, false,
         "inv 2=slate:1 cursor=gem:1"},
        {"an empty slot takes no part", "cursor=steel:9 inv 4=flint:0", 4, false, "cursor=steel:9"},
        {"a slot outside the inventory", "cursor=steel:9", 40, false, "cursor=steel:9"},
    };
    // Each case zeroes every inventory count and clears what was said, so no stack or line is left
    // over from the case before.
    for (const SCombine& c : cases) {
        SCOPED_TRACE(c.name);
        for (int j = 0; j < CLevel::kInventorySlots; ++j)
            Globals().GetVariable("inventory_count" + std::to_string(j))->SetInt(0);
        Said().clear();
        Setup(c.before);
        EXPECT_EQ(level->CombineItems(c.slot), c.combined);
        EXPECT_EQ(Describe(), c.after);
        EXPECT_EQ(Said(), c.said[0] ? std::vector<std::string>{c.said} : std::vector<std::string>{});
    }
    // Only the knife case runs the stick's miniscript, and only the oil case produces oily_rag and
    // runs its acquire script. For sounds, the flint recipe's voice stands in for the combine
    // sound, the knife and oil cases each play combine.wav, and joining the gem stacks plays none.
    EXPECT_EQ(Global("whittled"), "1");
    EXPECT_EQ(Global("smelly"), "1");
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"player: data/soundfx/beep.wav (voice)",
                                                       "player: data/soundfx/bonus/combine.wav",
                                                       "player: data/soundfx/bonus/combine.wav"}));
}

// The twelve lines give two pages of six. The item_examine2 and item_examine3 texts then form a
// third page, "13\n14". Reading stops at the first missing index, so item_examine5 is never read
// because item_examine4 is absent.
TEST_F(ItemUseTest, TheExamineScreenShowsTheItemsPagesOfSixLines) {
    std::string lines;
    for (int i = 1; i <= 12; ++i)
        lines += "line " + std::to_string(i) + (i < 12 ? "\n" : "");
    SetGlobals({{"item_name_tome", "Old tome"},
                {"item_examine_tome", lines.c_str()},
                {"item_examine2_tome", "13"},
                {"item_examine3_tome", "14"},
                {"item_examine5_tome", "not read: 4 is missing"}});
    level->FillExamineScreen("tome");
    EXPECT_EQ(Var(*level, "examine"), "data/items/examine/tome.rs");
    EXPECT_EQ(Var(*level, "examine_name"), "Old tome");
    EXPECT_EQ(Var(*level, "examine_pages"), "3");
    EXPECT_EQ(Var(*level, "examine_desc0"), "line 1\nline 2\nline 3\nline 4\nline 5\nline 6");
    EXPECT_EQ(Var(*level, "examine_desc1"), "line 7\nline 8\nline 9\nline 10\nline 11\nline 12");
    EXPECT_EQ(Var(*level, "examine_desc2"), "13\n14");
    EXPECT_EQ(Var(*level, "examine_stats"), "");

    // A reader sees the hidden text first, and his scripts run instead.
    SetGlobals({{"item_examine_tome", "Faded ink."},
                {"item_readexamine_tome", "It names a secret door."},
                {"item_readlevel_tome", "1"},
                {"item_readminiscript_tome", "globals.secret = 1;"},
                {"item_examineminiscript_tome", "globals.glanced = globals.glanced + 1;"},
                {"state_read", "1"},
                {"state_readlevel", "2"}});
    // With item_examine2 gone, the extra texts stop at index 2, so item_examine3 is no longer read
    // either.
    Globals().RemoveVariable("item_examine2_tome");
    // Reader level 2 against the item's level 1: the hidden text comes first, then a blank line,
    // then the plain text. The read miniscript runs, and the examine miniscript does not, so
    // glanced stays unset.
    level->FillExamineScreen("tome");
    EXPECT_EQ(Var(*level, "examine_desc0"), "It names a secret door.\n\nFaded ink.");
    EXPECT_EQ(Var(*level, "examine_pages"), "1");
    EXPECT_EQ(Global("secret"), "1");
    EXPECT_EQ(Global("glanced"), "");
    // At equal levels (1 and 1) the reader gets only the plain text, and the examine miniscript
    // runs instead.
    SetGlobals({{"state_readlevel", "1"}});
    level->FillExamineScreen("tome");
    EXPECT_EQ(Var(*level, "examine_desc0"), "Faded ink.");
    EXPECT_EQ(Global("glanced"), "1");
}

// Each stats line is a label from an examine_* global followed by the item's value. Attack 1 is
// always shown as slash and attack 2 as thrust, and damage is shown as min-max.
TEST_F(ItemUseTest, TheExamineScreenListsWeaponAndArmourValues) {
    SetGlobals({{"examine_weapontype", "Kind:"},
                {"examine_axe", "axe"},
                {"examine_kris", "kris"},
                {"examine_attack1", "Attack 1:"},
                {"examine_attack2", "Attack 2:"},
                {"examine_attackrating", "Rating:"},
                {"examine_damage", "Damage:"},
                {"examine_slash", "slash"},
                {"examine_thrust", "thrust"},
                {"examine_defense", "Defence:"},
                {"examine_damageminus", "Absorbs:"},
                {"item_type_axe1", "weapon"},
                {"item_weapon_type_axe1", "axe"},
                {"item_weapon_attack1_axe1", "7"},
                {"item_weapon_damage1_min_axe1", "3"},
                {"item_weapon_damage1_max_axe1", "9"},
                {"item_type_kris1", "weapon"},
                {"item_weapon_type_kris1", "kris"},
                {"item_weapon_attack1_kris1", "5"},
                {"item_weapon_damage1_min_kris1", "2"},
                {"item_weapon_damage1_max_kris1", "6"},
                {"item_weapon_attack2_kris1", "8"},
                {"item_weapon_damage2_min_kris1", "4"},
                {"item_weapon_damage2_max_kris1", "5"},
                {"item_type_vest", "armor_light"},
                {"item_armor_defense_vest", "4"},
                {"item_armor_damage_vest", "%s%n"}});
    level->FillExamineScreen("axe1");
    EXPECT_EQ(Var(*level, "examine_stats"), "Kind: axe\nAttack 1: slash\nRating: 7\nDamage: 3-9\n");
    level->FillExamineScreen("kris1");
    // Every stats line ends in a newline except the last one of a second attack, so the kris's
    // text ends without one.
    EXPECT_EQ(Var(*level, "examine_stats"), "Kind: kris\nAttack 1: slash\nRating: 5\nDamage: 2-6\n"
                                            "Attack 2: thrust\nRating: 8\nDamage: 4-5");
    // Texts are shown as they stand, format signs and all.
    level->FillExamineScreen("vest");
    EXPECT_EQ(Var(*level, "examine_stats"), "Defence: 4\nAbsorbs: %s%n\n");
}

TEST_F(ItemUseTest, ItemTextsAreCutToWhatTheScreenHolds) {
    // Each of item_examine2 to item_examine5 holds 3000 characters; the base text is 6 characters
    // and has no line break.
    const std::string longText(3000, 'x');
    SetGlobals({{"item_examine_scroll", "short"}});
    for (int i = 2; i <= 5; ++i)
        Globals().GetVariable("item_examine" + std::to_string(i) + "_scroll")->SetString(longText);
    level->FillExamineScreen("scroll");
    // 6 + 4 x 512 characters cut to 2047: no line breaks past the first
    // page's, so one page, whose variable keeps what a variable holds.
    EXPECT_EQ(Var(*level, "examine_pages"), "1");
    // 511 characters is what the page variable keeps of that one long page.
    EXPECT_EQ(Var(*level, "examine_desc0").size(), 511u);

    // A name with parent-directory parts fills nothing, and "examine" keeps the scroll's path from
    // the call before.
    level->FillExamineScreen("../../save/x");
    EXPECT_EQ(Var(*level, "examine"), "data/items/examine/scroll.rs");
}

// The weapon reach comes from the level services. The urn stands 80 to the right: the slash's
// reach of 60 falls short and changes nothing, while the bow's 1000 lands the hit.
TEST_F(ItemUseTest, AnObjectHitWithinTheWeaponsReachTakesItsHitAndStopsBeingAttackable) {
    CEntitySoundRecorder sounds;
    CLevelServices services = LevelServices();
    services.GetPlayerWeaponRange = [](CLevel&, std::string_view kind) {
        return kind == "bow" ? 1000.0f : 60.0f;
    };
    // SetLevelServices hands back the services it replaces, and the test restores them at its end.
    const CLevelServices previous = SetLevelServices(services);
    SetGlobals({{"playersound_thud", "coins"}});
    CEntity* const urn = AddEntity(*level, "obj_urn",
                                   {{"is_attackable", "2"},
                                    {"hit_rs", "data/misc/cursor.rs"},
                                    {"hit_text", "Crack!"},
                                    {"hit_miniscript", "globals.urns = globals.urns + 1;"}});
    urn->SetPosition(player->GetPositionX() + 80.0f, player->GetPositionY(), 0.0f);
    level->OnObjectHit(*urn, "slash");
    EXPECT_EQ(Var(*urn, "is_attackable"), "2");
    EXPECT_TRUE(sounds.played.empty());

    // A landed hit switches the urn to its hit_rs renderer at animation 2, clears is_attackable to
    // 0, shows hit_text, runs hit_miniscript, and plays a sound whose path starts with the name in
    // the playersound_thud global.
    level->OnObjectHit(*urn, "bow");
    EXPECT_EQ(urn->GetRendererName(), "data/misc/cursor.rs");
    EXPECT_EQ(urn->GetAnimation(), 2);
    EXPECT_EQ(Var(*urn, "is_attackable"), "0");
    EXPECT_EQ(Var(*urn, "display_text"), "Crack!");
    EXPECT_EQ(Global("urns"), "1");
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_TRUE(sounds.played[0].starts_with("obj_urn: data/soundfx/coins")) << sounds.played[0];

    // A hit script may remove the object.
    CTestScriptGame game(Globals(), *level);
    urn->GetVariable("hit_miniscript")->SetString("RemoveEntity(this.name);");
    // This time the hit script removes the urn, and no second sound is recorded.
    level->OnObjectHit(*urn, "bow");
    EXPECT_EQ(level->FindEntity("obj_urn"), nullptr);
    EXPECT_EQ(sounds.played.size(), 1u);
    SetLevelServices(previous);
}

} // namespace
