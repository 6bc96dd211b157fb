/*
 * Builds and runs the map overlay. Load picks the map to open on, makes the buttons, highlights,
 * markers, map and player icon as entities, and starts the settle movement. Update handles hover
 * and clicks while the "action" variable is empty, and fades everything out once it is set. Draw
 * paints the map, then the shown map's visible markers, then the controls once the screen is at
 * rest. The map entity's texture set doubles as the record of which map is shown, 0 being the
 * world map, while marker data, bounds and names are read from the game's globals.
 */
#include "ui/game/screens/map_screen.h"

#include "core/entities/entity.h"
#include "core/variables/letter_case.h"
#include "core/variables/numbers.h"
#include "core/maths/random.h"
#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/kit/screen_protocol.h"
#include "world/game/button_protocol.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The fade step for the map, the icon and the markers; the buttons and the closing fade use
// kFadeStep instead.
constexpr float kMapFadeStep = 0.05f;
// Every element's renderer path is taken relative to this folder.
constexpr const char* kArt = "data/ui/mapskillinv/";
// The markers of one map the screen shows at most: the world map's and an
// area map's fit its entity table beside its own elements, whatever counts
// a saved game claims.
constexpr int kMaxMarkers = 1024;

// With no script game the lookups go to a static table of 16 that lives for the whole program, so
// every caller still gets a table.
CVariableTable& Globals() {
    static CVariableTable none(16);
    CScriptGame* const game = GetScriptGame();
    return game ? game->GetGlobals() : none;
}

CVariable& Global(const std::string& name) { return *Globals().GetVariable(name); }

// Both numbers go to every format, and a format with one %d ignores the marker: "map%d_marker%d_x"
// with 2 and 5 gives "map2_marker5_x". Names longer than 127 characters are cut by snprintf.
std::string MapName(const char* format, int map, int marker = 0) {
    char name[128];
    std::snprintf(name, sizeof name, format, map, marker);
    return name;
}

// Null when a full table refused it.
CEntity* AddElement(CProcess& screen, const std::string& name, const std::string& renderer) {
    // The renderer is relative to kArt, so "mapmarker.rs" becomes
    // "data/ui/mapskillinv/mapmarker.rs".
    auto* const entity = new CEntity(&screen);
    entity->SetOwnRenderer(kArt + renderer);
    return screen.AddEntity(name, entity) ? entity : nullptr;
}

// Reads which map is on screen from the map entity's texture set; 0 means the world map, and is
// also the answer before the map entity exists.
int ShownMap(CProcess& screen) {
    const CEntity* const map = screen.FindEntity("map");
    return map ? map->GetTextureSet() : 0;
}

// How many markers of map d the screen looks at.
int MarkerCount(int map) {
    // Caps the saved count, so a claimed 5000 markers still gives only 1024 indices to make, walk
    // or draw.
    return std::min(VariableCount(Globals(), MapName("map%d_num_markers", map)), kMaxMarkers);
}

// The markers of a map that exist (disabled ones were never made).
template <class Action> void ForEachMarker(CProcess& screen, const char* prefix, int map, Action action) {
    // Each index is looked up by name, so gaps left by disabled markers or by a refused add are
    // skipped rather than ending the walk.
    const int count = MarkerCount(map);
    for (int m = 0; m < count; ++m)
        if (CEntity* const marker = screen.FindEntity(prefix + FormatInt(m)))
            action(*marker);
}

void AddMarkers(CProcess& screen, const char* prefix, int map) {
    const int count = MarkerCount(map);
    for (int m = 0; m < count; ++m) {
        // Read without making: a marker that is not there is not enabled.
        if (!VariableIsTrue(Globals(), MapName("map%d_marker%d_enabled", map, m)))
            continue;
        const std::string name = prefix + FormatInt(m);
        CEntity* const marker = AddElement(screen, name, "mapmarker.rs");
        // The loop stops at the first refusal, leaving every later marker of this map unmade.
        if (!marker)
            return;
        // The saved y is negated, the same way PlaceOnAreaMap negates the icon's area y.
        marker->SetPosition(Global(MapName("map%d_marker%d_x", map, m)).GetFloat(),
                            -Global(MapName("map%d_marker%d_y", map, m)).GetFloat(), 0.0f);
        RegisterElement(screen, name, kUiOwnAlpha);
        // Each marker starts invisible and fades up with kMapFadeStep, the same step as the map
        // and the icon.
        marker->SetAlpha(0.0f);
        marker->Update(false);
        marker->FadeAlpha(1.0f, kMapFadeStep);
    }
}

