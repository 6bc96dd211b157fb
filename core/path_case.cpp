#include "core/path_case.h"

#include "core/files.h"
#include "core/letter_case.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string ResolvePathCase(std::string_view path) {
    const std::string normal = NormalizePath(path);
    std::error_code error;
    if (fs::exists(normal, error))
        return normal;

    std::string resolved = normal.starts_with('/') ? "/" : "";
    std::size_t start = resolved.size();
    while (start <= normal.size()) {
        std::size_t end = normal.find('/', start);
        if (end == std::string::npos)
            end = normal.size();
        const std::string_view part = std::string_view(normal).substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        const std::string candidate = resolved + std::string(part);
        if (part == "." || part == ".." || fs::exists(candidate, error)) {
            resolved = candidate + "/";
            continue;
        }
        const fs::path folder = resolved.empty() ? fs::path(".") : fs::path(resolved);
        std::string match;
        for (fs::directory_iterator it(folder, error), endIt; !error && it != endIt; it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (EqualsIgnoringCase(name, part)) {
                match = name;
                break;
            }
        }
        if (match.empty())
            return {};
        resolved += match + "/";
    }
    if (resolved.size() > 1 && resolved.back() == '/')
        resolved.pop_back();
    return resolved;
}
