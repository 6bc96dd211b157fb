// World objects: the reach of a click, chests, items tried on objects,
// objects that hand items out, reading and examining signs, scripts that
// remove their own object, the highlight blink and the texts over objects.
#include "tests/world/item_fixture.h"
#include "tests/world/test_script_game.h"

#include "platform/input_device.h"
#include "platform/key_scancodes.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/text_process.h"
#include "world/level/level_globals.h"

#include <string>
#include <vector>

namespace {

// Fixture on top of the item tests, so level, player and chest come from ItemsTest; it adds a
// helper that places new objects next to the player.
class WorldObjectsTest : public ItemsTest {
protected:
    // The new object is placed at the player's x and y plus the offsets, with z 0; the default
    // offset puts it 40 units to one side, within any reach used here.
    CEntity* AddObject(const char* key, NamedValues values, float dx = 40.0f, float dy = 0.0f) {
        CEntity* const object = AddEntity(*level, key, values);
        object->SetPosition(player->GetPositionX() + dx, player->GetPositionY() + dy, 0.0f);
        return object;
    }
};

// Reach is checked separately on each axis, not as a straight line. At distance 0 the reach is
// 150, so (150, -150) is reached, about 212 away in a straight line, while 151 on either axis is
// not. Distance 40 reaches (40, 40) but not 40.5, and -1 reaches anything.
TEST_F(WorldObjectsTest, AClickReachesAsFarAsTheObjectsDistance) {
    struct SReach {
        const char* distance;
        float dx, dy;
        bool reached;
    };
    const SReach cases[] = {
        {"0", 150.0f, -150.0f, true}, {"0", 151.0f, 0.0f, false}, {"0", 0.0f, -151.0f, false},
        {"40", 40.0f, 40.0f, true},   {"40", 40.5f, 0.0f, false}, {"-1", 5000.0f, -5000.0f, true},
    };
    for (const SReach& c : cases) {
        SCOPED_TRACE(std::string(c.distance) + " at " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        // Said lines and the container are reset for each case, so one case's result cannot
        // satisfy the next.
        Said().clear();
        level->GetVariable("container")->Clear();
        CEntity* const box = AddObject("obj_box", {{"is_chest", "1"}, {"distance", c.distance}}, c.dx, c.dy);
        level->ClickObject(*player, *box, CLevel::kClickUse);
        EXPECT_EQ(Var(*level, "container"), c.reached ? "obj_box" : "");
        EXPECT_EQ(Said(), c.reached ? std::vector<std::string>{} : std::vector<std::string>{"say_toofar"});
    }
    // An object a use click does nothing to is too far all the same.
    Said().clear();
    // A rock with no properties still gets "too far" at 151, and nothing at all within 40.
    CEntity* const rock = AddObject("obj_rock", {}, 151.0f, 0.0f);
    level->ClickObject(*player, *rock, CLevel::kClickUse);
    EXPECT_EQ(Said(), std::vector<std::string>{"say_toofar"});
    Said().clear();
    rock->SetPosition(player->GetPositionX() + 40.0f, player->GetPositionY(), 0.0f);
    level->ClickObject(*player, *rock, CLevel::kClickUse);
    EXPECT_TRUE(Said().empty());
}

// Use-clicking a chest opens it as the level's container, plays its animation at its is_chest
// value, resets the vend and seed variables to 0 and plays the cabinet sound. The gem on the
// cursor stays there even though the chest lists gem as an item.
TEST_F(WorldObjectsTest, AChestOpensInTheContainerPanelAndTakesNoItems) {
    CEntitySoundRecorder sounds;
    chest->SetRenderer("data/misc/cursor.rs");
    chest->GetVariable("is_chest")->SetInt(4);
    chest->GetVariable("num_interactive_items")->SetInt(1);
    chest->GetVariable("item_name0")->SetString("gem");
    level->GetVariable("container_vend")->SetBool(true);
    level->GetVariable("container_seed")->SetInt(15);
    Setup("cursor=gem:1");
    level->ClickObject(*player, *chest, CLevel::kClickUse);
    EXPECT_EQ(Var(*level, "container"), "obj_chest");
    EXPECT_EQ(Var(*level, "container_vend"), "0");
    EXPECT_EQ(Var(*level, "container_seed"), "0");
    EXPECT_EQ(chest->GetAnimation(), 4);
    EXPECT_EQ(sounds.played, std::vector<std::string>{"obj_chest: data/soundfx/cabinet.wav"});
    EXPECT_EQ(Describe(), "cursor=gem:1");
}

// A held item matches a slot either by its own name or by its type from the globals. A hairpin of
// type lockpick uses slot 1: it runs the slot's script, shows its text for 120 ticks, plays its
// voice on the player and the combine sound on the door, and swaps the cursor item for bent_wire,
// keeping the count of 3.
TEST_F(WorldObjectsTest, AnObjectAcceptsAHeldItemByKeyOrByType) {
    CEntitySoundRecorder sounds;
    WriteScript("door_unlock", "this.unlocked = 1;");
    // The third place names no item: it takes none, not every item
    // without a type (bread's type reads empty).
    CEntity* const door = AddObject("obj_door", {{"num_interactive_items", "3"},
                                                 {"item_name0", "key_gold"},
                                                 {"item_name1", "lockpick"},
                                                 {"item_startscript1", "door_unlock"},
                                                 {"item_text1", "Click."},
                                                 {"item_voice1", "data/soundfx/beep.wav"},
                                                 {"item_return1", "bent_wire"},
                                                 {"item_text2", "Anything fits."}});
    // Gives hairpin the type lockpick; bread has no type entry.
    SetGlobals({{"item_type_hairpin", "lockpick"}});

    Setup("cursor=bread:2");
    level->ClickObject(*player, *door, CLevel::kClickUse);
    // A held item with no matching slot only makes the player say "not work": no script, no text,
    // no sound.
    EXPECT_EQ(Said(), std::vector<std::string>{"say_notwork"});
    EXPECT_EQ(Var(*door, "unlocked"), "");
    EXPECT_EQ(Var(*door, "display_text"), "");
    EXPECT_TRUE(sounds.played.empty());

    Said().clear();
    Setup("cursor=hairpin:3");
    level->ClickObject(*player, *door, CLevel::kClickUse);
    EXPECT_TRUE(Said().empty());
    EXPECT_EQ(Var(*door, "unlocked"), "1");
    EXPECT_EQ(Var(*door, "display_text"), "Click.");
    EXPECT_EQ(Var(*door, "display_delay"), "120");
    EXPECT_EQ(Describe(), "cursor=bent_wire:3");
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"player: data/soundfx/beep.wav (voice)",
                                                       "obj_door: data/soundfx/bonus/combine.wav"}));
}

