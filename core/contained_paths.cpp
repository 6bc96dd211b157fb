#include "core/contained_paths.h"

#include "core/files.h"
#include "core/letter_case.h"

#include <string>

bool IsContainedDataPath(std::string_view path) {
    const std::string normal = NormalizePath(path);
    if (normal.empty() || normal.starts_with('/') || normal.find(':') != std::string::npos ||
        normal.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= normal.size()) {
        std::size_t end = normal.find('/', start);
        if (end == std::string::npos)
            end = normal.size();
        if (std::string_view(normal).substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool IsContainedDataFile(std::string_view path) {
    if (!IsContainedDataPath(path))
        return false;
    const std::string normal = NormalizePath(path);
    const std::size_t slash = normal.find('/');
    return slash != std::string::npos &&
           EqualsIgnoringCase(std::string_view(normal).substr(0, slash), "data");
}
