// How often a text stands in another, such as a line in the session log.
// Overlapping places count each: "aa" stands twice in "aaa".
#pragma once

#include <cstddef>
#include <string_view>

inline std::size_t CountOf(std::string_view text, std::string_view part) {
    if (part.empty())
        return 0;
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
