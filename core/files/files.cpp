/*
 * Opens game files only as regular files, without following links and without blocking. On top of
 * that come case-insensitive retries, a charge on reads below save/, and the disc-folder and
 * prompt loop that loaders use. OpenFile turns the stdio mode into open(2) flags and opens through
 * OpenRegular. OpenNamedFile adds the save/ charge, OpenOwnFile clears a link or special file
 * standing at a name, and OpenDataFile retries under the disc folder while the origin allows
 * asking. An optional process-wide watch is told of every file opened.
 */
#include "core/files/files.h"

#include "core/files/disc_folder.h"
#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/files/game_path.h"
#include "core/files/link_free_names.h"
#include "core/files/path_case.h"
#include "core/files/save_reads.h"
#include "core/services.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Atomic so that the watch can be swapped while other threads open files; null means no watch.
std::atomic<FileOpenWatch> g_openWatch{nullptr};

bool IsReadMode(const char* mode) { return mode && mode[0] == 'r'; }

// A stdio mode as the flags of open(2), and as the mode fdopen takes
// (which knows no "x").
struct SOpenMode {
    bool valid = false;
    int flags = 0;
    std::string stdio;
};

// For example, "rb" gives O_RDONLY with stdio "rb", and "wbx" gives
// O_WRONLY|O_CREAT|O_TRUNC|O_EXCL with stdio "wb".
SOpenMode ParseMode(const char* mode) {
    SOpenMode parsed;
    if (!mode)
        return parsed;
    const std::string_view text(mode);
    const int access = text.find('+') != std::string_view::npos ? O_RDWR : O_WRONLY;
    // An empty or unknown mode leaves valid false, and OpenFile then reports kCannotOpen.
    switch (text.empty() ? '\0' : text[0]) {
    case 'r':
        parsed.flags = access == O_RDWR ? O_RDWR : O_RDONLY;
        break;
    case 'w':
        parsed.flags = access | O_CREAT | O_TRUNC;
        break;
    case 'a':
        parsed.flags = access | O_CREAT | O_APPEND;
        break;
    default:
        return parsed;
    }
    if (text.find('x') != std::string_view::npos)
        parsed.flags |= O_EXCL;
    for (const char c : text)
        if (c != 'x' && c != 'e')
            parsed.stdio.push_back(c);
    parsed.valid = true;
    return parsed;
}

EOpenFailure FailureOf(int error, bool belowSave) {
    if (error == ENOENT)
        return EOpenFailure::kMissing;
    // Below save/, ELOOP counts as a name that is not a regular file rather than as one that
    // cannot be opened.
    if (error == ENXIO || error == EISDIR || (belowSave && error == ELOOP))
        return EOpenFailure::kNotRegular;
    return EOpenFailure::kCannotOpen;
}

// Opening never waits: a pipe opened for reading answers at once, one
// opened for writing with no reader fails (ENXIO), and either is then
// refused by its kind, as is a folder (which fails with EISDIR when opened
// for writing). Below save/ a name that is no regular file is refused
// before it is opened at all.
UniqueFile OpenRegular(const CGamePath& path, const SOpenMode& mode, EOpenFailure& failure) {
    const bool belowSave = path.GetArea() == EPathArea::kSave;
    if (belowSave) {
        // The name is looked at before opening, so that a name below save/ that is neither absent
        // nor a file is never opened.
        const ENameKind kind = LookAtName(path);
        if (kind != ENameKind::kNone && kind != ENameKind::kFile) {
            failure = EOpenFailure::kNotRegular;
            return nullptr;
        }
    }
    // O_NONBLOCK keeps the open from waiting on a pipe; 0666 applies only when the flags create
    // the file.
    CDescriptor descriptor = OpenWithoutLinks(path, mode.flags | O_NONBLOCK, 0666);
    if (!descriptor) {
        failure = FailureOf(errno, belowSave);
        return nullptr;
    }
    struct stat status {};
    // fstat checks what was actually opened, in every area, including names outside save/ that
    // were never looked at.
    if (::fstat(descriptor.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        failure = EOpenFailure::kNotRegular;
        return nullptr;
    }
    const int flags = ::fcntl(descriptor.Get(), F_GETFL);
    // Blocking is turned back on for the regular file, so stdio reads behave normally.
    if (flags != -1)
        ::fcntl(descriptor.Get(), F_SETFL, flags & ~O_NONBLOCK);
    UniqueFile file(::fdopen(descriptor.Get(), mode.stdio.c_str()));
    if (!file) {
        failure = EOpenFailure::kCannotOpen;
        return nullptr;
    }
    // The stream takes the descriptor only once fdopen has succeeded; until then the descriptor's
    // own owner closes it on every failure.
    descriptor.Release();
    const int opened = ::fileno(file.get());
    failure = EOpenFailure::kNone;
    if (const FileOpenWatch watch = g_openWatch.load())
        watch(path.GetText(), opened);
    return file;
}

} // namespace

