/*
 * Builds the engine's single name reserve: 64 places kept back in the variable table for the
 * listed names, so the engine's own variables still find room when others fill the rest.
 */
#include "runtime/engine_names.h"

#include "core/variables/name_reserve.h"

namespace {

// Every name listed may stand in the table at once: the room kept back
// holds them all.
constexpr int kEngineReserve = 64;

} // namespace

// The reserve is a function-local static, built on the first call and shared by every later
// caller; C++ makes that first construction thread-safe.
const CNameReserve& EngineReserve() {
    static const CNameReserve reserve(kEngineReserve, {
                                                          {"consolebuffer#", 31},
                                                          {"consolebufferpos"},
                                                          {"consolebuffersize"},
                                                          {"noerase_currentgame"},
                                                          {"saveseed"},
                                                          {"vid_logo"},
                                                          {"vid_prologue"},
                                                          {"vid_daytime"},
                                                          {"vid_nighttime"},
                                                          {"vid_chapterA#", 5},
                                                          {"vid_chapterM#", 5},
                                                          {"vid_ending"},
                                                      });
    return reserve;
}
