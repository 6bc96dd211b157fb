// The characters' services the player's blows call, recorded: each call
// appends a line ("effect hit3 red on npc1", "bounce npc1", ...) to one log,
// and the character's defence and resistance are what the test sets.
#pragma once

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <string>
#include <vector>

// Installs recording services for its own lifetime. The constructor clears the log, zeroes defence
// and resistance, and swaps its services in; the destructor puts back the set it replaced. The log
// and the two values are function-local statics shared by every instance, so recorders alive at
// the same time write to one log.
class CRecordedCombatServices {
public:
    CRecordedCombatServices() {
        log().clear();
        defense() = 0;
        resistance() = 0;
        // Starts from the services already in place, so any member not assigned below keeps its
        // current behaviour.
        CLevelServices services = LevelServices();
        services.CreateEffect = [](CLevel&, CEntity& source, CEntity* target, std::string_view kind,
                                   std::string_view colour) -> CEntity* {
            std::string line = "effect " + std::string(kind);
            if (!colour.empty())
                line += " " + std::string(colour);
            line += " on " + std::string(VariableText(source, "name"));
            if (target)
                line += " at " + std::string(VariableText(*target, "name"));
            log().push_back(line);
            // No effect entity is made; the call is only logged.
            return nullptr;
        };
        services.GetDefense = [](CLevel&, CEntity&) { return defense(); };
        services.GetSkillResistance = [](CLevel&, CEntity&, std::string_view) { return resistance(); };
        services.BounceCharacter = [](CLevel&, CEntity& npc, CEntity&) {
            log().push_back("bounce " + std::string(VariableText(npc, "name")));
        };
        services.KillOrHurtCharacter = [](CLevel&, CEntity& npc, CEntity&) {
            log().push_back("hurt " + std::string(VariableText(npc, "name")));
        };
        services.CreateHealEffect = [](CLevel&, CEntity&, CEntity& source) {
            log().push_back("drain from " + std::string(VariableText(source, "name")));
        };
        // SetLevelServices hands back the set it replaced, and the destructor reinstalls it.
        previous_ = SetLevelServices(services);
    }
    ~CRecordedCombatServices() { SetLevelServices(previous_); }
    // Copies are deleted so the replaced services are restored once, by the one object that saved
    // them.
    CRecordedCombatServices(const CRecordedCombatServices&) = delete;
    CRecordedCombatServices& operator=(const CRecordedCombatServices&) = delete;

    // State is reached through static functions so the lambdas above, which capture nothing, can
    // read and write it.
    static std::vector<std::string>& log() {
        static std::vector<std::string> lines;
        return lines;
    }
    static int& defense() {
        static int value = 0;
        return value;
    }
    static int& resistance() {
        static int value = 0;
        return value;
    }

private:
    CLevelServices previous_;
};