std::string NormalizePath(std::string_view path) {
    std::string result(path);
    for (char& c : result)
        if (c == '\\')
            c = '/';
    return result;
}

UniqueFile OpenFile(std::string_view path, const char* mode, EOpenFailure* failure) {
    // Starts as kCannotOpen, so an invalid mode reports that.
    EOpenFailure why = EOpenFailure::kCannotOpen;
    UniqueFile file;
    const SOpenMode parsed = ParseMode(mode);
    if (parsed.valid) {
        const CGamePath named(path);
        file = OpenRegular(named, parsed, why);
        CGamePath found;
        // Retries only reads that failed for a reason other than the file's kind, and only when
        // case resolution found a differently spelt path.
        if (!file && why != EOpenFailure::kNotRegular && IsReadMode(mode) && ResolvePathCase(named, found) &&
            found.GetParts() != named.GetParts())
            file = OpenRegular(found, parsed, why);
    }
    if (failure)
        *failure = why;
    return file;
}

UniqueFile OpenNamedFile(std::string_view path, const char* mode, EOpenFailure* failure) {
    EOpenFailure why = EOpenFailure::kNone;
    UniqueFile file = OpenFile(path, mode, &why);
    // Only reads below save/ are charged; a refused charge closes the file and reports kRefused.
    if (file && IsReadMode(mode) && CGamePath(path).GetArea() == EPathArea::kSave &&
        !ChargeSaveRead(file.get(), path)) {
        file.reset();
        why = EOpenFailure::kRefused;
    }
    if (failure)
        *failure = why;
    return file;
}

UniqueFile OpenOwnFile(std::string_view path, const char* mode) {
    EOpenFailure failure = EOpenFailure::kNone;
    UniqueFile file = OpenFile(path, mode, &failure);
    // Only a name that is there but is not a regular file goes on; a missing or unopenable name
    // returns the failure.
    if (file || failure != EOpenFailure::kNotRegular)
        return file;
    const CGamePath named(path);
    const ENameKind kind = LookAtName(named);
    if (kind != ENameKind::kLink && kind != ENameKind::kSpecial)
        return nullptr; // a folder is nobody's to remove here
    if (!RemoveName(named.GetText()))
        return nullptr;
    return OpenFile(path, mode);
}

UniqueFile OpenDataFile(std::string_view path, const char* mode) {
    EOpenFailure failure = EOpenFailure::kNone;
    UniqueFile file = OpenNamedFile(path, mode, &failure);
    CCoreHost& host = GetCoreHost();
    // Only a file that is not there is asked for: one that is there but
    // may not be read is not put right by a disc.
    const auto missing = [&failure] {
        return failure != EOpenFailure::kNotRegular && failure != EOpenFailure::kRefused;
    };
    // After each prompt the path as given is tried first: the player may
    // have put the file back where it was.
    while (!file && missing() && !host.IsQuitting()) {
        // Each pass first tries the disc folder's copy, which PathOnDisc gives only for data/
        // paths; an empty result skips that try.
        if (const std::string onDisc = PathOnDisc(path); !onDisc.empty())
            file = OpenNamedFile(onDisc, mode, &failure);
        // The loop ends on a file, on a refusal that no disc can cure, or when the prompt is not
        // made or the player quits.
        if (file || !missing() || !AskForMissingFile(path))
            break;
        file = OpenNamedFile(path, mode, &failure);
    }
    if (!file && failure == EOpenFailure::kNotRegular)
        LogPrintf("Not a regular file: %.*s\n", static_cast<int>(path.size()), path.data());
    return file;
}