// The first map after the world map whose town is the level's.
int ChooseMap(CProcess* level) {
    CVariableTable& globals = Globals();
    const int count = VariableCount(globals, "num_maps");
    const std::string town = level ? level->GetVariable("townname")->GetString() : "";
    // Index 0 is the world map, so the search starts at 1. With num_maps 4 and a town matching
    // "map2" in any letter case, d stops at 2; with no match d runs on to 4.
    int d = 1;
    while (d < count && !EqualsIgnoringCase(VariableText(globals, MapName("map%d", d)), town))
        ++d;
    // A town with no area map, or one whose enabled flag is false, falls back to the world map, 0.
    // With no level the town is empty.
    if (d >= count || !Global(MapName("map%d_enabled", d)).IsTrue())
        d = 0;
    return d;
}

// The level's rectangle from (0, 0) to its bounds laid onto the map's.
void PlaceOnAreaMap(CProcess& screen, CProcess* level, int d) {
    // All four start at 0, so with no level the icon lands on the map's top left corner.
    float px = 0.0f, py = 0.0f, bx = 0.0f, by = 0.0f;
    // The flag the level set as it loaded, not its angle of the moment.
    if (level && g_lightingFlag) {
        // In this case both the player's place and the level's bounds are taken from globals
        // instead of from the level.
        px = Global("map_player_x").GetFloat();
        py = Global("map_player_y").GetFloat();
        bx = Global("map_bound_x").GetFloat();
        by = Global("map_bound_y").GetFloat();
    } else if (level) {
        if (const CEntity* const player = level->FindEntity("player")) {
            px = player->GetPositionX();
            py = player->GetPositionY();
        }
        // The bounds are the level's boundx2 and boundy1 variables; the player's position stays 0
        // when the level has no "player" entity.
        bx = level->GetVariable("boundx2")->GetFloat();
        by = level->GetVariable("boundy1")->GetFloat();
    }
    const float left = Global(MapName("map%d_left", d)).GetFloat();
    const float right = Global(MapName("map%d_right", d)).GetFloat();
    const float top = Global(MapName("map%d_top", d)).GetFloat();
    const float bottom = Global(MapName("map%d_bottom", d)).GetFloat();
    // Without bounds the icon stands at the map's top left corner.
    const float ax = left + (bx != 0.0f ? (right - left) * px / bx : 0.0f);
    // Worked example: left 100, right 300, bx 1000 and px 250 give ax = 100 + 200 × 250 / 1000 =
    // 150; y maps the same way from top to bottom.
    const float ay = top + (by != 0.0f ? (bottom - top) * py / by : 0.0f);
    screen.GetVariable("maparea_player_x")->SetFloat(ax);
    // The area y is stored negated, and text_posy is 20 - top, 20 more than the negated top edge:
    // a top of 80 gives -60.
    screen.GetVariable("maparea_player_y")->SetFloat(-ay);
    screen.GetVariable("text_posy")->SetFloat(20.0f - top);
}

// Copies the stored world or area coordinates onto the icon, so those screen variables must be set
// first, as Load and SwitchMap do.
void PlaceIcon(CProcess& screen, bool world) {
    CEntity* const icon = screen.FindEntity("playericon");
    if (!icon)
        return;
    const char* const x = world ? "mapworld_player_x" : "maparea_player_x";
    const char* const y = world ? "mapworld_player_y" : "maparea_player_y";
    icon->SetPosition(screen.GetVariable(x)->GetFloat(), screen.GetVariable(y)->GetFloat(), 0.0f);
}

// Exact comparisons: the settle movement begun in Load has to end on the resting position itself,
// and until then the caption and the controls are held back.
bool AtRest(CProcess& screen) {
    return screen.GetPositionX() == kScreenX && screen.GetPositionY() == kScreenY &&
           screen.GetPositionZ() == kScreenZ;
}

void PrintHover(CProcess& screen, const std::string& element) {
    auto* const text = g_engine->GetSmallText();
    CEntity* const entity = screen.FindEntity(element);
    if (!text || !entity)
        return;
    text->SetAlpha(1.0f);
    text->SetColour(1.0f, 1.0f, 1.0f);
    // Marker keys are "markera" or "markerw" followed by the index, seven characters before the
    // digits: "markera12" gives k = 12. The min keeps the offset inside a shorter name.
    if (element.rfind("marker", 0) == 0) {
        const int k = std::atoi(element.c_str() + std::min<std::size_t>(7, element.size()));
        text->SetAlignment(CTextProcess::kAlignLeft);
        text->PrintAt(&screen, entity->GetPositionX(), entity->GetPositionY(),
                      Global(MapName("map%d_marker%d_name", ShownMap(screen), k)).GetString(), true);
    } else if (element == "mapworldhighlight" || element == "mapareahighlight") {
        text->SetAlignment(CTextProcess::kAlignRight);
        // Tooltips stand right-aligned against the highlight's left edge, halfway down its height.
        const float centreY = (entity->GetBoundY1() + entity->GetBoundY2()) / 2.0f;
        const char* const tooltip = element == "mapworldhighlight" ? "tooltip_worldmap" : "tooltip_areamap";
        text->PrintAt(&screen, entity->GetBoundX1(), centreY, Global(tooltip).GetString(), true);
    }
}

