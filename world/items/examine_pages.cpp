/*
 * Cuts the description at each sixth line break and stores the pieces as numbered examine_desc
 * variables.
 */
#include "world/items/examine_pages.h"

#include "core/variables/variable.h"
#include "core/variables/variable_table.h"

int WriteExaminePages(CVariableTable& level, const std::string& text) {
    std::size_t start = 0;
    int page = 0;
    for (;;) {
        std::size_t end = start;
        int breaks = 0;
        while (end < text.size() && breaks < kExamineLinesPerPage) {
            if (text[end] == '\n')
                ++breaks;
            // End stays on the sixth break, so the page excludes it and start skips past it; empty
            // text still yields one empty page, returning 1.
            if (breaks < kExamineLinesPerPage)
                ++end;
        }
        if (breaks < kExamineLinesPerPage) {
            level.GetVariable(JoinNameIndex("examine_desc", page))->SetString(text.substr(start));
            return page + 1;
        }
        level.GetVariable(JoinNameIndex("examine_desc", page))->SetString(text.substr(start, end - start));
        start = end + 1;
        ++page;
    }
}
