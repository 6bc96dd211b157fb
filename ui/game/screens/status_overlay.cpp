/*
 * Draws the in-game status layer named "status": a body diagram with a health line, a chakra
 * energy table, the world examine line, a rolling score counter, a journal notice spelled out
 * letter by letter, a quest countdown bar and a scripted message. Update runs its steps in a fixed
 * order each tick, then updates every entity, and does nothing while there is no engine or a
 * loading screen is up. The steps share their state mostly through game globals such as
 * score_alpha, score_old and journal_updateflag; only the read-out opacities energy_alpha and
 * health_alpha are the overlay's own variables. Draw shows at most one of the energy table, the
 * health diagram and the examine line, in that order of precedence.
 */
#include "ui/game/screens/status_overlay.h"

#include "core/entities/entity.h"
#include "core/entity_hooks.h"
#include "core/maths/int_arithmetic.h"
#include "core/script/script_scopes.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/health_chakra.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/loading_process.h"
#include "runtime/screens/text_process.h"
#include "ui/kit/game_globals.h"
#include "ui/kit/standard_screens.h"

#include <algorithm>
#include <string>
#include <iterator>
#include <string_view>

namespace {

// The entity that shows a body part ("life" and the part) and the global
// that says how it fares ("health_" and the part and "state").
std::string LifeEntity(std::string_view part) { return "life" + std::string(part); }
// For the part "head" the entity is "lifehead" and the global "health_headstate".
std::string PartState(std::string_view part) { return "health_" + std::string(part) + "state"; }

// The tint of each chakra colour's line, in the order of kChakraColours.
struct STint {
    float red, green, blue;
};
// Six tints, one for each entry of kChakraColours, read by the same index in DrawEnergy; the
// static_assert keeps the two lists the same length.
constexpr STint kChakraTints[] = {
    {1.0f, 0.6f, 0.6f}, {1.0f, 0.7f, 0.4f}, {1.0f, 1.0f, 0.5f},
    {0.5f, 1.0f, 0.5f}, {0.7f, 0.7f, 1.0f}, {1.0f, 1.0f, 1.0f},
};
static_assert(std::size(kChakraTints) == kChakraColours.size());

int GlobalInt(const char* name) { return GameGlobal(name).GetInt(); }

// Moves a 0..1 opacity variable by a step and keeps it in range.
float StepAlpha(CVariable& alpha, float step) {
    // Clamped both ways: 0.95 plus 0.1 stays at 1.0, and 0.05 minus 0.1 stays at 0.0.
    const float value = std::clamp(alpha.GetFloat() + step, 0.0f, 1.0f);
    alpha.SetFloat(value);
    return value;
}

void PlayOn(CProcess& process, const char* entity, const char* sound) {
    if (CEntity* const target = process.FindEntity(entity))
        target->PlaySound(sound, false, false, false);
}

// Turns the first count characters into spaces but keeps the length, so the rest lines up with a
// prefix printed separately: ("129", 1) gives " 29". A count past the end blanks all of the text.
std::string Blanked(std::string text, std::size_t count) {
    for (std::size_t i = 0; i < count && i < text.size(); ++i)
        text[i] = ' ';
    return text;
}

} // namespace

// Left-pads to three digits: "7" becomes "007" and "42" becomes "042"; empty text and text of
// three or more characters are left alone.
void PadNumberText(std::string& text) {
    if (text.size() == 1)
        text.insert(0, "00");
    else if (text.size() == 2)
        text.insert(0, "0");
}

