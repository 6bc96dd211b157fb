// A character lying dead: its death script and cutscene, once each, and
// its revival with full health and the renderer it had before dying.
#include "characters/character_health.h"
#include "characters/npc_animation.h"
#include "world/game/data_scripts.h"
#include "characters/npc_update_steps.h"
#include "core/entity.h"
#include "core/variable.h"
#include "world/level/level.h"

#include <string>

// Runs the death script, the death cutscene and a revival, in that order. It returns false only
// when StillThere reports the character gone after its script ran, so the caller must not touch it
// further.
bool RunDeathStep(CLevel& level, CEntity& npc) {
    // The name is taken before the script runs so that StillThere can look the same character up
    // afterwards.
    const std::string key(VariableText(npc, "name"));
    if (const std::string script(VariableText(npc, "death_startscript")); !script.empty()) {
        RunDataScriptFile(npc, script);
        if (!StillThere(level, key, npc))
            return false;
        // Clearing the name makes the script run once; later ticks see it empty and skip it.
        npc.GetVariable("death_startscript")->Clear();
    }
    // The cutscene waits until the body lies dead or stands, and clearing it keeps it from
    // starting twice.
    if (const std::string cutscene(VariableText(npc, "death_cutscene"));
        !cutscene.empty() &&
        (npc.GetAnimation() == npc_anim::kLyingDead || npc.GetAnimation() == npc_anim::kStand)) {
        level.GetVariable("startcutscene")->SetString(cutscene);
        npc.GetVariable("death_cutscene")->Clear();
    }
    if (VariableIsTrue(npc, "revive")) {
        npc.GetVariable("state")->SetString("normal");
        if (const std::string oldRenderer(VariableText(npc, "old_rs")); !oldRenderer.empty())
            npc.SetRenderer(oldRenderer);
        npc.SetAnimation(npc_anim::kFirst);
        // The collision entry is refreshed and health is recalculated before the body is pushed
        // out of overlaps.
        level.RefreshCollisionEntry(key);
        RecalcHealth(level, npc, 0);
        npc.PushOutOfCollision();
        npc.GetVariable("states_removed")->SetBool(false);
        npc.GetVariable("revive")->SetBool(false);
        npc.SetCastsShadow(true);
    }
    return true;
}
