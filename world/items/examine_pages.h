// The examine screen's description in pages, shared by items and
// characters: the level's "examine_desc" with the page index appended.
#pragma once

#include <string>

class CVariableTable;

inline constexpr int kExamineLinesPerPage = 6;

// Pages of six lines: each page ends before its sixth line break (the
// break itself dropped); the rest is the last page, whole. The number of
// pages written.
int WriteExaminePages(CVariableTable& level, const std::string& text);
