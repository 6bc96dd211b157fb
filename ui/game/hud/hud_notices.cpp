// The HUD's passing notices: the dialogue panel fading out once its
// cutscene has nothing to say, the short error line over the primary
// weapon slot and the blinking hint button.
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/game/hud/hud_display_steps.h"
#include "ui/kit/standard_screens.h"

#include <string>

namespace hud {

namespace {

constexpr float kDialogueFadeStep = 0.1f;
// The error line fades out over its last ticks.
constexpr int kErrorFadeTicks = 10;
constexpr float kErrorLineLift = 20.0f;
constexpr float kHintFadeStep = 0.07f;
// The hint blinks grey and white, half a period each.
constexpr int kHintBlinkPeriod = 30;
constexpr float kHintBlinkStep = 0.033f;
constexpr float kHintTextX = 50.0f;
constexpr float kHintTextY = -622.0f;

} // namespace

// Returns while a cutscene exists and its line0 has text. Otherwise, with no cutscene or an empty
// line0, it fades all four dialogue elements toward alpha 0 by 0.1 a call. Each of the four must
// exist, since the result of FindEntity is used unchecked.
void FadeDialoguePanel(CProcess& hud) {
    CEntity* const cutscene = Cutscene();
    if (cutscene && !cutscene->GetVariable("line0")->IsEmpty())
        return;
    for (const char* name : {"dialogue", "dialoguenextbutton", "dialoguenexthighlight", "dialogueportrait"})
        hud.FindEntity(name)->FadeAlpha(0.0f, kDialogueFadeStep);
}

// msg_delay counts the ticks left for msg_error. Each call while it is positive prints the line
// once and takes one tick off.
void ShowErrorLine(CProcess& hud) {
    CVariable& delay = *hud.GetVariable("msg_delay");
    const int ticks = delay.GetInt();
    if (ticks <= 0)
        return;
    if (CTextProcess* const text = g_engine ? g_engine->GetSmallText() : nullptr) {
        const CEntity& slot = *hud.FindEntity("equipprimary");
        text->SetAlignment(CTextProcess::kAlignBottom);
        // The line is fully opaque until its last ten ticks, then fades: 5 ticks left gives alpha
        // 0.5.
        text->SetAlpha(ticks < kErrorFadeTicks ? static_cast<float>(ticks) / kErrorFadeTicks : 1.0f);
        text->SetColour(1.0f, 1.0f, 1.0f);
        // The line is centred over the primary equipment slot, 20 units past its bound Y2.
        text->PrintAt(&hud, slot.GetCenterX(), slot.GetBoundY2() + kErrorLineLift,
                      hud.GetVariable("msg_error")->GetString());
    }
    // The count drops even when no small text exists, so the notice still runs out.
    delay.SetInt(ticks - 1);
}

// The hint shows only while hint_counter is positive, score_alpha is 0, the journal update flag is
// off, no cutscene exists and the status overlay is shown. Otherwise the highlight loses its
// navigation entry and both elements fade out.
void UpdateHintButton(CProcess& hud) {
    CEntity& button = *hud.FindEntity("hintbutton");
    CEntity& highlight = *hud.FindEntity("hinthighlight");
    CVariable& counter = *Globals().GetVariable("hint_counter");
    const bool shown = counter.GetInt() > 0 && Globals().GetVariable("score_alpha")->GetFloat() == 0.0f &&
                       !Globals().GetVariable("journal_updateflag")->IsTrue() && !Cutscene() &&
                       StatusOverlayShown();
    if (!shown) {
        UnregisterElement(hud, "hinthighlight");
        button.FadeAlpha(0.0f, kHintFadeStep);
        highlight.FadeAlpha(0.0f, kHintFadeStep);
        return;
    }
    // Each tick the hint is shown uses up one count, so hint_counter sets how many ticks it lasts.
    counter.SetInt(counter.GetInt() - 1);
    RegisterElement(hud, "hinthighlight", kUiPressOffset);
    button.FadeAlpha(1.0f, kHintFadeStep);
    // time_tic % 30 below 15 gives grey, and 15 or more gives white: a time_tic of 44 leaves 14,
    // so the button turns grey.
    const float grey = GlobalInt("time_tic") % kHintBlinkPeriod < kHintBlinkPeriod / 2 ? 0.5f : 1.0f;
    button.FadeColor(grey, grey, grey, kHintBlinkStep, kHintBlinkStep, kHintBlinkStep);

    CTextProcess* const text = g_engine ? g_engine->GetText() : nullptr;
    CProcess* const overlay = FindScreenProcess("overlay");
    if (!text || !overlay)
        return;
    // The text darkens as the highlight fades in: a fully shown highlight turns the text black.
    const float level = 1.0f - highlight.GetAlpha();
    text->SetAlignment(CTextProcess::kAlignLeft);
    text->SetAlpha(button.GetAlpha());
    text->SetColour(level, level, level);
    text->PrintAt(overlay, kHintTextX, kHintTextY, GlobalText("hint_name"));
}

} // namespace hud
