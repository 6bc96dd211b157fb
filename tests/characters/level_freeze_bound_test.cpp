// A script may write the level's freeze ("wait") as any number, where a
// skill cast writes two or three seconds at most: a freeze of a billion
// ticks stood the level still for good, and no character's script ran
// again. The tick holds what a script wrote to the longest freeze a cast
// makes.
#include "tests/characters/npc_fixture.h"

#include <string>

namespace {

class LevelFreezeBoundTest : public NpcTest {};

} // namespace

TEST_F(LevelFreezeBoundTest, AScriptsHugeFreezeLastsNoLongerThanACasts) {
    dir.Write("data/scripts/freezer.ai",
              "\"if (this.done == 0) { engine.game.wait = 1000000000; this.done = 1; }\"");
    dir.Write("data/scripts/counter.ai", "\"this.turns = this.turns + 1;\"");
    AddNpc("npc_freezer", 150.0f, -150.0f,
           {{"behavior", "scripted"}, {"running_script", "data/scripts/freezer.ai"}});
    CEntity& counter = AddNpc("npc_counter", 250.0f, -250.0f,
                              {{"behavior", "scripted"}, {"running_script", "data/scripts/counter.ai"}});
    constexpr int kTicks = 300;
    int frozen = 0;
    for (int tick = 0; tick < kTicks; ++tick) {
        frozen += VariableInt(*level, "wait") > 0;
        engine->UpdateProcesses();
    }
    ASSERT_EQ(Int(*level->FindEntity("npc_freezer"), "done"), 1);
    EXPECT_EQ(VariableInt(*level, "wait"), 0);
    EXPECT_LE(frozen, CLevel::kLongestCastFreeze + 1);
    EXPECT_GE(Int(counter, "turns"), kTicks - CLevel::kLongestCastFreeze - 2);
}
