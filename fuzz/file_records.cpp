/*
 * For each entity of a process that holds a renderer, finds the file its renderer name reaches,
 * walking the path part by part with lstat. It keeps the first renderer seen for each device and
 * inode. A second entity reaching the same file with a different renderer prints both names and
 * aborts. Names that are absolute, contain "." or "..", pass through a link, or end on anything
 * but a regular file are skipped.
 */
#include "fuzz/file_records.h"

#include "core/entities/entity.h"
#include "core/entities/process.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>
#include <utility>

namespace {

// The file a relative name reaches when no part of it is a link, "." or
// "..", and it is a regular file.
bool StatWithoutLinks(const std::string& name, struct stat& status) {
    if (name.empty() || name.front() == '/')
        return false;
    std::string path;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? slash : slash - start);
        // With no slash left, start moves past the end so this part is the last; empty parts from
        // "a//b" or a trailing slash are skipped.
        start = slash == std::string::npos ? name.size() + 1 : slash + 1;
        if (part.empty())
            continue;
        if (part == "." || part == "..")
            return false;
        path += (path.empty() ? "" : "/") + part;
        // Each prefix is checked, so a link in any folder, not only the last part, rejects the
        // name.
        if (::lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode))
            return false;
    }
    return !path.empty() && S_ISREG(status.st_mode);
}

} // namespace

void CheckOneRendererPerFile(CProcess& process) {
    std::map<std::pair<dev_t, ino_t>, std::pair<const CRenderer*, std::string>> files;
    for (int i = 0; i < process.GetEntityCount(); ++i) {
        const CEntity* const entity = process.GetEntityAt(i);
        if (!entity || !entity->GetRenderer())
            continue;
        const std::string& name = entity->GetRendererName();
        struct stat status {};
        if (!StatWithoutLinks(name, status))
            continue;
        const auto [file, first] =
            files.try_emplace({status.st_dev, status.st_ino}, entity->GetRenderer(), name);
        // One renderer under several spellings is allowed; only a different renderer for the same
        // file ends the run.
        if (first || file->second.first == entity->GetRenderer())
            continue;
        std::fprintf(stderr, "one file, two renderer records: %s and %s\n", file->second.second.c_str(),
                     name.c_str());
        std::abort();
    }
}
