// What the player shows and says: the portrait by state and health, voice
// lines drawn from their arrays, the cursor's item given back when he is
// clicked, and the attack, defence and damage shown for the active weapon.
#include "player/portrait_voice.h"

#include "player/shown_values.h"
#include "tests/player/player_fixture.h"
#include "tests/player/sound_recorder.h"
#include "world/game/game_screens.h"

#include <set>
#include <string>

namespace {

class PlayerShownTest : public PlayerTest {
protected:
    PlayerShownTest() {
        // state_sleep 10 keeps the tired portrait away until a test sets it to 0. With these
        // values, exactly 50 health already counts as hurt.
        SetGlobals({{"stat_cur_constitution", "10"}, {"health_totalmult", "100"}, {"state_sleep", "10"}});
    }
    // Seeds the portrait with 9, so a state that leaves the portrait alone shows up as 9. Then
    // runs one portrait update and reads the result back.
    int Portrait(const char* state, const char* health) {
        SetGlobals({{"state", state}, {"health_total", health}, {"portrait", "9"}});
        UpdatePlayerPortrait(*level, *player);
        return GlobalInt("portrait");
    }
    CSoundRecorder sounds;
};

} // namespace

TEST_F(PlayerShownTest, PortraitFollowsStateHealthAndSleep) {
    EXPECT_EQ(Portrait("normal", "51"), kPortraitCalm);
    EXPECT_EQ(Portrait("normal", "50"), kPortraitHurt); // exactly half is hurt
    EXPECT_EQ(Portrait("fighting", "51"), kPortraitFighting);
    EXPECT_EQ(Portrait("bowaim", "50"), kPortraitFightingHurt);
    EXPECT_EQ(Portrait("gunaim", "10"), 9); // other states keep it
    EXPECT_EQ(Portrait("dead", "0"), 9);
    SetGlobals({{"state_sleep", "0"}});
    EXPECT_EQ(Portrait("normal", "100"), kPortraitTired);

    // Frame 5 of the fight set counts as a flinch and gives the hit portrait. Frame 4 does not.
    Show(kSetFight, 5); // the flinch
    EXPECT_EQ(Portrait("fighting", "100"), kPortraitHit);
    Show(kSetFight, 4);
    EXPECT_EQ(Portrait("fighting", "100"), kPortraitFighting);

    // A maximum of 0: healthy while there is health, hurt at none.
    SetGlobals({{"health_totalmult", "0"}, {"state_sleep", "10"}});
    EXPECT_EQ(Portrait("normal", "5"), kPortraitCalm);
    EXPECT_EQ(Portrait("normal", "0"), kPortraitHurt);
}

TEST_F(PlayerShownTest, VoiceLinesComeFromTheArrayUpToItsFirstGap) {
    // Index 2 is missing, so lines are drawn only from indices 0 and 1, and d.wav is never heard.
    // Forty calls make hearing both lines all but certain. Each line plays on the sfxCharge entity
    // as a voice, under data/player/voices/.
    SetGlobals({{"say_ouch0", "a.wav"}, {"say_ouch1", "b.wav"}, {"say_ouch3", "d.wav"}});
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i)
        PlayerSay(*level, "say_ouch");
    for (const CSoundRecorder::Played& p : sounds.played) {
        heard.insert(p.name);
        EXPECT_EQ(p.entity, level->FindEntity("sfxCharge"));
        EXPECT_TRUE(p.voice);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"data/player/voices/a.wav", "data/player/voices/b.wav"}));

    sounds.played.clear();
    // A name with no array entries plays nothing, and with sfxCharge removed even a filled array
    // stays silent.
    PlayerSay(*level, "say_nothing");
    level->RemoveEntity("sfxCharge");
    PlayerSay(*level, "say_ouch");
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(PlayerShownTest, ClickingHimselfReturnsTheCursorsItem) {
    // With an empty cursor, clicking himself plays his say_datsme line.
    SetGlobals({{"say_datsme0", "me.wav"}, {"cursor_count", "0"}});
    ReturnCursorItem(*level, *player, 1);
    EXPECT_EQ(sounds.Names(), std::vector<std::string>{"data/player/voices/me.wav"});

    // Coins go straight into money, and the cursor count drops to 0.
    SetGlobals({{"cursor_item", "coins"}, {"cursor_count", "250"}, {"money", "0"}});
    ReturnCursorItem(*level, *player, 1);
    EXPECT_EQ(GlobalInt("cursor_count"), 0);
    EXPECT_EQ(GlobalInt("money"), 250);

    // Any other item goes into his inventory with the cursor's count.
    SetGlobals({{"cursor_item", "apple"}, {"cursor_count", "3"}});
    ReturnCursorItem(*level, *player, 1);
    EXPECT_EQ(GlobalInt("cursor_count"), 0);
    EXPECT_EQ(level->PlayerHasItem("apple"), 3);
}

