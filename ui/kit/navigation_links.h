// Where the arrow keys move the focus from an element: one row of a link
// table, read top to bottom. A null neighbour is no link.
#pragma once

#include <span>
#include <string_view>

class CProcess;

struct SNavigationLinks {
    const char* element;
    const char* up = nullptr;
    const char* down = nullptr;
    const char* left = nullptr;
    const char* right = nullptr;
};

// The row's links for the named element of the screen (its own name when
// none is given).
void SetNavigationLinks(CProcess& screen, const SNavigationLinks& links, std::string_view element = {});
// Every row of the table, each for its own element.
void SetNavigationLinks(CProcess& screen, std::span<const SNavigationLinks> table);
