// The sample game's robbers met one at a time, headless: a new player with
// the sabre in the fight stance, holding the button on the nearest foe and
// stepping up to him, beats a cutthroat and Black Hannu himself, and Hannu
// makes him pay for it. Without a mouse nothing is picked under the
// cursor, so the blow is resolved at its strike moment here, as holding
// the button on the foe resolves it in the game.
#include "core/files/files.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "player/action_state.h"
#include "player/player_actions.h"
#include "player/player_attack.h"
#include "player/player_turns.h"
#include "tests/world/level_fixture.h"
#include "world/level/level_globals.h"
#include "world/level/level_services.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace {

constexpr int kTicksPerSecond = 30;
// Each fight is over within two minutes of play.
constexpr int kMaxTicks = 120 * kTicksPerSecond;
// The sabre's reach is 65: he steps up when farther than this.
constexpr float kStepUpDistance = 60.0f;
constexpr float kFightSpeed = 6.0f;
// He swings once the foe is about within reach.
constexpr float kSwingDistance = 90.0f;

struct Outcome {
    bool won = false;
    int ticks = 0;
    int health = 0;
};

class SampleFights : public LevelTest {
protected:
    SampleFights() {
        const std::string file = "data/levels/hollow.ls";
        std::filesystem::create_symlink(SourcePath(file), dir.Path() / file);
    }

    // The hollow with a new game's player 200 units west of the robber, the
    // other robbers gone.
    CLevel* Meet(const char* robber) {
        ReadShippedGlobals();
        SetGlobals({{"player_present", "1"},
                    {"player_ai_directory", "data/scripts/"},
                    {"player_cs_directory", "data/cutscenes/"},
                    {"player_directory", "data/characters/player/"},
                    {"camera_zoom", "400"},
                    {"time_hour", "12"},
                    {"time_tic", "1000"},
                    {"spawnx", "0"}});
        CLevel* const level = EnterLevel("data/levels/hollow.ls");
        for (const char* other : {"npc_cutthroat1", "npc_cutthroat2", "npc_poacher1", "npc_hannu"})
            if (std::string(other) != robber)
                level->RemoveEntity(other);
        CEntity* const player = level->FindPlayer();
        const CEntity* const foe = level->FindEntity(robber);
        EXPECT_TRUE(player && foe);
        if (player && foe) {
            player->SetPosition(foe->GetPositionX() - 200.0f, foe->GetPositionY(), 0.0f);
            player->Update(false);
        }
        return level;
    }

    Outcome Fight(CLevel& level, const char* robber) {
        LevelServices().RecalcPlayerStats(level);
        SetPlayerAction(level, kPlayerChangeStance);
        CVariable& health = *Globals().GetVariable("health_total");
        int lastStrike = -kTicksPerSecond;
        for (int tick = 0; tick < kMaxTicks; ++tick) {
            CEntity* const player = level.FindPlayer();
            CEntity* const foe = level.FindEntity(robber);
            if (!player || health.GetInt() <= 0)
                return {false, tick, health.GetInt()};
            if (!foe || foe->GetVariable("health_total")->GetInt() <= 0)
                return {true, tick, health.GetInt()};
            const float distance = std::hypot(foe->GetPositionX() - player->GetPositionX(),
                                              foe->GetPositionY() - player->GetPositionY());
            // He faces the foe the mouse points at.
            level.GetVariable("cursor_entity")->SetString(robber);
            TurnToward(*player, foe->GetPositionX(), foe->GetPositionY());
            const int set = Globals().GetVariable("renderer_index")->GetInt();
            if (distance > kStepUpDistance && set == kSetFight)
                player->MoveTo(foe->GetPositionX(), foe->GetPositionY(), 0.0f, kFightSpeed, 0.0f);
            if (distance < kSwingDistance)
                SetPlayerAction(level, kPlayerAttack1);
            const int sequence = player->GetAnimation();
            // One strike a swing: the first tick of a striking sequence.
            if (set == kSetSlash && sequence >= 1 && sequence <= 3 && player->GetFrame() == 0 &&
                player->GetFrameTime() == 0 && tick - lastStrike > 8) {
                lastStrike = tick;
                ResolvePlayerHit(level, *foe, "slash");
            }
            level.Update();
        }
        return {false, kMaxTicks, health.GetInt()};
    }
};

} // namespace

TEST_F(SampleFights, ANewPlayerBeatsACutthroatAndBlackHannuOneAtATime) {
    // What a fight with Hannu costs varies from nothing to a dozen: the
    // average of forty, not of a handful that any change of the dice
    // shifts.
    constexpr int kRuns = 40;
    for (const char* robber : {"npc_cutthroat1", "npc_hannu"}) {
        int healthLost = 0;
        for (int seed = 1; seed <= kRuns; ++seed) {
            SCOPED_TRACE(std::string(robber) + " seed " + std::to_string(seed));
            SeedRandom(static_cast<unsigned>(seed));
            CLevel* const level = Meet(robber);
            const int before = Globals().GetVariable("health_total")->GetInt();
            const Outcome outcome = Fight(*level, robber);
            EXPECT_TRUE(outcome.won) << "after " << outcome.ticks / kTicksPerSecond << " s";
            healthLost += before - outcome.health;
        }
        // Their chief is the fight of the game: he costs the player dear.
        if (std::string(robber) == "npc_hannu") {
            EXPECT_GE(healthLost / kRuns, 5) << "Hannu took " << healthLost / kRuns << " on average";
        }
    }
}
