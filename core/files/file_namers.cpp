/*
 * Keeps a linked stack of live namers for each thread, with a ground beneath them. Each namer
 * pushes itself when constructed and restores its outer namer when destroyed, so namers must end
 * in the reverse order of their creation, as stack objects do.
 */
#include "core/files/file_namers.h"

namespace {

thread_local CFileNamer* t_innermostNamer = nullptr;
thread_local const CNamingGround* t_ground = nullptr;

} // namespace

CFileNamer::CFileNamer() : outer_(t_innermostNamer) { t_innermostNamer = this; }

CFileNamer::~CFileNamer() { t_innermostNamer = outer_; }

const CNamingGround* SetNamingGround(const CNamingGround* ground) {
    const CNamingGround* const before = t_ground;
    t_ground = ground;
    return before;
}

const CNamingGround* GetNamingGround() { return t_ground; }

std::string CFileNamer::DescribeAll() {
    std::string described;
    const auto addOuter = [&described](const std::string& what) {
        // Each namer walked lies further out than the last, so its text goes in front and the
        // result reads outermost first.
        if (!what.empty())
            described = described.empty() ? what : what + ", " + described;
    };
    for (const CFileNamer* namer = t_innermostNamer; namer; namer = namer->outer_) {
        addOuter(namer->DescribeNamer());
        if (namer->StandsAlone())
            return described;
    }
    if (t_ground)
        addOuter(t_ground->DescribeGround());
    return described;
}
