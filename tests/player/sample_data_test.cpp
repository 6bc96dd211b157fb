// The player's sample renderer sets: every set the game loads is drawn from
// the eight directions it picks between, every move's chain of animations
// ends in the closing animation the renderer update waits for, the gear
// drawn with him keeps to his frames, and entering the sample level gives
// every holder and the charge glow a look.
#include "core/resources/renderer.h"
#include "core/resources/renderer_data.h"
#include "core/resources/texture.h"
#include "player/action_state.h"
#include "player/gear_anim_table.h"
#include "player/renderer_sets.h"

#include "tests/world/level_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Where each move starts and the closing animation its chain must reach.
struct ChainCase {
    const char* file;
    int start;
    int closing;
};

const ChainCase kChains[] = {
    {"normal", 8, 21},  {"normal", 19, 21}, {"normal", 7, 0}, {"normal", 17, 0}, {"normal", 9, 16},
    {"normal", 15, 16}, {"normal", 5, 6},   {"fight", 6, 7},  {"fight", 3, 0},   {"fight", 4, 0},
    {"fight", 5, 0},    {"slash", 0, 4},    {"slash", 2, 4},  {"thrust", 0, 4},  {"thrust", 2, 4},
    {"bow", 0, 1},      {"bow", 2, 1},      {"bow", 3, 4},    {"gun", 0, 2},     {"gun", 3, 2},
    {"gun", 4, 5},      {"parry", 0, 3},    {"dying", 0, 1},
};

// The animation the chain from start settles in (one that names itself),
// or -1 when it runs in a circle elsewhere.
int SettlesIn(const std::vector<CRendererAnimation>& table, int start) {
    int animation = start;
    for (int step = 0; step < static_cast<int>(table.size()) + 1; ++step) {
        if (animation < 0 || animation >= static_cast<int>(table.size()))
            return -1;
        const int next = table[animation].next;
        if (next == animation)
            return animation;
        animation = next;
    }
    return -1;
}

constexpr const char* kPlayerDirectory = "data/characters/player/";

// Every set file the game loads, with the animations it plays there.
struct SetFile {
    const char* file;
    int set;
    int animations;
};

const SetFile kSampleSetFiles[] = {
    {"armor0/normal.rs", kSetNormal, 24}, {"armor0/fight.rs", kSetFight, 24},
    {"armor0/dying.rs", kSetDying, 24},   {"armor0/slash.rs", kSetSlash, 24},
    {"armor0/thrust.rs", kSetThrust, 24}, {"armor0/bow.rs", kSetBow, 24},
    {"armor0/gun.rs", kSetGun, 24},       {"armor0/parry.rs", kSetParry, 24},
    {"armor0/climb.rs", kSetClimb, 2},    {"astral/astral.rs", kSetAstral, 24},
};

// The sample's gear looks (weapons/ + the item's type, or the helm's armour
// type) and the kind of gear each is drawn as.
const std::pair<const char*, GearKind> kGearLooks[] = {{"sabre", kGearWeapon},
                                                       {"pistol", kGearWeapon},
                                                       {"bow", kGearSecondary},
                                                       {"shield", kGearSecondary},
                                                       {"1", kGearHelm}};

} // namespace

TEST_F(LevelTest, EverySetHeShowsIsDrawnFromEightDirections) {
    CLevel* const level = LoadLevel();
    for (const SetFile& set : kSampleSetFiles) {
        SCOPED_TRACE(set.file);
        CEntity entity(level);
        entity.SetRenderer(std::string(kPlayerDirectory) + set.file);
        const CRenderer* const renderer = entity.GetRenderer();
        ASSERT_TRUE(renderer && renderer->HasName());
        EXPECT_EQ(renderer->GetAnimationCount(), set.animations);
        for (int frame = 0; frame < renderer->GetFrameCount(); ++frame)
            EXPECT_EQ(renderer->GetFrame(frame)->subFrameCount, 8) << "frame " << frame;
        for (const CRendererAnimation& animation : renderer->GetAnimationTable())
            for (const CAnimationFrame& step : animation.frames)
                EXPECT_LT(step.frame, renderer->GetFrameCount());
        for (int i = 0; i < renderer->GetTexturesPerSet(); ++i)
            EXPECT_TRUE(std::filesystem::exists(renderer->GetTexture(0, i)->GetName()))
                << renderer->GetTexture(0, i)->GetName();
    }
}

// The gear jumps to his frame every tick: each gear animation has as many
// frames as the animation of his that the gear table pairs it with.
TEST_F(LevelTest, EveryGearLookKeepsToHisFramesInEveryMoveItShowsIn) {
    CLevel* const level = LoadLevel();
    InitPlayerGearAnimTable(*level);
    for (const auto& [look, kind] : kGearLooks) {
        CEntity gear(level);
        gear.SetRenderer(std::string(kPlayerDirectory) + "weapons/" + look + ".rs");
        ASSERT_TRUE(gear.GetRenderer() && gear.GetRenderer()->HasName()) << look;
        for (const SetFile& set : kSampleSetFiles) {
            CEntity player(level);
            player.SetRenderer(std::string(kPlayerDirectory) + set.file);
            for (int animation = 0; animation < set.animations; ++animation) {
                const int shown = GetGearAnimations(set.set, animation)[kind];
                if (shown < 0)
                    continue;
                const CRendererAnimation* const drawn = gear.GetRenderer()->GetAnimation(shown);
                ASSERT_NE(drawn, nullptr) << look << " " << shown;
                EXPECT_EQ(drawn->GetFrameCount(),
                          player.GetRenderer()->GetAnimation(animation)->GetFrameCount())
                    << look << " " << shown << " with " << set.file << " " << animation;
            }
        }
    }
}

