// A level with the player, for the damage and trap tests: the player's and
// the characters' services that damage hands on to are recorded as lines
// of text ("hit by trap1", "blood on player", "hurt npc1 by trap1",
// "recalc"), and the floating messages are read back.
#pragma once

#include "core/maths/random.h"
#include "tests/world/level_fixture.h"
#include "world/level/level_services.h"

#include <string>
#include <vector>

class DamageTest : public LevelTest {
protected:
    DamageTest() {
        level = EnterLevel();
        player = level->FindPlayer();
        SetGlobals({{"msg_npc_damaged", "Hit"},
                    {"prob_head", "10"},
                    {"prob_torso", "40"},
                    {"prob_leftarm", "15"},
                    {"prob_rightarm", "15"},
                    {"prob_legs", "20"},
                    {"state", "normal"}});
        SetPlayerHealth(30, 10);
        CLevelServices services = LevelServices();
        services.PlayerTakeHit = [](CLevel&, CEntity* attacker) {
            Log().push_back("hit by " + (attacker ? Key(*attacker) : std::string("none")));
        };
        services.CreateEffect = [](CLevel&, CEntity& source, CEntity*, std::string_view kind,
                                   std::string_view) -> CEntity* {
            Log().push_back(std::string(kind) + " on " + Key(source));
            return nullptr;
        };
        services.KillOrHurtCharacter = [](CLevel& level, CEntity& npc, CEntity& attacker) {
            Log().push_back("hurt " + Key(npc) + " by " + Key(attacker));
            if (OnHurt())
                OnHurt()(level, npc);
        };
        services.RecalcPlayerStats = [](CLevel&) { Log().push_back("recalc"); };
        previous_ = SetLevelServices(services);
        Log().clear();
        OnHurt() = nullptr;
    }
    ~DamageTest() override {
        SetLevelServices(previous_);
        OnHurt() = nullptr;
    }

    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    // Run by the recorded character service after it logged.
    using HurtHook = void (*)(CLevel&, CEntity&);
    static HurtHook& OnHurt() {
        static HurtHook hook = nullptr;
        return hook;
    }
    static std::string Key(CEntity& entity) { return entity.GetVariable("name")->GetString(); }

    void SetPlayerHealth(int total, int perPart) {
        Globals().GetVariable("health_total")->SetInt(total);
        for (const char* part : kParts)
            Globals().GetVariable(std::string("health_") + part)->SetInt(perPart);
    }
    // "head torso leftarm rightarm legs" health of a table.
    static std::string Parts(CVariableTable& table) {
        std::string text;
        for (const char* part : kParts)
            text += (text.empty() ? "" : " ") +
                    std::string(table.GetVariable(std::string("health_") + part)->GetString());
        return text;
    }
    // The floating messages alive, as "text/colour".
    std::vector<std::string> Messages() {
        std::vector<std::string> messages;
        for (int i = 0; i < CLevel::kMaxFloatingMessages; ++i)
            if (VariableInt(*level, "message_delay" + std::to_string(i)) > 0)
                messages.push_back(Var(*level, ("message_text" + std::to_string(i)).c_str()) + "/" +
                                   Var(*level, ("message_color" + std::to_string(i)).c_str()));
        return messages;
    }
    // Seeds the generator so that its next rnd(100) draws the roll.
    static void SeedForRoll(int roll) {
        for (std::uint32_t seed = 1;; ++seed) {
            SeedRandom(seed);
            if (rnd(100) == roll) {
                SeedRandom(seed);
                return;
            }
        }
    }

    static constexpr const char* kParts[] = {"head", "torso", "leftarm", "rightarm", "legs"};

    CLevel* level = nullptr;
    CEntity* player = nullptr;

private:
    CLevelServices previous_;
};
