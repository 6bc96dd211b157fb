// The meadow's fights with the bow and with the poacher, played with the
// keys and the mouse as the README tells. The sample's bow, taken in hand
// with Q in the fight stance, shoots the cutthroat as he comes: the left
// button pressed on him and held while the bar beside the player fills,
// the pointer kept on him as the view leans toward it, and let go on him;
// the README tells that hand, and how far the bow shoots, in the words a
// test here reads. Once the README told only that a held button strikes:
// a newcomer held it on him as with the sabre, the bar filled, and no
// arrow ever flew (the shot leaves as the button comes up; a pointer held
// still while the view leans is off him by then, and the bow is lowered
// unshot). Once it told no reach: arrows loosed from some 700 units fell
// on him without a blow or a "Missed". The game was right both times; the
// play test shows that the README's hand shoots him, and the README test
// fails where its words leave that hand or the reach out.
// The poacher keeps his stand, well clear of the level's lower edge, and
// shoots a player who fights him within his bow's reach, and the player
// beats him with the sabre or with the bow. Once the first blow knocked
// him a step off, out of the reach of the player's blade and of his own
// bow: the player held the button on him and neither struck again, and
// every blow that landed drove him further toward the lower edge.
#include "characters/fighting/attack_choice.h"
#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "runtime/engine_input.h"
#include "runtime/key_bindings.h"
#include "runtime/key_names.h"
#include "tests/support/shipped_data.h"
#include "tests/ui/sample_game_fixture.h"
#include "world/level/level.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <regex>
#include <set>
#include <string>

namespace {

// A character's figure stands up from his foot: the pointer goes this far
// above it.
constexpr float kFigureMiddle = 30.0f;
// The bar fills in under two seconds; he lets go once it is full.
constexpr int kLongestDraw = 90;
// He draws on the cutthroat from this far at the most.
constexpr float kLongShot = 400.0f;
// The README's sabre fight: he walks up this near, then holds the button;
// the sabre reaches 65.
constexpr float kBladesLength = 55.0f, kSabresReach = 65.0f;
// A bowman in the poacher's reach (his bow reaches 100).
constexpr float kInHisReach = 90.0f;

class MeadowShots : public SampleGameIn {
protected:
    MeadowShots() : SampleGameIn("meadow") {
        // The same rolls on every run: the engine seeds them from the clock.
        SeedRandom(1);
        ResetAttackWeightFactors();
        Run(40); // the new game's fade from black
    }

    // Ticks of the game, the arrows in flight seen after each.
    void Run(int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            Ticks(1);
            SeeArrows();
            ++ran_;
        }
    }
    CEntity& Player() { return *Level()->FindPlayer(); }
    CEntity& Entity(const char* key) { return *Level()->FindEntity(key); }
    int Arrows() { return std::stoi("0" + Global("inventory_count1")); }
    int Health(CEntity& npc) { return npc.GetVariable("health_total")->GetInt(); }
    float Distance(const CEntity& a, const CEntity& b) {
        return std::hypot(a.GetPositionX() - b.GetPositionX(), a.GetPositionY() - b.GetPositionY());
    }

