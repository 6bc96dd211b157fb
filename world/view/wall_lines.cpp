#include "world/view/wall_lines.h"

#include "core/entities/entity.h"
#include "core/entities/process.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kWallColour = 0x4040ffff;

} // namespace

int AddWallLines(CProcess& process, const std::vector<CEntity*>& entities) {
    int looked = 0;
    for (auto entity = entities.rbegin(); entity != entities.rend(); ++entity)
        for (int w = 0; w < (*entity)->GetWallsInUse(); ++w) {
            // The list holds a few hundred lines, while a renderer may hold
            // a million walls and many entities show it.
            if (!process.HasRoomForDebugLine())
                return looked;
            ++looked;
            if (CEntityWall wall; (*entity)->GetWall(w, wall))
                process.AddDebugLine(wall.x1, wall.y1, 0.0f, wall.x2, wall.y2, 0.0f, kWallColour);
        }
    return looked;
}
