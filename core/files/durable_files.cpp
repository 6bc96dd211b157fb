/*
 * Builds crash-safe writes on the link-free name operations. Every public step first calls
 * PassStep, which asks one process-wide check installed by SetFileStepCheck, so a test can fail
 * any step. WriteFileDurably removes the name, creates the file exclusively, runs the writer, then
 * flushes, fsyncs and closes; ReplaceFileSafely and CopyFileDurably build on it. Renames and
 * exchanges sync the parent folder so that the new entry reaches the disk as well. CCopyBudget
 * caps the bytes that a series of copies may write.
 */
#include "core/files/durable_files.h"

#include "core/files/files.h"
#include "core/files/link_free_names.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

FileStepCheck& StepCheck() {
    static FileStepCheck check;
    return check;
}

bool PassStep() { return !StepCheck() || StepCheck()(); }

std::string ParentFolder(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // A name with no slash lies in the working directory, so its folder is "."; "save/a" gives
    // "save".
    return slash == std::string_view::npos ? std::string(".") : std::string(path.substr(0, slash));
}

// Flushes the buffers and the disk cache of an open file, then closes it.
bool FinishFile(UniqueFile file) {
    bool written = std::fflush(file.get()) == 0 && !std::ferror(file.get());
    written = written && PassStep() && ::fsync(::fileno(file.get())) == 0;
    // fclose runs even when an earlier step failed, so the stream is always closed; release hands
    // it to fclose so that the closer does not close it a second time.
    return std::fclose(file.release()) == 0 && written;
}

} // namespace

FileStepCheck SetFileStepCheck(FileStepCheck check) { return std::exchange(StepCheck(), std::move(check)); }

bool WriteFileDurably(std::string_view path, const FileWriter& write) {
    if (!PassStep())
        return false;
    // Made exclusively: nothing that stood at the name is written through.
    RemoveName(path);
    // The "x" makes the open fail if something appeared at the name after it was removed.
    UniqueFile file = OpenFile(path, "wbx");
    if (!file)
        return false;
    const bool written = write(file.get()) && PassStep();
    return FinishFile(std::move(file)) && written;
}

bool ReplaceFileSafely(std::string_view path, const FileWriter& write) {
    const std::string temporary = std::string(path) + std::string(kTemporaryFileSuffix);
    if (WriteFileDurably(temporary, write) && RenameDurably(temporary, path))
        return true;
    // If either step fails, the target is left untouched and the partial temporary is removed.
    RemoveName(temporary);
    return false;
}

bool CCopyBudget::Allows(std::int64_t bytes) {
    // The test subtracts from what is left rather than adding to what was copied, so a huge
    // request cannot overflow, and a negative count is refused. With 100 allowed and 90 copied, 10
    // fits and 11 marks the budget passed.
    if (bytes >= 0 && bytes <= mostBytes_ - copiedBytes_)
        return true;
    passed_ = true;
    return false;
}

bool CCopyBudget::Take(std::int64_t bytes) {
    if (!Allows(bytes))
        return false;
    copiedBytes_ += bytes;
    return true;
}

CopyResult CopyFileDurably(std::string_view from, std::string_view to, CCopyBudget* budget,
                           std::int64_t firstBytes) {
    EOpenFailure failure = EOpenFailure::kNone;
    UniqueFile source = OpenFile(from, "rb", &failure);
    if (!source)
        return failure == EOpenFailure::kMissing ? CopyResult::kNoSource : CopyResult::kFailed;
    struct stat status {};
    // The up-front check covers only the part to be copied: with firstBytes 100 and a 40-byte
    // file, 40 is checked.
    if (budget && (::fstat(::fileno(source.get()), &status) != 0 ||
                   !budget->Allows(firstBytes >= 0 ? std::min<std::int64_t>(firstBytes, status.st_size)
                                                   : status.st_size)))
        return CopyResult::kFailed;
    const bool copied = WriteFileDurably(to, [&source, budget, firstBytes](std::FILE* target) {
        char block[4096];
        // With no limit, left starts at the largest int64 and the loop runs until end of file.
        std::int64_t left = firstBytes >= 0 ? firstBytes : std::numeric_limits<std::int64_t>::max();
        std::size_t count = 0;
        while (left > 0 &&
               (count =
                    std::fread(block, 1, static_cast<std::size_t>(std::min<std::int64_t>(left, sizeof block)),
                               source.get())) > 0) {
            // Each block is charged to the budget before it is written, so a source that grew
            // since the up-front check stops at the block that would pass the budget.
            if (!PassStep() || (budget && !budget->Take(static_cast<std::int64_t>(count))) ||
                std::fwrite(block, 1, count, target) != count)
                return false;
            left -= static_cast<std::int64_t>(count);
        }
        // Both end of file and a read error stop fread; ferror tells the two apart.
        return !std::ferror(source.get());
    });
    return copied ? CopyResult::kCopied : CopyResult::kFailed;
}

bool RenameDurably(std::string_view from, std::string_view to) {
    if (!PassStep())
        return false;
    return RenameName(from, to) && SyncDirectory(ParentFolder(to));
}

ExchangeResult ExchangeDurably(std::string_view first, std::string_view second) {
    if (!PassStep())
        return ExchangeResult::kFailed;
    if (!RenameName(first, second, RENAME_EXCHANGE))
        return errno == EINVAL || errno == ENOSYS ? ExchangeResult::kUnsupported : ExchangeResult::kFailed;
    // Both folders are synced because the two names may lie in different folders.
    const bool synced = SyncDirectory(ParentFolder(first)) && SyncDirectory(ParentFolder(second));
    return synced ? ExchangeResult::kExchanged : ExchangeResult::kFailed;
}

bool SyncFile(std::string_view path) {
    if (!PassStep())
        return false;
    // Without waiting: a pipe at the name is not to be waited on.
    const CDescriptor file = OpenWithoutLinks(path, O_RDONLY | O_NONBLOCK);
    return file && ::fsync(file.Get()) == 0;
}

bool MakeDirectories(std::string_view path) {
    if (!PassStep())
        return false;
    return MakeFolders(path);
}

bool SyncDirectory(std::string_view path) {
    if (!PassStep())
        return false;
    const CDescriptor folder = OpenWithoutLinks(path, O_RDONLY | O_DIRECTORY);
    // Some file systems cannot sync a folder; their entries are as safe as
    // they can be made.
    return folder && (::fsync(folder.Get()) == 0 || errno == EINVAL);
}