// Each click hands out up to the per-click amount, 2, from a stock of 5, giving 2, 2, 1 and then
// 0. The emptied giver stops being interactive and ends tinted with red 0.7 and unlit.
TEST_F(WorldObjectsTest, AGiverHandsOutItsItemAHandfulAtATimeThenIsPlainScenery) {
    g_lightingFlag = true;
    SetGlobals({{"item_perclick_arrow", "2"}});
    CEntity* const quiver = AddObject(
        "obj_quiver", {{"is_interactive", "1"}, {"action_item", "arrow"}, {"action_item_count", "5"}});
    std::vector<std::string> handed;
    for (int click = 0; click < 4; ++click) {
        // The cursor count is zeroed before each click, so the recorded count is just what that
        // click handed out.
        SetGlobals({{"cursor_count", "0"}});
        level->ClickObject(*player, *quiver, CLevel::kClickUse);
        handed.push_back(Global("cursor_item") + ":" + Global("cursor_count"));
    }
    EXPECT_EQ(handed, (std::vector<std::string>{"arrow:2", "arrow:2", "arrow:1", "arrow:0"}));
    EXPECT_EQ(Var(*quiver, "is_interactive"), "0");
    EXPECT_EQ(quiver->GetRed(), 0.7f);
    EXPECT_FALSE(quiver->IsLit());
}

// Each use click runs the start script, so the gate rises twice over two clicks. The miniscript
// runs on the first click only and is then emptied. The click also sets the action text and
// creates a cutscene entity.
TEST_F(WorldObjectsTest, AnEmptyHandUsesTheObjectAndItsMiniscriptRunsOnce) {
    CEntitySoundRecorder sounds;
    WriteScript("lever_pull", "globals.gate = globals.gate + 1;");
    CEntity* const lever = AddObject("obj_lever", {{"is_interactive", "1"},
                                                   {"action_startscript", "lever_pull"},
                                                   {"action_miniscript", "this.pulled = this.pulled + 1;"},
                                                   {"action_cutscene", "look"},
                                                   {"action_text", "The gate rumbles."}});
    level->ClickObject(*player, *lever, CLevel::kClickUse);
    level->ClickObject(*player, *lever, CLevel::kClickUse);
    EXPECT_EQ(Global("gate"), "2");
    EXPECT_EQ(Var(*lever, "pulled"), "1");
    EXPECT_EQ(Var(*lever, "action_miniscript"), "");
    EXPECT_EQ(Var(*lever, "display_text"), "The gate rumbles.");
    EXPECT_NE(level->FindEntity("cutscene"), nullptr);
    // Examining is not using: another mode does nothing at all.
    level->ClickObject(*player, *lever, 3);
    EXPECT_EQ(Global("gate"), "2");
}

