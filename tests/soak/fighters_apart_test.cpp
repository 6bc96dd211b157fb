// The sample's fights played headless by newcomers (tests/soak/
// fighting_player.h): the meadow's robbers, then the hollow's road and
// Black Hannu's camp. Over every tick of them the walls of two fighters
// (the player and the robbers who stand) stay apart, as collision between
// entities has them: no figure is drawn standing over another. Once Black
// Hannu stood drawn on her for seconds at a time, and the road's robbers
// over each other.
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "tests/soak/fighting_player.h"
#include "tests/soak/newcomer_fixture.h"
#include "tests/soak/sanitized_build.h"
#include "world/level/level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr int kWatchedNewcomers = 3;
constexpr int kWatchedFightTicks = 30 * 180;

struct SWallBox {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

SWallBox FighterWalls(const CEntity& entity) {
    SWallBox box;
    entity.GetFirstWall(box.x1, box.y1, box.x2, box.y2);
    return box;
}

// How far apart two boxes stand: negative when they share ground.
float WallsGap(const SWallBox& a, const SWallBox& b) {
    return std::max(std::max(b.x1 - a.x2, a.x1 - b.x2), std::max(b.y1 - a.y2, a.y1 - b.y2));
}

// The player while she lives, and the characters who stand, with their
// walls in use.
bool IsFighter(CLevel& level, int i) {
    const std::string key = level.GetEntityKeyAt(i);
    const CEntity& entity = *level.GetEntityAt(i);
    if (!entity.IsVisible() || entity.GetWallsInUse() <= 0)
        return false;
    if (key == CLevel::kPlayerKey)
        return Global("health_total") > 0;
    const std::string state = level.GetEntityAt(i)->GetVariable("state")->GetString();
    return key.starts_with("npc") && state != "dead" && state != "dying";
}

class FightersApart : public NewcomerFights {
protected:
    // The fighters' walls this tick: the first pair that shares ground, and
    // how near the player came to a foe's walls.
    void Look(CLevel& level) {
        for (int i = 0; i < level.GetEntityCount(); ++i) {
            if (!IsFighter(level, i))
                continue;
            for (int j = i + 1; j < level.GetEntityCount(); ++j) {
                if (!IsFighter(level, j))
                    continue;
                const CEntity& a = *level.GetEntityAt(i);
                const CEntity& b = *level.GetEntityAt(j);
                if (a.GetCollisionGroup() != b.GetCollisionGroup())
                    continue;
                const float gap = WallsGap(FighterWalls(a), FighterWalls(b));
                const std::string keys =
                    std::string(level.GetEntityKeyAt(i)) + " and " + level.GetEntityKeyAt(j);
                if (keys.find(CLevel::kPlayerKey) != std::string::npos)
                    nearest_ = std::min(nearest_, gap);
                if (gap < 0.0f && over_.empty())
                    over_ = keys + " at tick " + std::to_string(looked_) + ": " +
                            Situation(pass_->Engine(), level);
            }
        }
        ++looked_;
    }

    // Fights the foes until they are down, she falls or the ticks run out,
    // looking at the fighters after every tick.
    void FightWatched(CFightingPlayer& player, std::initializer_list<const char*> foes) {
        player.SetFoes(std::vector<std::string>(foes.begin(), foes.end()));
        const std::string where = CurrentLevel();
        for (int tick = 0; tick < kWatchedFightTicks; ++tick) {
            CLevel* const level = RunningLevel(pass_->Engine());
            if (!level || CurrentLevel() != where || Global("health_total") <= 0)
                return;
            bool standing = false;
            for (const char* key : foes)
                if (CEntity* const foe = level->FindEntity(key))
                    standing = standing || foe->GetVariable("state")->GetString() != std::string("dead");
            if (!standing)
                return;
            player.Tick(pass_->Engine(), *level, pass_->Input());
            if (!Step(*pass_))
                return;
            if (RunningLevel(pass_->Engine()) == level)
                Look(*level);
        }
    }

    CHeadlessPass* pass_ = nullptr;
    std::string over_;
    float nearest_ = 1e9f;
    long long looked_ = 0;
};

} // namespace

TEST_F(FightersApart, TheWallsOfTwoFightersStayApartOverTheSamplesFights) {
    const int newcomers = SanitizedBuild() ? 1 : kWatchedNewcomers;
    const int strength[4] = {7, 0, 0, 0};
    for (int seed = 1; seed <= newcomers; ++seed) {
        SCOPED_TRACE("newcomer " + std::to_string(seed));
        CHeadlessPass pass;
        ASSERT_TRUE(pass.Running());
        pass_ = &pass;
        CFightingPlayer player(seed, CFightingPlayer::SHand{});
        ASSERT_TRUE(StartNewGame(pass, static_cast<std::uint32_t>(seed), "female", strength));
        ASSERT_TRUE(EnterByTeleport(pass, "spot_gate", "meadow"));
        FightWatched(player, {"npc_cutthroat0", "npc_poacher0"});
        player.LetGo(pass.Engine(), pass.Input());
        if (Global("health_total") > 0 && EnterByTeleport(pass, "spot_east", "hollow")) {
            FightWatched(player, {"npc_cutthroat1", "npc_cutthroat2"});
            FightWatched(player, {"npc_hannu", "npc_poacher1"});
        }
        player.LetGo(pass.Engine(), pass.Input());
        EXPECT_EQ(over_, "");
        pass_ = nullptr;
    }
    std::printf(
        "%lld ticks of the sample's fights looked at; the player's walls came within %.1f of a foe's\n",
        looked_, nearest_);
    // They came to blows: her walls stood close by a foe's.
    EXPECT_LT(nearest_, 5.0f);
}
