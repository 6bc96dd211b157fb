/*
 * Drives how an object looks each tick. ServeShowRequests turns the one-shot "is_enabled" and
 * "is_disabled" variables into day and night show flags. UpdateHighlight snaps the entity red
 * while the highlight key is held, then blinks it by the level's "highlight_blinker" count, and
 * fades it back to its tint once the key is released. ShowDisplayText arms the display text that
 * PrintOverEntity later draws over the entity.
 */
#include "world/objects/object_display.h"

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/text_process.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"
#include "world/level/level_processes.h"

namespace {

constexpr float kPlainGrey = 0.7f;
// The highlight: red at once, then a blink of 15 ticks each way.
constexpr float kHighlightRed = 1.0f, kHighlightGreen = 0.2f, kHighlightBlue = 0.2f;
constexpr int kBlinkTicks = 15;
constexpr float kBlinkStep = 0.04f;
constexpr float kReturnStep = 0.03f;
// Under the cursor at night.
constexpr float kCursorNightRed = 0.6f, kCursorNightGreen = 0.6f, kCursorNightBlue = 0.7f;
// The text's fade per print once it is about to go.
constexpr float kTextFadeStep = 0.06f;

// Writes the same value to both flags, so a request shows or hides the entity by day and by night
// alike.
void SetShowFlags(CEntity& entity, int show) {
    entity.GetVariable("light_showbyday")->SetInt(show);
    entity.GetVariable("light_showbynight")->SetInt(show);
}

void FadeToward(CEntity& entity, float red, float green, float blue, float step) {
    entity.FadeColor(red, green, blue, step, step, step);
}

void FadeToNightTint(CEntity& entity, float step) {
    FadeToward(entity, kNightTintRed, kNightTintGreen, kNightTintBlue, step);
}

} // namespace

void SetPlainTint(CEntity& entity) {
    if (g_lightingFlag)
        entity.SetColor(kPlainGrey, kPlainGrey, kPlainGrey);
    else
        entity.SetColor(kNightTintRed, kNightTintGreen, kNightTintBlue);
}

void ServeShowRequests(CEntity& entity) {
    CVariable* const enable = entity.FindVariable("is_enabled");
    if (enable && enable->IsTrue()) {
        enable->SetInt(0);
        // Clearing "is_disabled" here means that if both requests are set in one call, the enable
        // wins and the disable below finds nothing to serve.
        entity.GetVariable("is_disabled")->SetInt(0);
        SetShowFlags(entity, 1);
    }
    CVariable* const disable = entity.FindVariable("is_disabled");
    if (disable && disable->IsTrue()) {
        disable->SetInt(0);
        entity.GetVariable("is_enabled")->SetInt(0);
        // Only the disable path touches visibility; the enable path sets the flags alone.
        entity.SetVisible(false);
        SetShowFlags(entity, 0);
    }
}

void UpdateHighlight(CEntity& entity, bool cursorEntity) {
    if (g_engine && g_engine->GetInput().IsHeld(kActionHighlight)) {
        const int blinker = VariableInt(LevelGlobals(), "highlight_blinker");
        // With kBlinkTicks 15: blinker 0–14 snaps red; 15–29 gives 15 % 30 = 15, so it fades to
        // the night tint; 30–44 gives 0–14, so it fades back to red.
        if (blinker < kBlinkTicks) {
            entity.SetColor(kHighlightRed, kHighlightGreen, kHighlightBlue);
            entity.SetLit(false);
        } else if (blinker % (2 * kBlinkTicks) < kBlinkTicks) {
            FadeToward(entity, kHighlightRed, kHighlightGreen, kHighlightBlue, kBlinkStep);
        } else {
            FadeToNightTint(entity, kBlinkStep);
        }
        // Returning here skips SetLit(true), so the entity stays unlit for as long as the key is
        // held.
        return;
    }
    entity.SetLit(true);
    if (g_lightingFlag) {
        const float grey = cursorEntity ? 1.0f : kPlainGrey;
        FadeToward(entity, grey, grey, grey, kReturnStep);
    } else if (cursorEntity) {
        FadeToward(entity, kCursorNightRed, kCursorNightGreen, kCursorNightBlue, kReturnStep);
    } else {
        FadeToNightTint(entity, kReturnStep);
    }
}

void ShowDisplayText(CEntity& entity, std::string_view text) {
    entity.GetVariable("display_text")->SetString(text);
    // ShowTimedText counts this down by one per tick, so the text lasts 120 ticks.
    entity.GetVariable("display_delay")->SetInt(kDisplayTicks);
}

void PrintOverEntity(CProcess& level, CEntity& entity, std::string_view text, float alpha, bool fade) {
    CTextProcess* const smallText = FindSmallText();
    // Without the "smalltext" process nothing is printed.
    if (!smallText)
        return;
    smallText->SetColour(1.0f, 1.0f, 1.0f);
    smallText->SetAlignment(0);
    if (fade)
        smallText->SetAlphaFade(0.0f, kTextFadeStep);
    else
        smallText->SetAlpha(alpha);
    smallText->PrintAt(&level, entity.GetCenterX(), entity.GetCenterY(), text);
}

void PlayPlayerVoice(CLevel& level, std::string_view voice) {
    // An empty name returns before the player lookup, so no sound is played.
    if (voice.empty())
        return;
    if (CEntity* const player = level.FindPlayer())
        player->PlaySound(voice, true, false, false);
}