bool AskForMissingFile(std::string_view path) {
    // When the current origin does not ask, the file is only logged with its namers, and false
    // stops the caller's retries.
    if (!AsksForMissingFile(CurrentOrigin())) {
        const std::string namedBy = CFileNamer::DescribeAll();
        LogPrintf("Missing file: %.*s, named by %s: left out\n", static_cast<int>(path.size()), path.data(),
                  namedBy.c_str());
        return false;
    }
    CCoreHost& host = GetCoreHost();
    host.ReportFileError(path);
    return !host.IsQuitting();
}

bool ReadTextFile(std::string_view path, std::string& text) {
    bool whole = false;
    // size_t(-1) as the limit reads the whole file.
    return ReadTextFileStart(path, static_cast<std::size_t>(-1), text, whole);
}

bool ReadTextFileStart(std::string_view path, std::size_t mostBytes, std::string& text, bool& whole) {
    UniqueFile file = OpenNamedFile(path, "rb");
    if (!file)
        return false;
    text.clear();
    whole = false;
    char buffer[8192];
    // With mostBytes 10000 and a 12000-byte file, the first pass wants and gets 8192 and the
    // second wants and gets 1808. The loop then stops at the limit with whole still false.
    while (!whole && text.size() < mostBytes) {
        const std::size_t wanted = std::min(sizeof buffer, mostBytes - text.size());
        const std::size_t count = std::fread(buffer, 1, wanted, file.get());
        text.append(buffer, count);
        // A short read means end of file or an error.
        whole = count < wanted;
    }
    // When the limit stops the loop, whole is still unknown, so one more byte is probed; in the
    // example above that byte exists and whole stays false.
    whole = whole || std::fgetc(file.get()) == EOF;
    std::string cleaned;
    cleaned.reserve(text.size());
    // Only the bytes read are cleaned, so a CR at the cut is kept even if its LF lies past the
    // limit.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            cleaned.push_back(text[i]);
    text.swap(cleaned);
    return true;
}

EFileRead ReadFileBytes(std::string_view path, std::int64_t mostBytes, std::vector<std::uint8_t>& bytes,
                        std::string& problem) {
    bytes.clear();
    EOpenFailure failure = EOpenFailure::kNone;
    const UniqueFile file = OpenNamedFile(path, "rb", &failure);
    if (!file) {
        // A missing file returns kMissing and leaves problem untouched; only refusals set its
        // text.
        if (failure == EOpenFailure::kRefused) {
            problem = "past what a level may read from save/";
            return EFileRead::kRefused;
        }
        if (failure != EOpenFailure::kNotRegular)
            return EFileRead::kMissing;
        problem = "not a regular file";
        return EFileRead::kRefused;
    }
    struct stat status {};
    if (::fstat(::fileno(file.get()), &status) != 0) {
        problem = "cannot read";
        return EFileRead::kRefused;
    }
    // The size at open is checked before any memory is reserved for the contents.
    if (status.st_size > mostBytes) {
        problem = "file too large (" + std::to_string(status.st_size) + " bytes)";
        return EFileRead::kRefused;
    }
    // A file that shrinks meanwhile gives what it still has; one that grows
    // is read to the size it had.
    bytes.resize(static_cast<std::size_t>(status.st_size));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    if (std::ferror(file.get())) {
        bytes.clear();
        problem = "cannot read";
        return EFileRead::kRefused;
    }
    return EFileRead::kRead;
}

// Swaps the watch atomically and returns the one installed before.
FileOpenWatch SetFileOpenWatch(FileOpenWatch watch) { return g_openWatch.exchange(watch); }
