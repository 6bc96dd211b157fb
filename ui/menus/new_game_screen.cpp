/*
 * Runs character creation: the player chooses a gender and spends a pool of points on attributes
 * held in the game globals as stat_<name>. No attribute can go below that gender's base. Load
 * builds the pictures and a navigation grid of highlights. While "action" and "loadgame" are
 * empty, Update runs Choose, which handles navigation, point changes and the gender choice.
 * Otherwise it runs Leave, which fades to black and then starts the game, loads a slot or returns
 * to the main menu. Every tick that continues also animates the pictures and prints the texts.
 */
#include "ui/menus/new_game_screen.h"

#include "core/entities/entity.h"
#include "core/entity_hooks.h"
#include "core/variables/numbers.h"
#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/screens/cursor_process.h"
#include "runtime/engine.h"
#include "runtime/screens/fader_process.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/loading_process.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/kit/game_globals.h"
#include "ui/kit/navigation_links.h"
#include "ui/kit/standard_screens.h"
#include "ui/menus/front_end_links.h"
#include "ui/menus/save_error_line.h"
#include "ui/menus/main_menu_screen.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Flags given to every highlight registered on this screen: keep focus and press offset.
constexpr int kElementFlags = kUiKeepsFocus | kUiPressOffset;
// Every global name is built from these words: stat_<name>, male_<name>, female_<name>,
// stat_<name>_name and tooltip_<name>.
constexpr const char* kStats[CNewGameScreen::kAttributeCount] = {"strength", "agility", "constitution",
                                                                 "wisdom"};
constexpr const char* kFolder = "data/ui/newgame/";

CVariable& Global(const std::string& name) { return *GameGlobals().GetVariable(name); }

bool IsMale() { return std::string(Global("player_gender").GetString()) == "male"; }

CVariable& Attribute(int index) { return Global(std::string("stat_") + kStats[index]); }

// Any gender but "male" is bounded and shown as female.
int Base(int index) { return Global(std::string(IsMale() ? "male_" : "female_") + kStats[index]).GetInt(); }

// Sets each attribute back to the given gender's base and refills the pool to kPool. Switching
// gender therefore throws away any points already spent.
void ResetAttributes(const char* gender) {
    for (int i = 0; i < CNewGameScreen::kAttributeCount; ++i)
        Attribute(i).SetInt(Global(std::string(gender) + "_" + kStats[i]).GetInt());
    Global("stat_allocatable").SetInt(CNewGameScreen::kPool);
}

// Joins a name and a number, so ("bar", 2) gives "bar2".
std::string Indexed(const char* name, int index) { return name + FormatInt(index); }

// The pairs whose picture follows its highlight, in update order.
constexpr const char* kButtons[] = {"ok", "cancel", "male", "female"};

// The row elements and the wheel segments are drawn after these, by the loops in Draw.
constexpr const char* kDrawOrder[] = {"newgame",    "glow",          "guy",          "girl",
                                      "okbutton",   "okhighlight",   "cancelbutton", "cancelhighlight",
                                      "malebutton", "malehighlight", "femalebutton", "femalehighlight"};

} // namespace