bool CStatusOverlay::Load() {
    // Every body part is drawn with the player's texture set.
    const int textureSet = GameGlobal("player_textureid").GetInt();
    const auto add = [this](const char* name, const char* renderer, float x, float y) -> CEntity& {
        auto* const entity = new CEntity(this);
        entity->SetPosition(x, y, 0.0f);
        AddEntity(name, entity);
        entity->SetOwnRenderer(renderer);
        return *entity;
    };
    // The body parts are made in kBodyParts order at one spot, at quarter scale; UpdateReadOuts
    // sets their colour and opacity each tick.
    for (const std::string_view part : kBodyParts) {
        auto* const entity = new CEntity(this);
        entity->SetPosition(800.0f, -400.0f, 0.0f);
        entity->SetScale(0.25f, 0.25f, 0.0f);
        entity->SetOwnRenderer("data/ui/mapskillinv/" + LifeEntity(part) + ".rs");
        entity->SetTextureSet(textureSet);
        AddEntity(LifeEntity(part), entity);
    }
    // The glow and the timer pieces start invisible and are faded in only by the steps that use
    // them.
    add("backglow", "data/ui/game/backglow.rs", 15.0f, -568.0f).SetAlpha(0.0f);
    add("timer", "data/ui/game/timer.rs", 990.0f, -220.0f).SetAlpha(0.0f);
    add("timercount", "data/ui/game/timercount.rs", 990.0f, -220.0f).SetAlpha(0.0f);

    GetVariable("name")->SetString("status");
    SetPosition(512.0f, -384.0f, -512.0f);
    CProcess::Update();
    return true;
}

void CStatusOverlay::Update() {
    if (!g_engine || IsLoadingScreenUp())
        return;
    // The order matters: the read-outs clear the health timer while energy shows, and the score
    // step runs before the journal notice, which waits for score_alpha to reach 0.
    UpdateReadOuts();
    UpdateScore();
    UpdateJournalNotice();
    UpdateQuestTimer();
    UpdateScriptedMessage();
    for (int i = 0; i < GetEntityCount(); ++i)
        GetEntityAt(i)->Update(false);
    CProcess::Update();
}

// Steps 1 to 4: the energy read-out pushes the health read-out away, and
// either pushes the world examine line away.
void CStatusOverlay::UpdateReadOuts() {
    CVariable& energy = *GetVariable("energy_alpha");
    CVariable& health = *GetVariable("health_alpha");
    // Energy fades in by 0.1 a tick, ten ticks from nothing to full; meanwhile the health read-out
    // is cut to zero at once rather than faded.
    if (GlobalInt("display_energy_timer") > 0) {
        StepAlpha(energy, 0.1f);
        GameGlobal("display_health_timer").SetInt(0);
        health.SetFloat(0.0f);
        GameGlobal("world_examine_delay").SetInt(0);
    } else {
        StepAlpha(energy, -0.1f);
    }
    if (GlobalInt("display_health_timer") > 0) {
        StepAlpha(health, 0.1f);
        GameGlobal("world_examine_delay").SetInt(0);
    } else {
        StepAlpha(health, -0.1f);
    }
    // The examine delay counts down one a tick, and both read-outs zero it, so the examine line
    // survives only while neither timer runs.
    CVariable& examine = GameGlobal("world_examine_delay");
    if (examine.GetInt() > 0)
        examine.SetInt(examine.GetInt() - 1);

    const float alpha = health.GetFloat();
    // Parts are recoloured only while the health read-out is visible, and their alpha follows it.
    if (alpha <= 0.0f)
        return;
    for (const std::string_view name : kBodyParts) {
        CEntity* const part = FindEntity(LifeEntity(name));
        if (!part)
            continue;
        // State 3 is green, state 2 yellow, and any other value red.
        switch (GameGlobal(PartState(name)).GetInt()) {
        case 3:
            part->SetColor(0.2f, 1.0f, 0.2f);
            break;
        case 2:
            part->SetColor(1.0f, 1.0f, 0.2f);
            break;
        default:
            part->SetColor(1.0f, 0.4f, 0.4f);
            break;
        }
        part->SetAlpha(alpha);
    }
}

