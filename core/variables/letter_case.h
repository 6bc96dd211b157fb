// The letter case of texts, byte by byte in the C locale: names in data and
// scripts are compared and stored without regard to case in several places
// (file paths, skill names, map names).
#pragma once

#include <string>
#include <string_view>

std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
// The same length and the same letters, whatever their case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
