/*
 * Runs the examine panel from variables of the "game" level process. Load builds eight entities:
 * panel, portrait and three button/highlight pairs, with only highlights registered for
 * navigation. Each Update either calls Show while the level's "examine" names a portrait renderer,
 * or fades everything out, resets "index" to 0 and releases fully faded pictures.
 * MoveButtonsAndUpdate closes every tick. Show handles input, prints the texts, keeps the page
 * buttons within the level's page count and moves the panel aside while the inventory is the
 * overlay.
 */
#include "ui/game/screens/examine_screen.h"

#include "core/entities/entity.h"
#include "core/entity_hooks.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/loading_process.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/kit/standard_screens.h"

#include <string>
#include <string_view>

namespace {

// The step passed to every FadeAlpha call on this screen, for fading in and fading out alike.
constexpr float kFadeStep = 0.1f;

// In drawing order; every button is followed by its highlight.
constexpr const char* kElements[] = {
    "examine",           "examineportrait",      "examineclosebutton", "examineclosehighlight",
    "examinenextbutton", "examinenexthighlight", "examineprevbutton",  "examineprevhighlight",
};

// rfind from position 0 can only match at the start, so this is a prefix test.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Hidden and transparent at once.
void Hide(CEntity* entity) {
    // A missing entity is skipped.
    if (!entity)
        return;
    entity->SetVisible(false);
    entity->SetAlpha(0.0f);
}

} // namespace

bool CExamineScreen::Load() {
    SetPosition(0.0f, 0.0f, -512.0f);
    CGenericProcess::Update();
    for (const char* name : kElements) {
        auto* const entity = new CEntity(this);
        const std::string key = name;
        // The portrait takes one update at (0, 90) before its position is set to (-169, 101), and
        // it gets no renderer file here; Show gives it the examined item's renderer.
        if (key == "examineportrait") {
            entity->SetPosition(0.0f, 90.0f, 0.0f);
            entity->Update(false);
            entity->SetPosition(-169.0f, 101.0f, 0.0f);
        } else {
            // Both suffixes are stripped, so a button and its highlight share one file:
            // "examineclosehighlight" and "examineclosebutton" both use
            // data/ui/game/examineclose.rs, and "examine" uses examine.rs.
            std::string file = key;
            for (const char* part : {"button", "highlight"})
                if (EndsWith(file, part))
                    file.resize(file.size() - std::string(part).size());
            entity->SetOwnRenderer("data/ui/game/" + file + ".rs");
        }
        entity->SetAlpha(0.0f);
        entity->Update(false);
        AddEntity(key, entity);
        // Only highlights are navigation elements; buttons are placed onto them in
        // MoveButtonsAndUpdate.
        if (EndsWith(key, "highlight"))
            RegisterElement(*this, key, kUiPressOffset);
    }
    return true;
}

void CExamineScreen::Update() {
    if (!g_engine || IsLoadingScreenUp())
        return;
    CProcess* const level = g_engine->FindProcess("game");
    // An empty "examine" on the level, or no "game" process, sends the screen into its fade-out
    // branch.
    if (level && !level->GetVariable("examine")->IsEmpty()) {
        Show(*level);
    } else {
        for (const char* name : kElements)
            if (CEntity* const entity = FindEntity(name))
                entity->FadeAlpha(0.0f, kFadeStep);
        // The next item examined starts on its first page.
        GetVariable("index")->SetInt(0);
        // Runs every faded-out tick but only touches entities whose alpha has reached 0.
        LetGoOfPictures();
    }
    // Runs in both branches, so buttons keep tracking highlights during the fade-out too.
    MoveButtonsAndUpdate();
}

// The screen lives as long as the program: faded out, its pictures are no
// longer wanted (the streaming thread unloads them; drawing asks for them
// again), and the portrait lets go of the item's renderer, which would
// otherwise stay out of every purge until the next item is examined.
void CExamineScreen::LetGoOfPictures() {
    for (const char* name : kElements) {
        CEntity* const entity = FindEntity(name);
        // Entities still partly visible keep their textures until they have faded fully out.
        if (!entity || entity->GetAlpha() > 0.0f)
            continue;
        entity->CancelTextureSet();
        if (std::string_view(name) == "examineportrait")
            entity->SetRenderer("");
    }
}

