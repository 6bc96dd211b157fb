// The dialogue panel: drives the level's running cutscene (the entity
// "cutscene" of "game"). Its renderer's animations are the sequences: an
// animation's name is the sequence's script, its code the sequence that
// follows. A sequence that follows itself is a choice point, whose lines
// are offered as numbered options; any other sequence plays through,
// showing its speaker and lines with a next button that skips it.
#include "ui/game/hud/game_ui.h"

#include "core/entities/entity.h"
#include "core/services.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/kit/game_globals.h"
#include "core/variables/variable_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kOptionAreas = 7;
// The options stand a third of 64 apart, top to bottom.
constexpr float kOptionSpacing = 64.0f / 3.0f;
constexpr float kFadeStep = 0.1f;
constexpr int kPressedAnimation = 4;
constexpr int kIdleAnimation = 1;
// One option's printed text, and the joined lines of a playing sequence.
constexpr std::size_t kOptionTextSize = 128;
constexpr std::size_t kLinesBufferSize = 4096;
// A chain of one-line choice points that never reaches a playing sequence
// or a real choice is bad data: the tick gives up after this many jumps.
constexpr int kMaxJumpsPerTick = 64;

constexpr float kPortraitX = -376.0f, kPortraitY = 258.0f;
constexpr float kNameX = -376.0f, kNameY = 190.0f;
constexpr float kLinesX = -280.0f, kLinesY = 335.0f;
constexpr int kAlignNameFlags = CTextProcess::kAlignTop;
constexpr int kAlignLinesFlags = CTextProcess::kAlignTop | CTextProcess::kAlignLeft;
// An option's line: from the left, centred on its area from top to bottom.
constexpr int kAlignOptionFlags = CTextProcess::kAlignLeft;

struct SColour {
    float red, green, blue;
};
constexpr SColour kInk{0.14f, 0.1f, 0.06f};
constexpr SColour kNameInk{0.0f, 0.0f, 0.0f};
constexpr SColour kLitOption{1.0f, 1.0f, 0.8f};

// The line count of the choice point on show and the joined lines of the
// playing sequence; kept for the program run, like every HUD's. With them,
// whether a stroke on one of the options began while they showed: Enter,
// Space or a click answers on its release, and one that went down before
// the options showed (held through the lines before them) answers nothing.
// The number keys name their option and answer at once.
int g_choiceLineCount = 0;
std::string g_linesBuffer;
bool g_answerStruck = false;

// The cutscene renderer reported for jumping without end; one line while
// it goes on.
std::string g_reportedRenderer;

std::string OptionArea(int i) { return "dialogueoption" + std::to_string(i); }

std::string Line(CEntity& cutscene, int i) {
    return cutscene.GetVariable("line" + std::to_string(i))->GetString();
}

// "1.  text", cut to the option's buffer.
std::string OptionText(int i, const std::string& line) {
    std::array<char, kOptionTextSize> text{};
    std::snprintf(text.data(), text.size(), "%d.  %s", i + 1, line.c_str());
    return text.data();
}

void SetInk(CTextProcess& text, int alignment, const SColour& colour) {
    text.SetAlignment(alignment);
    text.SetAlpha(1.0f);
    text.SetColour(colour.red, colour.green, colour.blue);
}

// The cutscene's variables that name an entity of the level to focus on:
// the speaker, and where the camera sits or looks.
constexpr const char* kFocusVariables[] = {"voicefocus", "cameraanchor", "camerafocus"};

// A part that names an entity the level does not hold to focus on shows no
// name or portrait for its speaker, or leaves the camera on the player: the
// log says so as the part starts, a line for each name, with the cutscene
// and the part.
void ReportMissingFocus(CProcess& level, CEntity& cutscene) {
    std::vector<std::pair<std::string, std::string>> missing; // name, the variables naming it
    for (const char* const focus : kFocusVariables) {
        const CVariable* const variable = cutscene.FindVariable(focus);
        const std::string name = variable ? variable->GetString() : "";
        if (name.empty() || level.FindEntity(name))
            continue;
        const auto named = std::find_if(missing.begin(), missing.end(),
                                        [&name](const auto& entry) { return entry.first == name; });
        if (named == missing.end())
            missing.emplace_back(name, focus);
        else
            named->second += std::string(", ") + focus;
    }
    for (const auto& [name, variables] : missing)
        LogPrintf("Cutscene %s: part %d focuses %s (%s), who is not on the level\n",
                  cutscene.GetRendererName().c_str(), cutscene.GetAnimation(), name.c_str(),
                  variables.c_str());
}

// The sequence's script, named after the cutscene's renderer, in place of
// the last one, run once.
void RunSequenceScript(CProcess& level, CEntity& cutscene) {
    cutscene.CreateScript(cutscene.GetRendererName(), cutscene.GetAnimationName());
    cutscene.RunScript();
    ReportMissingFocus(level, cutscene);
}

