/*
 * Splits a game path into components on either slash, ends it at a NUL, drops empty and "."
 * components and keeps ".." as written. While parsing it follows where each ".." leads, to refuse
 * a path that climbs while standing in save/ and to decide which area, data/ or save/, the path
 * names. GetText, GetPrefix and WithPart rebuild the path from the parts.
 */
#include "core/files/game_path.h"

#include "core/variables/letter_case.h"

namespace {

EPathArea AreaNamed(std::string_view folder) {
    if (EqualsIgnoringCase(folder, "data"))
        return EPathArea::kData;
    return EqualsIgnoringCase(folder, "save") ? EPathArea::kSave : EPathArea::kNone;
}

std::string Joined(const std::vector<std::string>& parts, std::size_t count, bool absolute) {
    std::string text = absolute ? "/" : "";
    for (std::size_t i = 0; i < count; ++i) {
        if (!text.empty() && text.back() != '/')
            text += '/';
        text += parts[i];
    }
    // Joining no parts gives "." for a relative path and "/" for an absolute one.
    return text.empty() ? "." : text;
}

} // namespace

CGamePath::CGamePath(std::string_view path) {
    // Text after a NUL is ignored, as a C string would end there.
    path = path.substr(0, path.find('\0'));
    empty_ = path.empty();
    absolute_ = path.starts_with('/') || path.starts_with('\\');

    // Where the path stands after each component, each ".." taking back the
    // one before it: whether it reaches save/ on the way, and whether it
    // leaves the folder it began in.
    std::vector<std::string_view> reached;
    bool inSave = false;
    bool leftFirst = false;
    std::size_t start = 0;
    // `<=` lets an empty last part after a trailing separator be reached, which is then skipped.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        parts_.emplace_back(part);
        if (part != "..") {
            reached.push_back(part);
        } else {
            climbs_ = true;
            // E.g. "a/../..": the first ".." pops "a" and marks the first folder left; the second
            // finds nothing to pop, and in a relative path is kept as a climb above the start.
            if (!reached.empty() && reached.back() != "..") {
                reached.pop_back();
                leftFirst = leftFirst || reached.empty();
            } else if (!absolute_) { // the root's ".." is the root
                reached.push_back(part);
            }
        }
        // Once a relative path stands in save/ it stays marked: "save/x/../../data/f" reaches
        // save/ and climbs, so it is refused and counted as save/.
        inSave = inSave || (!absolute_ && !reached.empty() && AreaNamed(reached.front()) == EPathArea::kSave);
    }
    refused_ = climbs_ && inSave;
    if (refused_)
        area_ = EPathArea::kSave;
    else if (!absolute_ && !leftFirst && !parts_.empty())
        area_ = AreaNamed(parts_.front());
}

std::string CGamePath::GetText() const {
    return empty_ ? std::string() : Joined(parts_, parts_.size(), absolute_);
}

CGamePath CGamePath::GetPrefix(std::size_t count) const {
    // A count at or past the number of parts gives the whole path without parsing it again.
    return count < parts_.size() ? CGamePath(Joined(parts_, count, absolute_)) : *this;
}

CGamePath CGamePath::WithPart(std::size_t i, std::string name) const {
    CGamePath changed = *this;
    // The copy keeps the area and refusal found at construction; they are not worked out again for
    // the new name.
    changed.parts_[i] = std::move(name);
    return changed;
}
