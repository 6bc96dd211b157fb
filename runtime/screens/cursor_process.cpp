// The cursor's tick and frame: following the virtual mouse, the dimming
// pulse, the flame, effect timers and the held item.
#include "runtime/screens/cursor_process.h"

#include "core/entities/entity.h"
#include "core/files/file_namers.h"
#include "core/entity_hooks.h"
#include "core/script/script_scopes.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/engine.h"
#include "runtime/screens/loading_process.h"
#include "runtime/screens/text_process.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Dimming step shared by every cursor process, counting 0 to 29; it advances only while the
// cursor's animation is not 8.
int g_pulse = 0;

// Effect entities are those whose key begins with "sfx"; UpdateEffects and Draw both pick them out
// this way.
bool IsEffectKey(const char* key) { return std::strncmp(key, "sfx", 3) == 0; }

// A new entity of the process with its own renderer, hidden until SetCursorMode or ShowCursor
// shows it; the caller adds it to the table.
CEntity* CreateInactive(CProcess& process, const char* renderer) {
    auto* const entity = new CEntity(&process);
    entity->SetOwnRenderer(renderer);
    entity->SetVisible(false);
    return entity;
}

// The overlay screens whose slots can be picked up onto the cursor.
bool OverlayShowsHeldItem() {
    // True only when a process "overlay" has a variable "name" reading "inventory" or "status";
    // without an engine, the process or the variable, the item stays hidden.
    CProcess* const overlay = g_engine ? g_engine->FindProcess("overlay") : nullptr;
    const CVariable* const name = overlay ? overlay->FindVariable("name") : nullptr;
    if (!name)
        return false;
    return std::strcmp(name->GetString(), "inventory") == 0 || std::strcmp(name->GetString(), "status") == 0;
}

CEntity* FindEntityOf(const char* process, const char* key) {
    CProcess* const found = g_engine ? g_engine->FindProcess(process) : nullptr;
    return found ? found->FindEntity(key) : nullptr;
}

// A globals variable of the running game; null without a game (nothing is
// held then) or when it does not exist.
const CVariable* FindGlobal(const char* name) {
    CScriptGame* const game = GetScriptGame();
    return game ? game->GetGlobals().FindVariable(name) : nullptr;
}

} // namespace

int CCursorProcess::GetPulse() { return g_pulse; }
void CCursorProcess::ResetPulse() { g_pulse = 0; }

// Places the process at z = -512, the screen camera whose point under the mouse is plain mouse
// coordinates, and runs the base update before the entities are made; the item entity gets no
// renderer until an item is held.
bool CCursorProcess::Load() {
    SetPosition(0.0f, 0.0f, -512.0f);
    CGenericProcess::Update();
    AddEntity("cursor", CreateInactive(*this, kCursorRenderer));
    AddEntity("cursor_item", new CEntity(this));
    FindEntity("cursor_item")->SetVisible(false);
    CEntity* const fire = CreateInactive(*this, kFireRenderer);
    fire->SetAlpha(0.7f);
    AddEntity("cursorfire1", fire);
    return true;
}

void CCursorProcess::Update() {
    // While the loading picture shows, nothing moves, pulses or counts down, so effect timers
    // pause too.
    if (IsLoadingPictureVisible())
        return;
    CEntity* const cursor = FindEntity("cursor");
    CEntity* const fire = FindEntity("cursorfire1");
    // Without the cursor, the flame or an engine, only the base update runs.
    if (!cursor || !fire || !g_engine) {
        CGenericProcess::Update();
        return;
    }
    // Mouse (0, 0) at the top left becomes (-512, 384); mouse (512, 384) becomes (0, 0), the
    // centre.
    cursor->SetPosition(static_cast<float>(g_engine->GetInput().GetMouseX() - 512),
                        static_cast<float>(384 - g_engine->GetInput().GetMouseY()), 0.0f);

    // Mode 8 sets animation 8, which does not pulse. Otherwise, in each cycle of 30 ticks, the
    // colour fades toward half grey at step 0 and back toward white at step 15.
    if (cursor->GetAnimation() != 8) {
        if (g_pulse == 0)
            cursor->FadeColor(0.5f, 0.5f, 0.5f, 0.05f, 0.05f, 0.05f);
        else if (g_pulse == 15)
            cursor->FadeColor(1.0f, 1.0f, 1.0f, 0.05f, 0.05f, 0.05f);
        if (++g_pulse >= 30)
            g_pulse = 0;
    }

    cursor->Update(false);
    // Only mode 9 keeps the flame on the cursor; in other modes it is hidden and stays where it
    // last was.
    if (mode_ == 9)
        fire->SetPosition(cursor->GetPositionX(), cursor->GetPositionY(), cursor->GetPositionZ());
    fire->Update(false);

    // The held item follows the cursor after the cursor has moved this tick.
    UpdateEffects();
    UpdateHeldItem(*cursor);
    CGenericProcess::Update();
}

void CCursorProcess::UpdateEffects() {
    // Keys first: counting down removes entities from the table.
    std::vector<std::string> keys;
    for (int i = 0; i < GetEntityCount(); ++i)
        if (IsEffectKey(GetEntityKeyAt(i)))
            keys.emplace_back(GetEntityKeyAt(i));
    // Each key is looked up again, so an entity gone since the list was made is skipped.
    for (const std::string& key : keys) {
        CEntity* const effect = FindEntity(key);
        if (!effect)
            continue;
        effect->Update(false);
        // The effect is updated before its countdown, which may remove it from the table.
        CountDownTimer(*effect, key);
    }
}