void SwitchMap(CProcess& screen, bool toWorld) {
    CEntity* const map = screen.FindEntity("map");
    // map_active holds the area map chosen in Load, 0 when there is none.
    const int active = Global("map_active").GetInt();
    if (!map)
        return;
    // Markers are never remade here; switching only flips which set is visible.
    ForEachMarker(screen, "markera", active, [toWorld](CEntity& marker) { marker.SetVisible(!toWorld); });
    ForEachMarker(screen, "markerw", 0, [toWorld](CEntity& marker) { marker.SetVisible(toWorld); });
    // The texture set both shows the map and records it for ShownMap, which Update and Draw read.
    map->SetTextureSet(toWorld ? 0 : active);
    PlaceIcon(screen, toWorld);
}

void PrintCaption(CProcess& screen) {
    auto* const text = g_engine->GetText();
    const CEntity* const map = screen.FindEntity("map");
    // Nothing prints until the screen has settled; the caption's opacity then follows the map's
    // own fade.
    if (!text || !map || !AtRest(screen))
        return;
    text->SetAlignment(CTextProcess::kAlignBottom);
    text->SetColour(1.0f, 1.0f, 1.0f);
    text->SetAlpha(map->GetAlpha());
    // The world map's caption has a fixed height; the area caption uses text_posy from
    // PlaceOnAreaMap.
    if (ShownMap(screen) == 0)
        text->PrintAt(&screen, 512.0f, -100.0f, "World Map");
    else
        text->PrintAt(&screen, 512.0f, screen.GetVariable("text_posy")->GetFloat(),
                      screen.GetVariable("mapname")->GetString());
}

// Each button heads for its highlight at 25 a tick; every entity ticks.
void CommonTail(CProcess& screen) {
    for (int i = 0; i < screen.GetEntityCount(); ++i) {
        CEntity& entity = *screen.GetEntityAt(i);
        // "mapworldbutton" loses its six-character "button" and looks for "mapworldhighlight", so
        // each button trails its registered highlight, press offset included, at speed 25.
        const std::string key = screen.GetEntityKeyAt(i);
        if (NameEndsWith(key, "button"))
            if (const CEntity* const light = screen.FindEntity(key.substr(0, key.size() - 6) + "highlight"))
                entity.MoveTo(light->GetTargetX(), light->GetTargetY(), 0.0f, 25.0f, 0.0f);
        entity.Update(false);
    }
    // The entities are updated before the process, through the base CProcess::Update called
    // directly.
    screen.CProcess::Update();
}

} // namespace

bool CMapScreen::Load() {
    // A button and its highlight share one renderer per map kind; only the highlights are
    // registered (with kUiPressOffset), and the buttons follow them through CommonTail.
    for (const char* name : {"mapworld", "maparea"}) {
        if (CEntity* const button =
                AddElement(*this, std::string(name) + "button", std::string(name) + ".rs")) {
            button->SetAlpha(0.0f);
            button->Update(false);
            // Only the buttons fade in here, with kFadeStep rather than the map's step.
            button->FadeAlpha(1.0f, kFadeStep);
        }
        AddElement(*this, std::string(name) + "highlight", std::string(name) + ".rs");
        RegisterElement(*this, std::string(name) + "highlight", kUiPressOffset);
    }

    CProcess* const level = g_engine ? g_engine->FindProcess("game") : nullptr;
    const int d = ChooseMap(level);
    // The choice is kept in the map_active global, which SwitchMap and Update read later.
    Global("map_active").SetInt(d);
    if (d > 0) {
        GetVariable("mapname")->SetString(Global(MapName("map%d_name", d)).GetString());
        // Area markers exist only when an area map was chosen; world markers are always made, and
        // hidden while the area map is up.
        AddMarkers(*this, "markera", d);
    }
    AddMarkers(*this, "markerw", 0);
    if (d != 0)
        ForEachMarker(*this, "markerw", 0, [](CEntity& marker) { marker.SetVisible(false); });

    if (CEntity* const map = AddElement(*this, "map", "maps.rs")) {
        // Texture set d makes ShownMap report the chosen map from the start.
        map->SetTextureSet(d);
        map->SetAlpha(0.0f);
        map->FadeAlpha(1.0f, kMapFadeStep);
    }
    if (CEntity* const icon = AddElement(*this, "playericon", "mapplayer.rs")) {
        icon->SetAlpha(0.0f);
        icon->Update(false);
        icon->FadeAlpha(1.0f, kMapFadeStep);
    }

    PlaceOnAreaMap(*this, level, d);
    // The world icon position comes from the level's own variables when it defines
    // mapworld_player_x, else from the globals; both are copied as strings.
    const bool fromLevel = level && level->FindVariable("mapworld_player_x");
    for (const char* name : {"mapworld_player_x", "mapworld_player_y"})
        GetVariable(name)->SetString(fromLevel ? level->GetVariable(name)->GetString()
                                               : Global(name).GetString());
    // The icon opens on the world coordinates only when the world map is shown.
    PlaceIcon(*this, d == 0);

    // The map settles from a tilted close view into place in 20 ticks.
    const float dx = static_cast<float>(Random()) / 32767.0f * 120.0f - 60.0f;
    // Each offset scales Random() over 32767: dx runs from -60 at 0 to +60 at 32767, dy from -20
    // to 20, and the tilt a from -1 to 1.
    const float dy = static_cast<float>(Random()) / 32767.0f * 40.0f - 20.0f;
    const float a = static_cast<float>(Random()) / 32767.0f * 2.0f - 1.0f;
    SetRotation(a, 0.0f, 0.0f);
    SetPosition(kScreenX + dx, kScreenY + dy, -200.0f);
    CProcess::Update();
    // Speeds are distance over 20: a tilt of 0.6 turns back at 0.03 a tick, and offsets of 30 and
    // 40 give a distance of 50 and a speed of 2.5.
    RotateTo(0.0f, 0.0f, 0.0f, std::fabs(a) / 20.0f, 0.0f, 0.0f);
    MoveTo(kScreenX, kScreenY, kScreenZ, std::sqrt(dx * dx + dy * dy) / 20.0f, 15.6f);
    RequestResync();
    return true;
}

