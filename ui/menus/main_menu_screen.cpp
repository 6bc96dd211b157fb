/*
 * Builds the main menu from pictures under data/ui/mainmenu and runs it one tick at a time through
 * Update, which is steered by the variables "init", "action", "loadgame" and "overlay". Until
 * "init" is true, Update runs only the start-up movies and the fade in. After that it plays the
 * music, dims under an overlay and animates the picture every tick. Then one of three branches
 * runs: with nothing pending the open doors take navigation; the load, options and movies buttons
 * open an overlay; anything else closes the doors and, on the sequence's last tick, performs the
 * action.
 */
#include "ui/menus/main_menu_screen.h"

#include "core/entities/entity.h"
#include "core/entity_hooks.h"
#include "core/maths/random.h"
#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/screens/cursor_process.h"
#include "runtime/engine.h"
#include "runtime/screens/fader_process.h"
#include "runtime/key_bindings.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/kit/navigation_links.h"
#include "ui/kit/standard_screens.h"
#include "ui/menus/front_end_links.h"
#include "ui/menus/save_error_line.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// The speed given to every MoveTo of the doors, both when they open and when they close.
constexpr float kDoorSpeed = 50.0f;

// The ticks of a pending door sequence: one count for the whole program.
int g_doorTicks = 0;

// Two columns of three; a null link is no link. The grid does not wrap.
constexpr SNavigationLinks kButtons[] = {
    {"newbutton", nullptr, "loadbutton", nullptr, "moviesbutton"},
    {"loadbutton", "newbutton", "optionsbutton", nullptr, "creditsbutton"},
    {"optionsbutton", "loadbutton", nullptr, nullptr, "exitbutton"},
    {"moviesbutton", nullptr, "creditsbutton", "newbutton", nullptr},
    {"creditsbutton", "moviesbutton", "exitbutton", "loadbutton", nullptr},
    {"exitbutton", "creditsbutton", nullptr, "optionsbutton", nullptr},
};

// Draw walks this list front to back, so the doors come after the buttons and the water.
constexpr const char* kDrawOrder[] = {
    "mainmenu",   "leftflag",      "rightflag",    "glow",          "newbutton",
    "loadbutton", "optionsbutton", "moviesbutton", "creditsbutton", "exitbutton",
    "water1",     "water2",        "water3",       "leftdoor",      "rightdoor",
};

// The new entity has no name until the caller passes it to AddEntity, and FindEntity only finds
// entities that have been named that way.
CEntity* AddPicture(CProcess& process, const char* name, float x, float y) {
    auto* const entity = new CEntity(&process);
    entity->SetOwnRenderer(std::string("data/ui/mainmenu/") + name);
    entity->SetPosition(x, y, 0.0f);
    return entity;
}

// Dereferences both g_engine and the variable without a check, so it is called only from code that
// Update reaches after its own g_engine test.
CVariable& EngineVariable(const char* name) { return *g_engine->GetVariable(name); }

void UpdateEntity(CProcess& process, const char* name) {
    if (CEntity* const entity = process.FindEntity(name))
        entity->Update(false);
}

} // namespace

