// Trigger markers: while the highlight key is held, an indicator sprite
// stands on every enabled trigger a player may want to find (level changes,
// and scripts and cutscenes whose "wparam" marks them as shown) in the
// nine trigger cells around the camera's ground point. They are made on
// the first tick of the hold and removed when the key is let go.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "world/level/level_globals.h"
#include "world/triggers/trigger_cells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxMarkers = 128;
constexpr const char* kMarkerRenderer = "data/ui/mapskillinv/indicator.rs";
constexpr float kMarkerZ = -5.0f;

using SRect = std::array<float, 4>; // x1, y1, x2, y2

bool IsMarked(CLevel& level, const CTriggerRef& trigger) {
    if (!VariableIsTrue(level, trigger.Name("enabled")))
        return false;
    const std::string_view type = VariableText(level, trigger.Name("type"));
    if (type == "changelevel")
        return true;
    return (type == "startscript" || type == "cutscene") && VariableInt(level, trigger.Name("wparam")) > 0;
}

} // namespace

void CLevel::UpdateTriggerMarkers() {
    CVariableTable& globals = LevelGlobals();
    CVariable* const pressed = globals.GetVariable("highlight_pressed");
    if (!g_engine || !g_engine->GetInput().IsHeld(kActionHighlight)) {
        if (pressed->IsTrue()) {
            for (int i = 0; FindEntity("marker" + FormatInt(i)); ++i)
                RemoveEntity("marker" + FormatInt(i));
            pressed->SetBool(false);
        }
        return;
    }
    if (pressed->IsTrue()) {
        globals.GetVariable("highlight_blinker")->AddInt(1);
        return;
    }

    // The cell under the middle of the view: the camera's ground point.
    const float groundY = GetPositionY() - std::tan(GetCameraTilt()) * GetPositionZ();
    const CTriggerCell centre = TriggerCellOf(GetPositionX(), groundY);
    const CTriggerCell last = TriggerCellOf(g_levelBoundX2, g_levelBoundY1);
    std::vector<SRect> marked;
    // Lowered to the markers made when a full table refuses one.
    std::size_t most = kMaxMarkers;
    for (int cy = centre.row - 1; cy <= centre.row + 1; ++cy) {
        for (int cx = centre.column - 1; cx <= centre.column + 1; ++cx) {
            if (cx < 0 || cy < 0 || cx > last.column || cy > last.row)
                continue;
            const int count = VariableCount(*this, TriggerCountName(cy, cx));
            for (int i = 0; i < count && marked.size() < most; ++i) {
                const CTriggerRef trigger{cy, cx, i};
                if (!IsMarked(*this, trigger))
                    continue;
                const SRect rect{
                    VariableFloat(*this, trigger.Name("x1")), VariableFloat(*this, trigger.Name("y1")),
                    VariableFloat(*this, trigger.Name("x2")), VariableFloat(*this, trigger.Name("y2"))};
                // One marker for triggers that share a rectangle.
                if (std::find(marked.begin(), marked.end(), rect) != marked.end())
                    continue;
                auto* const marker = new CEntity(this);
                marker->SetRenderer(kMarkerRenderer);
                marker->GetVariable("target")->SetString("trigger");
                marker->GetVariable("x1")->SetFloat(rect[0]);
                marker->GetVariable("y1")->SetFloat(rect[1]);
                marker->GetVariable("x2")->SetFloat(rect[2]);
                marker->GetVariable("y2")->SetFloat(rect[3]);
                marker->SetPosition((rect[0] + rect[2]) / 2.0f, (rect[1] + rect[3]) / 2.0f, kMarkerZ);
                if (!AddEntity("marker" + FormatInt(static_cast<int>(marked.size())), marker)) {
                    most = marked.size();
                    break;
                }
                marked.push_back(rect);
            }
        }
    }
    pressed->SetBool(true);
    globals.GetVariable("highlight_blinker")->SetInt(0);
}
