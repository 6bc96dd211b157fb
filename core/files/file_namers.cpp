#include "core/files/file_namers.h"

namespace {

thread_local CFileNamer* t_innermostNamer = nullptr;

} // namespace

CFileNamer::CFileNamer() : outer_(t_innermostNamer) { t_innermostNamer = this; }

CFileNamer::~CFileNamer() { t_innermostNamer = outer_; }

std::string CFileNamer::DescribeAll() {
    std::string described;
    for (const CFileNamer* namer = t_innermostNamer; namer; namer = namer->outer_) {
        const std::string what = namer->DescribeNamer();
        if (!what.empty())
            described = described.empty() ? what : what + ", " + described;
        if (namer->StandsAlone())
            break;
    }
    return described;
}

bool CFileNamer::NamedFromOutside() {
    for (const CFileNamer* namer = t_innermostNamer; namer; namer = namer->outer_) {
        if (namer->IsOutsideInput())
            return true;
        if (namer->StandsAlone())
            break;
    }
    return false;
}