// Steps 5 and 6: the score line fades in on a change, counts one step every
// 8 ticks with its digits rolling up, and fades out once it has caught up.
void CStatusOverlay::UpdateScore() {
    // score_old is the number on screen and score_current the target; they may differ by more than
    // one, and the line closes the gap one step at a time.
    CVariable& alpha = GameGlobal("score_alpha");
    CVariable& shown = GameGlobal("score_old");
    const int current = GlobalInt("score_current");
    if (shown.GetInt() != current) {
        // Fading in goes 0.04 a tick, 25 ticks from 0, and the sound plays only on the tick it
        // starts from exactly 0.
        if (alpha.GetFloat() < 1.0f) {
            if (alpha.GetFloat() == 0.0f)
                PlayOn(*this, "backglow", "data/soundfx/bonus/score.wav");
            alpha.SetFloat(alpha.GetFloat() + 0.04f);
            // Setting the start one tick back makes the phase below equal 1 on this same tick, so
            // the beep plays now and the first count falls seven ticks later.
            if (alpha.GetFloat() >= 1.0f)
                GameGlobal("score_startplus").SetInt(DifferenceToInt(GlobalInt("time_tic"), 1));
        }
    } else if (alpha.GetFloat() > 0.0f) {
        // Once caught up, the line fades out at 0.05 a tick, 20 ticks from full.
        alpha.SetFloat(std::max(0.0f, alpha.GetFloat() - 0.05f));
    }

    CTextProcess* const text = g_engine ? g_engine->GetText() : nullptr;
    const float opacity = alpha.GetFloat();
    if (!text || opacity <= 0.0f)
        return;
    text->SetAlignment(CTextProcess::kAlignLeft);
    const std::string label = std::string(GameGlobal("score_name").GetString()) + " :";
    const auto print = [&](float x, float y, float a, const std::string& line, bool white) {
        if (white)
            text->SetColour(1.0f, 1.0f, 1.0f);
        else
            text->SetColour(0.6f, 1.0f, 1.0f);
        text->SetAlpha(a);
        text->PrintAt(this, x, y, line);
    };

    // Full opacity means counting; at partial opacity, on the way in or out, the number prints
    // still.
    if (opacity >= 1.0f) {
        print(10.0f, -600.0f, 1.0f, label, false);
        // The clock and the score are saved numbers: worked out in 64 bits.
        const int p = static_cast<int>(
            ((static_cast<long long>(GlobalInt("time_tic")) - GlobalInt("score_startplus")) % 8 + 8) % 8);
        // The double modulo keeps the phase in 0 to 7 even when the clock is behind the start: a
        // difference of -3 gives -3, then 5, then 5.
        if (p == 1)
            PlayOn(*this, "backglow", "data/soundfx/beep.wav");
        if (p == 0) {
            // Phase 0 is the counting tick: the shown score rises by one through SumToInt and
            // prints plain.
            shown.SetInt(SumToInt(shown.GetInt(), 1));
            std::string value = FormatInt(shown.GetInt());
            PadNumberText(value);
            print(120.0f, -600.0f, 1.0f, value, true);
            return;
        }
        std::string before = FormatInt(shown.GetInt());
        std::string after = FormatInt(SumToInt(shown.GetInt(), 1));
        PadNumberText(before);
        PadNumberText(after);
        // On phases 1 to 7 the old digits rise 3 a phase and fade as (8 - p) / 8, while the new
        // ones climb from 24 below at p / 8; at phase 4 the old text stands 12 up at half opacity.
        const float fp = static_cast<float>(p);
        const float rise = 3.0f * fp;
        // How many leading characters stand still.
        std::size_t still = 2;
        // In the padded three-digit text only the last digit rolls; a 9 there carries into the
        // tens, and 99 into the hundreds too. Thus 129 keeps "1" still and rolls " 29" into " 30",
        // while 199 rolls all of "199" into "200".
        if (shown.GetInt() % 100 == 99)
            still = 0;
        else if (shown.GetInt() % 10 == 9)
            still = 1;
        if (still > 0)
            print(120.0f, -600.0f, 1.0f, before.substr(0, still), true);
        print(120.0f, rise - 600.0f, (8.0f - fp) / 8.0f, Blanked(before, still), true);
        print(120.0f, rise - 624.0f, fp / 8.0f, Blanked(after, still), true);
        return;
    }

    print(10.0f, -600.0f, opacity, label, false);
    std::string value = FormatInt(shown.GetInt());
    PadNumberText(value);
    print(120.0f, -600.0f, opacity, value, true);
    // A journal notice waits for the score line: restarted while it is
    // fresh, dropped once it has waited more than 15 ticks.
    CVariable& pending = GameGlobal("journal_updateflag");
    if (pending.IsTrue()) {
        CVariable& start = GameGlobal("journal_updatestart");
        // Started at tic 100, the notice at tic 110 has its start moved to 110; at tic 116 with a
        // start still at 100 it is dropped.
        if (SumToInt(start.GetInt(), 15) >= GlobalInt("time_tic"))
            start.SetInt(GlobalInt("time_tic"));
        else
            pending.SetBool(false);
        // The glow fades out whenever a notice is held back.
        if (CEntity* const glow = FindEntity("backglow"))
            glow->FadeAlpha(0.0f, 0.02f);
    }
}

