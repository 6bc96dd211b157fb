// The meadow's robbers and newcomers. The poacher against newcomers who
// walk in from the village gate and east along the road, as a newcomer
// goes: with a newcomer's hand (he looks once a second, lands within a
// figure's width and a half of its middle, and takes two thirds of a
// second to aim) and a newcomer's eyes: he goes for a robber only once he
// sees him on his screen, or once one stands at his side; otherwise he
// walks on toward the gate to the hollow. A robber who shoots him from off
// the screen is never gone for: he hurts a newcomer walking past and is
// never beaten. Most newcomers (three of four) beat the poacher, with the
// sabre and with the bow (as the README tells: the button held on him while
// the bar fills, the pointer kept on him, and let go), and the poacher
// keeps his stand: once two of two lost, 44 health down to 3, to arrows
// from below the screen; once every blow knocked him a step off it, out of
// the reach of the blade and of his own bow, and toward the lower edge. And
// the cutthroat, back at his post when a newcomer comes into the meadow
// again.
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/graphics/world_to_screen.h"
#include "runtime/key_bindings.h"
#include "tests/soak/action_keys.h"
#include "tests/soak/fighting_player.h"
#include "tests/soak/newcomer_fixture.h"
#include "tests/soak/sanitized_build.h"
#include "world/level/level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kPoacherNewcomers = 8;
constexpr int kSanitizedPoacherNewcomers = 4;
constexpr int kRoadTicks = 30 * 180;
// The level's part of the screen in the pointer's frame of 1024 x 768: down
// to the skill tab over the middle and to the dashboard elsewhere.
constexpr float kTabLeft = 410.0f, kTabRight = 624.0f, kTabTop = 550.0f, kLevelFoot = 642.0f;
// A figure stands this high over its foot.
constexpr float kFigureHeight = 60.0f;
// A newcomer's hand, as a newcomer's aim was seen to go.
constexpr CFightingPlayer::SHand kNewcomersHand{30, 24, 20};
// A character's animation while his blow or shot leaves.
constexpr int kShotAnimation = 9;

// Whether the robber's figure shows whole on the newcomer's screen.
bool OnTheScreen(CLevel& level, const CEntity& robber) {
    for (const float up : {0.0f, kFigureHeight}) {
        float x = 0.0f, y = 0.0f;
        WorldToScreen(level, CEngineInput::kMouseWidth, CEngineInput::kMouseHeight, robber.GetPositionX(),
                      robber.GetPositionY() + up, 0.0f, x, y);
        const float foot = x >= kTabLeft && x <= kTabRight ? kTabTop : kLevelFoot;
        if (x < 0.0f || x > CEngineInput::kMouseWidth || y < 0.0f || y > foot)
            return false;
    }
    return true;
}

bool Standing(CLevel& level, const char* key) {
    CEntity* const robber = level.FindEntity(key);
    return robber && robber->GetVariable("state")->GetString() != std::string("dead") &&
           robber->GetVariable("health_total")->GetInt() > 0;
}

// With the sabre, a newcomer who put his points into strength; with the
// bow, one who put them into agility.
struct SNewcomersWeapon {
    const char* name;
    CFightingPlayer::Weapon weapon;
    int points[4];
};
const SNewcomersWeapon kNewcomersWeapons[] = {{"Sabre", CFightingPlayer::Weapon::kSabre, {7, 0, 0, 0}},
                                              {"Bow", CFightingPlayer::Weapon::kBow, {0, 7, 0, 0}}};

void PrintTo(const SNewcomersWeapon& weapon, std::ostream* out) { *out << weapon.name; }

class NewcomerWith : public NewcomerFights, public ::testing::WithParamInterface<SNewcomersWeapon> {};

} // namespace