    // The key bound to the action goes down or up.
    void Key(int action, bool down) {
        const int code = engine->GetInput().GetKeyBinding(action);
        ASSERT_GE(code, kKeyCodeFirstScanCode);
        device.PushKey(code - kKeyCodeFirstScanCode, down);
    }
    // Down in one tick, up in the next.
    void Press(int action) {
        Key(action, true);
        Run(1);
        Key(action, false);
        Run(1);
    }
    void Button(bool down) { device.PushMouse({platform::MouseEvent::Kind::Button, 0, down}); }
    // The pointer on the figure, where the screen shows him now.
    void PointAt(const CEntity& figure) {
        float x = 0.0f, y = 0.0f;
        WorldToScreen(*Level(), CEngineInput::kMouseWidth, CEngineInput::kMouseHeight, figure.GetPositionX(),
                      figure.GetPositionY() + kFigureMiddle, 0.0f, x, y);
        engine->GetInput().SetMousePosition(static_cast<int>(x), static_cast<int>(y) + 1);
        device.PushMouse({platform::MouseEvent::Kind::MoveY, -1, false});
    }
    // Ticks until the player stands ready in the state, at most a second.
    bool Ready(const char* state) {
        for (int tick = 0; tick < 60; ++tick) {
            if (Global("state") == state && Global("state_detail") == "stance")
                return true;
            Run(1);
        }
        return false;
    }
    // He walks up to the figure until he stands this near, the button let
    // go; false when ten seconds did not bring him there.
    bool WalkUpTo(const CEntity& figure, float near) {
        const int keys[] = {kActionMoveRight, kActionMoveLeft, kActionMoveForward, kActionMoveBack};
        for (int tick = 0; tick < 30 * 10 && Distance(figure, Player()) > near; ++tick) {
            const float dx = figure.GetPositionX() - Player().GetPositionX();
            const float dy = figure.GetPositionY() - Player().GetPositionY();
            const float half = near / 2.0f;
            const bool wanted[] = {dx > half, -dx > half, dy > half, -dy > half};
            for (int k = 0; k < 4; ++k)
                Key(keys[k], wanted[k]);
            Run(1);
        }
        for (const int key : keys)
            Key(key, false);
        Run(1);
        return Distance(figure, Player()) <= near;
    }
    // Space takes up the fight stance, and with the bow Q takes it in hand.
    void TakeUp(bool bow) {
        Press(kActionStateChange);
        ASSERT_TRUE(Ready("fighting"));
        if (bow) {
            Press(kActionStance);
            ASSERT_TRUE(Ready("bowaim"));
        }
    }
    // One shot as the README tells: the left button pressed on him and held
    // while the bar beside the player fills, the pointer kept on him, and
    // let go; the ticks go on until the shot has left or the bow is down.
    // Returns the ticks the button was held.
    int Shoot(const CEntity& foe) {
        PointAt(foe);
        Run(1);
        Button(true);
        // The bar starts afresh from nothing (it keeps the last shot's
        // height until the new draw shows).
        bool filling = false;
        int held = 1;
        for (; held < kLongestDraw; ++held) {
            PointAt(foe);
            Run(1);
            const CEntity* const bar = Level()->FindEntity("sfxBowBar");
            const float shown = bar ? bar->GetScaleY() : 0.0f;
            filling = filling || shown < 1.0f;
            if (filling && shown >= 1.0f)
                break;
        }
        PointAt(foe);
        Button(false);
        Run(15);
        return held;
    }
    // Arrows in flight now, by who loosed them; every one seen is kept.
    void SeeArrows() {
        for (int i = 0; i < Level()->GetEntityCount(); ++i) {
            CEntity& effect = *Level()->GetEntityAt(i);
            if (std::string(Level()->GetEntityKeyAt(i)).starts_with("sfxSkill") &&
                std::string(effect.GetVariable("skilltype")->GetString()) == "arrow")
                arrows_.insert(std::string(effect.GetVariable("source")->GetString()) + " " +
                               Level()->GetEntityKeyAt(i));
        }
    }
    int ArrowsFrom(const std::string& source) {
        int count = 0;
        for (const std::string& arrow : arrows_)
            count += arrow.starts_with(source + " ") ? 1 : 0;
        return count;
    }
    std::set<std::string> arrows_;
    long long ran_ = 0;
};

TEST_F(MeadowShots, TheSamplesBowShootsTheCutthroatAsHeComes) {
    CEntity& cutthroat = Entity("npc_cutthroat0");
    const float postX = cutthroat.GetPositionX(), postY = cutthroat.GetPositionY();
    // The bow in hand where he comes in, then east along the road until
    // the cutthroat comes at him, or until he stands a long shot off.
    TakeUp(true);
    Key(kActionMoveRight, true);
    int tick = 0;
    for (; tick < 30 * 30 && Distance(cutthroat, Player()) > kLongShot &&
           std::hypot(cutthroat.GetPositionX() - postX, cutthroat.GetPositionY() - postY) < 20.0f;
         ++tick)
        Run(1);
    Key(kActionMoveRight, false);
    ASSERT_LT(tick, 30 * 30) << "he never came near the cutthroat";

    // Shots as the README tells: the first while the cutthroat comes; once
    // he is upon the player, a blow of his may break off a draw.
    const int full = Health(cutthroat);
    int shots = 0;
    for (; shots < 8 && Health(cutthroat) == full; ++shots) {
        const int before = Arrows();
        const float from = Distance(cutthroat, Player());
        const int held = Shoot(cutthroat);
        std::printf(
            "shot %d: pressed on him %.0f off, held %d ticks, let go; %d arrows left, his health %d of %d\n",
            shots + 1, from, held, Arrows(), Health(cutthroat), full);
        if (shots == 0) {
            EXPECT_EQ(Arrows(), before - 1) << "the first shot loosed no arrow";
        }
        Run(30);
    }
    EXPECT_LT(Health(cutthroat), full) << "no arrow of " << shots << " struck him";
}