void CCursorProcess::UpdateHeldItem(CEntity& cursor) {
    CEntity* const item = FindEntity("cursor_item");
    if (!item)
        return;
    // A missing "cursor_count", or no running game, counts as nothing held.
    const CVariable* const count = FindGlobal("cursor_count");
    const int held = count ? count->GetInt() : 0;
    if (held <= 0 || !OverlayShowsHeldItem()) {
        item->SetVisible(false);
        return;
    }

    // The cursor's own point: its space is a screen space, so the point
    // under the mouse on z = 0 is where the cursor stands.
    float x = cursor.GetPositionX();
    float y = cursor.GetPositionY();
    // GetGroundPoint leaves x and y as they are when the mouse is outside the view or the ray
    // misses the plane, so the cursor's own position is the fallback.
    GetGroundPoint(*this, x, y);

    item->SetVisible(true);
    item->SetScale(0.6f, 0.6f, 0.0f);
    const CVariable* const key = FindGlobal("cursor_item");
    const CNamedBy namer("item", key ? key->GetString() : "");
    // The renderer comes from the held item's name, so "sword" gives
    // "data/items/examine/sword.rs".
    item->SetRenderer(std::string(kItemRendererPath) + (key ? key->GetString() : "") + ".rs");

    const CEntity* const dialogue = FindEntityOf("ui", "dialogue");
    // A "cutscene" entity in "game" takes precedence over a visible dialogue. In both cases the
    // item glides to the corner (-470, 340) rather than following the cursor. In a cutscene, an
    // item 700 units away passes 100 as the speed.
    if (FindEntityOf("game", "cutscene")) {
        const float distance = std::sqrt(item->DistanceSquared(kItemParkX, kItemParkY));
        item->MoveTo(kItemParkX, kItemParkY, 0.0f, distance / 7.0f, 0.0f);
    } else if (dialogue && dialogue->GetAlpha() > 0.0f) {
        // The speed is measured from the cursor point, so the item glides
        // off at one pace whatever its distance from the corner.
        const float dx = kItemParkX - x;
        const float dy = kItemParkY - y;
        item->MoveTo(kItemParkX, kItemParkY, 0.0f, std::sqrt(dx * dx + dy * dy) / 8.0f, 0.0f);
    } else {
        // With neither a cutscene nor a dialogue, the item sits on the cursor point.
        item->SetPosition(x, y, 0.0f);
    }
    item->Update(false);

    // The count is printed only when it is above one. Black goes first at 16 right and 16 down of
    // the item's centre, as a shadow, then pale yellow one unit up and left over it.
    if (held > 1) {
        const std::string text = FormatInt(held);
        PrintCount(item->GetCenterX() + 16.0f, item->GetCenterY() - 16.0f, text, 0.0f, 0.0f, 0.0f);
        PrintCount(item->GetCenterX() + 15.0f, item->GetCenterY() - 15.0f, text, 1.0f, 1.0f, 0.8f);
    }
}

// The count of held items, on "smalltext" over the cursor.
void CCursorProcess::PrintCount(float x, float y, const std::string& text, float red, float green,
                                float blue) {
    // Nothing is printed without an engine or its small-text process.
    auto* const small = g_engine ? g_engine->GetSmallText() : nullptr;
    if (!small)
        return;
    small->SetAlpha(1.0f);
    small->SetAlignment(CTextProcess::kAlignLeft | CTextProcess::kAlignTop);
    small->SetColour(red, green, blue);
    small->PrintAt(this, x, y, text, false, -1);
}

// Like Update, this draws nothing while the loading picture shows.
void CCursorProcess::Draw() {
    if (IsLoadingPictureVisible())
        return;
    CEntityHooks& hooks = GetEntityHooks();
    // Effects first, in key order, then the item under the cursor.
    for (int i = 0; i < GetEntityCount(); ++i)
        if (IsEffectKey(GetEntityKeyAt(i)))
            hooks.DrawEntity(*this, *GetEntityAt(i));
    // The flame is drawn last, over the cursor and the held item.
    for (const char* key : {"cursor_item", "cursor", "cursorfire1"})
        if (CEntity* const entity = FindEntity(key))
            hooks.DrawEntity(*this, *entity);
}

void CCursorProcess::SetCursorMode(int mode) {
    // Setting the current mode again does nothing, so a repeated call does not reset the flame's
    // renderer or the cursor's colour.
    if (mode == mode_)
        return;
    CEntity* const cursor = FindEntity("cursor");
    CEntity* const fire = FindEntity("cursorfire1");
    // Mode 9 shows animation 3; every other mode is its own animation number, so mode 5 shows
    // animation 5.
    if (cursor)
        cursor->SetAnimation(mode == 9 ? 3 : mode);
    mode_ = mode;
    if (!fire)
        return;
    // Mode 9 gives the flame its renderer again, at full scale, and shows it.
    if (mode == 9) {
        fire->SetOwnRenderer(kFireRenderer);
        fire->SetScale(1.0f, 1.0f, 1.0f);
        fire->SetVisible(true);
        return;
    }
    fire->SetVisible(false);
    // Modes 6 and 8 keep the cursor's current colour; the other modes reset it to white.
    if (mode != 6 && mode != 8 && cursor)
        cursor->SetColor(1.0f, 1.0f, 1.0f);
}

int CCursorProcess::GetCursorFrame() {
    const CEntity* const cursor = FindEntity("cursor");
    return cursor ? cursor->GetAnimation() : 0;
}

void CCursorProcess::HideCursor() {
    if (CEntity* const cursor = FindEntity("cursor"))
        cursor->SetVisible(false);
}

void CCursorProcess::ShowCursor() {
    if (CEntity* const cursor = FindEntity("cursor"))
        cursor->SetVisible(true);
}
