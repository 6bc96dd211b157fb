// The fader's tick: an optional hold (fade_delay ticks) before a fade that
// clears the screen, then the quad's own fade.
#include "runtime/screens/fader_process.h"

#include "core/entities/entity.h"
#include "core/entity_hooks.h"
#include "core/variables/variable.h"
#include "runtime/screens/loading_process.h"

// The screen camera sits at z = -512. The quad starts black with its alpha target 0, so nothing is
// covered until StartFade is called.
bool CFaderProcess::Load() {
    SetPosition(0.0f, 0.0f, -512.0f);
    CGenericProcess::Update();
    auto* const fader = new CEntity(this);
    fader->SetOwnRenderer(kRenderer);
    fader->FadeAlpha(0.0f, 1.0f);
    fader->SetColor(0.0f, 0.0f, 0.0f);
    fader->Update(false);
    AddEntity("fader", fader);
    return true;
}

void CFaderProcess::Update() {
    if (IsLoadingPictureVisible())
        return;
    CEntity* const fader = GetFader();
    CVariable* const delay = GetVariable("fade_delay");
    // fade_delay counts down once per tick. When it reaches 0, the held fade starts with the
    // increment StartFade saved, so a delay of 2 starts it on the second tick.
    if (delay->GetInt() > 0) {
        delay->SetInt(delay->GetInt() - 1);
        if (delay->GetInt() == 0 && fader)
            fader->FadeAlpha(0.0f, GetVariable("fade_increment")->GetFloat());
    }
    if (fader)
        fader->Update(false);
    CGenericProcess::Update();
}

void CFaderProcess::Draw() {
    if (IsLoadingPictureVisible())
        return;
    CEntity* const fader = GetFader();
    // A fully transparent quad is not drawn.
    if (fader && fader->GetAlpha() > 0.0f)
        GetEntityHooks().DrawEntity(*this, *fader);
}

void CFaderProcess::StartFade(float visibility, float increment) {
    CEntity* const fader = GetFader();
    if (!fader)
        return;
    CVariable* const delay = GetVariable("fade_delay");
    // Exactly opaque on purpose: only a finished cover holds before clearing.
    if (visibility == 1.0f && fader->GetAlpha() == 1.0f) {
        // A hold already running is not restarted; a repeated request only replaces the saved
        // increment.
        if (delay->GetInt() <= 0)
            delay->SetInt(2);
        GetVariable("fade_increment")->SetFloat(increment);
        return;
    }
    // Any other request cancels a pending hold. For example, visibility 0.25 fades the alpha
    // toward 0.75.
    delay->SetInt(0);
    fader->FadeAlpha(1.0f - visibility, increment);
}

bool CFaderProcess::IsFading() {
    const CEntity* const fader = GetFader();
    return fader && fader->GetAlpha() != fader->GetAlphaTarget();
}

bool CFaderProcess::IsClearing() {
    const CEntity* const fader = GetFader();
    const CVariable* const delay = FindVariable("fade_delay");
    // A pending hold counts as clearing even before the alpha starts to move.
    return fader && ((delay && delay->GetInt() > 0) || fader->GetAlphaTarget() < fader->GetAlpha());
}

void CFaderProcess::SetColour(float red, float green, float blue) {
    if (CEntity* const fader = GetFader())
        fader->SetColor(red, green, blue);
}