TEST_P(NewcomerWith, MostNewcomersWalkingInFromTheVillageGateSeeAndBeatTheMeadowsPoacher) {
    // More of them with KORVA_FIGHT_SEEDS in the environment.
    const char* const seeds = std::getenv("KORVA_FIGHT_SEEDS");
    const int newcomers = seeds && *seeds    ? std::max(1, std::atoi(seeds))
                          : SanitizedBuild() ? kSanitizedPoacherNewcomers
                                             : kPoacherNewcomers;
    const SNewcomersWeapon& hand = GetParam();
    const char* const robbers[] = {"npc_cutthroat0", "npc_poacher0"};
    int beaten = 0;
    for (int seed = 1; seed <= newcomers; ++seed) {
        SCOPED_TRACE("newcomer " + std::to_string(seed));
        CHeadlessPass pass;
        ASSERT_TRUE(pass.Running());
        CFightingPlayer player(seed, kNewcomersHand, hand.weapon);
        ASSERT_TRUE(StartNewGame(pass, static_cast<std::uint32_t>(seed), "female", hand.points));
        ASSERT_TRUE(EnterByTeleport(pass, "spot_gate", "meadow"));
        CLevel* const meadow = RunningLevel(pass.Engine());
        ASSERT_NE(meadow, nullptr);
        const std::optional<SPlace> east = PlaceOf(*meadow, "spot_east");
        ASSERT_TRUE(east);
        const int whole = Global("health_total");
        // The poacher's stand, how far off it he was found, and his shots.
        const CEntity* const poacher = meadow->FindEntity("npc_poacher0");
        ASSERT_NE(poacher, nullptr);
        const SPlace stand{poacher->GetPositionX(), poacher->GetPositionY()};
        float offStand = 0.0f;
        int shots = 0, sawAt = -1;
        bool shooting = false;
        // The robbers he has seen and goes for.
        std::vector<std::string> seen;
        bool sawThePoacher = false;
        std::string end = "time ran out";
        int tick = 0;
        for (; tick < kRoadTicks; ++tick) {
            if (Global("health_total") <= 0 || Global("health_head") <= 0) {
                end = "he fell";
                break;
            }
            if (RunningLevel(pass.Engine()) != meadow || CurrentLevel() != "meadow") {
                end = "he walked on out of the meadow";
                break;
            }
            if (!Standing(*meadow, "npc_poacher0")) {
                end = "";
                break;
            }
            offStand = std::max(
                offStand, std::hypot(poacher->GetPositionX() - stand.x, poacher->GetPositionY() - stand.y));
            shots += !shooting && poacher->GetAnimation() == kShotAnimation ? 1 : 0;
            shooting = poacher->GetAnimation() == kShotAnimation;
            std::vector<std::string> now = seen;
            for (const char* key : robbers)
                if (Standing(*meadow, key) && OnTheScreen(*meadow, *meadow->FindEntity(key)) &&
                    std::find(now.begin(), now.end(), key) == now.end())
                    now.emplace_back(key);
            std::erase_if(now, [&](const std::string& key) { return !Standing(*meadow, key.c_str()); });
            if (now != seen) {
                seen = now;
                player.SetFoes(seen);
            }
            sawThePoacher =
                sawThePoacher || std::find(seen.begin(), seen.end(), "npc_poacher0") != seen.end();
            if (sawThePoacher && sawAt < 0)
                sawAt = tick;
            bool near = false;
            for (const char* key : robbers)
                if (Standing(*meadow, key)) {
                    const CEntity& robber = *meadow->FindEntity(key);
                    const CEntity& him = *meadow->FindPlayer();
                    near = near || std::hypot(robber.GetPositionX() - him.GetPositionX(),
                                              robber.GetPositionY() - him.GetPositionY()) < 300.0f;
                }
            if (!seen.empty() || near)
                player.Tick(pass.Engine(), *meadow, pass.Input());
            else
                player.WalkToward(pass.Engine(), *meadow, pass.Input(), east->x, east->y, 0.0f);
            if (tick % 30 == 0 && std::getenv("KORVA_FIGHT_TRACE"))
                std::printf("  %d s: %s\n", tick / 30, Situation(pass.Engine(), *meadow).c_str());
            if (!Step(pass))
                break;
        }
        player.LetGo(pass.Engine(), pass.Input());
        const bool won = end.empty();
        beaten += won ? 1 : 0;
        std::printf("newcomer %d: %s in %d s (%d s after he saw him), health %d of %d; %s the poacher on his "
                    "screen; the poacher loosed %d arrows and stood %.0f at most off his stand\n",
                    seed, won ? "beat the poacher" : end.c_str(), tick / 30,
                    sawAt < 0 ? 0 : (tick - sawAt) / 30, Global("health_total"), whole,
                    sawThePoacher ? "saw" : "never saw", shots, offStand);
        // A blow that knocked him off it left him out of the reach of both
        // the blade and his bow, and drove him toward the lower edge.
        EXPECT_LE(offStand, 1.0f) << "the poacher was driven off his stand";
    }
    std::printf("%d of %d newcomers with the %s walking in from the village gate beat the meadow's poacher\n",
                beaten, newcomers, hand.name);
    EXPECT_GE(4 * beaten, 3 * newcomers);
}

INSTANTIATE_TEST_SUITE_P(Weapons, NewcomerWith, ::testing::ValuesIn(kNewcomersWeapons),
                         [](const ::testing::TestParamInfo<SNewcomersWeapon>& info) {
                             return std::string(info.param.name);
                         });