// Sent to sleep or to sit by a script while he carries the bow: he puts it
// away first, then lies down or sits.
TEST_F(LevelTest, WithTheBowPutAwayHeLiesDownOrSits) {
    ReadShippedGlobals(); // the bow among his starting gear
    for (const auto& [word, settled] : {std::pair{"asleep", 16}, std::pair{"sit", 11}}) {
        SCOPED_TRACE(word);
        SetGlobals({{"player_present", "1"},
                    {"player_directory", kPlayerDirectory},
                    {"state", "normal"},
                    {"state_detail", "stance"},
                    {"health_total", "30"},
                    {"health_head", "5"},
                    {"stat_constitution", "10"},
                    {"health_totalmult", "30"},
                    {"health_headmult", "5"}});
        CLevel* const level = EnterLevel();
        ASSERT_EQ(Global("sec_type"), "bow");
        CEntity* const player = level->FindPlayer();
        level->GetVariable("pauseplayer")->SetBool(true);
        player->GetVariable("script")->SetBool(true);
        player->GetVariable("next_state")->SetString(word);
        bool putAway = false, down = false;
        for (int tick = 0; tick < 300 && !down; ++tick) {
            level->Update();
            putAway = putAway || player->GetAnimation() == 9;
            down = player->GetAnimation() == settled;
        }
        EXPECT_TRUE(putAway);
        EXPECT_TRUE(down) << "at animation " << player->GetAnimation();
    }
}

TEST_F(LevelTest, SampleSetsChainEveryMoveToItsClosingAnimation) {
    CLevel* const level = LoadLevel();
    for (const ChainCase& c : kChains) {
        CEntity entity(level);
        entity.SetRenderer(std::string("data/characters/player/armor0/") + c.file + ".rs");
        ASSERT_NE(entity.GetRenderer(), nullptr) << c.file;
        EXPECT_GE(entity.GetAnimationTable().size(), 8u) << c.file;
        EXPECT_EQ(SettlesIn(entity.GetAnimationTable(), c.start), c.closing) << c.file << " from " << c.start;
    }
}

TEST_F(LevelTest, TheSampleLevelGivesEveryHolderALook) {
    SetGlobals(
        {{"player_directory", "data/characters/player/"}, {"equip_armortype", "0"}, {"state", "normal"}});
    CLevel* const level = EnterLevel();
    for (int set = 0; set < kPlayerRendererSets; ++set)
        if (set != kSetClimb) {
            EXPECT_NE(level->FindEntity("dummy" + std::to_string(set))->GetRenderer(), nullptr) << set;
        }
    EXPECT_NE(level->FindEntity("sfxCharge")->GetRenderer(), nullptr);
    EXPECT_NE(level->FindPlayer()->GetRenderer(), nullptr);
    EXPECT_GT(level->FindPlayer()->GetWallsInUse(), 0); // triggers need his walls
    CEntity climbing(level);
    climbing.SetRenderer(PlayerArmorFile("climb.rs"));
    EXPECT_NE(climbing.GetRenderer(), nullptr);
}

// A sitting trigger on each sample level: its script starts a short cutscene
// and walks the player 120 units along +x, then sits him down, and turns the
// trigger off; the cutscene's end gives him back.
struct SitTrigger {
    const char* level;
    const char* script;
    const char* enabled;
    float x, y;
};

const SitTrigger kSitTriggers[] = {
    {"data/levels/test.ls", "data/scripts/sitdown.ai", "trigger_1_0_0_enabled", 290.0f, -890.0f},
    {"data/levels/village.ls", "data/scripts/rest.ai", "trigger_2_1_0_enabled", 660.0f, -1340.0f},
};

TEST_F(LevelTest, TheSampleTriggersWalkThePlayerAndSitHimDown) {
    for (const SitTrigger& c : kSitTriggers) {
        SCOPED_TRACE(c.level);
        if (!std::filesystem::exists(dir.Path() / c.level))
            std::filesystem::create_symlink(SourcePath(c.level), dir.Path() / c.level);
        SetGlobals({{"player_directory", "data/characters/player/"},
                    {"player_cs_directory", "data/cutscenes/"},
                    {"player_ai_directory", "data/scripts/"},
                    {"equip_armortype", "0"},
                    {"state", "normal"},
                    {"health_total", "30"},
                    {"health_head", "5"},
                    {"stat_constitution", "10"},
                    {"health_totalmult", "30"},
                    {"health_headmult", "5"},
                    {"health_legsmult", "5"},
                    {"health_legs", "5"}});
        CLevel* const level = EnterLevel(c.level);
        CEntity* const player = level->FindPlayer();
        player->SetPosition(c.x, c.y, 0.0f);
        level->Update();
        EXPECT_TRUE(VariableIsTrue(*player, "script"));
        EXPECT_EQ(Var(*level, c.enabled), "0");

        bool sat = false;
        int tick = 0;
        for (; tick < 400 && (level->FindEntity("cutscene") || tick < 5); ++tick) {
            level->Update();
            sat = sat || player->GetAnimation() == 11;
        }
        EXPECT_TRUE(sat);
        EXPECT_NEAR(player->GetPositionX(), c.x + 120.0f, 1.0f);
        EXPECT_FALSE(VariableIsTrue(*player, "script"));
        EXPECT_FALSE(VariableIsTrue(*level, "pauseplayer"));
        EXPECT_EQ(level->FindEntity("cutscene"), nullptr);
    }
}
