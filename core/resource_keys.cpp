#include "core/resource_keys.h"

#include "core/list.h"
#include "core/path_case.h"

std::string ResourceKey(CList& table, std::string_view name) {
    // A name held as written needs no look at the disk: it was the uniform
    // spelling when it came in.
    std::string clean = CleanPath(CList::CutName(name));
    if (table.Find(clean))
        return clean;
    std::string key = UniformPath(clean);
    if (key.size() > CList::kMaxNameLength)
        key.resize(CList::kMaxNameLength);
    return key;
}