bool CNewGameScreen::Load() {
    SetPosition(512.0f, -384.0f, -512.0f);
    CGenericProcess::Update();

    // Every element starts at x 0 at the given height, with its picture loaded from the new-game
    // folder, and is named at once so FindEntity finds it.
    const auto add = [this](const std::string& name, const char* renderer, float y) {
        auto* const entity = new CEntity(this);
        entity->SetOwnRenderer(std::string(kFolder) + renderer);
        entity->SetPosition(0.0f, y, 0.0f);
        AddEntity(name, entity);
        return entity;
    };
    add("newgame", "newgame.rs", 0.0f);
    CEntity* const glow = add("glow", "glow.rs", 0.0f);
    // The glow starts at 0.1, the low end of the pulse that AnimateAndFollow gives it.
    glow->SetAlpha(0.1f);
    glow->Update(false);
    for (const char* figure : {"guy", "girl"}) {
        CEntity* const entity = add(figure, (std::string(figure) + ".rs").c_str(), 0.0f);
        // figure[1] is 'u' only for "guy". Both figures start invisible, and ShowGender fades in
        // the chosen one.
        entity->SetPosition(225.0f, figure[1] == 'u' ? -665.0f : -685.0f, 0.0f);
        entity->SetScale(1.2f, 1.2f, 0.0f);
        entity->SetAlpha(0.0f);
        entity->Update(false);
    }

    for (int i = 0; i < kAttributeCount; ++i) {
        // Row 0 sits at y 0 and each later row is kRowPitch lower. Up and down stay in the same
        // column and left and right swap between minus and plus; the last row's down link is set
        // each tick by LinkToOtherGender.
        const float y = -kRowPitch * static_cast<float>(i);
        add(Indexed("minusbutton", i), "minus.rs", y);
        add(Indexed("plusbutton", i), "plus.rs", y);
        for (const char* side : {"minus", "plus"}) {
            const std::string key = Indexed((std::string(side) + "highlight").c_str(), i);
            add(key, side[0] == 'm' ? "minus.rs" : "plus.rs", y);
            RegisterElement(*this, key, kElementFlags);
            if (i > 0)
                SetUpElement(*this, key, Indexed((std::string(side) + "highlight").c_str(), i - 1));
            if (i < kAttributeCount - 1)
                SetDownElement(*this, key, Indexed((std::string(side) + "highlight").c_str(), i + 1));
            if (side[0] == 'm')
                SetRightElement(*this, key, Indexed("plushighlight", i));
            else
                SetLeftElement(*this, key, Indexed("minushighlight", i));
        }
        add(Indexed("barbase", i), "barbase.rs", y);
        add(Indexed("bar", i), "bar.rs", y);
    }
    // Segment j shows animation frame j. AnimateAndFollow shows segment j while the pool holds at
    // least j points, so a pool of 3 shows segments 1 to 3.
    for (int j = 1; j <= kWheelSegments; ++j) {
        CEntity* const segment = add(Indexed("wheel", j), "wheel.rs", 0.0f);
        segment->SetAnimation(j);
        segment->Update(false);
    }

    // By button; the links are the highlight's.
    const SNavigationLinks links[] = {
        {"male", "plushighlight3", "okhighlight", nullptr, "femalehighlight"},
        {"female", "plushighlight3", "okhighlight", "malehighlight", nullptr},
        {"cancel", "malehighlight", nullptr, nullptr, "okhighlight"},
        {"ok", "femalehighlight", nullptr, "cancelhighlight", nullptr},
    };
    // Each entry gets a picture "<name>button" and a highlight "<name>highlight" drawn from the
    // same file. Only the highlight is registered; the picture copies its position every tick.
    for (const SNavigationLinks& button : links) {
        const std::string renderer = std::string(button.element) + ".rs";
        const std::string highlight = std::string(button.element) + "highlight";
        add(std::string(button.element) + "button", renderer.c_str(), 0.0f);
        add(highlight, renderer.c_str(), 0.0f);
        RegisterElement(*this, highlight, kElementFlags);
        SetNavigationLinks(*this, button, highlight);
    }

    SetFocus(*this, "plushighlight0");
    GetVariable("action")->SetString("");

    for (int i = 0; i < GetEntityCount(); ++i)
        GetEntityAt(i)->RequestTextureSet();
    if (auto* const loading = g_engine ? g_engine->GetLoadingScreen() : nullptr)
        loading->SetProgress(0.0f);
    RequestResync();

    const std::string gender = Global("player_gender").GetString();
    // For any other stored gender, the attribute and pool globals are left as they are.
    if (gender == "male" || gender == "female")
        ResetAttributes(gender.c_str());
    return true;
}

void CNewGameScreen::Update() {
    if (!g_engine || IsLoadingScreenUp())
        return;
    // Choose runs only while nothing is pending. Once ok, cancel or a load is requested, every
    // later tick goes to Leave.
    if (GetVariable("action")->IsEmpty() && GetVariable("loadgame")->IsEmpty())
        Choose();
    else if (!Leave())
        return;
    AnimateAndFollow();
    PrintTexts();
    ShowSaveErrorLine(*this);
    CGenericProcess::Update();
}

