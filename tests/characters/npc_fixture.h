// Characters on the test level: one renderer written by the test with the
// 21 animations of a character (two one-tick frames each, every one looping
// on itself unless chained elsewhere) and a square of walls 32 units wide,
// characters placed by the test, and ticks run the way the level runs them
// (the character's update, then its move).
#pragma once

#include "characters/behaviour/npc_update.h"
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "tests/world/character_renderer_text.h"
#include "tests/world/level_fixture.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <map>
#include <string>

// A renderer of the given animations, each of `frames` one-tick frames
// and chaining to itself unless `chains` names its next one; walls: a
// square 32 units wide.
inline std::string NpcRendererText(int animations, const std::map<int, int>& chains = {}, int frames = 2,
                                   bool walls = true) {
    return CharacterRendererText(16, animations, chains, frames, walls);
}

inline constexpr int kNpcAnimations = 21;

class NpcTest : public LevelTest {
protected:
    static constexpr const char* kBody = "data/npc/body.rs";

    NpcTest() {
        dir.Write(kBody, RendererText(kNpcAnimations));
        level = EnterLevel();
    }

    static std::string RendererText(int animations, const std::map<int, int>& chains = {}, int frames = 2,
                                    bool walls = true) {
        return NpcRendererText(animations, chains, frames, walls);
    }

    CEntity& AddNpc(const std::string& key, float x, float y, NamedValues values = {},
                    const char* renderer = kBody) {
        CEntity& npc = *AddEntity(*level, key, values);
        npc.SetRenderer(renderer);
        level->RefreshCollisionEntry(key);
        npc.SetPosition(x, y, 0.0f);
        npc.SetAnimation(1);
        npc.GetVariable("position_x")->SetFloat(x);
        npc.GetVariable("position_y")->SetFloat(y);
        return npc;
    }

    // One tick of the character: its update, then its move (when it is
    // still there).
    void Tick(const std::string& key, bool hovered = false) {
        if (CEntity* const npc = level->FindEntity(key))
            UpdateNpc(*level, key, *npc, hovered);
        if (CEntity* const npc = level->FindEntity(key))
            npc->Update(true);
    }
    void Ticks(const std::string& key, int count) {
        for (int i = 0; i < count; ++i)
            Tick(key);
    }

    static int Int(CEntity& npc, const char* name) { return npc.GetVariable(name)->GetInt(); }
    static float Float(CEntity& npc, const char* name) { return npc.GetVariable(name)->GetFloat(); }

    CLevel* level = nullptr;
};
