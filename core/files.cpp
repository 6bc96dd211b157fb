/*
 * Maps game paths onto the local file system. Backslashes become slashes, and a read that fails on
 * the exact name is tried again on a path rebuilt one component at a time with letter case
 * ignored. OpenDataFile adds the disc folder and the host's missing-file prompt on top of
 * OpenFile. ReadTextFile reads a whole file through OpenFile and turns every CR LF into LF.
 */
#include "core/files.h"

#include "core/letter_case.h"
#include "core/services.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Only modes that start with 'r' get the case-insensitive retry; writes and appends open the name
// exactly as given.
bool IsReadMode(const char* mode) { return mode && mode[0] == 'r'; }

} // namespace

std::string NormalizePath(std::string_view path) {
    std::string result(path);
    for (char& c : result)
        if (c == '\\')
            c = '/';
    return result;
}

std::string ResolvePathCase(std::string_view path) {
    const std::string normal = NormalizePath(path);
    std::error_code error;
    if (fs::exists(normal, error))
        return normal;

    // An absolute path keeps its leading slash, so its first component is looked up under the root
    // rather than the working directory.
    std::string resolved = normal.starts_with('/') ? "/" : "";
    std::size_t start = resolved.size();
    // The test is <= so that the last component, which has no slash after it, is still taken. For
    // "a/b" the passes take "a" (start 2) and then "b" (start 4), and the loop ends.
    while (start <= normal.size()) {
        std::size_t end = normal.find('/', start);
        if (end == std::string::npos)
            end = normal.size();
        const std::string_view part = std::string_view(normal).substr(start, end - start);
        start = end + 1;
        // Empty parts come from doubled or trailing slashes and are skipped.
        if (part.empty())
            continue;
        const std::string candidate = resolved + std::string(part);
        // Dot components, and names that already exist as written, are kept unchanged; only a
        // component that is missing as spelt starts a scan of its folder.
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
        // No entry matches in any case, or the folder could not be listed, so the whole path
        // cannot be resolved.
        if (match.empty())
            return {};
        resolved += match + "/";
    }
    // Drops the slash added after the last component but leaves a lone root "/".
    if (resolved.size() > 1 && resolved.back() == '/')
        resolved.pop_back();
    return resolved;
}

UniqueFile OpenFile(std::string_view path, const char* mode) {
    const std::string normal = NormalizePath(path);
    UniqueFile file(std::fopen(normal.c_str(), mode));
    if (file || !IsReadMode(mode))
        return file;
    const std::string resolved = ResolvePathCase(normal);
    // Reopens only when resolution found a different spelling, since the identical path has just
    // failed.
    if (!resolved.empty() && resolved != normal)
        file.reset(std::fopen(resolved.c_str(), mode));
    return file;
}

UniqueFile OpenDataFile(std::string_view path, const char* mode) {
    UniqueFile file = OpenFile(path, mode);
    CCoreHost& host = GetCoreHost();
    // After each prompt the path as given is tried first: the player may
    // have put the file back where it was.
    while (!file && !host.IsQuitting()) {
        file = OpenFile(host.GetCdPath() + NormalizePath(path), mode);
        if (file)
            break;
        host.ReportFileError(path);
        if (!host.IsQuitting())
            file = OpenFile(path, mode);
    }
    return file;
}

bool ReadTextFile(std::string_view path, std::string& text) {
    UniqueFile file = OpenFile(path, "rb");
    if (!file)
        return false;
    text.clear();
    char buffer[8192];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, count);
    std::string cleaned;
    cleaned.reserve(text.size());
    // Only a CR directly followed by LF is dropped; a lone CR, even one at the very end, is kept,
    // so "a\r\nb\r" becomes "a\nb\r".
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            cleaned.push_back(text[i]);
    text.swap(cleaned);
    return true;
}
