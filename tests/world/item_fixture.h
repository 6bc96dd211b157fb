// A level with the player at his entry point and a chest beside him, the
// voice lines he says recorded, and the places items are kept written and
// read as one line of text:
//   "seed=10 inv 3=gem:2 cursor=ring:1 chest 0=gem:4 ground gem:2 gem:10"
// inv and chest list "slot=item:count"; ground lists the items lying in
// the level, in key order. Describe() gives the same form, leaving out
// empty slots and empty sections (and the seed).
#pragma once

#include "tests/world/level_fixture.h"

#include "core/entity_hooks.h"
#include "core/variables/list.h"
#include "world/level/level_globals.h"
#include "world/level/level_services.h"

#include <sstream>
#include <string>
#include <vector>

// Sounds asked of entities, as "<entity's key>: <sound>" (voices marked).
class CEntitySoundRecorder : public CEntityHooks {
public:
    CEntitySoundRecorder() { previous_ = SetEntityHooks(this); }
    ~CEntitySoundRecorder() override { SetEntityHooks(previous_); }
    CEntitySoundRecorder(const CEntitySoundRecorder&) = delete;
    CEntitySoundRecorder& operator=(const CEntitySoundRecorder&) = delete;
    void PlaySound(CEntity& entity, std::string_view name, bool voice, bool, bool) override {
        played.push_back(std::string(entity.GetVariable("name")->GetString()) + ": " + std::string(name) +
                         (voice ? " (voice)" : ""));
    }
    std::vector<std::string> played;

private:
    CEntityHooks* previous_ = nullptr;
};

// A cutscene of one animation that shows until it is ended.
inline constexpr const char* kShowingCutscene = R"(1 1
"data/textures/test.png" 64 64 64 64 1 64 64
0 0
3
1
1
0 -32 32 0 0 64 64
2
1 0 "end"
1 -1 0
1 1 "show"
2 0 0
-32 -32 32 32
0
)";

class ItemsTest : public LevelTest {
protected:
    ItemsTest() {
        // Items put down land beside the player unless a test points the cursor.
        g_cursorOnGround = false;
        // The cutscene "look".
        SetGlobals({{"player_cs_directory", "data/levels/"}});
        dir.Write("data/levels/look.cs", kShowingCutscene);
        level = EnterLevel();
        RemoveSampleItemsAndObjects(*level);
        player = level->FindPlayer();
        chest = AddEntity(*level, "obj_chest", {{"is_chest", "1"}});
        chest->SetPosition(player->GetPositionX() + 40.0f, player->GetPositionY(), 0.0f);
        CLevelServices services = LevelServices();
        services.PlayerSay = [](CLevel&, std::string_view array) { Said().emplace_back(array); };
        previous_ = SetLevelServices(services);
        Said().clear();
    }
    ~ItemsTest() override { SetLevelServices(previous_); }

    // The tests make their own: the sample level's items and objects go.
    static void RemoveSampleItemsAndObjects(CLevel& level) {
        std::vector<std::string> keys;
        for (int i = 0; i < level.GetEntityCount(); ++i) {
            const std::string_view key = level.GetEntityKeyAt(i);
            if (key.starts_with("item") || key.starts_with("obj"))
                keys.emplace_back(key);
        }
        for (const std::string& key : keys)
            level.RemoveEntity(key);
    }

    static std::vector<std::string>& Said() {
        static std::vector<std::string> lines;
        return lines;
    }

    void Setup(const std::string& state) {
        std::istringstream words(state);
        std::string word;
        std::string section;
        while (words >> word) {
            if (word == "inv" || word == "chest" || word == "ground") {
                section = word;
                continue;
            }
            const std::size_t equals = word.find('=');
            const std::size_t colon = word.rfind(':');
            if (word.starts_with("seed=")) {
                SetGlobals({{"inventory_seed", word.substr(5).c_str()}});
            } else if (word.starts_with("cursor=")) {
                SetGlobals({{"cursor_item", word.substr(7, colon - 7).c_str()},
                            {"cursor_count", word.substr(colon + 1).c_str()}});
            } else if (section == "ground") {
                CEntity* const item = level->CreateWorldItem(word.substr(0, colon), 1);
                item->GetVariable("count")->SetString(word.substr(colon + 1));
            } else {
                CVariableTable& table = section == "inv" ? Globals() : *chest;
                const std::string prefix = section == "inv" ? "inventory_" : "container_";
                const std::string slot = word.substr(0, equals);
                table.GetVariable(prefix + "item" + slot)
                    ->SetString(word.substr(equals + 1, colon - equals - 1));
                table.GetVariable(prefix + "count" + slot)->SetString(word.substr(colon + 1));
            }
        }
    }

    std::string Describe() {
        std::vector<std::string> parts;
        const auto slots = [&](const char* name, CVariableTable& table, const char* prefix, int count) {
            std::string text = name;
            for (int j = 0; j < count; ++j) {
                const std::string n = std::to_string(j);
                const int held = table.GetVariable(std::string(prefix) + "count" + n)->GetInt();
                if (held >= 1)
                    text += " " + n + "=" + table.GetVariable(std::string(prefix) + "item" + n)->GetString() +
                            ":" + std::to_string(held);
            }
            if (text != name)
                parts.push_back(text);
        };
        slots("inv", Globals(), "inventory_", CLevel::kInventorySlots);
        if (Globals().GetVariable("cursor_count")->GetInt() >= 1)
            parts.push_back("cursor=" + Global("cursor_item") + ":" + Global("cursor_count"));
        slots("chest", *chest, "container_", CLevel::kContainerSlots);
        std::string ground = "ground";
        for (int i = 0; i < level->GetEntityCount(); ++i) {
            CEntity* const entity = level->GetEntityAt(i);
            if (std::string_view(level->GetEntityKeyAt(i)).starts_with("item"))
                ground += " " + Var(*entity, "item_name") + ":" + Var(*entity, "count");
        }
        if (ground != "ground")
            parts.push_back(ground);
        std::string text;
        for (const std::string& part : parts)
            text += (text.empty() ? "" : " ") + part;
        return text;
    }

    void WriteScript(const std::string& name, const std::string& text) {
        dir.Write("data/scripts/" + name + ".ai", "\"" + text + "\"");
    }

    CLevel* level = nullptr;
    CEntity* player = nullptr;
    CEntity* chest = nullptr;

private:
    CLevelServices previous_;
};
