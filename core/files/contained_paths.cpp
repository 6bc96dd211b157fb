#include "core/files/contained_paths.h"

#include "core/files/game_path.h"
#include "core/files/link_free_open.h"

#include <algorithm>

namespace {

// A relative path in data/ (its name in any letter case) or in save/ as the
// game writes it, naming something below the folder, that never climbs.
bool IsContained(std::string_view path, const CGamePath& parsed) {
    if (path.empty() || path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    if (parsed.IsAbsolute() || parsed.Climbs() || parsed.GetPartCount() < 2)
        return false;
    return parsed.GetArea() == EPathArea::kData ||
           (parsed.GetArea() == EPathArea::kSave && parsed.AreaFolderIs(kSaveFolder));
}

} // namespace

bool IsContainedDataPath(std::string_view path) { return IsContained(path, CGamePath(path)); }

bool IsContainedDataFile(std::string_view path) {
    const CGamePath parsed(path);
    return IsContained(path, parsed) && parsed.GetArea() == EPathArea::kData;
}

bool IsContainedPictureName(std::string_view picture, std::string_view renderer) {
    const CGamePath pictureParsed(picture);
    const CGamePath rendererParsed(renderer);
    if (!IsContained(picture, pictureParsed))
        return false;
    if (pictureParsed.GetArea() == EPathArea::kData)
        return true;
    // Below save/, only beside a renderer in a folder of its own there.
    const std::vector<std::string>& pictureParts = pictureParsed.GetParts();
    const std::vector<std::string>& rendererParts = rendererParsed.GetParts();
    return IsContained(renderer, rendererParsed) && rendererParsed.GetArea() == EPathArea::kSave &&
           rendererParts.size() > 2 && pictureParts.size() == rendererParts.size() &&
           std::equal(pictureParts.begin(), pictureParts.end() - 1, rendererParts.begin());
}
