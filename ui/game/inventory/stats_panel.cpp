// The stats panel's entities: built by the host's Load, slid out while it
// leaves, the life parts' pulse and the panel's draw layers.
#include "ui/game/inventory/stats_panel.h"

#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/health_chakra.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/game/inventory/stats_panel_parts.h"
#include "ui/kit/game_globals.h"
#include "ui/kit/screen_protocol.h"
#include "ui/kit/standard_screens.h"
#include "world/game/button_protocol.h"

#include <string>

namespace {

// Plate and raise buttons start at this x when sliding in and return to it when sliding out.
// kSlideSpeed is the speed passed to each MoveTo.
constexpr float kOffScreenX = -512.0f;
constexpr float kSlideSpeed = 50.0f;
// A pulse every 90 ticks; the colour drifts 0.002 and the alpha 0.004 a tick
// toward it, around 0.75 plus or minus the alpha offset.
constexpr int kPulseTicks = 90;
constexpr float kPulseColourStep = 0.002f;
constexpr float kPulseAlphaStep = 0.004f;
constexpr float kPulseAlphaMiddle = 0.75f;

// The life parts in the order they are built and drawn, and in the order
// the pulse tints them.
constexpr std::array<std::string_view, 5> kBuildOrder = {"head", "leftarm", "legs", "rightarm", "torso"};
// Legs come last here but third in kBuildOrder. This only changes the order in which the parts are
// looked up and tinted.
constexpr std::array<std::string_view, 5> kPulseOrder = {"head", "leftarm", "rightarm", "torso", "legs"};

struct CTint {
    float red, green, blue;
};

// Reads the global "health_<part>state", for example "health_legsstate" for "legs".
int PartState(std::string_view part) {
    return GameGlobals().GetVariable("health_" + std::string(part) + "state")->GetInt();
}

// The colour a part shows at once when the panel is built.
CTint BuildTint(int state) {
    if (state == kPartSound)
        return {0.2f, 1.0f, 0.2f};
    if (state == kPartWounded)
        return {1.0f, 1.0f, 0.2f};
    return {1.0f, 0.2f, 0.2f};
}

// The colour the pulse drifts a part toward, before the shimmer.
CTint PulseBase(int state) {
    if (state == kPartSound)
        return {0.2f, 0.9f, 0.2f};
    if (state == kPartWounded)
        return {0.9f, 0.9f, 0.2f};
    return {0.9f, 0.2f, 0.2f};
}

// The panel slides unless the menu-buttons bar exists and its last button was otherButton. With no
// bar it always slides.
bool Slides(std::string_view otherButton) {
    CProcess* const bar = FindScreenProcess("menubuttons");
    return !bar || GetButtonLast(*bar) != otherButton;
}

// The figure and its parts: fading in when the panel slides, at once
// otherwise.
// Null when a full table refused it.
CEntity* AddFigurePart(CProcess& screen, const std::string& name, int textureSet, bool sliding) {
    // The entity is loaded from kStatsDir plus "<name>.rs" at the origin. When sliding it starts
    // at alpha 0 so the caller's fade to 1 brings it in. Otherwise its alpha is left as loaded.
    CEntity* const part = AddScreenElement(screen, name, kStatsDir + name + ".rs", 0.0f, 0.0f);
    if (!part)
        return nullptr;
    part->SetTextureSet(textureSet);
    if (sliding)
        part->SetAlpha(0.0f);
    return part;
}

} // namespace