// With the HUD's pouch installed the coins go to it alone.
TEST_F(PlayerShownTest, ReturnedCoinsGoToTheInstalledPouch) {
    // Static, so the captureless lambda can reach it. It is reset on each run.
    static int handed = 0;
    handed = 0;
    CGameScreens screens;
    screens.addMoney = [](CEngine&, int amount) { handed += amount; };
    // The previous screens come back right after the call, so later tests see the old hooks.
    const CGameScreens previous = SetGameScreens(screens);
    SetGlobals({{"cursor_item", "money_pouch"}, {"cursor_count", "40"}, {"money", "7"}});
    ReturnCursorItem(*level, *player, 1);
    SetGameScreens(previous);
    EXPECT_EQ(handed, 40);
    // The pouch hook takes all 40. Money stays at 7, and no pouch item is added to his inventory.
    EXPECT_EQ(GlobalInt("money"), 7);
    EXPECT_EQ(level->PlayerHasItem("money_pouch"), 0);
    EXPECT_EQ(GlobalInt("cursor_count"), 0);
}

TEST_F(PlayerShownTest, ShownValuesFollowTheActiveWeaponConditionsAndDisabledParts) {
    // Weapon 1 reads the prim_ values. Attack shows the larger mod (9), the minimum the smaller of
    // the two minimums (3), and the maximum the larger of the two maximums (8).
    SetGlobals({{"weapon_active", "1"},
                {"prim_attack1_mod", "7"},
                {"prim_attack2_mod", "9"},
                {"prim_damage1_min", "4"},
                {"prim_damage2_min", "3"},
                {"prim_damage1_max", "8"},
                {"prim_damage2_max", "6"},
                {"defense_total", "20"}});
    EXPECT_EQ(GetShownAttack(*level), 9);
    EXPECT_EQ(GetShownDefense(*level), 20);
    EXPECT_EQ(GetShownDamageMin(*level), 3);
    EXPECT_EQ(GetShownDamageMax(*level), 8);

    // The bow: its shot's minimum even when the slash's is smaller.
    SetGlobals({{"weapon_active", "2"},
                {"sec_attack1_mod", "12"},
                {"sec_attack2_mod", "4"},
                {"sec_damage1_min", "5"},
                {"sec_damage2_min", "1"},
                {"sec_damage1_max", "10"},
                {"sec_damage2_max", "2"}});
    EXPECT_EQ(GetShownAttack(*level), 12);
    EXPECT_EQ(GetShownDamageMin(*level), 5);
    EXPECT_EQ(GetShownDamageMax(*level), 10);

    // Focus adds its 5 points to attack and the disabled right arm takes 4 off. Avoid adds 6 to
    // defence and the left arm takes 3. The torso's 0.5 scales damage: the maximum of 10 becomes
    // 5.
    SetGlobals({{"state_focus", "3"},
                {"state_focuspoints", "5"},
                {"health_rightarmstate", "1"},
                {"part_rightarm_penalty", "-4"},
                {"state_avoid", "1"},
                {"state_avoidpoints", "6"},
                {"health_leftarmstate", "1"},
                {"part_leftarm_penalty", "-3"},
                {"health_torsostate", "1"},
                {"part_torso_penalty", "0.5"},
                {"sec_damage1_min", "1"}});
    EXPECT_EQ(GetShownAttack(*level), 12 + 5 - 4);
    EXPECT_EQ(GetShownDefense(*level), 20 + 6 - 3);
    EXPECT_EQ(GetShownDamageMin(*level), 1); // 0.5 truncated to 0 shows as 1
    EXPECT_EQ(GetShownDamageMax(*level), 5);

    // Saved numbers beyond reason show at the ends of the int range.
    SetGlobals({{"sec_attack1_mod", "2147483647"},
                {"state_focuspoints", "2147483647"},
                {"defense_total", "-2147483648"},
                {"part_leftarm_penalty", "-2147483648"},
                {"part_torso_penalty", "1e30"}});
    EXPECT_EQ(GetShownAttack(*level), 2147483647);
    EXPECT_EQ(GetShownDefense(*level), -2147483647 - 1);
    EXPECT_EQ(GetShownDamageMax(*level), 2147483647);
}
