// A script that writes the level's freeze ("wait") and changes level in the
// same run leaves a freeze behind in the level's state, and the level holds
// it again when the player comes back. Read back as the game's own, every
// arrival stood the level still for nothing the scripts owed, and what they
// owed stayed behind with the level left: going back and forth between two
// levels, the game stood still 890 ticks of 900. The freeze is written with
// the level's state, who holds it and what the scripts owe, and read back
// as such.
#include "core/entities/entity.h"
#include "core/files/files.h"
#include "core/variables/variable.h"
#include "tests/world/character_renderer_text.h"
#include "tests/world/game_fixture.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kTravellingCounters = 12;
constexpr int kTravelTicks = 900;
constexpr int kRunsBetweenChanges = 10;
constexpr const char* kTravellerBody = "data/npc/body.rs";

class FreezeTravelTest : public GameTest {
protected:
    FreezeTravelTest() {
        dir.Write(kTravellerBody, CharacterRendererText(16, 21, {}, 2, true));
        std::filesystem::create_directories(dir.Path() / "data/levels");
        dir.Write("data/travel/counter.ai", "\"this.turns = this.turns + 1;\"");
        WriteGlobals({{"startlevel_male", "a"}, {"spawnx_male", "1"}, {"starttime_male", "8"}});
    }

    static std::string CounterKey(int i) {
        char key[32];
        std::snprintf(key, sizeof key, "npc_s%04d", i);
        return key;
    }

    // A level of twelve counting characters and one whose script asks for
    // the other level on every tenth run, holding this one still first
    // when `freezes`.
    void WriteTravelLevel(const std::string& name, const std::string& other, bool freezes) {
        const std::string script = "data/travel/to_" + other + ".ai";
        dir.Write(script,
                  "\"this.runs = this.runs + 1; if (this.runs >= " + std::to_string(kRunsBetweenChanges) +
                      ") { this.runs = 0; " + (freezes ? "engine.game.wait = 85; " : "") +
                      "globals.nextlevel = '" + other + "'; }\"");
        CProcess level;
        const auto add = [&](const std::string& key, float x, float y, const std::string& running) {
            auto* const npc = new CEntity(&level);
            npc->SetRenderer(kTravellerBody);
            npc->SetPosition(x, y, 0.0f);
            npc->SetAnimation(1);
            npc->GetVariable("light_showbyday")->SetBool(true);
            npc->GetVariable("light_showbynight")->SetBool(true);
            npc->GetVariable("behavior")->SetString("scripted");
            npc->GetVariable("running_script")->SetString(running);
            npc->GetVariable("position_x")->SetFloat(x);
            npc->GetVariable("position_y")->SetFloat(y);
            level.AddEntity(key, npc);
        };
        for (int i = 0; i < kTravellingCounters; ++i)
            add(CounterKey(i), 200.0f + static_cast<float>(i) * 50.0f, -200.0f, "data/travel/counter.ai");
        add("npc_traveller", 150.0f, -150.0f, script);
        UniqueFile file = OpenFile("data/levels/" + name + ".ls", "w");
        ASSERT_TRUE(file);
        level.SaveState(file.get());
    }

    // Each counter's runs on both levels, as their states hold them.
    std::vector<int> CounterRuns() {
        std::vector<int> runs(kTravellingCounters, 0);
        game->SaveLevelState();
        for (const char* name : {"a", "b"}) {
            CProcess state;
            UniqueFile file = OpenFile(std::string("save/current/") + name + ".ls", "r");
            if (!file || !state.LoadStateFile(file.get()))
                continue;
            for (int i = 0; i < kTravellingCounters; ++i)
                if (CEntity* const counter = state.FindEntity(CounterKey(i)))
                    runs[i] += counter->GetVariable("turns")->GetInt();
        }
        return runs;
    }

    // A new game on a, back and forth for kTravelTicks: the ticks the level in
    // play stood still, and each counter's runs.
    int Travel(bool freezes, std::vector<int>& runs) {
        WriteTravelLevel("a", "b", freezes);
        WriteTravelLevel("b", "a", freezes);
        NextPass();
        SetGlobal("player_gender", "male");
        game->NewGame();
        engine->EndLoadingScreen();
        int frozen = 0;
        for (int tick = 0; tick < kTravelTicks; ++tick) {
            frozen += Level() && VariableInt(*Level(), "wait") > 0;
            engine->UpdateProcesses();
        }
        runs = CounterRuns();
        return frozen;
    }
};

} // namespace

TEST_F(FreezeTravelTest, ALevelChangeCarriesAScriptsFreezeAsTheScripts) {
    std::vector<int> unfrozen, held;
    ASSERT_EQ(Travel(false, unfrozen), 0);
    const int frozen = Travel(true, held);
    std::string figures =
        "frozen " + std::to_string(frozen) + " of " + std::to_string(kTravelTicks) + ", runs";
    for (int i = 0; i < kTravellingCounters; ++i)
        figures += " " + std::to_string(held[i]) + "/" + std::to_string(unfrozen[i]);
    SCOPED_TRACE(figures);
    RecordProperty("frozen", frozen);
    RecordProperty("runs_with_no_freeze", unfrozen[0]);
    RecordProperty("runs", held[0]);
    // The freeze still comes, as long as asked, and the counters run.
    EXPECT_GE(frozen, 85);
    for (int i = 0; i < kTravellingCounters; ++i) {
        EXPECT_GT(unfrozen[i], kTravelTicks / 2) << i;
        EXPECT_GE(held[i], unfrozen[i] / 2) << i;
    }
}