bool CMainMenuScreen::Load() {
    // The resting position of the view. RunDoorSequence shakes the view around this point and puts
    // it back here on tick 21.
    SetPosition(512.0f, -384.0f, -512.0f);

    AddEntity("mainmenu", AddPicture(*this, "mainmenu.rs", 0.0f, 0.0f));
    // Each flag gets its own light slot, 0 for the left flag and 1 for the right, and the light's
    // argument of 20 or 1000 follows the side.
    for (const char* side : {"leftflag", "rightflag"}) {
        const bool left = std::strcmp(side, "leftflag") == 0;
        CEntity* const flag =
            AddPicture(*this, left ? "3DFlagLeft.rs" : "3DFlagRight.rs", left ? 84.0f : 938.0f, -144.0f);
        flag->SetColor(0.5f, 0.5f, 0.5f);
        flag->SetLit(true);
        AddEntity(side, flag);
        SetLight(left ? 0 : 1, 0, 0.1f, 0.1f, 0.1f, 0.0f, 200.0f, 0.0f, left ? 20.0f : 1000.0f, -20.0f,
                 -50.0f);
    }
    CEntity* const glow = AddPicture(*this, "glow.rs", 0.0f, 0.0f);
    // The glow starts invisible; AnimatePicture fades it up and down from then on.
    glow->SetAlpha(0.0f);
    AddEntity("glow", glow);
    // The three layers share one picture and one position; only the rotation that AnimatePicture
    // gives each layer sets them apart.
    for (const char* water : {"water1", "water2", "water3"})
        AddEntity(water, AddPicture(*this, "water.rs", 512.0f, -542.0f));

    for (const SNavigationLinks& button : kButtons) {
        AddEntity(button.element,
                  AddPicture(*this, (std::string(button.element) + ".rs").c_str(), 0.0f, 0.0f));
        RegisterElement(*this, button.element, kUiKeepsFocus);
        SetNavigationLinks(*this, button);
    }

    // Both doors start at x 512, which is the closed position. IdleOrOpenDoors opens them only
    // once the all-screen fader has stopped.
    CEntity* const leftDoor = AddPicture(*this, "leftdoor.rs", 512.0f, 0.0f);
    AddEntity("leftdoor", leftDoor);
    leftDoor->Update(false);
    AddEntity("rightdoor", AddPicture(*this, "rightdoor.rs", 512.0f, 0.0f));

    SetFocus(*this, "newbutton");
    return true;
}

void CMainMenuScreen::Update() {
    if (!g_engine)
        return;
    if (!GetVariable("init")->IsTrue()) {
        RunStartUp();
        return;
    }
    PlayMenuMusic();
    DimUnderOverlay();
    AnimatePicture();
    ShowSaveErrorLine(*this);
    ShowNoticeLine(*this);

    const std::string action = GetVariable("action")->GetString();
    // A load can be pending with no action. Quick load sets "loadgame", and so does the load
    // screen through "ui". That case falls to the door sequence, which then loads the slot on tick
    // 22.
    const bool loadPending = !GetVariable("loadgame")->IsEmpty();
    if (action.empty() && !loadPending) {
        IdleOrOpenDoors();
    } else if (action == "loadbutton" || action == "optionsbutton" || action == "moviesbutton") {
        OpenOverlay(action.c_str());
    } else if (!RunDoorSequence()) {
        return;
    }

    UpdateEntity(*this, "leftdoor");
    UpdateEntity(*this, "rightdoor");
    CGenericProcess::Update();
}

// Movies first (each request ends the tick; the movie plays at the end of
// the frame), then the fade in from black.
void CMainMenuScreen::RunStartUp() {
    if (auto* const cursor = g_engine ? g_engine->GetCursor() : nullptr)
        cursor->SetCursorMode(0);
    CVariable& logo = EngineVariable("vid_logo");
    // One movie per tick, each guarded by its engine flag. A later main menu, for example after
    // leaving a game, finds both flags set and goes straight to the fade.
    if (!logo.IsTrue()) {
        g_engine->PlayMovie("data/movies/logo.divX");
        logo.SetBool(true);
        return;
    }
    CVariable& prologue = EngineVariable("vid_prologue");
    if (!prologue.IsTrue()) {
        g_engine->PlayMovie("data/movies/prologue.divX");
        prologue.SetBool(true);
        return;
    }
    // The first fade plus its immediate update puts the screen at black, so the second fade rises
    // from black.
    if (auto* const fader = g_engine ? g_engine->GetAllFader() : nullptr) {
        fader->StartFade(0.0f, 1.0f);
        fader->Update();
        fader->StartFade(1.0f, 0.05f);
    }
    SetCursorShown(true);
    PlayMenuMusic();
    // With "init" set, the next tick runs the normal menu, and Draw starts drawing.
    GetVariable("init")->SetBool(true);
    RequestResync();
}

