#include "runtime/media/media_files.h"

#include "core/files.h"
#include "core/services.h"
#include "platform/local_file.h"

bool IsAcceptableMediaName(std::string_view name) {
    // Files open by the name up to a NUL byte, which would cut off the rest.
    if (name.empty() || name.find('\0') != std::string_view::npos || platform::LooksLikeUrl(name))
        return false;
    const std::string path = NormalizePath(name);
    if (path.starts_with('/'))
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (std::string_view(path).substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::string FindLocalFile(std::string_view path) {
    const std::string resolved = ResolvePathCase(path);
    if (resolved.empty() || !platform::OpenLocalFile(resolved))
        return {};
    return resolved;
}

std::string FindMediaFile(std::string_view name, MissingFilePolicy policy) {
    if (!IsAcceptableMediaName(name)) {
        LogPrintf("Refused media file name: %.*s\n", static_cast<int>(name.size()), name.data());
        return {};
    }
    std::string found = FindLocalFile(name);
    if (!found.empty())
        return found;

    CCoreHost& host = GetCoreHost();
    const std::string onDisc = host.GetCdPath() + NormalizePath(name);
    found = FindLocalFile(onDisc);
    if (policy == MissingFilePolicy::Silent)
        return found;
    // After each prompt the path as given is tried first: the player may
    // have put the file back where it was.
    while (found.empty() && !host.IsQuitting()) {
        host.ReportFileError(name);
        if (host.IsQuitting())
            break;
        found = FindLocalFile(name);
        if (found.empty())
            found = FindLocalFile(onDisc);
    }
    return found;
}
