// The tick's three walks over the level's entities: the first enables what
// asked to appear, picks the entity under the cursor and hands each entity
// to the routine of its kind; the second moves them; the third runs what
// follows the moves (status icons, the player's renderer, the senses of
// objects and traps).
//
// The player's turn and his move each get an allowance of collision work
// of their own, so that he is not held up for what the characters before
// him spent of the tick's.
//
// Scripts run from these routines add and remove entities, so a walk never
// holds an index across a call: before each entity it notes the key that
// follows, and goes on from wherever that key stands afterwards. An entity
// that removes itself does not stop the walk, none is visited twice, and
// when the following entity was removed the walk ends for this tick.
#include "world/level/level.h"

#include "core/collision/collision_work.h"
#include "core/entities/entity.h"
#include "core/variables/list.h"
#include "core/variables/variable.h"
#include "runtime/screens/text_process.h"
#include "world/level/level_globals.h"
#include "world/level/level_processes.h"
#include "world/level/level_services.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Each label line under the cursor stands this far below the one before.
constexpr float kLabelLineHeight = 18.0f;

// A key kept while the entity that bore it may go away; keys are at most
// 127 bytes, so no copy allocates.
class CKeptKey {
public:
    void Keep(std::string_view key) {
        size_ = std::min(key.size(), sizeof chars_);
        // An empty view may point nowhere.
        if (size_ > 0)
            std::memcpy(chars_, key.data(), size_);
    }
    std::string_view View() const { return {chars_, size_}; }

private:
    char chars_[CList::kNameSize];
    std::size_t size_ = 0;
};

template <class Visit> void WalkEntities(CProcess& level, Visit visit) {
    CList& entities = level.GetEntities();
    CKeptKey key, next;
    int index = 0;
    while (index >= 0 && index < entities.GetCount()) {
        key.Keep(entities.GetKeyView(index));
        // Empty past the last entity.
        next.Keep(entities.GetKeyView(index + 1));
        const std::uint32_t generation = entities.GetGeneration();
        visit(key.View(), *entities.GetValueAs<CEntity>(index));
        if (next.View().empty())
            return;
        // Mostly no key came or went, so the next key is still the next one.
        if (entities.GetGeneration() == generation || entities.GetKeyView(index + 1) == next.View())
            ++index;
        else
            index = entities.IndexOf(next.View());
    }
}

bool IsUnderCursor(const CEntity& entity) {
    return g_cursorOnGround && g_mouseWorldX >= entity.GetBoundX1() && g_mouseWorldX <= entity.GetBoundX2() &&
           g_mouseWorldY >= entity.GetBoundY1() && g_mouseWorldY <= entity.GetBoundY2();
}

void SetShowFlags(CEntity& entity, int show) {
    entity.GetVariable("light_showbyday"_hot)->SetInt(show);
    entity.GetVariable("light_showbynight"_hot)->SetInt(show);
    entity.GetVariable("is_enabled"_hot)->SetInt(0);
    entity.GetVariable("is_disabled"_hot)->SetInt(0);
}

} // namespace

void CLevel::RunFirstEntityPass() {
    GetVariable("cursorentity"_hot)->Clear();
    const bool paused = VariableIsTrue(*this, "pauseplayer"_hot);
    int labels = 0;
    WalkEntities(*this, [&](std::string_view key, CEntity& entity) {
        // Characters ask whether they are still there after each step that
        // may have removed them; the walk has just seen this one.
        if (KeyBeginsWith(key, "npc"))
            NoteHeldEntity(key, entity);
        if (!entity.IsVisible()) {
            if (!VariableIsTrue(entity, "is_enabled"_hot)) {
                if (VariableIsTrue(entity, "is_disabled"_hot))
                    SetShowFlags(entity, 0);
                return;
            }
            // Asked to appear: shown from now on, and handled in this tick.
            entity.SetVisible(true);
            SetShowFlags(entity, 1);
            if (KeyBeginsWith(key, "npc"))
                entity.PushOutOfCollision();
        }
        // While the player is paused nothing new is picked.
        if (!paused)
            PickCursorEntity(key, entity, labels);
        DispatchEntity(key, entity, key == VariableText(*this, "cursorentity"_hot));
    });
}