// Every tick, so the menu track comes back whenever something changed it.
void CMainMenuScreen::PlayMenuMusic() {
    CScriptGame* const game = GetScriptGame();
    const CVariable* const music = game ? game->GetGlobals().FindVariable("music_menu") : nullptr;
    const char* const name = music ? music->GetString() : "";
    // The track restarts only when the playing name differs. When there is no game or no
    // "music_menu" variable, the name compared is empty.
    if (g_engine->GetMusicName() != name) {
        g_engine->PlayMusic(name, 0);
        g_engine->FadeMusicTo(1.0f);
    }
}

void CMainMenuScreen::DimUnderOverlay() {
    auto* const fader = g_engine ? g_engine->GetUiFader() : nullptr;
    if (!fader)
        return;
    // The screen is dimmed to half only while an overlay is open with nothing pending; a pending
    // action or load brings it back to full brightness.
    if (GetVariable("overlay")->IsTrue() && GetVariable("action")->IsEmpty() &&
        GetVariable("loadgame")->IsEmpty()) {
        fader->SetColour(0.0f, 0.0f, 0.0f);
        fader->StartFade(0.5f, 0.1f);
    } else {
        fader->StartFade(1.0f, 0.1f);
    }
}

// The flags, the pulsing glow (one period is 320 ticks) and the water.
void CMainMenuScreen::AnimatePicture() {
    for (const char* name : {"mainmenu", "leftflag", "rightflag"})
        UpdateEntity(*this, name);

    CVariable& timeVariable = *GetVariable("time");
    // Time gains 1.5 per tick, so the 480-unit cycle lasts 320 ticks. For example, tick 100 gives
    // time 150, and 150 % 480 < 240, so the glow rises; tick 200 gives time 300, so it falls
    // toward 0.1.
    const float time = timeVariable.GetFloat() + 1.5f;
    timeVariable.SetFloat(time);
    if (CEntity* const glow = FindEntity("glow")) {
        const bool rising = static_cast<long long>(time) % 480 < 240;
        glow->FadeAlpha(rising ? 1.0f : 0.1f, 1.0f / 240.0f);
        glow->Update(false);
    }
    // The three layers turn at different rates, and the middle one turns the other way.
    const float turns[] = {time / 60.0f, -time / 100.0f, time / 140.0f};
    const char* const layers[] = {"water1", "water2", "water3"};
    for (int i = 0; i < 3; ++i) {
        if (CEntity* const water = FindEntity(layers[i])) {
            water->SetRotation(turns[i], 0.0f, 0.0f);
            water->Update(false);
        }
    }
}

void CMainMenuScreen::IdleOrOpenDoors() {
    CEntity* const leftDoor = FindEntity("leftdoor");
    CEntity* const rightDoor = FindEntity("rightdoor");
    if (!leftDoor || !rightDoor)
        return;
    // This branch counts the doors as open and at rest only when the left door has reached x 0 and
    // its animation is 0.
    if (leftDoor->GetAnimation() == 0 && leftDoor->GetPositionX() == 0.0f) {
        if (g_engine->GetInput().WasPressed(kActionQuickLoad)) {
            // Quick load closes any open overlay and sets "loadgame"; on the next tick that
            // pending load sends Update into the door sequence.
            if (CProcess* const overlay = g_engine->FindProcess("overlay"))
                overlay->GetVariable("action")->SetString("close");
            GetVariable("loadgame")->SetString("quicksave");
        }
        // While an overlay is open, this screen takes no navigation; the overlay has the input.
        if (!GetVariable("overlay")->IsTrue()) {
            std::string activated;
            if (UpdateNavigation(*this, activated) & kUiActivated) {
                GetVariable("action")->SetString(activated);
                if (activated == "exitbutton")
                    g_engine->SetMusicFade(0.0f, 0.05f);
            }
        }
        for (const SNavigationLinks& button : kButtons)
            UpdateEntity(*this, button.element);
        return;
    }
    auto* const fader = g_engine ? g_engine->GetAllFader() : nullptr;
    // Opening is issued only while the left door sits exactly at 512, so it is issued once and not
    // again while the doors are moving.
    if ((!fader || !fader->IsFading()) && leftDoor->GetPositionX() == 512.0f) {
        leftDoor->MoveTo(0.0f, 0.0f, 0.0f, kDoorSpeed, 0.0f);
        rightDoor->MoveTo(1024.0f, 0.0f, 0.0f, kDoorSpeed, 0.0f);
        leftDoor->SetAnimation(1);
        rightDoor->SetAnimation(1);
    }
}