void CExamineScreen::Show(CProcess& level) {
    // Set on every shown tick, and cleared only by the close branch below.
    level.GetVariable("pauseplayer")->SetBool(true);
    std::string element;
    const int events = UpdateNavigation(*this, element);

    if (CEntity* const portrait = FindEntity("examineportrait")) {
        // The level's "examine" string is the renderer name; "examine_red" tints the portrait red,
        // otherwise it is reset to white.
        portrait->SetRenderer(level.GetVariable("examine")->GetString());
        if (level.GetVariable("examine_red")->IsTrue())
            portrait->SetColor(1.0f, 0.2f, 0.2f);
        else
            portrait->SetColor(1.0f, 1.0f, 1.0f);
    }
    PrintTexts(level);

    CVariable& index = *GetVariable("index");
    const int pages = level.GetVariable("examine_pages")->GetInt();
    // Escape or the close highlight clears "examine", "examine_red" and "pauseplayer" together;
    // the next Update then takes the fade-out branch.
    if (g_engine->GetInput().WasReleased(kActionEscape) ||
        ((events & kUiActivated) && StartsWith(element, "examineclose"))) {
        level.GetVariable("examine")->SetString("");
        level.GetVariable("examine_red")->SetBool(false);
        level.GetVariable("pauseplayer")->SetBool(false);
    } else if (events & kUiActivated) {
        // Paging stays within 0 to pages - 1: with three pages, next moves 0 to 1 to 2 and then
        // does nothing.
        if (StartsWith(element, "examinenext") && index.GetInt() < pages - 1)
            index.SetInt(index.GetInt() + 1);
        else if (StartsWith(element, "examineprev") && index.GetInt() > 0)
            index.SetInt(index.GetInt() - 1);
    }

    // The page buttons fade in only after UpdatePageButtons has set their visibility; hidden ones
    // still fade, but Draw skips them.
    for (const char* name : {"examine", "examineportrait", "examineclosebutton"})
        if (CEntity* const entity = FindEntity(name))
            entity->FadeAlpha(1.0f, kFadeStep);
    UpdatePageButtons(level);
    for (const char* name : {"examineprevbutton", "examinenextbutton"})
        if (CEntity* const entity = FindEntity(name))
            entity->FadeAlpha(1.0f, kFadeStep);

    // Aside while the inventory screen is open.
    CProcess* const overlay = g_engine->FindProcess("overlay");
    // While the overlay is named "inventory" the panel sits 100 units to the right.
    const bool inventory = overlay && std::string(overlay->GetVariable("name")->GetString()) == "inventory";
    SetPosition(inventory ? 100.0f : 0.0f, 0.0f, -512.0f);
    // The base update runs after the panel's position is set.
    CGenericProcess::Update();
}

// In the screen's own coordinates, so the texts move with the panel.
void CExamineScreen::PrintTexts(CProcess& level) {
    auto* const small = g_engine->GetSmallText();
    auto* const large = g_engine->GetText();
    // Both text processes are needed; without either, nothing is printed.
    if (!small || !large)
        return;
    for (CTextProcess* text : {small, large}) {
        text->SetColour(0.19f, 0.078f, 0.004f);
        text->SetAlpha(1.0f);
    }
    const int flags = CTextProcess::kAlignLeft | CTextProcess::kAlignTop;
    small->SetAlignment(flags);
    // Looked up without creating: an item without pages has index -1.
    const CVariable* const page = level.FindVariable("examine_desc", GetVariable("index")->GetInt());
    if (page)
        small->PrintAt(this, -250.0f, -16.0f, page->GetString());
    const std::string stats = level.GetVariable("examine_stats")->GetString();
    large->SetAlignment(0);
    // With statistics the name moves up to y 156 above the statistics block; without them it sits
    // at y 85.
    if (!stats.empty()) {
        small->SetAlignment(flags);
        small->PrintAt(this, -40.0f, 126.0f, stats);
        large->PrintAt(this, 98.0f, 156.0f, level.GetVariable("examine_name")->GetString());
    } else {
        large->PrintAt(this, 98.0f, 85.0f, level.GetVariable("examine_name")->GetString());
    }
}

// A page count of 0 leaves index at -1 with both page buttons hidden.
void CExamineScreen::UpdatePageButtons(CProcess& level) {
    // Clamps index to the last page. With examine_pages 0, last is -1, so index drops to -1 and
    // both page buttons hide; with three pages and index 2, next hides and previous shows.
    CVariable& index = *GetVariable("index");
    const int last = level.GetVariable("examine_pages")->GetInt() - 1;
    CEntity* const nextButton = FindEntity("examinenextbutton");
    CEntity* const nextHighlight = FindEntity("examinenexthighlight");
    if (index.GetInt() >= last) {
        if (index.GetInt() > last)
            index.SetInt(last);
        if (nextButton)
            nextButton->SetVisible(false);
        // Hide also zeros the highlight's alpha; the button only turns invisible and keeps its
        // alpha.
        Hide(nextHighlight);
    } else {
        for (CEntity* entity : {nextButton, nextHighlight})
            if (entity)
                entity->SetVisible(true);
    }
    CEntity* const prevButton = FindEntity("examineprevbutton");
    CEntity* const prevHighlight = FindEntity("examineprevhighlight");
    if (index.GetInt() > 0) {
        for (CEntity* entity : {prevButton, prevHighlight})
            if (entity)
                entity->SetVisible(true);
    } else {
        if (prevButton)
            prevButton->SetVisible(false);
        Hide(prevHighlight);
    }
}

// Each button stands where its highlight is heading; then every entity
// takes its tick.
void CExamineScreen::MoveButtonsAndUpdate() {
    // key.size() - 6 strips "button"; buttons take the highlight's target position, not its
    // current one.
    for (int i = 0; i < GetEntityCount(); ++i) {
        CEntity& entity = *GetEntityAt(i);
        const std::string key = GetEntityKeyAt(i);
        if (EndsWith(key, "button")) {
            const std::string highlight = key.substr(0, key.size() - 6) + "highlight";
            if (CEntity* const light = FindEntity(highlight))
                entity.SetPosition(light->GetTargetX(), light->GetTargetY(), 0.0f);
        }
        entity.Update(false);
    }
}

void CExamineScreen::Draw() {
    if (!g_engine || IsLoadingScreenUp())
        return;
    CEntityHooks& hooks = GetEntityHooks();
    // Only visible entities are drawn, in kElements order.
    for (const char* name : kElements) {
        CEntity* const entity = FindEntity(name);
        if (entity && entity->IsVisible())
            hooks.DrawEntity(*this, *entity);
    }
}