// Step 7: the notice spells itself in, one letter every 3 ticks.
void CStatusOverlay::UpdateJournalNotice() {
    CVariable& pending = GameGlobal("journal_updateflag");
    // Runs only while the score line is fully gone, so the two never share the line at -600.
    if (GameGlobal("score_alpha").GetFloat() != 0.0f || !pending.IsTrue())
        return;
    // t is the number of ticks since the notice's start.
    const int t = DifferenceToInt(GlobalInt("time_tic"), GlobalInt("journal_updatestart"));
    const std::string message = GameGlobal("journal_msg").GetString();
    const int n = static_cast<int>(message.size());
    if (CTextProcess* const text = g_engine ? g_engine->GetText() : nullptr) {
        text->SetAlignment(CTextProcess::kAlignLeft);
        text->SetColour(1.0f, 1.0f, 1.0f);
        for (int i = 0; i < n; ++i) {
            // Each letter's window opens 3 ticks after the one before: fade in for k 1 to 25, full
            // to 75, fade out to 100, invisible outside. Letter 2 at t 31 has k 25 and prints at
            // full opacity.
            const long long k = static_cast<long long>(t) - 3 * i;
            float alpha = 0.0f;
            if (k >= 1 && k <= 25)
                alpha = static_cast<float>(k) / 25.0f;
            else if (k >= 26 && k <= 75)
                alpha = 1.0f;
            else if (k >= 76 && k <= 100)
                alpha = static_cast<float>(100 - k) / 25.0f;
            text->SetAlpha(alpha);
            // Letters are set 16 apart, one character at a time.
            text->PrintAt(this, 10.0f + 16.0f * static_cast<float>(i), -600.0f, message.substr(i, 1));
        }
    }
    if (t == 1)
        PlayOn(*this, "backglow", "data/soundfx/bonus/journal_update.wav");
    CEntity* const glow = FindEntity("backglow");
    // The glow rises during the first 50 ticks, fades from 3n + 50, and the notice ends after 3n +
    // 100, past the last letter's window.
    if (t < 50) {
        if (glow)
            glow->FadeAlpha(1.0f, 0.02f);
    } else if (t > 3 * n + 100) {
        pending.SetBool(false);
    } else if (t > 3 * n + 50) {
        if (glow)
            glow->FadeAlpha(0.0f, 0.02f);
    }
}

