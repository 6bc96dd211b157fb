// Reading a saved level state file as the tests see it: an entity's record
// starts with its key on a line of its own and its variables follow as
// ` name "value"` lines up to the closing brace of its block.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

// The text of a globals variable as a saved globals file holds it; nothing
// when it is missing.
inline std::optional<std::string> SavedGlobal(const std::string& text, std::string_view name) {
    const std::string key = "\n " + std::string(name) + " \"";
    const std::size_t at = text.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t start = at + key.size();
    const std::size_t end = text.find('"', start);
    if (end == std::string::npos)
        return std::nullopt;
    return text.substr(start, end - start);
}

// The text of the entity's variable; nothing when the entity or the
// variable is missing from the file.
inline std::optional<std::string> SavedEntityVariable(const std::string& text, std::string_view entity,
                                                      std::string_view variable) {
    const std::size_t start = text.find("\n" + std::string(entity) + "\n");
    if (start == std::string::npos)
        return std::nullopt;
    const std::size_t end = text.find("\n}\n", start);
    const std::string key = "\n " + std::string(variable) + " \"";
    const std::size_t value = text.find(key, start);
    if (value == std::string::npos || value > end)
        return std::nullopt;
    const std::size_t first = value + key.size();
    const std::size_t last = text.find('"', first);
    if (last == std::string::npos)
        return std::nullopt;
    return text.substr(first, last - first);
}

struct SSavedPosition {
    float x = 0.0f;
    float y = 0.0f;
};

// Where the entity stands: the first two numbers of its record's position
// line, the seventh line after its key and the renderer's name that
// follows it when it has a look.
inline std::optional<SSavedPosition> SavedEntityPosition(const std::string& text, std::string_view entity) {
    const std::string key = "\n" + std::string(entity) + "\n";
    std::size_t at = text.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    at += key.size();
    if (at < text.size() && text[at] == '"')
        at = text.find('\n', at) + 1;
    for (int line = 1; line < 7 && at != std::string::npos && at != 0; ++line)
        at = text.find('\n', at) + 1;
    if (at == std::string::npos || at == 0 || at >= text.size())
        return std::nullopt;
    char* end = nullptr;
    const float x = std::strtof(text.c_str() + at, &end);
    const char* const afterX = end;
    const float y = std::strtof(afterX, &end);
    if (end == afterX)
        return std::nullopt;
    return SSavedPosition{x, y};
}
