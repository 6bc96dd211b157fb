/*
 * Turns link-table rows into a screen's navigation. Each non-null neighbour of a row becomes an
 * up, down, left or right link from the row's element, and the table form applies its rows in
 * order.
 */
#include "ui/kit/navigation_links.h"

#include "runtime/screens/ui_navigation.h"

void SetNavigationLinks(CProcess& screen, const SNavigationLinks& links, std::string_view element) {
    const std::string_view key = element.empty() ? std::string_view(links.element) : element;
    if (links.up)
        SetUpElement(screen, key, links.up);
    if (links.down)
        SetDownElement(screen, key, links.down);
    if (links.left)
        SetLeftElement(screen, key, links.left);
    if (links.right)
        SetRightElement(screen, key, links.right);
}

void SetNavigationLinks(CProcess& screen, std::span<const SNavigationLinks> table) {
    for (const SNavigationLinks& links : table)
        SetNavigationLinks(screen, links);
}
