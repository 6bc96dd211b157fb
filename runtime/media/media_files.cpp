#include "runtime/media/media_files.h"

#include "core/files/contained_paths.h"
#include "core/files/disc_folder.h"
#include "core/files/files.h"
#include "core/files/link_free_open.h"
#include "core/files/path_case.h"
#include "core/services.h"
#include "platform/local_file.h"

bool IsAcceptableMediaName(std::string_view name) {
    return IsContainedDataPath(name) && !platform::LooksLikeUrl(name);
}

std::string FindLocalFile(std::string_view path, bool* refused) {
    if (refused)
        *refused = false;
    const std::string resolved = ResolvePathCase(path);
    if (resolved.empty())
        return {};
    // Below save/ a file is read only when it is reached without a link, as
    // the core opens every file there, and within what the level may read.
    EOpenFailure failure = EOpenFailure::kNone;
    if (IsBelowSaveFolder(resolved) && !OpenNamedFile(resolved, "rb", &failure)) {
        if (refused)
            *refused = failure == EOpenFailure::kRefused;
        return {};
    }
    if (!platform::OpenLocalFile(resolved))
        return {};
    return resolved;
}

std::string FindMediaFile(std::string_view name, MissingFilePolicy policy, bool* pastSaveReads) {
    if (pastSaveReads)
        *pastSaveReads = false;
    if (!IsAcceptableMediaName(name)) {
        LogPrintf("Refused media file name: %.*s\n", static_cast<int>(name.size()), name.data());
        return {};
    }
    bool refused = false;
    std::string found = FindLocalFile(name, &refused);
    if (pastSaveReads)
        *pastSaveReads = refused;
    if (!found.empty() || refused)
        return found;

    CCoreHost& host = GetCoreHost();
    const auto findOnDisc = [name] {
        const std::string onDisc = PathOnDisc(name);
        return onDisc.empty() ? onDisc : FindLocalFile(onDisc);
    };
    found = findOnDisc();
    if (policy == MissingFilePolicy::Silent)
        return found;
    // After each prompt the path as given is tried first: the player may
    // have put the file back where it was.
    while (found.empty() && !host.IsQuitting()) {
        if (!AskForMissingFile(name))
            break;
        found = FindLocalFile(name);
        if (found.empty())
            found = findOnDisc();
    }
    return found;
}
