// The audio screen. Its state is the process's variables: the edited
// volumes ("soundvolume" ...) and the engine's volumes at opening
// ("oldsoundvolume" ...); a dial's elements are named after its variable.
#include "ui/menus/audio_screen.h"

#include "core/entities/entity.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/screens/text_process.h"
#include "ui/kit/screen_protocol.h"
#include "ui/menus/options_screen.h"

#include <array>
#include <string>

namespace {

// The volume every dial takes when defaults is activated. It is written to the screen's variables,
// and the engine hears it through React's final loop.
constexpr int kDefaultVolume = 7;

// A dial in row order, with the engine setting it edits.
struct Dial {
    const char* name;
    const char* label;
    float y;
    // These are pointers to members of CEngineSettings, called on the engine's settings as
    // (settings.*get)() and (settings.*set)(value).
    int (CEngineSettings::*get)() const;
    void (CEngineSettings::*set)(int);
};
// Row order is also navigation order, because AddDial links each dial to its neighbours in this
// array. The y values step down by 75 from -175.
constexpr std::array<Dial, 4> kDials{{
    {"soundvolume", "menu_soundvolume", -175.0f, &CEngineSettings::GetSoundVolume,
     &CEngineSettings::SetSoundVolume},
    {"voicevolume", "menu_voicevolume", -250.0f, &CEngineSettings::GetVoiceVolume,
     &CEngineSettings::SetVoiceVolume},
    {"musicvolume", "menu_musicvolume", -325.0f, &CEngineSettings::GetMusicVolume,
     &CEngineSettings::SetMusicVolume},
    {"movievolume", "menu_movievolume", -400.0f, &CEngineSettings::GetMovieVolume,
     &CEngineSettings::SetMovieVolume},
}};

// Example: "soundvolume" gives "oldsoundvolume", the variable that holds the engine's volume from
// when the screen opened.
std::string Old(const Dial& dial) { return std::string("old") + dial.name; }

void AddDial(CProcess& screen, std::size_t row) {
    const Dial& dial = kDials[row];
    const std::string name = dial.name;
    // The background, the bar and the arrows all sit at (992, y). The bar's animation frame shows
    // the volume, starting from the engine's current setting, or 0 without an engine.
    AddScreenElement(screen, name, "data/ui/overlay/dial.rs", 992.0f, dial.y);
    if (CEntity* const bar =
            AddScreenElement(screen, name + "bar", "data/ui/overlay/dialbar.rs", 992.0f, dial.y))
        bar->SetAnimation(g_engine ? (g_engine->GetSettings().*dial.get)() : 0);

    // The first row gets no up link and the last row leads down to okhighlight. For example, row
    // 3, movievolume, has musicvolume above it and nothing below.
    AddDialArrows(screen, name, dial.y,
                  ColumnDialLinks(row > 0 ? kDials[row - 1].name : "",
                                  row + 1 < kDials.size() ? kDials[row + 1].name : ""));
}

// The dial an arrow belongs to: the first whose name begins the arrow's.
const Dial* FindDial(const std::string& arrow) {
    // Matching is by prefix, so "voicevolumeright" finds voicevolume; the first match in row order
    // wins.
    for (const Dial& dial : kDials) {
        if (arrow.starts_with(dial.name))
            return &dial;
    }
    return nullptr;
}

void React(CProcess& screen, int mask, const std::string& element) {
    if (mask & kUiActivated) {
        // Defaults only changes the four variables, and the engine hears them in the loop at the
        // end of this call. No action is set, so the screen stays open.
        if (element == "defaultshighlight") {
            if (CEntity* const defaults = screen.FindEntity(element))
                defaults->SetAlpha(0.0f); // a flash
            for (const Dial& dial : kDials)
                screen.GetVariable(dial.name)->SetInt(kDefaultVolume);
        } else if (NameEndsWith(element, "highlight")) {
            screen.GetVariable("action")->SetString(element);
        }
    }

    const bool left = NameEndsWith(element, "left");
    // Arrows act on kUiWentDown: left lowers the volume by 1 down to 0, and right raises it by 1
    // up to kMaxVolume. At a limit, such as 0 with left, nothing changes and the arrow does not
    // flash.
    if ((mask & kUiWentDown) && (left || NameEndsWith(element, "right"))) {
        if (const Dial* const dial = FindDial(element)) {
            CVariable& volume = *screen.GetVariable(dial->name);
            const int before = volume.GetInt();
            const int after = left ? (before > 0 ? before - 1 : before)
                                   : (before < CEngineSettings::kMaxVolume ? before + 1 : before);
            if (after != before) {
                volume.SetInt(after);
                if (CEntity* const arrow = screen.FindEntity(element))
                    arrow->SetAlpha(0.0f); // a flash; the focus fades it back in
            }
        }
    }

    // Heard at once.
    for (const Dial& dial : kDials) {
        // This runs on every idle call whatever the mask, so the engine and each bar follow the
        // variables, including right after defaults.
        const int volume = screen.GetVariable(dial.name)->GetInt();
        if (g_engine)
            (g_engine->GetSettings().*dial.set)(volume);
        if (CEntity* const bar = screen.FindEntity(std::string(dial.name) + "bar"))
            bar->SetAnimation(volume);
    }
}

void PrintLabels(CProcess& screen) {
    // Dial labels use the small text process, not the one that PrintScreenLabels uses.
    auto* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    if (!text)
        return;
    text->SetAlignment(0);
    text->SetAlpha(1.0f);
    for (const Dial& dial : kDials)
        PrintDialLabel(screen, *text, dial.name, GetMenuText(dial.label),
                       FormatInt(screen.GetVariable(dial.name)->GetInt()));
    PrintChoiceLabel(screen, *text, "defaultshighlight", GetMenuText("menu_defaults"));
}

// Puts back the volumes saved at Load, undoing what React applied to the engine while the user was
// editing.
void RestoreOldVolumes(CProcess& screen) {
    if (!g_engine)
        return;
    for (const Dial& dial : kDials)
        (g_engine->GetSettings().*dial.set)(screen.GetVariable(Old(dial))->GetInt());
}

void Perform(CProcess& screen, const std::string& action) {
    // Ok keeps the engine volumes that React already set and writes the configuration. Both ok and
    // cancel return to the options screen, with the focus on its audio choice.
    if (action == "okhighlight") {
        // Written at once: a crash later in the run keeps what was chosen.
        if (g_engine)
            g_engine->SaveConfigFile();
        OpenOverlayScreen(new COptionsScreen, "audiohighlight");
    } else if (action == "cancelhighlight") {
        RestoreOldVolumes(screen);
        OpenOverlayScreen(new COptionsScreen, "audiohighlight");
    } else {
        // Any other action word restores the saved volumes and closes the overlay altogether.
        RestoreOldVolumes(screen);
        CloseOverlay();
    }
}

} // namespace

