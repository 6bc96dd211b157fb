// What a character says: random lines now and then, and the message over
// its head ("npc_message" for "talk_delay" ticks, fading in its last ones).
// Also the red flash of a character struck by a blow.
#include "characters/behaviour/npc_update_steps.h"
#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "runtime/screens/text_process.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"
#include "world/level/level_processes.h"

namespace {

constexpr int kDefaultLagMin = 200;
constexpr int kDefaultLagMax = 400;
constexpr int kLineTicks = 120;
constexpr int kMessageFadeTicks = 15;
constexpr float kMessageFadeStep = 0.06f;
constexpr int kBounceTicks = 6;

// Set while no flash is under way; shared by every character.
bool g_bounceStart = true;

int LagOr(CEntity& npc, const char* name, int fallback) {
    const CVariable* const variable = npc.FindVariable(name);
    return variable && variable->GetInt() > 0 ? variable->GetInt() : fallback;
}

} // namespace

void UpdateRandomLines(CLevel& level, CEntity& npc) {
    const int lines = VariableInt(npc, "num_talk_random"_hot);
    if (lines <= 0 || level.FindEntity("cutscene"_hot) || VariableInt(npc, "talk_delay"_hot) != 0)
        return;
    CVariable* const delay = npc.GetVariable("talk_random_delay"_hot);
    if (delay->GetInt() == 0) {
        const int low = LagOr(npc, "talk_randomlag_min", kDefaultLagMin);
        const int high = LagOr(npc, "talk_randomlag_max", kDefaultLagMax);
        // Equal lags (or crossed ones) give the lower one: rnd of 0 draws nothing.
        delay->SetInt(low + (high > low ? rnd(high - low) : 0));
        return;
    }
    if (delay->GetInt() == 1) {
        const int line = rnd(lines);
        npc.GetVariable("talk_delay"_hot)->SetInt(kLineTicks);
        npc.GetVariable("npc_message"_hot)->SetString(VariableText(npc, JoinNameIndex("talk_random", line)));
    }
    delay->SubInt(1);
}

void ShowNpcMessage(CLevel& level, CEntity& npc) {
    CVariable* const delay = npc.FindVariable("talk_delay"_hot);
    if (!delay || delay->GetInt() <= 0)
        return;
    const int left = delay->GetInt();
    delay->SetInt(left - 1);
    CTextProcess* const text = FindSmallText();
    if (!text)
        return;
    text->SetColour(1.0f, 1.0f, 1.0f);
    // Moved in from the screen's edges: a character standing by one still
    // says his whole line. The line of one whose head is off the screen
    // is not brought in: no line floats by an edge with nobody under it.
    text->SetAlignment(CTextProcess::kAlignBottom | CTextProcess::kKeepInView);
    if (left < kMessageFadeTicks)
        text->SetAlphaFade(0.0f, kMessageFadeStep);
    else
        text->SetAlpha(1.0f);
    text->PrintAt(&level, npc.GetCenterX(), npc.GetBoundY2(), VariableText(npc, "npc_message"_hot));
}

void UpdateBounceFlash(CEntity& npc) {
    if (!VariableIsTrue(npc, "is_bounce"_hot))
        return;
    CVariable* const time = npc.GetVariable("bounce_time"_hot);
    if (g_bounceStart) {
        time->SetInt(kBounceTicks);
        g_bounceStart = false;
        if (g_lightingFlag)
            npc.SetColor(0.8f, 0.0f, 0.0f);
        else
            npc.SetColor(0.7f, 0.25f, 0.45f);
    }
    if (time->GetInt() <= 0) {
        npc.GetVariable("is_bounce"_hot)->SetBool(false);
        g_bounceStart = true;
    }
    time->SubInt(1);
}
