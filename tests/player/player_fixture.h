// A level entered with a player, on renderer sets the test writes: every
// armour set under "data/player/armor0/" (and the astral form) has 24 animations
// of six one-tick frames, each looping on itself unless the test chains it
// elsewhere, and a box of walls 16 units wide; the weapon holders carry a
// sword and a pistol.
#pragma once

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "platform/input_device.h"
#include "player/action_state.h"
#include "player/player_renderer.h"
#include "player/player_update.h"
#include "runtime/engine_input.h"
#include "runtime/key_bindings.h"
#include "runtime/key_names.h"
#include "tests/world/character_renderer_text.h"
#include "tests/world/level_fixture.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <array>
#include <map>
#include <numbers>
#include <string>

inline constexpr float kPiF = std::numbers::pi_v<float>;

// The set files under "data/player/" by renderer set (the climbing set included).
inline constexpr std::array<const char*, kPlayerRendererSets> kSetFiles = {
    "armor0/normal.rs", "armor0/fight.rs", "armor0/dying.rs", "armor0/slash.rs", "armor0/thrust.rs",
    "armor0/bow.rs",    "armor0/gun.rs",   "armor0/parry.rs", "armor0/climb.rs", "astral/astral.rs"};

class PlayerTest : public LevelTest {
protected:
    PlayerTest() {
        for (const char* file : kSetFiles)
            WriteSet(file);
        dir.Write("data/player/sword.rs", RendererText(30));
        dir.Write("data/player/pistol.rs", RendererText(30));
        SetGlobals({{"player_directory", "data/player/"},
                    {"equip_armortype", "0"},
                    {"state", "normal"},
                    {"state_detail", "stance"},
                    {"weapon_active", "1"},
                    {"prim_type", "sword"},
                    {"equip_primary", "sword"},
                    {"stat_constitution", "10"},
                    {"health_totalmult", "100"},
                    {"health_total", "100"},
                    {"health_headmult", "10"},
                    {"health_torsomult", "10"},
                    {"health_leftarmmult", "10"},
                    {"health_rightarmmult", "10"},
                    {"health_legsmult", "10"},
                    {"health_head", "10"},
                    {"health_torso", "10"},
                    {"health_leftarm", "10"},
                    {"health_rightarm", "10"},
                    {"health_legs", "10"},
                    {"item_weapon_type_sword", "sword"},
                    {"sec_type", "none"},
                    {"player_name", "Aino"}});
        level = EnterLevel();
        player = level->FindPlayer();
        level->FindEntity("dummyprimary")->SetRenderer("data/player/sword.rs");
        level->FindEntity("dummysecondary")->SetRenderer("data/player/pistol.rs");
    }

    // A renderer of the given animations, each of `frames` one-tick frames
    // and chaining to itself unless `chains` names its next one; with walls,
    // a box of them 16 units wide.
    static std::string RendererText(int animations, const std::map<int, int>& chains = {}, int frames = 2,
                                    bool walls = false) {
        return CharacterRendererText(8, animations, chains, frames, walls);
    }
    void WriteSet(const std::string& file, const std::map<int, int>& chains = {}) {
        dir.Write("data/player/" + file, RendererText(24, chains, 6, true));
    }
    static std::string SetFile(int set) { return std::string("data/player/") + kSetFiles[set]; }

    // Shows the set and animation as if a move had brought him there.
    void Show(int set, int animation) {
        if (CEntity* const holder = level->FindEntity("dummy" + std::to_string(set)))
            player->SetRenderer(holder->GetRendererName());
        Globals().GetVariable("renderer_index")->SetInt(set);
        player->SetAnimation(animation);
    }
    // The set his renderer comes from (-1 for none of them).
    int ShownSet() const {
        for (int set = 0; set < kPlayerRendererSets; ++set)
            if (player->GetRendererName() == SetFile(set))
                return set;
        return -1;
    }
    int GlobalInt(const char* name) { return Globals().GetVariable(name)->GetInt(); }

    CLevel* level = nullptr;
    CEntity* player = nullptr;
};

// The key or mouse button bound to the action goes down or up on the device.
inline void PushBoundInput(const CEngineInput& input, platform::QueuedInputDevice& device, int action,
                           bool down) {
    const int code = input.GetKeyBinding(action);
    if (code >= kKeyCodeFirstScanCode)
        device.PushKey(code - kKeyCodeFirstScanCode, down);
    else
        device.PushMouse({platform::MouseEvent::Kind::Button, code - kKeyCodeFirstMouseButton, down});
}

// The same with the keyboard and mouse of a queued input device, and a
// tick that runs the player's share of the level's tick: his frame update,
// his move and his renderer update.
class PlayerControlTest : public PlayerTest {
protected:
    PlayerControlTest() {
        engine->GetInput().SetInputDevice(&device);
        engine->GetInput().AddMouseHold();
        engine->GetInput().PollInput();
        g_cursorOnGround = true;
    }
    ~PlayerControlTest() override {
        g_cursorOnGround = false;
        g_mouseWorldX = g_mouseWorldY = 0.0f;
        engine->GetInput().SetInputDevice(nullptr);
    }

    // The key or button bound to the action goes down or up.
    void Push(int action, bool down) { PushBoundInput(engine->GetInput(), device, action, down); }
    void Tick() {
        engine->GetInput().PollInput();
        if (CEntity* const p = level->FindPlayer()) {
            UpdatePlayer(*level, *p, false);
            p->Update(true);
            UpdatePlayerRenderer(*level, *p);
        }
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            Tick();
    }
    // Down for one tick, up before the next.
    void Press(int action) {
        Push(action, true);
        Tick();
        Push(action, false);
    }
    void CursorAt(float x, float y) {
        g_mouseWorldX = x;
        g_mouseWorldY = y;
    }

    platform::QueuedInputDevice device;
};
