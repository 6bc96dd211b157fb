// Opening media files named by data, scripts and saved games. Such a name is
// outside input: it must only ever reach a regular file on the local disk,
// never a pipe, a device, a directory or a network address.
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

namespace platform {

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file)
            std::fclose(file);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// True when the name has the form of an address or a stream of another kind
// rather than a path: "scheme://...", "pipe:0", "fd:3", "tcp:..." (any
// leading word of two or more letters followed by a colon).
bool LooksLikeUrl(std::string_view name);

// Opens a regular local file for reading in binary mode. Null for a name
// that looks like an address, for anything that is not a regular file (the
// check is made on the opened descriptor, and opening never blocks on a
// FIFO), and for a file that does not open.
FilePtr OpenLocalFile(std::string_view name);

} // namespace platform
