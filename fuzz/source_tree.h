// Fuzz targets that read the sample data work from the source tree: the
// folder above fuzz/, taken once, on the first input.
#pragma once

#include <filesystem>
#include <system_error>

inline void WorkFromSourceTree() {
    static const bool done = [] {
        std::error_code error;
        std::filesystem::current_path(std::filesystem::path(__FILE__).parent_path().parent_path(), error);
        return true;
    }();
    (void)done;
}
