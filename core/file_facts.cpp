/*
 * Uses fstat on an open stream to tell whether the file it reads stays within a byte bound.
 */
#include "core/file_facts.h"

#include <sys/stat.h>

bool FileFits(std::FILE* file, std::int64_t mostBytes) {
    struct stat status {};
    const int descriptor = file ? ::fileno(file) : -1;
    return descriptor < 0 || ::fstat(descriptor, &status) != 0 || status.st_size <= mostBytes;
}