// Fades to black; once black, performs the choice. False when the tick ends.
bool CNewGameScreen::Leave() {
    // The fade to black is started again every tick, and while it runs Leave returns true, so the
    // screen keeps animating until it is black.
    StartFade("allfader", 0.0f, 0.1f);
    SetCursorShown(false);
    auto* const fader = g_engine ? g_engine->GetAllFader() : nullptr;
    if (fader && fader->IsFading())
        return true;

    const std::string action = GetVariable("action")->GetString();
    const std::string slot = GetVariable("loadgame")->GetString();
    if (action == "cancelhighlight") {
        // Registering deletes this screen: nothing of it is touched after.
        g_engine->AddProcess("ui", new CMainMenuScreen);
    } else if (!slot.empty()) {
        // A missing slot brings the screen back: it fades in, shows the cursor and clears
        // "loadgame", so Choose runs again on the next tick.
        if (SaveSlotExists(slot.c_str())) {
            LoadSavedGame(slot.c_str());
        } else {
            StartFade("allfader", 1.0f, 0.1f);
            SetCursorShown(true);
            GetVariable("loadgame")->SetString("");
            GetVariable("overlay")->SetBool(false);
        }
    } else {
        // Reached with the "okhighlight" action, which Activate sets only when the pool is empty.
        StartNewGame();
    }
    return false;
}

void CNewGameScreen::Choose() {
    // Quick load works here as on the main menu: it closes any overlay and sets "loadgame", which
    // sends the next tick to Leave.
    if (g_engine->GetInput().WasPressed(kActionQuickLoad)) {
        if (CProcess* const overlay = g_engine->FindProcess("overlay"))
            overlay->GetVariable("action")->SetString("close");
        GetVariable("loadgame")->SetString("quicksave");
    }
    LinkToOtherGender();
    // Keeps the screen at full brightness and the cursor shown; this also finishes bringing the
    // screen back after a missing slot.
    StartFade("allfader", 1.0f, 0.1f);
    SetCursorShown(true);
    if (g_engine->GetInput().WasReleased(kActionEscape))
        GetVariable("action")->SetString("cancelhighlight");

    std::string element;
    const int events = UpdateNavigation(*this, element);
    PrintTooltip(events, element);
    // A point is moved when the button goes down, while the gender, ok and cancel choices act on
    // activation.
    if (events & kUiWentDown)
        ChangeAttribute(element);
    if (events & kUiActivated)
        Activate(element);
    ShowGender();
    // The frame is the value minus 8, so a value of 8 shows frame 0 and a value of 12 shows frame
    // 4.
    for (int i = 0; i < kAttributeCount; ++i)
        if (CEntity* const bar = FindEntity(Indexed("bar", i)))
            bar->SetAnimation(Attribute(i).GetInt() - 8);
}

// Down from the last attribute row, and up from ok or cancel, lead to the gender that is not
// chosen. This is set again every tick, so it follows a gender change.
void CNewGameScreen::LinkToOtherGender() {
    const char* const other = IsMale() ? "femalehighlight" : "malehighlight";
    SetDownElement(*this, "minushighlight3", other);
    SetDownElement(*this, "plushighlight3", other);
    SetUpElement(*this, "cancelhighlight", other);
    SetUpElement(*this, "okhighlight", other);
}

void CNewGameScreen::PrintTooltip(int events, const std::string& element) {
    std::string tip;
    const int pool = Global("stat_allocatable").GetInt();
    if (events != 0) {
        if (element.find("minus") != std::string::npos) {
            // The row number is read after the last 't' in the name. For example,
            // "minushighlight2" gives 2, and its tooltip tells whether that row can still go
            // lower.
            const int index = std::atoi(element.c_str() + element.rfind('t') + 1);
            const bool aboveBase =
                index >= 0 && index < kAttributeCount && Attribute(index).GetInt() > Base(index);
            tip = Global(aboveBase ? "tooltip_minus1" : "tooltip_minus2").GetString();
        } else if (element.find("plus") != std::string::npos) {
            tip = Global(pool > 0 ? "tooltip_plus1" : "tooltip_plus2").GetString();
        } else if (element == "malehighlight") {
            tip = Global("tooltip_male").GetString();
        } else if (element == "femalehighlight") {
            tip = Global("tooltip_female").GetString();
        } else if (element == "okhighlight") {
            tip = Global(pool == 0 ? "tooltip_start1" : "tooltip_start2").GetString();
        } else if (element == "cancelhighlight") {
            tip = Global("tooltip_cancel").GetString();
        }
    } else {
        float x = 0.0f, y = 0.0f;
        if (CCursorProcess::GetGroundPoint(*this, x, y)) {
            // Without an event, the tooltip follows the ground point under the cursor. The
            // attribute box is split into 60-unit bands from the top, so a y of -300 falls in the
            // constitution band.
            if (x >= 558.0f && x <= 816.0f && y >= -395.0f && y <= -159.0f) {
                const char* const name = y >= -215.0f   ? "tooltip_strength"
                                         : y >= -275.0f ? "tooltip_agility"
                                         : y >= -335.0f ? "tooltip_constitution"
                                                        : "tooltip_wisdom";
                tip = Global(name).GetString();
            } else if (x >= 840.0f && x <= 945.0f && y >= -521.0f && y <= -421.0f) {
                // The second box names the pool and shows the number of points left in it.
                tip = std::string(Global("stat_up_name").GetString()) + ": " + FormatInt(pool);
            }
        }
    }
    auto* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    if (tip.empty() || !text)
        return;
    text->SetAlpha(1.0f);
    text->SetColour(1.0f, 1.0f, 1.0f);
    text->SetAlignment(0);
    text->PrintAt(this, 804.0f, -674.0f, tip);
}