// The sign sits 900 away, yet examining it gives no "too far". Its read text shows only when
// reading is on and the reader's level is above read_level; a reader at level 2 does not pass 2,
// but 3 does. Otherwise the examine text shows. The object start script runs on every examine.
TEST_F(WorldObjectsTest, ASignShowsItsReadTextOnlyToAReaderAboveItsLevel) {
    WriteScript("sign_seen", "this.seen = this.seen + 1;");
    CEntity* const sign = AddObject("obj_sign",
                                    {{"read_level", "2"},
                                     {"read_text", "Beware the bridge troll."},
                                     {"examine_text", "Runes you cannot read."},
                                     {"object_startscript", "sign_seen"}},
                                    900.0f);
    struct SReader {
        const char* read;
        const char* readLevel;
        const char* text;
    };
    const SReader readers[] = {
        {"0", "5", "Runes you cannot read."},
        {"1", "2", "Runes you cannot read."},
        {"1", "3", "Beware the bridge troll."},
    };
    for (const SReader& reader : readers) {
        SetGlobals({{"state_read", reader.read}, {"state_readlevel", reader.readLevel}});
        level->ClickObject(*player, *sign, CLevel::kClickExamine);
        EXPECT_EQ(Var(*sign, "display_text"), reader.text);
    }
    EXPECT_EQ(Var(*sign, "seen"), "3");
    EXPECT_TRUE(Said().empty());

    // A reader's cutscene is asked for once and is all that happens.
    sign->GetVariable("read_cutscene")->SetString("look");
    sign->GetVariable("display_text")->Clear();
    level->ClickObject(*player, *sign, CLevel::kClickExamine);
    EXPECT_EQ(Var(*level, "startcutscene"), "look");
    EXPECT_EQ(Var(*sign, "read_cutscene"), "");
    EXPECT_EQ(Var(*sign, "seen"), "3");
    EXPECT_EQ(Var(*sign, "display_text"), "");

    // An examine cutscene starts once and ends the click.
    SetGlobals({{"state_read", "0"}});
    sign->GetVariable("examine_cutscene")->SetString("look");
    level->ClickObject(*player, *sign, CLevel::kClickExamine);
    EXPECT_NE(level->FindEntity("cutscene"), nullptr);
    EXPECT_EQ(Var(*sign, "examine_cutscene"), "");
    EXPECT_EQ(Var(*sign, "display_text"), "");
}

// Each path whose script removes its own object stops there without error and plays no sound. The
// door still hands back bent_key. The trap's miniscript never runs after its start script removes
// it, so the global stays empty.
TEST_F(WorldObjectsTest, ScriptsThatRemoveTheirOwnObjectEndWhatFollowsQuietly) {
    CTestScriptGame game(Globals(), *level);
    CEntitySoundRecorder sounds;
    WriteScript("vanish", "RemoveEntity(this.name);");
    AddObject("obj_lever", {{"is_interactive", "1"},
                            {"action_miniscript", "RemoveEntity(this.name);"},
                            {"action_text", "Gone."}});
    level->ClickObject(*player, *level->FindEntity("obj_lever"), CLevel::kClickUse);
    EXPECT_EQ(level->FindEntity("obj_lever"), nullptr);

    AddObject("obj_door", {{"num_interactive_items", "1"},
                           {"item_name0", "key"},
                           {"item_startscript0", "vanish"},
                           {"item_return0", "bent_key"}});
    Setup("cursor=key:1");
    level->ClickObject(*player, *level->FindEntity("obj_door"), CLevel::kClickUse);
    EXPECT_EQ(level->FindEntity("obj_door"), nullptr);
    EXPECT_EQ(Describe(), "cursor=bent_key:1");

    AddObject("obj_sign", {{"object_startscript", "vanish"}, {"examine_text", "Words."}});
    level->ClickObject(*player, *level->FindEntity("obj_sign"), CLevel::kClickExamine);
    EXPECT_EQ(level->FindEntity("obj_sign"), nullptr);

    AddObject("obj_trap", {{"startscript", "vanish"}, {"miniscript", "globals.ran = 1;"}});
    level->RunObjectScript(*level->FindEntity("obj_trap"), true);
    EXPECT_EQ(level->FindEntity("obj_trap"), nullptr);
    EXPECT_EQ(Global("ran"), "");
    EXPECT_TRUE(sounds.played.empty());
}