void CMapScreen::Update() {
    if (!g_engine)
        return;
    // An empty action means the screen is open and taking input; any value starts the close.
    CVariable& action = *GetVariable("action");
    if (action.IsEmpty()) {
        // Escape sets the cancel action, which the closing path checks once the fade ends.
        if (g_engine->GetInput().WasReleased(kActionEscape))
            action.SetString("cancelhighlight");
        std::string element;
        // Navigation reports hover and activation as bits and names the element concerned.
        const int events = UpdateNavigation(*this, element);
        if (events & kUiHovered)
            PrintHover(*this, element);
        if (events & kUiActivated) {
            // Each switch applies only when it changes the map on screen, and the area map only
            // when one was chosen.
            const bool worldShown = ShownMap(*this) == 0;
            if (element == "mapworldhighlight" && !worldShown)
                SwitchMap(*this, true);
            else if (element == "mapareahighlight" && worldShown && Global("map_active").GetInt() != 0)
                SwitchMap(*this, false);
        }
        PrintCaption(*this);
        CommonTail(*this);
        return;
    }

    // Every element, markers included, is faded out on each tick until the close.
    for (const char* name :
         {"mapworldbutton", "mapworldhighlight", "mapareabutton", "mapareahighlight", "map", "playericon"})
        if (CEntity* const entity = FindEntity(name))
            entity->FadeAlpha(0.0f, kFadeStep);
    const auto fadeOut = [](CEntity& marker) { marker.FadeAlpha(0.0f, kFadeStep); };
    ForEachMarker(*this, "markera", Global("map_active").GetInt(), fadeOut);
    ForEachMarker(*this, "markerw", 0, fadeOut);
    const CEntity* const areaButton = FindEntity("mapareabutton");
    // The area button's alpha decides when the fade is over; if that button was never made, the
    // screen closes at once.
    if (!areaButton || areaButton->GetAlpha() <= 0.0f) {
        const bool cancelled = action.GetString() == std::string("cancelhighlight");
        // A cancel also resets the menu buttons; any other action just closes.
        if (cancelled)
            ResetMenuButtons();
        // Registering deletes this screen: nothing of it is touched after.
        CloseOverlay();
        return;
    }
    CommonTail(*this);
}

void CMapScreen::Draw() {
    // The order sets the layering: the map first, markers over it, then the controls and the icon,
    // and those only once the screen has settled.
    DrawScreenElements(*this, {"map"});
    const int shown = ShownMap(*this);
    const char* const prefix = shown != 0 ? "markera" : "markerw";
    // Only markers of the kind on screen are drawn, area markers for an area map and world markers
    // for map 0, skipping hidden ones.
    const int count = MarkerCount(shown);
    for (int m = 0; m < count; ++m)
        if (CEntity* const marker = FindEntity(prefix + FormatInt(m)); marker && marker->IsVisible())
            DrawScreenElements(*this, {std::string(prefix) + FormatInt(m)});
    if (AtRest(*this))
        DrawScreenElements(*this, {"mapworldbutton", "mapworldhighlight", "mapareabutton", "mapareahighlight",
                                   "playericon"});
}
