// Level files and saved games come from players: whatever bounds and
// entities they hold, the level's path grid must build within its limits
// and every search must end with the mover back where it stood and at
// most 12 waypoints written. The level is read as a process state file and
// its renderers are the sample ones under data/ (a copy in the target's own
// folder, fuzz/work_folder.h). The input may go on, after a line holding
// only "%%", with a renderer file of its own, written as data/fuzz/walls.rs
// for the level's entities to name: walls of any shape and number, whose
// memory must stay within its budget, and the level's load with its grid and
// searches within the bounds of a load (fuzz/input_budgets.h).
#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/resource_caches.h"
#include "fuzz/input_budgets.h"
#include "fuzz/input_parts.h"
#include "fuzz/quiet_host.h"
#include "fuzz/work_folder.h"
#include "world/paths/path_grid.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

void Load(CProcess& process, std::string text) {
    if (text.empty())
        text.push_back(' ');
    std::FILE* in = fmemopen(text.data(), text.size(), "r");
    process.LoadStateFile(in);
    std::fclose(in);
}

void Search(CPathGrid& grid, CEntity& mover, float x, float y, bool route) {
    mover.SetPosition(60, -60, 5);
    const bool found = route ? grid.FindRoute(&mover, x, y) : grid.FindPath(&mover, x, y);
    if (mover.GetPositionX() != 60 || mover.GetPositionY() != -60 || mover.GetPositionZ() != 5)
        std::abort();
    const int count = mover.GetVariable("num_waypoints")->GetInt();
    if (found && (count < 1 || count > CPathGrid::kMaxWaypoints))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder("path_grid", EFuzzData::Sample);
    const CInFuzzFolder in(folder);
    CQuietHost host(EFatalBoxes::Noted);
    const std::vector<std::string> parts =
        SplitInputParts(std::string(reinterpret_cast<const char*>(data), size));
    std::filesystem::remove_all("data/fuzz");
    if (parts.size() > 1)
        WriteInputPart("data/fuzz/walls.rs", parts[1]);
    const CPeakMemory memory;
    CreateResourceCaches();
    {
        const CLoadWork load;
        CGenericProcess level;
        level.EnableCollisionList();
        Load(level, parts[0]);
        CPathGrid grid(level);
        if (grid.GetWidth() > CPathGrid::kMaxGridSide || grid.GetHeight() > CPathGrid::kMaxGridSide ||
            grid.GetZoneTable().GetColumns() > CPathGrid::kMaxZoneSide ||
            grid.GetZoneTable().GetRows() > CPathGrid::kMaxZoneSide)
            std::abort();

        auto* mover = new CEntity(&level);
        mover->SetRenderer("data/models/test_crate.rs");
        mover->SetScale(0.5f, 0.5f, 0.5f);
        // A level that fills the table leaves no room for the mover.
        if (level.AddEntity("path_mover", mover)) {
            const float x2 = level.GetVariable("boundx2")->GetFloat();
            const float y1 = level.GetVariable("boundy1")->GetFloat();
            const float nan = std::numeric_limits<float>::quiet_NaN();
            const float targets[][2] = {
                {x2 / 2, y1 / 2}, {x2 - 60, y1 + 60}, {1e30f, -1e30f}, {nan, nan}, {-700, 700}};
            for (const auto& target : targets)
                for (const bool route : {false, true})
                    Search(grid, *mover, target[0], target[1], route);
        }
        load.Check("a level's load, its path grid and searches");
    }
    PurgeResourceCaches();
    DestroyResourceCaches();
    CheckBudget("the memory of one input at its peak", memory.Get(), kMostPeakMemoryBytes);
    return 0;
}