// The file script runs before the miniscript, and both run on every call, while the miniscript is
// kept. The second argument decides whether the text is shown: false leaves the delay unset, true
// sets it to 120 unless a text is already counting down.
TEST_F(WorldObjectsTest, AnObjectScriptRunsFileThenTextAndShowsItsTextOnce) {
    WriteScript("trap_fire", "this.fired = this.fired + 1;");
    CEntity* const trap = AddObject("trap_spikes", {{"startscript", "trap_fire"},
                                                    {"miniscript", "this.count = this.count + 1;"},
                                                    {"trigger_text", "Spikes!"}});
    level->RunObjectScript(*trap, false);
    EXPECT_EQ(Var(*trap, "display_delay"), "");
    level->RunObjectScript(*trap, true);
    EXPECT_EQ(Var(*trap, "fired"), "2");
    EXPECT_EQ(Var(*trap, "count"), "2");
    EXPECT_EQ(Var(*trap, "miniscript"), "this.count = this.count + 1;");
    EXPECT_EQ(Var(*trap, "display_delay"), "120");
    // A text already showing is not started over.
    trap->GetVariable("display_delay")->SetInt(7);
    level->RunObjectScript(*trap, true);
    EXPECT_EQ(Var(*trap, "display_delay"), "7");

    // The trap's text shows for its ticks, then is gone.
    trap->GetVariable("display_delay")->SetInt(120);
    for (int tick = 0; tick < 119; ++tick)
        level->UpdateTriggerSense(*trap);
    EXPECT_EQ(Var(*trap, "trigger_text"), "Spikes!");
    level->UpdateTriggerSense(*trap);
    EXPECT_EQ(Var(*trap, "trigger_text"), "");
    EXPECT_EQ(Var(*trap, "display_delay"), "0");
}

// Over its last 15 ticks an object's text fades by the ticks it had this
// tick, a trap's by the ticks it has left after it.
TEST_F(WorldObjectsTest, TextsFadeOverTheirLastTicks) {
    // Every point shows in the middle of the screen.
    struct SProjection {
        // Replaces the world-to-screen projection for the test's lifetime, so every text lands at
        // the screen centre. The destructor removes the replacement.
        SProjection() {
            CTextProcess::SetWorldToScreen(
                [](CProcess&, float, float, float, float& screenX, float& screenY) {
                    screenX = 512.0f;
                    screenY = 384.0f;
                });
        }
        ~SProjection() { CTextProcess::SetWorldToScreen(nullptr); }
    } const projection;
    // The screen size is set to 1024 by 768.
    engine->GetSettings().SetScreenSize(1024, 768);
    CTextProcess& text = *engine->GetSmallText();
    CEntity* const sign = AddObject("obj_sign", {{"display_text", "A"}, {"display_delay", "14"}});
    CEntity* const trap = AddObject("trap_pit", {{"trigger_text", "B"}, {"display_delay", "14"}});
    // The text is cleared so that the printed count covers only these two updates.
    text.Clear();
    level->UpdateTrapSense(*sign);
    level->UpdateTriggerSense(*trap);
    ASSERT_EQ(text.GetPrintedCount(), 2);
    EXPECT_FLOAT_EQ(text.GetGlyphEntity(0)->GetAlpha(), 14.0f / 15.0f);
    // Both objects start with a delay of 14. The sign fades by the 14 it had, giving 14/15; the
    // trap fades by the 13 it has left after this tick, giving 13/15.
    EXPECT_FLOAT_EQ(text.GetGlyphEntity(1)->GetAlpha(), 13.0f / 15.0f);
}

