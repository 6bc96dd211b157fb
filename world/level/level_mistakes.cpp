// A designer's mistakes that would otherwise say nothing: a character's
// behaviour or skill that no character knows, a trap's hit of no kind, a
// cast of no skill. Most of them come round on every tick (or every run of
// a script), so the level logs each the first time it meets it and never
// again while it is held; the memory is bounded, since data may hold any
// number of them.
#include "world/level/level.h"

#include "core/services.h"

#include <string>

bool CLevel::FirstTimeMet(std::string_view mistake) {
    if (mistakesMet_.count(mistake))
        return false;
    if (mistakesMet_.size() >= kMostMistakes) {
        if (!mistakesFullLogged_) {
            mistakesFullLogged_ = true;
            LogPrintf("More than %zu mistakes met on %s: the rest are not logged\n", kMostMistakes,
                      DescribeFile().empty() ? "this level" : DescribeFile().c_str());
        }
        return false;
    }
    mistakesMet_.emplace(mistake);
    return true;
}

void CLevel::LogEntityMistakeOnce(std::string_view key, std::string_view what) {
    const std::string file = DescribeFile();
    const std::string line = (file.empty() ? std::string("The level") : file) + ", entity " +
                             std::string(key) + ": " + std::string(what);
    if (FirstTimeMet(line))
        LogPrintf("%s\n", line.c_str());
}