void BuildStatsPanel(CProcess& screen, std::string_view otherButton) {
    const bool sliding = Slides(otherButton);
    // When sliding, plate and buttons start at x -512 and move to x 0. Otherwise they are placed
    // at 0 at once.
    const float startX = sliding ? kOffScreenX : 0.0f;

    CEntity* const plate = AddScreenElement(screen, kPlate, kStatsDir + "stats.rs", startX, 0.0f);
    if (plate && sliding)
        plate->MoveTo(0.0f, 0.0f, 0.0f, kSlideSpeed, 0.0f);

    for (const CStatRow& row : kStatRows) {
        // Each row gets two entities at the same place, such as "strengthbutton" and
        // "strengthhighlight". A refused one is skipped and the other is still built.
        for (const std::string& name : {ButtonName(row), HighlightName(row)}) {
            CEntity* const button = AddScreenElement(screen, name, kStatsDir + "stat.rs", startX, row.y);
            if (!button)
                continue;
            button->Update(false);
            if (sliding)
                button->MoveTo(0.0f, row.y, 0.0f, kSlideSpeed, 0.0f);
        }
    }
    // The highlights register with the navigation only while the pool holds points. With 0 points
    // they are built but never react.
    if (GameGlobals().GetVariable("stat_allocatable")->GetInt() > 0)
        for (const CStatRow& row : kStatRows)
            RegisterElement(screen, HighlightName(row), kUiPressOffset);

    const int textureSet = GameGlobals().GetVariable("player_textureid")->GetInt();
    if (CEntity* const body = AddFigurePart(screen, "body", textureSet, sliding)) {
        body->Update(false);
        body->FadeAlpha(1.0f, kFadeStep);
    }
    for (const std::string_view part : kBuildOrder) {
        CEntity* const life = AddFigurePart(screen, LifePartName(part), textureSet, sliding);
        if (!life)
            continue;
        // The tint is green for a sound part, yellow for a wounded one and red for any other
        // state.
        const CTint tint = BuildTint(PartState(part));
        life->SetColor(tint.red, tint.green, tint.blue);
        life->Update(false);
        life->FadeAlpha(1.0f, kFadeStep);
    }
}

// When the bar's current button is otherButton, the player goes straight to the other screen and
// nothing moves or fades. Otherwise the plate and buttons head back to x -512 at their row
// heights, and the figure fades to 0. This runs each tick with the same targets.
void LeaveStatsPanel(CProcess& screen, std::string_view otherButton) {
    CProcess* const bar = FindScreenProcess("menubuttons");
    if (bar && GetButton(*bar) == otherButton)
        return;
    if (CEntity* const plate = screen.FindEntity(kPlate))
        plate->MoveTo(kOffScreenX, 0.0f, 0.0f, kSlideSpeed, 0.0f);
    for (const CStatRow& row : kStatRows)
        for (const std::string& name : {ButtonName(row), HighlightName(row)})
            if (CEntity* const button = screen.FindEntity(name))
                button->MoveTo(kOffScreenX, row.y, 0.0f, kSlideSpeed, 0.0f);
    if (CEntity* const body = screen.FindEntity("body"))
        body->FadeAlpha(0.0f, kFadeStep);
    for (const std::string_view part : kBuildOrder)
        if (CEntity* const life = screen.FindEntity(LifePartName(part)))
            life->FadeAlpha(0.0f, kFadeStep);
}

void PulseLifeParts(CProcess& screen, CStatsPulse& pulse) {
    // The counter rises on every call, but the pulse acts only on ticks 90, 180 and so on.
    if (++pulse.tick % kPulseTicks != 0)
        return;
    for (float& offset : pulse.colour)
        offset = static_cast<float>(Random() % 20 - 10) / 100.0f;
    // The sign flips each pulse. Starting from -0.24, the first pulse aims alpha at 0.99, the next
    // at 0.51, and so on alternately.
    pulse.alpha = -pulse.alpha;
    for (const std::string_view part : kPulseOrder) {
        CEntity* const life = screen.FindEntity(LifePartName(part));
        if (!life)
            continue;
        const CTint base = PulseBase(PartState(part));
        life->FadeColor(base.red + pulse.colour[0], base.green + pulse.colour[1], base.blue + pulse.colour[2],
                        kPulseColourStep, kPulseColourStep, kPulseColourStep);
        life->FadeAlpha(kPulseAlphaMiddle + pulse.alpha, kPulseAlphaStep);
    }
}

void DrawStatsBody(CProcess& screen) {
    // The body is listed before the five life parts.
    DrawScreenElements(screen, {"body", "lifehead", "lifeleftarm", "lifelegs", "liferightarm", "lifetorso"});
}

// The plate is listed last, after every button and highlight.
void DrawStatsButtons(CProcess& screen) {
    DrawScreenElements(screen, {"strengthbutton", "strengthhighlight", "agilitybutton", "agilityhighlight",
                                "constitutionbutton", "constitutionhighlight", "wisdombutton",
                                "wisdomhighlight", kPlate});
}