// Icons need the sense state: without it a trapped box gets none. With state_sense 3, the box gets
// an icon named after it, one unit lower in y, marked as maintained. A trap gets one without being
// flagged, and an unflagged object gets none.
TEST_F(WorldObjectsTest, SensingShowsAnIconOverTrappedObjectsAndTraps) {
    CEntity* const box = AddObject("obj_box", {{"is_trap", "1"}});
    CEntity* const trap = AddObject("trap_pit", {});
    level->UpdateTrapSense(*box);
    EXPECT_EQ(level->FindEntity("sfxIconSense_obj_box"), nullptr);
    SetGlobals({{"state_sense", "3"}});
    level->UpdateTrapSense(*box);
    level->UpdateTriggerSense(*trap);
    CEntity* const icon = level->FindEntity("sfxIconSense_obj_box");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetRendererName(), "data/specialfx/icons/sensetrap.rs");
    EXPECT_EQ(icon->GetPositionY(), box->GetPositionY() - 1.0f);
    EXPECT_EQ(Var(*icon, "maintained"), "1");
    EXPECT_NE(level->FindEntity("sfxIconSense_trap_pit"), nullptr);
    // An object that is not trapped shows none.
    CEntity* const crate = AddObject("obj_crate", {});
    level->UpdateTrapSense(*crate);
    EXPECT_EQ(level->FindEntity("sfxIconSense_obj_crate"), nullptr);
}

// While the highlight key is held, interactive objects are tinted with green 0.2 and unlit, and
// plain ones keep their colour. Once the blinker passes 15, the blue target alternates every 15
// ticks between the night tint and 0.2. After release the object is lit again with a green target
// of 0.7, or 1.0 when updated with true.
TEST_F(WorldObjectsTest, HeldHighlightBlinksUsableObjectsRedAndReleaseFadesThemBack) {
    platform::QueuedInputDevice device;
    engine->GetInput().SetInputDevice(&device);
    engine->GetInput().AddMouseHold();
    g_lightingFlag = true;
    CEntity* const lever = AddObject("obj_lever", {{"is_interactive", "1"}});
    CEntity* const rock = AddObject("obj_rock", {});
    rock->SetColor(0.3f, 0.3f, 0.3f);
    // One step polls input, updates both objects and then the lever entity itself.
    const auto tick = [&] {
        engine->GetInput().PollInput();
        level->UpdateWorldObject(*lever, false);
        level->UpdateWorldObject(*rock, false);
        lever->Update(false);
    };
    engine->GetInput().PollInput(); // the first poll clears every action
    device.PushKey(platform::scan::kTab, true);
    tick();
    ASSERT_TRUE(engine->GetInput().IsHeld(kActionHighlight));
    EXPECT_EQ(lever->GetGreen(), 0.2f);
    EXPECT_FALSE(lever->IsLit());
    EXPECT_EQ(rock->GetGreen(), 0.3f);

    // Past 15 ticks it fades toward the night tint and back every 15.
    SetGlobals({{"highlight_blinker", "20"}});
    tick();
    EXPECT_EQ(lever->GetBlueTarget(), kNightTintBlue);
    SetGlobals({{"highlight_blinker", "31"}});
    tick();
    EXPECT_EQ(lever->GetBlueTarget(), 0.2f);

    device.PushKey(platform::scan::kTab, false);
    // An extra poll so that the release is read before the step.
    engine->GetInput().PollInput();
    tick();
    ASSERT_FALSE(engine->GetInput().IsHeld(kActionHighlight));
    EXPECT_TRUE(lever->IsLit());
    EXPECT_EQ(lever->GetGreenTarget(), 0.7f);
    level->UpdateWorldObject(*lever, true);
    EXPECT_EQ(lever->GetGreenTarget(), 1.0f);
    engine->GetInput().SetInputDevice(nullptr);
}

// Each request is served once and its flag is cleared. Disabling hides the door and zeroes
// light_showbyday. Enabling leaves light_showbynight at 1.
TEST_F(WorldObjectsTest, EnableAndDisableRequestsAreServedOnce) {
    CEntity* const door = AddObject("obj_door", {{"is_disabled", "1"}, {"light_showbyday", "1"}});
    level->UpdateWorldObject(*door, false);
    EXPECT_FALSE(door->IsVisible());
    EXPECT_EQ(Var(*door, "is_disabled"), "0");
    EXPECT_EQ(Var(*door, "light_showbyday"), "0");
    door->GetVariable("is_enabled")->SetBool(true);
    level->UpdateWorldObject(*door, false);
    EXPECT_EQ(Var(*door, "is_enabled"), "0");
    EXPECT_EQ(Var(*door, "light_showbynight"), "1");
}

} // namespace