// Under the cursor, items win over characters, characters over objects,
// and the player is chosen only when nothing else is; among characters the
// living one nearest the viewer (smallest y) wins, among objects the first
// one that can be used.
void CLevel::PickCursorEntity(std::string_view key, CEntity& entity, int& labels) {
    if (!IsUnderCursor(entity))
        return;
    CVariable* const chosen = GetVariable("cursorentity"_hot);
    const std::string current = chosen->GetString();
    if (KeyBeginsWith(key, "item")) {
        chosen->SetString(key);
    } else if (KeyBeginsWith(key, "npc")) {
        if (!KeyBeginsWith(current, "item")) {
            const CEntity* const other = KeyBeginsWith(current, "npc") ? FindEntity(current) : nullptr;
            if (!other)
                chosen->SetString(key);
            else if (VariableText(entity, "state"_hot) != "dead" &&
                     other->GetPositionY() > entity.GetPositionY())
                chosen->SetString(key);
        }
    } else if (KeyBeginsWith(key, "obj")) {
        if (!KeyBeginsWith(current, "npc") && !KeyBeginsWith(current, "item")) {
            CEntity* const other = KeyBeginsWith(current, "obj") ? FindEntity(current) : nullptr;
            const bool usable = other && (VariableIsTrue(*other, "is_interactive"_hot) ||
                                          VariableIsTrue(*other, "is_chest"_hot) ||
                                          VariableIsTrue(*other, "is_attackable"_hot));
            if (!usable)
                chosen->SetString(key);
        }
    } else if (KeyIs(key, kPlayerKey)) {
        if (current.empty())
            chosen->SetString(key);
    }

    if (VariableIsTrue(LevelGlobals(), "label"_hot))
        if (CTextProcess* const text = FindSmallText()) {
            text->SetAlignment(0);
            text->SetColour(1.0f, 1.0f, 1.0f);
            text->SetAlpha(1.0f);
            text->PrintAt(this, g_mouseWorldX, g_mouseWorldY - kLabelLineHeight * static_cast<float>(labels),
                          key);
            ++labels;
        }
}

void CLevel::DispatchEntity(std::string_view key, CEntity& entity, bool cursorEntity) {
    const CLevelServices& services = LevelServices();
    if (KeyBeginsWith(key, "area") || KeyBeginsWith(key, "struc") || KeyBeginsWith(key, "spec"))
        return;
    if (KeyBeginsWith(key, "obj"))
        UpdateWorldObject(entity, cursorEntity);
    else if (KeyBeginsWith(key, "item"))
        UpdateWorldItem(entity, cursorEntity);
    else if (KeyBeginsWith(key, "npc"))
        services.UpdateNpc(*this, key, entity, cursorEntity);
    else if (KeyIs(key, kPlayerKey)) {
        const CCollisionAllowance allowance(ECollisionAllowance::Player);
        services.UpdatePlayer(*this, entity, cursorEntity);
    } else if (KeyBeginsWith(key, "sfxSkill"))
        services.UpdateEffects(*this, entity);
    else if (KeyBeginsWith(key, "trap"))
        UpdateTrapObject(entity);
    else if (KeyBeginsWith(key, "sfxIcon"))
        services.RefreshStatusIcons(*this, entity);
}

// Characters and the player slide along what blocks them; the rest undo a
// blocked move. Ambient carriers, gear, charge auras and icons follow their
// owners and are not moved here.
void CLevel::RunMotionPass() {
    WalkEntities(*this, [](std::string_view key, CEntity& entity) {
        if (!entity.IsVisible())
            return;
        if (KeyIs(key, kPlayerKey)) {
            const CCollisionAllowance allowance(ECollisionAllowance::Player);
            entity.Update(true);
        } else if (KeyBeginsWith(key, "npc")) {
            entity.Update(true);
        } else if (!KeyBeginsWith(key, "dummy") && !KeyBeginsWith(key, "plGear") &&
                   !KeyBeginsWith(key, "sfxCharge") && !KeyBeginsWith(key, "sfxIcon"))
            entity.Update(false);
    });
}

void CLevel::RunThirdEntityPass() {
    const CLevelServices& services = LevelServices();
    WalkEntities(*this, [&](std::string_view key, CEntity& entity) {
        if (!entity.IsVisible())
            return;
        if (KeyBeginsWith(key, "npc"))
            services.UpdateStatusIcons(*this, entity);
        else if (KeyIs(key, kPlayerKey))
            services.UpdatePlayerRenderer(*this, entity);
        else if (KeyBeginsWith(key, "obj"))
            UpdateTrapSense(entity);
        else if (KeyBeginsWith(key, "trap"))
            UpdateTriggerSense(entity);
    });
}