// A press on a minus or plus: the number after the last "t" of the name is
// the row; plus buttons count from 4.
void CNewGameScreen::ChangeAttribute(const std::string& element) {
    const bool plus = element.find("plus") != std::string::npos;
    if (!plus && element.find("minus") == std::string::npos)
        return;
    if (CEntity* const highlight = FindEntity(element))
        highlight->FadeAlpha(0.0f, 1.0f);
    const std::size_t t = element.rfind('t');
    // For example, "plushighlight1" gives 1 + 4 = 5, which raises attribute 1 if the pool has a
    // point, and "minushighlight2" gives 2, which lowers attribute 2 if it is above its base. Each
    // press moves one point between the pool and an attribute, so after a reset the spent points
    // plus the pool stay at kPool.
    const int k =
        std::atoi(element.c_str() + (t == std::string::npos ? element.size() : t + 1)) + (plus ? 4 : 0);
    CVariable& pool = Global("stat_allocatable");
    if (k >= 0 && k < kAttributeCount) {
        if (Attribute(k).GetInt() > Base(k)) {
            pool.SetInt(pool.GetInt() + 1);
            Attribute(k).SetInt(Attribute(k).GetInt() - 1);
        }
    } else if (k >= kAttributeCount && k < 2 * kAttributeCount) {
        if (pool.GetInt() > 0) {
            pool.SetInt(pool.GetInt() - 1);
            Attribute(k - kAttributeCount).SetInt(Attribute(k - kAttributeCount).GetInt() + 1);
        }
    }
}

void CNewGameScreen::Activate(const std::string& element) {
    if (element == "malehighlight" || element == "femalehighlight") {
        const char* const gender = element == "malehighlight" ? "male" : "female";
        // ResetAttributes reads its gender from its argument and not from "player_gender", so it
        // may run before the global is changed.
        ResetAttributes(gender);
        Global("player_gender").SetString(gender);
    } else if (element == "okhighlight") {
        // Ok is taken only once every point is spent; otherwise its tooltip is the second start
        // text.
        if (Global("stat_allocatable").GetInt() == 0)
            GetVariable("action")->SetString("okhighlight");
    } else if (element == "cancelhighlight") {
        GetVariable("action")->SetString("cancelhighlight");
    }
}

// The chosen gender's figure and highlight stay lit whatever the focus.
void CNewGameScreen::ShowGender() {
    const bool male = IsMale();
    if (CEntity* const guy = FindEntity("guy"))
        guy->FadeAlpha(male ? 1.0f : 0.0f, 0.1f);
    if (CEntity* const girl = FindEntity("girl"))
        girl->FadeAlpha(male ? 0.0f : 1.0f, 0.1f);
    if (CEntity* const chosen = FindEntity(male ? "malehighlight" : "femalehighlight"))
        chosen->FadeAlpha(1.0f, 0.2f);
}

