// Where the sample game used to be silent, a newcomer is told: the way
// into the meadow, where the first robbers wait, says how a blow is struck
// and brings up the hint on fighting, on whichever side of the road he
// comes in; Maren's quest, which teaches the first skill, brings up the
// hint on skill points and K, and the journal's entry says both. Taking up
// the weapon or swapping it floats no words over him: the hint and the
// journal teach Space and Q.
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "tests/ui/sample_game_fixture.h"
#include "tests/ui/scan_codes.h"
#include "world/level/level.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

class SampleMeadow : public SampleGameIn {
protected:
    SampleMeadow() : SampleGameIn("meadow") {}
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

// The two sides of the road into the meadow, each a trigger of its own.
struct SRoadSide {
    const char* name;
    float y;
};

void PrintTo(const SRoadSide& side, std::ostream* out) { *out << side.name; }

// The road's sides: north of y -512 the first trigger, south of it the second.
constexpr SRoadSide kNorthSide{"north", -300.0f};
constexpr SRoadSide kSouthSide{"south", -600.0f};

class SampleWords : public SampleMeadow, public ::testing::WithParamInterface<SRoadSide> {};

// East of where the village lets him in, on the side of the road the
// parameter names: a line on the screen says how to strike, and the hint
// button lights on the hint that says it all. Once only: coming in on the
// other side afterwards says nothing.
TEST_P(SampleWords, TheWayIntoTheMeadowSaysHowABlowIsStruck) {
    Tick(40);
    const CEntity* const entry = Level()->FindEntity("entry0");
    ASSERT_NE(entry, nullptr);
    const float other = GetParam().y == kNorthSide.y ? kSouthSide.y : kNorthSide.y;
    for (const float y : {GetParam().y, other}) {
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
        if (y == GetParam().y) {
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

INSTANTIATE_TEST_SUITE_P(Sample, SampleWords, ::testing::Values(kNorthSide, kSouthSide),
                         [](const ::testing::TestParamInfo<SRoadSide>& side) { return side.param.name; });

// Space takes up the weapon and Q, in the stance, swaps it: nothing floats
// over him naming either, even with words for it in the globals.
TEST_F(SampleMeadow, TakingUpOrSwappingTheWeaponFloatsNoWordsOverHim) {
    SetGlobal("msg_weaponinhand", "In hand:");
    Tick(40);
    ASSERT_EQ(Global("weapon_active"), "1");
    const std::string primary = Global("item_name_" + Global("equip_primary"));
    const std::string secondary = Global("item_name_" + Global("equip_secondary"));
    ASSERT_FALSE(primary.empty());
    ASSERT_FALSE(secondary.empty());
    const auto namesAWeapon = [&] {
        for (const std::string& text : FloatingTexts())
            if (text.find(primary) != std::string::npos || text.find(secondary) != std::string::npos ||
                text.find("In hand") != std::string::npos)
                return true;
        return false;
    };
    Press(kScanSpace);
    Tick(20);
    ASSERT_EQ(Global("state"), "fighting");
    EXPECT_FALSE(namesAWeapon()) << testing::PrintToString(FloatingTexts());
    Tick(40);
    Press(kScanQ);
    EXPECT_EQ(Global("weapon_active"), "2");
    EXPECT_FALSE(namesAWeapon()) << testing::PrintToString(FloatingTexts());
}

} // namespace
