// A character lying dead: its death script and cutscene, once each, and
// its revival with full health and the renderer it had before dying.
#include "characters/fighting/character_health.h"
#include "characters/behaviour/npc_animation.h"
#include "world/game/data_scripts.h"
#include "characters/behaviour/npc_update_steps.h"
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

#include <string>

// Returns false only when the death script removed the character. The name is read first so that
// its presence can be checked afterwards.
bool RunDeathStep(CLevel& level, CEntity& npc) {
    const std::string key(VariableText(npc, "name"_hot));
    if (const std::string script(VariableText(npc, "death_startscript"_hot)); !script.empty()) {
        RunDataScriptFile(npc, script);
        if (!StillThere(level, key, npc))
            return false;
        // Cleared after running so that the script starts only once.
        npc.GetVariable("death_startscript"_hot)->Clear();
    }
    // The cutscene waits until the character lies dead or stands, then is handed to the level and
    // cleared.
    if (const std::string cutscene(VariableText(npc, "death_cutscene"_hot));
        !cutscene.empty() &&
        (npc.GetAnimation() == npc_anim::kLyingDead || npc.GetAnimation() == npc_anim::kStand)) {
        level.GetVariable("startcutscene"_hot)->SetString(cutscene);
        npc.GetVariable("death_cutscene"_hot)->Clear();
    }
    // Revival puts back the old renderer, re-registers collision under the same name, recalculates
    // health and pushes the body clear of overlaps.
    if (VariableIsTrue(npc, "revive"_hot)) {
        npc.GetVariable("state"_hot)->SetString("normal");
        if (const std::string oldRenderer(VariableText(npc, "old_rs"_hot)); !oldRenderer.empty())
            npc.SetRenderer(oldRenderer);
        npc.SetAnimation(npc_anim::kFirst);
        level.RefreshCollisionEntry(key);
        RecalcHealth(level, npc, 0);
        npc.PushOutOfCollision();
        npc.GetVariable("states_removed"_hot)->SetBool(false);
        npc.GetVariable("revive"_hot)->SetBool(false);
        npc.SetCastsShadow(true);
    }
    return true;
}