// Step 8: the countdown bar and its minutes and seconds; at zero the level
// starts the quest's cutscene.
void CStatusOverlay::UpdateQuestTimer() {
    // g_engine is used unchecked here because Update returns before the steps when it is null.
    CProcess* const level = g_engine->FindProcess("game");
    CEntity* const timer = FindEntity("timer");
    CEntity* const count = FindEntity("timercount");
    CVariable& left = GameGlobal("quest_timer");
    // While skill select is held with a chakra colour chosen and the level has no cutscene entity,
    // the timer hides and does not count down.
    const bool held = g_engine->GetInput().IsHeld(kActionSkillSelect) &&
                      !GameGlobal("chakraselected_color").IsEmpty() &&
                      !(level && level->FindEntity("cutscene"));
    // A timer at 0 or below hides the bar and its text.
    if (left.GetInt() <= 0 || held) {
        if (timer)
            timer->FadeAlpha(0.0f, 0.05f);
        if (count)
            count->SetAlpha(0.0f);
        return;
    }
    const int full = GlobalInt("quest_time");
    if (count) {
        // A quest time of 0 shows a full bar.
        count->SetScale(1.0f, full > 0 ? static_cast<float>(left.GetInt()) / static_cast<float>(full) : 1.0f,
                        0.0f);
        count->FadeAlpha(1.0f, 0.05f);
    }
    if (timer)
        timer->FadeAlpha(1.0f, 0.05f);
    // The timer counts ticks, 30 to a second: 2745 left gives 91 seconds and the clock "1:31".
    const int seconds = left.GetInt() / 30;
    const std::string clock =
        FormatInt(seconds / 60) + ":" + FormatInt(seconds % 60 / 10) + FormatInt(seconds % 10);
    // The beep sounds on each whole second.
    if (left.GetInt() % 30 == 0)
        PlayOn(*this, "timer", "data/soundfx/beep2.wav");
    CTextProcess* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    if (text && timer) {
        text->SetColour(1.0f, 1.0f, 1.0f);
        text->SetAlpha(timer->GetAlpha());
        text->SetAlignment(CTextProcess::kAlignTop);
        text->PrintAt(this, timer->GetCenterX(), timer->GetBoundY1(), clock);
    }
    // The count drops once a tick after it is drawn; reaching exactly 0 with a level present hands
    // quest_cutscene to the level's startcutscene variable.
    left.SetInt(left.GetInt() - 1);
    if (left.GetInt() == 0 && level)
        level->GetVariable("startcutscene")->SetString(GameGlobal("quest_cutscene").GetString());
}

// Step 9: a scripted message fades in, holds and fades out over its delay.
void CStatusOverlay::UpdateScriptedMessage() {
    CVariable& delay = GameGlobal("smpl_message_delay");
    const int d = delay.GetInt();
    if (d <= 0)
        return;
    // The counter drops before printing, but the opacity uses the value read first.
    delay.SetInt(d - 1);
    CTextProcess* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    if (!text)
        return;
    text->SetAlignment(0);
    // Over the last 60 ticks: at 60 the opacity is 0, at 55 it is 0.5, from 50 down to 10 it is
    // full, then d / 10, which is 0.5 at 5.
    float alpha = 1.0f;
    if (d >= 51)
        alpha = static_cast<float>(60 - d) / 10.0f;
    else if (d < 10)
        alpha = static_cast<float>(d) / 10.0f;
    text->SetAlpha(alpha);
    // Colours 0 to 4 pick a tint; any other value keeps whatever colour the text already had.
    switch (GlobalInt("smpl_message_color")) {
    case 0:
        text->SetColour(0.2f, 0.2f, 0.9f);
        break;
    case 1:
        text->SetColour(1.0f, 0.2f, 0.2f);
        break;
    case 2:
        text->SetColour(0.2f, 1.0f, 0.2f);
        break;
    case 3:
        text->SetColour(1.0f, 1.0f, 1.0f);
        break;
    case 4:
        text->SetColour(0.8f, 0.8f, 0.2f);
        break;
    default:
        break;
    }
    text->PrintAt(this, GameGlobal("smpl_message_x").GetFloat(), GameGlobal("smpl_message_y").GetFloat(),
                  GameGlobal("smpl_message_text").GetString());
}