// The HUD elements the panel works with; all of them, or it does nothing.
struct SDialogueElements {
    CEntity* panel = nullptr;
    CEntity* portrait = nullptr;
    CEntity* next = nullptr;
    CEntity* nextLight = nullptr;
    std::array<CEntity*, kOptionAreas> areas{};

    bool Find(CProcess& hud) {
        panel = hud.FindEntity("dialogue");
        portrait = hud.FindEntity("dialogueportrait");
        next = hud.FindEntity("dialoguenextbutton");
        nextLight = hud.FindEntity("dialoguenexthighlight");
        bool all = panel && portrait && next && nextLight;
        for (int i = 0; i < kOptionAreas; ++i) {
            areas[i] = hud.FindEntity(OptionArea(i));
            all = all && areas[i];
        }
        return all;
    }
};

// The speaker's portrait by what kind of entity speaks; false when the kind
// names no portrait folder.
bool PortraitRenderer(CEntity& speaker, const std::string& portrait, std::string& renderer) {
    const std::string kind = speaker.GetVariable("name")->GetString();
    if (kind.rfind("npc", 0) == 0) {
        renderer = "data/npcs/EXAMINE/" + portrait + ".rs";
    } else if (kind == "player") {
        renderer = GameGlobals().GetVariable("player_directory")->GetString() + std::string("portrait/") +
                   portrait + ".rs";
    } else if (kind.rfind("obj", 0) == 0) {
        renderer = "data/items/chest/" + portrait + ".rs";
    } else {
        return false;
    }
    return true;
}

void ShowSpeakerPortrait(CEntity* speaker, CEntity& portraitElement) {
    const CVariable* const portrait = speaker ? speaker->FindVariable("portrait") : nullptr;
    if (!portrait) {
        portraitElement.SetVisible(false);
        return;
    }
    std::string renderer;
    if (!PortraitRenderer(*speaker, portrait->GetString(), renderer))
        return;
    portraitElement.SetRendererIfChanged(renderer);
    portraitElement.SetVisible(true);
}

// A sequence that plays through: its script once at its start, then the
// speaker and the lines with the next button, which skips to what follows.
void ShowPlayingSequence(CProcess& hud, CProcess& level, CEntity& cutscene, SDialogueElements& elements) {
    // A sequence just chosen waits for the level's update of the cutscene.
    if (cutscene.GetFrame() == 0 && cutscene.GetFrameTime() == 0 && !cutscene.IsAnimating())
        RunSequenceScript(level, cutscene);

    CEntity* const speaker = level.FindEntity(cutscene.GetVariable("voicefocus")->GetString());
    ShowSpeakerPortrait(speaker, *elements.portrait);
    if (cutscene.GetVariable("line0")->IsEmpty())
        return;

    std::string element;
    if (UpdateNavigation(hud, element) & kUiActivated)
        cutscene.SetAnimation(cutscene.GetAnimationCode());

    for (CEntity* const faded : {elements.panel, elements.next, elements.portrait})
        faded->FadeAlpha(1.0f, kFadeStep);
    elements.next->SetVisible(true);
    elements.nextLight->SetVisible(true);

    g_linesBuffer.clear();
    for (int i = 0; i < kOptionAreas; ++i) {
        elements.areas[i]->SetVisible(false);
        const std::string line = Line(cutscene, i);
        if (!line.empty() && g_linesBuffer.size() + line.size() + 1 < kLinesBufferSize)
            g_linesBuffer += line + "\n";
    }

    const float x = hud.GetPositionX();
    const float y = hud.GetPositionY();
    elements.panel->SetPosition(x, y, 0.0f);
    elements.portrait->SetPosition(x + kPortraitX, y + kPortraitY, 0.0f);

    CTextProcess* const text = g_engine->GetSmallText();
    if (!text)
        return;
    if (speaker) {
        SetInk(*text, kAlignNameFlags, kNameInk);
        text->PrintAt(&hud, x + kNameX, y + kNameY, speaker->GetVariable("real_name")->GetString());
    }
    SetInk(*text, kAlignLinesFlags, kInk);
    text->PrintAt(&hud, x + kLinesX, y + kLinesY, g_linesBuffer);
}