void CNewGameScreen::AnimateAndFollow() {
    const int pool = Global("stat_allocatable").GetInt();
    // Segment j is visible only while the pool holds at least j points.
    for (int j = 1; j <= kWheelSegments; ++j) {
        if (CEntity* const segment = FindEntity(Indexed("wheel", j))) {
            segment->FadeAlpha(pool >= j ? 1.0f : 0.0f, 0.2f);
            segment->Update(false);
        }
    }

    CVariable& timeVariable = *GetVariable("time");
    // This is the same pulse as the main menu's glow: a 480-unit cycle at 1.5 per tick, rising
    // during the first half.
    const float time = timeVariable.GetFloat() + 1.5f;
    timeVariable.SetFloat(time);
    if (CEntity* const glow = FindEntity("glow"))
        glow->FadeAlpha(static_cast<long long>(time) % 480 < 240 ? 1.0f : 0.1f, 1.0f / 240.0f);
    for (const char* name : {"newgame", "glow", "guy", "girl"})
        if (CEntity* const entity = FindEntity(name))
            entity->Update(false);

    // The picture is moved to wherever its highlight is this tick, so any shift that navigation
    // gives the highlight also shows on the button.
    const auto follow = [this](const std::string& picture, const std::string& highlight) {
        CEntity* const button = FindEntity(picture);
        CEntity* const light = FindEntity(highlight);
        if (!button || !light)
            return;
        button->SetPosition(light->GetPositionX(), light->GetPositionY(), 0.0f);
        button->Update(false);
        light->Update(false);
    };
    for (const char* name : kButtons)
        follow(std::string(name) + "button", std::string(name) + "highlight");
    for (int i = 0; i < kAttributeCount; ++i) {
        follow(Indexed("minusbutton", i), Indexed("minushighlight", i));
        follow(Indexed("plusbutton", i), Indexed("plushighlight", i));
        for (const char* name : {"bar", "barbase"})
            if (CEntity* const entity = FindEntity(Indexed(name, i)))
                entity->Update(false);
    }
}

// Each text twice: a black shadow, then the text 2 left and 2 up of it.
void CNewGameScreen::PrintTexts() {
    auto* const text = g_engine ? g_engine->GetText() : nullptr;
    if (!text)
        return;
    text->SetAlpha(1.0f);
    struct SLine {
        float x, y;
        std::string text;
    };
    // Each group is printed in black first and then in its colour 2 left and 2 up, so the black
    // copy shows as a shadow.
    const auto group = [text](int alignment, const std::vector<SLine>& lines, float red, float green,
                              float blue) {
        text->SetAlignment(alignment);
        text->SetColour(0.0f, 0.0f, 0.0f);
        for (const SLine& line : lines)
            text->Print(line.x, line.y, line.text);
        text->SetColour(red, green, blue);
        for (const SLine& line : lines)
            text->Print(line.x - 2.0f, line.y + 2.0f, line.text);
    };
    std::vector<SLine> names, values;
    for (int i = 0; i < kAttributeCount; ++i) {
        // The name and the value of each row share one height, and each row is kRowPitch lower
        // than the one before.
        const float y = 196.0f - kRowPitch * static_cast<float>(i);
        names.push_back({60.0f, y, Global(std::string("stat_") + kStats[i] + "_name").GetString()});
        values.push_back({312.0f, y, Attribute(i).GetString()});
    }
    group(CTextProcess::kAlignLeft | CTextProcess::kAlignTop, names, 1.0f, 1.0f, 1.0f);
    group(CTextProcess::kAlignRight | CTextProcess::kAlignTop, values, 0.4f, 0.8f, 0.7f);
    group(0, {{388.0f, -86.0f, Global("stat_allocatable").GetString()}}, 0.4f, 0.8f, 0.7f);
    group(CTextProcess::kAlignTop,
          {{250.0f, 300.0f, Global(IsMale() ? "name_male" : "name_female").GetString()}}, 1.0f, 1.0f, 1.0f);
}

void CNewGameScreen::Draw() {
    // Nothing is drawn while the loading screen is up, just as Update does nothing then.
    if (IsLoadingScreenUp())
        return;
    CEntityHooks& hooks = GetEntityHooks();
    const auto draw = [this, &hooks](const std::string& name) {
        if (CEntity* const entity = FindEntity(name))
            hooks.DrawEntity(*this, *entity);
    };
    for (const char* name : kDrawOrder)
        draw(name);
    for (int i = 0; i < kAttributeCount; ++i)
        for (const char* name :
             {"minusbutton", "minushighlight", "plusbutton", "plushighlight", "bar", "barbase"})
            draw(Indexed(name, i));
    for (int j = 1; j <= kWheelSegments; ++j)
        draw(Indexed("wheel", j));
}