void CStatusOverlay::Draw() {
    if (!g_engine || IsLoadingScreenUp())
        return;
    // The glow and the timer pieces always draw; after them, at most one read-out.
    CEntityHooks& hooks = GetEntityHooks();
    for (const char* name : {"backglow", "timer", "timercount"})
        if (CEntity* const entity = FindEntity(name))
            hooks.DrawEntity(*this, *entity);

    CTextProcess* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    const float energy = GetVariable("energy_alpha")->GetFloat();
    const float health = GetVariable("health_alpha")->GetFloat();
    if (!text)
        return;
    // Energy takes precedence over health, and health over the examine line.
    if (energy > 0.0f) {
        DrawEnergy(*text, energy);
    } else if (health > 0.0f) {
        for (const std::string_view part : kBodyParts)
            if (CEntity* const entity = FindEntity(LifeEntity(part)))
                hooks.DrawEntity(*this, *entity);
        const CEntity* const head = FindEntity("lifehead");
        text->SetAlpha(health);
        text->SetAlignment(0);
        text->SetColour(1.0f, 1.0f, 1.0f);
        // The health line sits 215 below the head entity, or below its load height of -400 when
        // there is no "lifehead".
        text->PrintAt(this, 940.0f, (head ? head->GetPositionY() : -400.0f) - 215.0f,
                      "Health: " + FormatInt(GlobalInt("health_total")) + "/" +
                          FormatInt(PlayerHealthMaximum(GameGlobals())));
    } else if (const int delay = GlobalInt("world_examine_delay"); delay > 0) {
        // The examine line fades over its last 10 ticks: a delay of 5 gives 0.5.
        text->SetAlpha(delay < 10 ? static_cast<float>(delay) / 10.0f : 1.0f);
        text->SetAlignment(CTextProcess::kAlignRight | CTextProcess::kAlignBottom);
        text->SetColour(1.0f, 1.0f, 1.0f);
        text->PrintAt(this, 1010.0f, -610.0f, GameGlobal("world_examine_text").GetString(), true);
    }
}

// The chakra table: brown first (always), then each colour the player has.
void CStatusOverlay::DrawEnergy(CTextProcess& text, float alpha) {
    text.SetAlpha(alpha);
    text.SetColour(1.0f, 1.0f, 1.0f);
    text.SetAlignment(CTextProcess::kAlignTop);
    text.PrintAt(this, 900.0f, -460.0f, "CHAKRA ENERGY");
    const int leftAlign = CTextProcess::kAlignLeft | CTextProcess::kAlignTop;
    const int rightAlign = CTextProcess::kAlignRight | CTextProcess::kAlignTop;
    // Rows step down by 20, starting at -480 with the brown row.
    float y = -480.0f;
    text.SetColour(0.75f, 0.6f, 0.48f);
    text.SetAlignment(leftAlign);
    text.PrintAt(this, 810.0f, y, std::string(GameGlobal("chakra_brown_name").GetString()) + ": ");
    text.SetAlignment(rightAlign);
    text.PrintAt(this, 1018.0f, y, "n/a");
    for (std::size_t i = 0; i < kChakraColours.size(); ++i) {
        const std::string colour(kChakraColours[i]);
        // A colour is listed only when its chakra_<colour>mult global is positive, and its row
        // shows the current value over the maximum.
        if (GameGlobal("chakra_" + colour + "mult").GetInt() <= 0)
            continue;
        y -= 20.0f;
        // The tint comes from the same index in kChakraTints.
        const STint& tint = kChakraTints[i];
        text.SetColour(tint.red, tint.green, tint.blue);
        text.SetAlignment(leftAlign);
        text.PrintAt(this, 810.0f, y,
                     std::string(GameGlobal("chakra_" + colour + "_name").GetString()) + ":");
        text.SetAlignment(rightAlign);
        text.PrintAt(this, 1018.0f, y,
                     FormatInt(GameGlobal("chakra_" + colour).GetInt()) + "/" +
                         FormatInt(PlayerChakraMaximum(GameGlobals(), colour)));
    }
}
