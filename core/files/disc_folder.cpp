#include "core/files/disc_folder.h"

#include "core/files/files.h"
#include "core/files/game_path.h"
#include "core/files/path_case.h"
#include "core/services.h"

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// The real path of an existing file or folder, links followed.
std::optional<std::string> RealPathOf(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real)
        return std::nullopt;
    return std::string(real.get());
}

// Whether a file found under the disc folder is in save/ where it really
// lies: its folder, or the file itself, with every link followed, is the
// save folder or below it.
bool LiesInSaveFolder(const CGamePath& found) {
    const std::optional<std::string> save = RealPathOf("save");
    if (!save)
        return false; // no save folder, nothing in it
    const auto inSave = [&save](const std::optional<std::string>& real) {
        return real && (*real == *save || real->starts_with(*save + "/"));
    };
    return inSave(RealPathOf(found.GetPrefix(found.GetPartCount() - 1).GetText())) ||
           inSave(RealPathOf(found.GetText()));
}

} // namespace

std::string PathOnDisc(std::string_view path) {
    if (CGamePath(path).GetArea() != EPathArea::kData)
        return {};
    const CGamePath onDisc(GetCoreHost().GetCdPath() + NormalizePath(path));
    if (onDisc.IsRefused() || onDisc.GetArea() == EPathArea::kSave || onDisc.GetPartCount() == 0)
        return {};
    // Found as the loaders find files, in any letter case: where nothing
    // is, there is nothing to look at.
    CGamePath found;
    if (!ResolvePathCase(onDisc, found) || LiesInSaveFolder(found))
        return {};
    return found.GetText();
}