void CMainMenuScreen::OpenOverlay(const char* action) {
    GetVariable("overlay")->SetBool(true);
    if (std::strcmp(action, "loadbutton") == 0)
        OpenLoadScreen();
    else if (std::strcmp(action, "optionsbutton") == 0)
        OpenOptionsScreen();
    else
        OpenMoviesScreen();
    // Clearing the action returns Update to the idle branch next tick, where the "overlay" flag
    // keeps navigation off.
    GetVariable("action")->SetString("");
}

// The doors close, the screen goes black and the view shakes; on tick 22
// the action is performed.
bool CMainMenuScreen::RunDoorSequence() {
    CEntity* const leftDoor = FindEntity("leftdoor");
    CEntity* const rightDoor = FindEntity("rightdoor");
    if (g_doorTicks == 0) {
        for (CEntity* door : {leftDoor, rightDoor}) {
            if (!door)
                continue;
            door->MoveTo(512.0f, 0.0f, 0.0f, kDoorSpeed, 0.0f);
            door->SetAnimation(1);
        }
        SetCursorShown(false);
    } else if (g_doorTicks == 10) {
        StartFade("allfader", 0.0f, 0.1f);
    } else if (g_doorTicks >= 11 && g_doorTicks <= 20) {
        // With Random() at 0 the x is 514, and at 32767 it is 510, so for those inputs the view
        // stays within 2 of its rest point.
        const float a = static_cast<float>(Random());
        const float b = static_cast<float>(Random());
        SetPosition(514.0f - 4.0f * b / 32767.0f, -382.0f - 4.0f * a / 32767.0f, -512.0f);
    } else if (g_doorTicks == 21) {
        SetPosition(512.0f, -384.0f, -512.0f);
    } else if (g_doorTicks == 22) {
        // The counter is reset to 0 before PerformAction, so a screen that replaces this one
        // starts its own sequence from tick 0.
        g_doorTicks = 0;
        if (PerformAction())
            return false;
    }
    ++g_doorTicks;
    return true;
}

// May replace this screen: nothing of it is touched afterwards. False when
// neither the action nor a slot named anything to do.
bool CMainMenuScreen::PerformAction() {
    const std::string action = GetVariable("action")->GetString();
    const std::string slot = GetVariable("loadgame")->GetString();
    if (action == "newbutton") {
        OpenNewGameScreen();
    } else if (action == "creditsbutton") {
        OpenCreditsScreen();
    } else if (action == "exitbutton") {
        // Both movie flags are cleared before quitting.
        EngineVariable("vid_logo").SetBool(false);
        EngineVariable("vid_prologue").SetBool(false);
        g_engine->Quit();
    } else if (!slot.empty()) {
        if (SaveSlotExists(slot.c_str())) {
            LoadSavedGame(slot.c_str());
        } else {
            // A missing slot undoes the sequence: the screen fades back in and "loadgame" is
            // cleared, so the idle branch reopens the doors once the fade ends. The function still
            // returns true, so that tick ends early.
            StartFade("allfader", 1.0f, 0.1f);
            SetCursorShown(true);
            GetVariable("loadgame")->SetString("");
            GetVariable("overlay")->SetBool(false);
        }
    } else {
        return false;
    }
    return true;
}

void CMainMenuScreen::Draw() {
    // Nothing is drawn during the start-up movies or before the fade in begins.
    if (!GetVariable("init")->IsTrue())
        return;
    CEntityHooks& hooks = GetEntityHooks();
    for (const char* name : kDrawOrder)
        if (CEntity* const entity = FindEntity(name))
            hooks.DrawEntity(*this, *entity);
}
