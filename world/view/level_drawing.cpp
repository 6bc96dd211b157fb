// The level's drawing, once a frame: nothing but texture wants while the
// loading screen is up; otherwise the draw list back to front, with floor
// reflections under what stands on the floor, the characters and items
// drawn once more faintly over everything on tilted levels (so that they
// show through what stands before them), and for developers the walls and
// the path grid's sections as lines.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/entity_hooks.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/graphics/entity_drawing.h"
#include "runtime/screens/loading_process.h"
#include "runtime/graphics/scene.h"
#include "world/level/level_globals.h"
#include "world/view/wall_lines.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr float kHiddenActorAlpha = 0.4f;
constexpr std::uint32_t kSectionColour = 0x40404080;
// The path grid's cells.
constexpr float kSectionSize = 40.0f;

bool IsActorOrItemName(std::string_view name) {
    return name.starts_with("npc") || name.starts_with("pl") || name.starts_with("item");
}

} // namespace

void CLevel::Draw() {
    // The bow's aiming bars are kept ready.
    if (CEntity* const bar = FindEntity("sfxBowBar")) {
        bar->RequestTextureSet();
        if (CEntity* const bowCase = FindEntity("sfxBowCase"))
            bowCase->RequestTextureSet();
    }
    if (IsLoadingPictureVisible()) {
        WantLoadingScreenTextures();
        return;
    }

    const std::vector<CEntity*>& list = BuildDrawList();
    CEntityHooks& hooks = GetEntityHooks();
    const int count = static_cast<int>(list.size());
    const bool reflections =
        g_engine && g_engine->GetSettings().GetShadowReflect() >= 1 && VariableIsTrue(*this, "reflect_on");
    if (reflections) {
        // What lies beyond the floor first; then the floor's reflections of
        // what stands on it, under it.
        const float floor = GetReflection(2);
        int i = count - 1;
        for (; i >= 0 && list[i]->GetPositionZ() > floor; --i)
            hooks.DrawEntity(*this, *list[i]);
        for (int j = i; j >= 0; --j)
            if (list[j]->Reflects())
                DrawEntityReflection(*this, *list[j]);
        for (int j = i; j >= 0; --j)
            hooks.DrawEntity(*this, *list[j]);
    } else {
        for (int i = count - 1; i >= 0; --i)
            hooks.DrawEntity(*this, *list[i]);
    }

    if (!g_lightingFlag)
        for (int i = count - 1; i >= 0; --i)
            RedrawFaintly(*list[i]);

    const bool walls = VariableIsTrue(LevelGlobals(), "draw_walls");
    const bool sections = VariableIsTrue(LevelGlobals(), "draw_sections");
    if (walls)
        AddWallLines(*this, list);
    if (sections)
        AddSectionLines();
    if (walls || sections)
        DrawProcessDebugLines(*this);
}

// A character or item drawn once more at a fraction of its alpha, without
// shadows; everything it had is given back.
void CLevel::RedrawFaintly(CEntity& entity) {
    const float alpha = entity.GetAlpha();
    if (!(alpha > 0.0f) || !IsActorOrItemName(VariableText(entity, "name")))
        return;
    const float target = entity.GetAlphaTarget();
    const float step = entity.GetAlphaStep();
    const bool shadow = entity.CastsShadow();
    entity.SetAlpha(kHiddenActorAlpha * alpha);
    entity.SetCastsShadow(false);
    GetEntityHooks().DrawEntity(*this, entity);
    entity.SetAlpha(alpha);
    if (target != alpha || step != 0.0f)
        entity.FadeAlpha(target, step);
    entity.SetCastsShadow(shadow);
}

void CLevel::AddSectionLines() {
    const float x1 = VariableFloat(*this, "boundx1"), x2 = VariableFloat(*this, "boundx2");
    const float y1 = VariableFloat(*this, "boundy1"), y2 = VariableFloat(*this, "boundy2");
    // No more lines than the list holds, however large the level.
    const int most = kDebugVertices / 2;
    const int columns = std::clamp(TruncateToInt(x2 / kSectionSize), 0, most);
    const int rows = std::clamp(TruncateToInt(-y1 / kSectionSize), 0, most);
    for (int i = 0; i < columns; ++i) {
        const float x = x1 + kSectionSize * static_cast<float>(i);
        AddDebugLine(x, y1, 0.0f, x, y2, 0.0f, kSectionColour);
    }
    for (int i = 0; i < rows; ++i) {
        const float y = y2 - kSectionSize * static_cast<float>(i);
        AddDebugLine(x1, y, 0.0f, x2, y, 0.0f, kSectionColour);
    }
}
