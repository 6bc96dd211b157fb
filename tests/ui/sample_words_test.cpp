// Where the sample game used to be silent, a newcomer is told: the way
// into the meadow, where the first robbers wait, says how a blow is struck
// and brings up the hint on fighting; taking up the weapon or swapping it
// names the one in hand over the player; Maren's quest, which teaches the
// first skill, brings up the hint on skill points and K, and the journal's
// entry says both.
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "tests/ui/sample_game_fixture.h"
#include "tests/ui/scan_codes.h"
#include "world/level/level.h"

#include <string>
#include <vector>

namespace {

class SampleWords : public SampleGameTest {
protected:
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            TakeDownLoadingPicture(*engine);
            Ticks(1);
        }
    }
    void Press(int scanCode) {
        device.PushKey(scanCode, true);
        Tick();
        device.PushKey(scanCode, false);
        Tick();
    }
    void PutPlayerAt(float x, float y) {
        CEntity* const player = Level()->FindPlayer();
        player->SetPosition(x, y, 0.0f);
        player->MoveTo(x, y, 0.0f, 1.0f, 0.0f);
    }
    // The texts of the live floating messages over the level.
    std::vector<std::string> FloatingTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < CLevel::kMaxFloatingMessages; ++i) {
            const std::string slot = std::to_string(i);
            if (Level()->GetVariable("message_delay" + slot)->GetInt() <= 0)
                break;
            texts.emplace_back(Level()->GetVariable("message_text" + slot)->GetString());
        }
        return texts;
    }
    bool Floats(const std::string& text) {
        for (const std::string& shown : FloatingTexts())
            if (shown == text)
                return true;
        return false;
    }
    static bool Says(const std::string& text, std::initializer_list<const char*> words) {
        for (const char* word : words)
            if (text.find(word) == std::string::npos)
                return false;
        return true;
    }
    std::string Hint(int page) {
        return Global("hint_text" + std::to_string(page)) + "\n" +
               Global("hint_text" + std::to_string(page) + "_2");
    }
};

// East of where the village lets him in, on either side of the road: a
// line on the screen says how to strike, and the hint button lights on the
// hint that says it all. Once only.
TEST_P(SampleWords, TheWayIntoTheMeadowSaysHowABlowIsStruck) {
    Tick(40);
    const CEntity* const entry = Level()->FindEntity("entry0");
    ASSERT_NE(entry, nullptr);
    for (const float y : {-300.0f, -600.0f}) {
        SCOPED_TRACE(y);
        game->GetVariable("smpl_message_delay")->SetInt(0);
        game->GetVariable("hint_index")->SetInt(0);
        game->GetVariable("hint_counter")->SetInt(0);
        PutPlayerAt(entry->GetPositionX(), y);
        Tick(3);
        for (float x = entry->GetPositionX(); x < entry->GetPositionX() + 200.0f; x += 10.0f) {
            PutPlayerAt(x, y);
            Tick();
        }
        if (y == -300.0f) {
            EXPECT_TRUE(Says(Global("smpl_message_text"), {"Space", "Walk up", "hold the left button"}))
                << Global("smpl_message_text");
            EXPECT_GT(game->GetVariable("smpl_message_delay")->GetInt(), 0);
            EXPECT_EQ(Global("hint_index"), "4");
            EXPECT_GT(game->GetVariable("hint_counter")->GetInt(), 0);
        } else {
            EXPECT_EQ(game->GetVariable("smpl_message_delay")->GetInt(), 0) << "said twice";
            EXPECT_EQ(Global("hint_index"), "0");
        }
    }
    EXPECT_TRUE(Says(Hint(4), {"Space", "Q swaps", "Walk up", "hold the left button", "afar"})) << Hint(4);
}

// Space takes up the weapon in hand and names it over him; Q, in the
// stance, swaps it and names the other.
TEST_P(SampleWords, TakingUpOrSwappingTheWeaponNamesTheOneInHand) {
    Tick(40);
    ASSERT_EQ(Global("weapon_active"), "1");
    Press(kScanSpace);
    Tick(20);
    EXPECT_TRUE(Floats("In hand: " + Global("item_name_" + Global("equip_primary"))))
        << testing::PrintToString(FloatingTexts());
    ASSERT_EQ(Global("state"), "fighting");
    Tick(40);
    Press(kScanQ);
    EXPECT_EQ(Global("weapon_active"), "2");
    EXPECT_TRUE(Floats("In hand: " + Global("item_name_" + Global("equip_secondary"))))
        << testing::PrintToString(FloatingTexts());
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleWords, ::testing::Values("meadow"));

} // namespace
