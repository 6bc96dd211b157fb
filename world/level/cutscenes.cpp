// Cutscenes: an animated renderer read from a ".cs" file in the player's
// cutscene folder, shown by the level's entity "cutscene". While it runs
// the player is paused, the camera follows the cutscene entity (sitting on
// its "cameraanchor", or looking at its "camerafocus"), the bow's bars fade
// out and only level-change triggers act. The tick ends it when its
// animation comes back to 0 or the level's "remove_cutscene" is set.
//
// Calming a fight belongs here too: every character made neutral, and
// each one's side given back afterwards.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/files/files.h"
#include "core/variables/list.h"
#include "core/services.h"
#include "core/variables/variable.h"
#include "core/files/contained_paths.h"

#include <string>

namespace {

// The cutscene sits this far above its anchor or focus.
constexpr float kAnchorLift = 60.0f;
constexpr float kBowFadeStep = 0.1f;

} // namespace

void CLevel::StartCutscene(std::string_view name) {
    const std::string path =
        std::string(VariableText(LevelGlobals(), "player_cs_directory")) + std::string(name) + ".cs";
    // Cutscene names come from triggers, scripts and saved games: the path
    // must stay inside the data folder.
    if (!IsContainedDataFile(path)) {
        LogPrintf("Refused cutscene: %s\n", path.c_str());
        return;
    }
    if (!OpenFile(path, "rb")) {
        LogPrintf("Error Loading CS File: %s\n", path.c_str());
        return;
    }
    // A new cutscene starts at animation 0, whose one-tick lead-in chains on
    // to the show in the same tick; one that starts over goes straight to
    // the show, animation 1. Animation 0 reached again is the end.
    CEntity* cutscene = FindEntity("cutscene");
    const bool startsOver = cutscene != nullptr;
    if (!cutscene) {
        AddEntity("cutscene", new CEntity(this));
        cutscene = FindEntity("cutscene");
        if (!cutscene)
            return;
    }
    cutscene->SetRenderer(path);
    if (startsOver)
        cutscene->SetAnimation(1);
    cutscene->GetVariable("light_showbyday")->SetBool(true);
    cutscene->GetVariable("light_showbynight")->SetBool(true);
    cutscene->SetVisible(true);
    cutscene->SetPosition(GetPositionX(), GetPositionY(), GetPositionZ());
    GetVariable("container")->Clear();
}

void CLevel::UpdateCutsceneCamera(CEntity& cutscene) {
    GetVariable("pauseplayer")->SetBool(true);
    if (CEntity* const bar = FindEntity("sfxBowBar")) {
        bar->FadeAlpha(0.0f, kBowFadeStep);
        if (CEntity* const bowCase = FindEntity("sfxBowCase"))
            bowCase->FadeAlpha(0.0f, kBowFadeStep);
    }
    const std::string anchor(VariableText(cutscene, "cameraanchor"));
    const CEntity* target = anchor.empty() ? nullptr : FindEntity(anchor);
    if (!target) {
        const std::string focus(VariableText(cutscene, "camerafocus"));
        target = focus.empty() ? nullptr : FindEntity(focus);
    }
    if (target) {
        cutscene.SetPosition(target->GetCenterX(), target->GetCenterY() + kAnchorLift,
                             target->GetPositionZ());
        cutscene.GetVariable("zoom")->SetBool(true);
        return;
    }
    if (const CEntity* const player = FindPlayer())
        cutscene.SetPosition(player->GetCenterX(), player->GetCenterY(), 0.0f);
    cutscene.GetVariable("zoom")->SetBool(false);
}

void CLevel::StopFights() {
    CList& actors = GetActors();
    for (int i = 0; i < actors.GetCount(); ++i) {
        if (actors.GetKey(i) == kPlayerKey)
            continue;
        CEntity& actor = *actors.GetValueAs<CEntity>(i);
        const std::string side(VariableText(actor, "side"));
        const std::string original(VariableText(actor, "original_side"));
        // A side already remembered stays: a second call sees "neutral".
        if (original.empty() || (original == "neutral" && side != "neutral"))
            actor.GetVariable("original_side")->SetString(side);
        actor.GetVariable("side")->SetString("neutral");
    }
    GetVariable("fight_stopped")->SetBool(true);
}

void CLevel::ResumeFights() {
    if (!VariableIsTrue(*this, "fight_stopped"))
        return;
    CList& actors = GetActors();
    for (int i = 0; i < actors.GetCount(); ++i) {
        if (actors.GetKey(i) == kPlayerKey)
            continue;
        CEntity& actor = *actors.GetValueAs<CEntity>(i);
        const std::string original(VariableText(actor, "original_side"));
        if (!original.empty())
            actor.GetVariable("side")->SetString(original);
    }
    GetVariable("fight_stopped")->SetBool(false);
}
