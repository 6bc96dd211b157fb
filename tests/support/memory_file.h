// Files that live in memory: a text read as a file, and the text a writer
// puts into one.
#pragma once

#include "core/files/files.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

// A read-only file over its own copy of the text. An empty text reads as
// one blank, since an empty memory file cannot be opened.
class CMemoryFile {
public:
    explicit CMemoryFile(std::string text) : text_(text.empty() ? std::string(" ") : std::move(text)) {
        file_.reset(fmemopen(text_.data(), text_.size(), "r"));
    }
    CMemoryFile(const CMemoryFile&) = delete;
    CMemoryFile& operator=(const CMemoryFile&) = delete;
    std::FILE* get() const { return file_.get(); }

private:
    std::string text_;
    UniqueFile file_;
};

// Everything write(file) wrote.
template <class Write> std::string WrittenText(Write write) {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* const out = open_memstream(&data, &size);
    write(out);
    std::fclose(out);
    std::string text(data, size);
    std::free(data);
    return text;
}
