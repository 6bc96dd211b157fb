/*
 * Refuses names shaped like addresses or holding a NUL, opens the rest without blocking, and keeps
 * only descriptors that fstat shows to be regular files, handing them out as FILE streams owned by
 * FilePtr.
 */
#include "platform/local_file.h"

#include <cctype>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool LooksLikeUrl(std::string_view name) {
    if (name.find("://") != std::string_view::npos)
        return true;
    const std::size_t colon = name.find(':');
    // A scheme needs two or more characters before the colon, starting with a letter, so "C:/x"
    // and "./a:b" pass as paths while "fd:3" does not.
    if (colon == std::string_view::npos || colon < 2)
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool schemeChar = std::isalnum(c) || c == '+' || c == '-' || c == '.';
        if (!schemeChar || (i == 0 && !std::isalpha(c)))
            return false;
    }
    return true;
}

FilePtr OpenLocalFile(std::string_view name) {
    // An embedded NUL would cut the path short once it is passed on through c_str.
    if (name.empty() || LooksLikeUrl(name) || name.find('\0') != std::string_view::npos)
        return nullptr;
    const std::string path(name);
    // O_NONBLOCK keeps a FIFO from blocking the open; the type test below
    // then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Reads on the stream then block as usual.
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    return FilePtr(file);
}

} // namespace platform