bool CAudioScreen::Load() {
    PlaceScreen(*this);
    AddScreenElement(*this, "panel", "data/ui/overlay/panel.rs", 992.0f, 0.0f);
    AddScreenElement(*this, "title", "data/ui/overlay/audio.rs", 992.0f, -64.0f);
    AddScreenElement(*this, "post", "data/ui/overlay/post.rs", 992.0f, 0.0f);
    for (std::size_t row = 0; row < kDials.size(); ++row)
        AddDial(*this, row);

    // Up from every bottom choice leads to the last dial's right arrow.
    AddSettingsBottomRow(*this, "movievolumeright", "movievolumeright");

    // Passing true keeps the arrows transparent at the entrance, like the highlights, so the focus
    // navigation can fade them in.
    StartEntrance(*this, true);
    GetVariable("action")->Clear();
    SetFocus(*this, "soundvolumeright");
    // The old volumes are stored before the edited ones. Both start from the engine's settings, or
    // 0 without an engine, so cancelling right after opening changes nothing.
    for (const Dial& dial : kDials)
        GetVariable(Old(dial))->SetInt(g_engine ? (g_engine->GetSettings().*dial.get)() : 0);
    for (const Dial& dial : kDials)
        GetVariable(dial.name)->SetInt(g_engine ? (g_engine->GetSettings().*dial.get)() : 0);
    return true;
}

void CAudioScreen::Update() {
    // All three steps are used. leftHand stays false, so the panel swings out to a quarter turn.
    UpdateProtocolScreen(*this, {.react = React, .printLabels = PrintLabels, .perform = Perform});
}

void CAudioScreen::Draw() {
    // Drawn in list order: the panel first, then each dial's background, bar and arrows, then the
    // bottom choices, with each button before its highlight.
    DrawScreenElements(*this, {"panel",
                               "title",
                               "post",
                               "soundvolume",
                               "soundvolumebar",
                               "soundvolumeleft",
                               "soundvolumeright",
                               "voicevolume",
                               "voicevolumebar",
                               "voicevolumeleft",
                               "voicevolumeright",
                               "musicvolume",
                               "musicvolumebar",
                               "musicvolumeleft",
                               "musicvolumeright",
                               "movievolume",
                               "movievolumebar",
                               "movievolumeleft",
                               "movievolumeright",
                               "okbutton",
                               "okhighlight",
                               "cancelbutton",
                               "cancelhighlight",
                               "defaultsbutton",
                               "defaultshighlight"});
}