// The README's bow: the hand it tells, and the reach, which is the game's:
// an arrow loosed at the cutthroat, who stands still, from a little within
// the reach the README gives comes to him as a blow or a "Missed"; from a
// little beyond it, neither.
TEST_F(MeadowShots, TheReadmeTellsTheBowsHandAndHowFarItShoots) {
    const std::string readme = ReadSourceFile("README.md");
    const std::size_t from = readme.find("The bow shoots");
    ASSERT_NE(from, std::string::npos);
    std::string told = readme.substr(from, readme.find("Left", from) - from);
    std::replace(told.begin(), told.end(), '\n', ' ');
    told = std::regex_replace(told, std::regex(" +"), " ");
    for (const char* step :
         {"Q in the fight stance", "hold it while the bar", "keeping the pointer on the foe", "let go on him",
          "the arrow flies as the button comes up"})
        EXPECT_NE(told.find(step), std::string::npos)
            << "the README does not tell \"" << step << "\": " << told;
    std::smatch reach;
    ASSERT_TRUE(std::regex_search(told, reach, std::regex(R"(reaches ([0-9]+) units)"))) << told;
    const float told_reach = std::stof(reach[1].str());

    CEntity& cutthroat = Entity("npc_cutthroat0");
    cutthroat.GetVariable("sight_distance")->SetInt(0);
    TakeUp(true);
    const std::string missed = Global("msg_missed");
    ASSERT_FALSE(missed.empty());
    // Beyond the reach first: a shot that comes to him makes him come.
    for (const float off : {told_reach + 60.0f, told_reach - 60.0f}) {
        const bool within = off < told_reach;
        Player().SetPosition(cutthroat.GetPositionX() - off, cutthroat.GetPositionY(), 0.0f);
        Player().MoveTo(cutthroat.GetPositionX() - off, cutthroat.GetPositionY(), 0.0f, 1.0f, 0.0f);
        Run(5);
        const int arrows = Arrows(), health = Health(cutthroat);
        Shoot(cutthroat);
        Run(15);
        ASSERT_EQ(Arrows(), arrows - 1) << "no arrow loosed from " << off;
        bool saidMissed = false;
        for (int i = 0; i < CLevel::kMaxFloatingMessages; ++i) {
            const std::string slot = std::to_string(i);
            if (Level()->GetVariable("message_delay" + slot)->GetInt() <= 0)
                break;
            saidMissed = saidMissed || Level()->GetVariable("message_text" + slot)->GetString() == missed;
        }
        EXPECT_EQ(Health(cutthroat) < health || saidMissed, within)
            << "from " << off << ": his health " << health << " to " << Health(cutthroat)
            << (saidMissed ? ", \"Missed\"" : "");
    }
}

// A player who fights the poacher from the road north of him, walking up
// to him as the README tells, with the sabre (then holding the button on
// him) or with the bow (shooting from within his reach).
struct SPoachersFoe {
    const char* name;
    bool bow;
    // He walks up this near, and walks up again once farther than reach.
    float from, reach;
};

void PrintTo(const SPoachersFoe& foe, std::ostream* out) { *out << foe.name; }

class ThePoachersStand : public MeadowShots, public ::testing::WithParamInterface<SPoachersFoe> {};

TEST_P(ThePoachersStand, HeKeepsItShootsThePlayerInHisReachAndIsBeaten) {
    const SPoachersFoe& foe = GetParam();
    CEntity& poacher = Entity("npc_poacher0");
    const float x = poacher.GetPositionX(), y = poacher.GetPositionY();
    const float lowerEdge = Level()->GetVariable("boundy1")->GetFloat();
    // On the road, out of his sight.
    Player().SetPosition(x, y + 350.0f, 0.0f);
    Player().MoveTo(x, y + 350.0f, 0.0f, 1.0f, 0.0f);
    Run(2);
    TakeUp(foe.bow);
    ASSERT_TRUE(WalkUpTo(poacher, foe.from)) << "he never came near";

    // The fight, for 40 seconds at the most.
    const int quiver = Arrows();
    float farthest = 0.0f, lowest = y;
    int lost = 0;
    const int whole = std::stoi(Global("health_total"));
    bool holding = false;
    const long long start = ran_;
    while (ran_ - start < 30 * 40 && std::string(poacher.GetVariable("state")->GetString()) != "dead") {
        // A blow or an arrow taken knocks him back: out of reach he lets
        // go and walks up again.
        if (Distance(poacher, Player()) > foe.reach) {
            Button(false);
            holding = false;
            WalkUpTo(poacher, foe.from);
        } else if (foe.bow) {
            Shoot(poacher);
        } else {
            if (!holding || ran_ % 3 == 0)
                PointAt(poacher);
            if (!holding)
                Run(1);
            Button(true);
            holding = true;
            Run(1);
        }
        farthest = std::max(farthest, std::hypot(poacher.GetPositionX() - x, poacher.GetPositionY() - y));
        lowest = std::min(lowest, poacher.GetPositionY());
        lost = std::max(lost, whole - std::stoi(Global("health_total")));
    }
    Button(false);
    Run(1);
    std::printf("%s: the poacher loosed %d arrows, the player %d; he stood %.0f at most off his stand, "
                "%.0f above the lower edge at the lowest; the player lost %d of %d\n",
                foe.name, ArrowsFrom("npc_poacher0"), quiver - Arrows(), farthest, lowest - lowerEdge, lost,
                whole);
    EXPECT_LE(farthest, 1.0f) << "he was driven off his stand";
    EXPECT_GE(ArrowsFrom("npc_poacher0"), 1) << "he never shot the player in his reach";
    EXPECT_EQ(std::string(poacher.GetVariable("state")->GetString()), "dead") << "the player never beat him";
}

const SPoachersFoe kPoachersFoes[] = {{"Sabre", false, kBladesLength, kSabresReach},
                                      {"Bow", true, kInHisReach, kInHisReach}};

INSTANTIATE_TEST_SUITE_P(Weapons, ThePoachersStand, ::testing::ValuesIn(kPoachersFoes),
                         [](const ::testing::TestParamInfo<SPoachersFoe>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
