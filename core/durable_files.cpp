/*
 * Writes, copies, renames and syncs files so that each finished step survives a crash. A file's
 * buffers are flushed and fsynced before it is closed, and each rename or exchange is followed by
 * an fsync of the folders it changed. ReplaceFileSafely writes a temporary file beside the target
 * and renames it over the target. An optional step check, set with SetFileStepCheck, is asked
 * before each step and fails that step when it returns false. Folder listings are told to forget
 * each path changed.
 */
#include "core/durable_files.h"

#include "core/files.h"
#include "core/folder_listings.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

// A function-local static, created on first use; it starts empty.
FileStepCheck& StepCheck() {
    static FileStepCheck check;
    return check;
}

// An empty check lets every step pass; otherwise its answer decides.
bool PassStep() { return !StepCheck() || StepCheck()(); }

// "a/b/c" gives "a/b"; a bare name gives ".", the current folder.
std::string ParentFolder(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string(".") : std::string(path.substr(0, slash));
}

// Flushes the buffers and the disk cache of an open file, then closes it.
bool FinishFile(UniqueFile file) {
    // Flushing first hands the bytes to the system before fsync. fclose runs even when an earlier
    // step failed, and release keeps UniqueFile from closing the file a second time.
    bool written = std::fflush(file.get()) == 0 && !std::ferror(file.get());
    written = written && PassStep() && ::fsync(::fileno(file.get())) == 0;
    return std::fclose(file.release()) == 0 && written;
}

void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    ForgetFolderListings(path);
}

} // namespace

FileStepCheck SetFileStepCheck(FileStepCheck check) { return std::exchange(StepCheck(), std::move(check)); }

bool WriteFileDurably(std::string_view path, const FileWriter& write) {
    if (!PassStep())
        return false;
    UniqueFile file = OpenFile(path, "wb");
    if (!file)
        return false;
    // A failed write still goes through FinishFile, so the file is closed but may be left partly
    // written.
    const bool written = write(file.get()) && PassStep();
    return FinishFile(std::move(file)) && written;
}

bool ReplaceFileSafely(std::string_view path, const FileWriter& write) {
    // The temporary file lies in the target's own folder. On any failure it is removed.
    const std::string temporary = std::string(path) + std::string(kTemporaryFileSuffix);
    if (WriteFileDurably(temporary, write) && RenameDurably(temporary, path))
        return true;
    RemoveQuietly(temporary);
    return false;
}

CopyResult CopyFileDurably(std::string_view from, std::string_view to) {
    UniqueFile source = OpenFile(from, "rb");
    if (!source)
        return CopyResult::kNoSource;
    // Copies in blocks of 4096 bytes and asks the step check before each one. A read error ends
    // the loop like the end of the file, so ferror tells them apart.
    const bool copied = WriteFileDurably(to, [&source](std::FILE* target) {
        char block[4096];
        std::size_t count = 0;
        while ((count = std::fread(block, 1, sizeof block, source.get())) > 0)
            if (!PassStep() || std::fwrite(block, 1, count, target) != count)
                return false;
        return !std::ferror(source.get());
    });
    // kNoSource is returned only when the source cannot be opened; every later failure is kFailed.
    return copied ? CopyResult::kCopied : CopyResult::kFailed;
}

bool RenameDurably(std::string_view from, std::string_view to) {
    if (!PassStep())
        return false;
    std::error_code error;
    // The error_code form reports failure instead of throwing. The listings are forgotten even
    // when the rename fails.
    std::filesystem::rename(std::string(from), std::string(to), error);
    ForgetFolderListings(from);
    ForgetFolderListings(to);
    return !error && SyncDirectory(ParentFolder(to));
}

ExchangeResult ExchangeDurably(std::string_view first, std::string_view second) {
    if (!PassStep())
        return ExchangeResult::kFailed;
    // RENAME_EXCHANGE swaps both names in one step. EINVAL or ENOSYS means the kernel or the file
    // system lacks it, and that is reported apart as kUnsupported.
    if (::renameat2(AT_FDCWD, std::string(first).c_str(), AT_FDCWD, std::string(second).c_str(),
                    RENAME_EXCHANGE) != 0)
        return errno == EINVAL || errno == ENOSYS ? ExchangeResult::kUnsupported : ExchangeResult::kFailed;
    ForgetFolderListings(first);
    ForgetFolderListings(second);
    // When both paths share a folder, that folder is synced twice.
    const bool synced = SyncDirectory(ParentFolder(first)) && SyncDirectory(ParentFolder(second));
    return synced ? ExchangeResult::kExchanged : ExchangeResult::kFailed;
}

bool SyncFile(std::string_view path) {
    if (!PassStep())
        return false;
    // Opened read-only only to get a descriptor for fsync.
    const int fd = ::open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool MakeDirectories(std::string_view path) {
    if (!PassStep())
        return false;
    std::error_code error;
    // Errors from create_directories are not checked; success is whether the path is a folder
    // afterwards, so a folder that already exists counts.
    std::filesystem::create_directories(std::string(path), error);
    ForgetFolderListings(path);
    return std::filesystem::is_directory(std::string(path), error);
}

bool SyncDirectory(std::string_view path) {
    if (!PassStep())
        return false;
    // O_DIRECTORY makes the open fail when the path is not a folder.
    const int fd = ::open(std::string(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Some file systems cannot sync a folder; their entries are as safe as
    // they can be made.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}
