/*
 * Loads the status overlay: it places the process, names it "status" and adds one fully
 * transparent glow entity under "backglow".
 */
#include "ui/game/status_overlay.h"

#include "core/entity.h"
#include "core/variable.h"

bool CStatusOverlay::Load() {
    SetPosition(512.0f, -384.0f, -512.0f);
    // The qualified call runs only the base step, so the position takes effect at once without the
    // derived Update running during Load.
    CProcess::Update();
    GetVariable("name")->SetString("status");
    auto* const glow = new CEntity(this);
    glow->SetRenderer("data/ui/game/backglow.rs");
    glow->SetPosition(15.0f, -568.0f, 0.0f);
    glow->SetAlpha(0.0f);
    AddEntity("backglow", glow);
    return true;
}