// A sequence that follows itself: its script lays out the options, which
// wait for a choice. True when a single line jumped on at once and the
// routine is to run again for the sequence reached.
bool RunChoicePoint(CProcess& hud, CProcess& level, CEntity& cutscene, SDialogueElements& elements) {
    elements.next->SetVisible(false);
    elements.nextLight->SetVisible(false);
    elements.nextLight->SetAlpha(0.0f);

    CVariable& executed = *cutscene.GetVariable("choiceexecuted");
    const bool scriptTick = !executed.IsTrue();
    if (scriptTick) {
        elements.portrait->SetVisible(false);
        RunSequenceScript(level, cutscene);
    }

    const float x = hud.GetPositionX();
    const float y = hud.GetPositionY();
    if (scriptTick || !elements.areas[0]->IsVisible()) {
        int count = 0;
        while (!Line(cutscene, count).empty())
            ++count;
        g_choiceLineCount = count;
        const int shown = std::min(count, kOptionAreas);
        for (int i = 0; i < kOptionAreas; ++i) {
            CEntity& area = *elements.areas[i];
            if (i >= shown) {
                area.SetVisible(false);
                continue;
            }
            area.SetVisible(true);
            area.SetPosition(x, y - static_cast<float>(i) * kOptionSpacing, 0.0f);
            const std::string key = OptionArea(i);
            SetUpElement(hud, key, i > 0 ? OptionArea(i - 1) : std::string());
            SetDownElement(hud, key, i + 1 < shown ? OptionArea(i + 1) : std::string());
        }
        if (scriptTick && count > 0)
            executed.SetBool(true);
        g_answerStruck = false;
    }

    if (g_choiceLineCount == 1) {
        executed.SetBool(false);
        cutscene.SetAnimation(cutscene.GetVariable("target0")->GetInt());
        if (cutscene.GetAnimation() == 0)
            return false;
        cutscene.Update(false);
        return true;
    }

    elements.panel->SetPosition(x, y, 0.0f);
    elements.panel->FadeAlpha(1.0f, kFadeStep);
    std::string element;
    const int events = UpdateNavigation(hud, element);
    if ((events & kUiWentDown) && element.rfind("dialogueoption", 0) == 0)
        g_answerStruck = true;
    CTextProcess* const text = g_engine->GetSmallText();
    if (text)
        text->SetAlpha(1.0f);

    int chosen = -1;
    for (int i = 0; i < std::min(g_choiceLineCount, kOptionAreas); ++i) {
        const std::string line = Line(cutscene, i);
        if (line.empty())
            break;
        CEntity& area = *elements.areas[i];
        if (text) {
            SetInk(*text, kAlignOptionFlags, area.GetAnimation() > kIdleAnimation ? kLitOption : kInk);
            // Each option stands in the middle of its own area, which its
            // line fits in with room above and below: a click on any of its
            // letters is a click on the option. (Hung from the next area's
            // top, it answered with the next; hung from its own area's top,
            // its top row of pixels lay partly in the area above, which
            // answered a click there.)
            text->PrintAt(&hud, area.GetBoundX1(), area.GetCenterY(), OptionText(i, line));
        }
        if ((events & kUiActivated) && element == OptionArea(i) && g_answerStruck) {
            chosen = i;
        } else if (g_engine->GetInput().WasPressed(kActionSlot1 + i)) {
            area.SetAnimation(kPressedAnimation);
            chosen = i;
        }
    }

    if (chosen >= 0) {
        const int target = cutscene.GetVariable("target" + std::to_string(chosen))->GetInt();
        // An answer that leads to no part of the cutscene leaves it where
        // it is: the designer learns which answer from the log.
        if (cutscene.GetAnimationFrameCount(target) < 0)
            LogPrintf("Cutscene %s: answer %d (\"%s\") leads to part %d, which it does not have\n",
                      cutscene.GetRendererName().c_str(), chosen + 1, Line(cutscene, chosen).c_str(), target);
        cutscene.SetAnimation(target);
        executed.SetBool(false);
    } else if (std::string(hud.GetVariable("uifocusedelement")->GetString()).rfind("dialogueoption", 0) !=
               0) {
        SetFocus(hud, OptionArea(0));
    }
    return false;
}

} // namespace

void CGameUi::UpdateDialogue() {
    CProcess* const level = g_engine ? g_engine->FindProcess("game") : nullptr;
    SDialogueElements elements;
    if (!level || !elements.Find(*this))
        return;
    for (int jumps = 0;; ++jumps) {
        CEntity* const cutscene = level->FindEntity("cutscene");
        if (!cutscene)
            return;
        if (cutscene->GetAnimationCode() != cutscene->GetAnimation()) {
            g_reportedRenderer.clear();
            ShowPlayingSequence(*this, *level, *cutscene, elements);
            return;
        }
        if (!RunChoicePoint(*this, *level, *cutscene, elements)) {
            g_reportedRenderer.clear();
            return;
        }
        if (jumps + 1 >= kMaxJumpsPerTick) {
            if (g_reportedRenderer != cutscene->GetRendererName()) {
                g_reportedRenderer = cutscene->GetRendererName();
                LogPrintf("Cutscene %s: one-line choices keep jumping; stopped after %d this tick\n",
                          g_reportedRenderer.c_str(), kMaxJumpsPerTick);
            }
            return;
        }
    }
}