// Coming back into the meadow at night, as a newcomer does after a night's
// sleep at home: the cutthroat chased him out through the gate home and
// stood 150 from where one comes in when he left. Back through the gate, he
// stands three seconds where he comes in, then walks east along the road
// until the cutthroat comes at him, and waits for him: nobody comes at him
// while he stands, the band across the road says its word as he sets out,
// two seconds or more before the cutthroat is on him, and the cutthroat
// comes from his post in the middle of the road. Once the cutthroat waited by the gate and was on a newcomer
// within three seconds of his coming back at night, unwarned.
TEST_F(NewcomerFights, TheMeadowsCutthroatKeepsTheRoadWhenANewcomerComesBackAtNight) {
    // He stands where he comes in this long, reading, before he walks on.
    constexpr int kReadingTicks = 90;
    const char* const word = "Robbers ahead.";
    CHeadlessPass pass;
    ASSERT_TRUE(pass.Running());
    CFightingPlayer player(1, kNewcomersHand);
    const int strength[4] = {7, 0, 0, 0};
    ASSERT_TRUE(StartNewGame(pass, 1, "female", strength));
    ASSERT_TRUE(EnterByTeleport(pass, "spot_gate", "meadow"));
    CLevel* meadow = RunningLevel(pass.Engine());
    const std::optional<SPlace> in = PlaceOf(*meadow, "entry0");
    ASSERT_TRUE(in);
    CEntity* cutthroat = meadow->FindEntity("npc_cutthroat0");
    ASSERT_NE(cutthroat, nullptr);
    cutthroat->SetPosition(in->x + 150.0f, in->y, 0.0f);
    cutthroat->GetVariable("target_entity")->SetString("player");
    ASSERT_TRUE(EnterByTeleport(pass, "spot_gate", "village"));
    // The night has fallen while he slept.
    g_game->GetVariable("time_hour")->SetInt(23);
    g_game->GetVariable("time_minute")->SetInt(0);
    ASSERT_TRUE(EnterByTeleport(pass, "spot_gate", "meadow"));
    meadow = RunningLevel(pass.Engine());
    ASSERT_NE(meadow, nullptr);
    EXPECT_TRUE(g_game->GetVariable("is_night")->IsTrue());
    cutthroat = meadow->FindEntity("npc_cutthroat0");
    ASSERT_NE(cutthroat, nullptr);
    std::printf("back at night: the cutthroat stands at %.0f, %.0f; the player at %.0f, %.0f\n",
                cutthroat->GetPositionX(), cutthroat->GetPositionY(), meadow->FindPlayer()->GetPositionX(),
                meadow->FindPlayer()->GetPositionY());

    // He walks until the cutthroat comes at him, and waits for him there.
    int onHim = -1, wordAt = -1, cameAt = -1;
    for (int tick = 0; tick < 30 * 30 && onHim < 0 && Global("health_total") > 0; ++tick) {
        if (tick == kReadingTicks)
            PushAction(pass.Engine(), pass.Input(), kActionMoveRight, true);
        if (cameAt < 0 && cutthroat->GetVariable("target_entity")->GetString() == std::string("player")) {
            cameAt = tick;
            PushAction(pass.Engine(), pass.Input(), kActionMoveRight, false);
        }
        ASSERT_TRUE(Step(pass));
        ASSERT_EQ(RunningLevel(pass.Engine()), meadow) << "he left the meadow at tick " << tick;
        if (wordAt < 0 && GlobalText("smpl_message_text").rfind(word, 0) == 0 &&
            Global("smpl_message_delay") > 0)
            wordAt = tick;
        const CEntity* const him = meadow->FindPlayer();
        cutthroat = meadow->FindEntity("npc_cutthroat0");
        ASSERT_TRUE(him && cutthroat) << "tick " << tick;
        if (std::hypot(cutthroat->GetPositionX() - him->GetPositionX(),
                       cutthroat->GetPositionY() - him->GetPositionY()) < 80.0f)
            onHim = tick;
    }
    PushAction(pass.Engine(), pass.Input(), kActionMoveRight, false);
    std::printf("back at night: the word after %.1f s, the cutthroat coming at him after %.1f s and on him "
                "after %.1f s (%.1f s after he set out)\n",
                wordAt / 30.0, cameAt / 30.0, onHim / 30.0, (onHim - kReadingTicks) / 30.0);
    ASSERT_GE(onHim, 0) << "the cutthroat never came";
    EXPECT_GT(cameAt, kReadingTicks) << "he came at him while he stood where he came in";
    ASSERT_GE(wordAt, 0) << "no word";
    EXPECT_GE(cameAt - wordAt, 0) << "the word came after he came at him";
    EXPECT_GE(onHim - wordAt, 60) << "the word came as he was upon him";
}
