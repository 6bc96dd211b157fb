// Items lying in the level: entities keyed "item" + a running number, with
// the renderer "data/items/world/<item>.rs", the item key in "item_name"
// and how many in "count". They are made when the player puts something
// down (or has no room for it), fall into place in front of him, and are
// taken again by a click or by scripts.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/variables/list.h"
#include "core/variables/numbers.h"
#include "core/services.h"
#include "core/variables/variable.h"
#include "world/items/item_slots.h"
#include "world/level/level_globals.h"
#include "core/files/contained_paths.h"
#include "core/files/file_namers.h"
#include "world/objects/object_display.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979323846f;
// A new item lands this far from the player toward the cursor; it drops
// from this height above where it lands.
constexpr float kDropDistance = 30.0f;
constexpr float kDropHeight = 64.0f;
constexpr float kDropSpeed = 8.0f;
constexpr float kDropRise = 0.0125f;
// Ticks until a new item plays its landing (animation 1).
constexpr int kLandingTicks = 8;
// The display text fades out over its last ticks.
constexpr int kTextFadeTicks = 15;

// How many things a lying item stands for: at least one.
int LyingCount(CEntity& item) { return std::max(VariableInt(item, "count"), 1); }

// The money pouch in the inventory (the first slot from 0 holding it)
// gives the money and its slot; without one both are 0.
void RederiveMoney() {
    int count = 0;
    int index = 0;
    for (int j = 0; j < CLevel::kInventorySlots; ++j) {
        const CItemSlot slot = InventorySlot(j);
        if (slot.Holds("money_pouch")) {
            count = slot.Count();
            index = j;
            break;
        }
    }
    LevelGlobals().GetVariable("money")->SetInt(count);
    LevelGlobals().GetVariable("money_index")->SetInt(index);
}

} // namespace

CEntity* CLevel::CreateWorldItem(std::string_view item, int count) {
    if (count < 1)
        return nullptr;
    const std::string name = item == "coins" ? std::string("money_pouch") : std::string(item);

    auto* const entity = new CEntity(this);
    const std::string renderer = "data/items/world/" + name + ".rs";
    const CNamedBy namer("item", name);
    if (IsContainedDataPath(renderer))
        entity->SetRenderer(renderer);
    else
        LogPrintf("Refused item renderer: %s\n", renderer.c_str());

    // The next running number whose key is free: a level may hold items of
    // its own under such keys, and an insert would replace them.
    CVariable* const number = LevelGlobals().GetVariable("skill_number");
    std::string key;
    for (int tries = 0; tries <= kEntityCapacity; ++tries) {
        number->SetInt(AddCounts(number->GetInt(), 1));
        key = JoinNameIndex("item", number->GetInt());
        if (!FindEntity(key))
            break;
    }
    AddEntity(key, entity);
    if (FindEntity(key) != entity)
        return nullptr;
    entity->GetVariable("light_showbyday")->SetInt(1);
    entity->GetVariable("light_showbynight")->SetInt(1);
    entity->GetVariable("item_name")->SetString(name);
    entity->GetVariable("count")->SetInt(count);

    // In front of the player, toward the cursor when it is over the ground.
    float px = GetPositionX(), py = GetPositionY(), pz = 0.0f;
    if (const CEntity* const player = FindPlayer()) {
        px = player->GetPositionX();
        py = player->GetPositionY();
        pz = player->GetPositionZ();
    }
    float x = px, y = py;
    if (g_cursorOnGround) {
        const double radians = std::atan2(g_mouseWorldY - py, g_mouseWorldX - px);
        const int degree = WrapDegree(TruncateToInt(radians * 180.0 / kPi));
        x = px + kDropDistance * g_cosTable[degree];
        y = py + kDropDistance * g_sinTable[degree];
    }
    entity->SetPosition(x, y + kDropHeight, pz - 0.1f);
    entity->MoveTo(x, y, pz, kDropSpeed, kDropRise);
    entity->SetRotation(0.0f, 0.0f, kPi);
    entity->RotateTo(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, kPi / 8.0f);
    entity->GetVariable("sound_timer")->SetInt(kLandingTicks);

    if (name == "money_pouch")
        RederiveMoney();
    return entity;
}

int CLevel::FindEntityItems(std::string_view item, int n) {
    if (n < 0)
        return 0;
    // The keys first: taking an item removes it from the table being read.
    std::vector<std::string> keys;
    for (int i = 0; i < GetEntityCount(); ++i) {
        const std::string_view key = GetEntityKeyAt(i);
        if (!key.empty() && key[0] > 'i')
            break;
        CEntity* const entity = GetEntityAt(i);
        if (KeyBeginsWith(key, "item") && entity->IsVisible() && VariableText(*entity, "item_name") == item)
            keys.emplace_back(key);
    }
    int taken = 0;
    for (const std::string& key : keys) {
        CEntity* const entity = FindEntity(key);
        if (!entity)
            continue;
        const int count = LyingCount(*entity);
        if (n != 0 && count > n - taken) {
            entity->GetVariable("count")->SetInt(count - (n - taken));
            return n;
        }
        taken = AddCounts(taken, count);
        RemoveEntity(key);
        if (n != 0 && taken == n)
            return n;
    }
    return taken;
}

void CLevel::UpdateWorldItem(CEntity& item, bool cursorEntity) {
    ServeShowRequests(item);
    UpdateHighlight(item, cursorEntity);
    CVariable* const delay = item.FindVariable("display_delay");
    if (delay && delay->GetInt() > 0) {
        const int left = delay->GetInt() - 1;
        delay->SetInt(left);
        PrintOverEntity(*this, item, VariableText(item, "display_text"), 1.0f, left <= kTextFadeTicks);
    }
    CVariable* const landing = item.FindVariable("sound_timer");
    if (landing && landing->GetInt() > 0) {
        landing->SetInt(landing->GetInt() - 1);
        if (landing->GetInt() == 0)
            item.SetAnimation(1);
    }
}
