#include "core/script/script_files.h"

#include "core/files/file_facts.h"
#include "core/script/script_file.h"
#include "core/script/script_steps.h"
#include "core/script/script_work.h"
#include "core/services.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using FileKey = std::tuple<std::uint64_t, std::uint64_t, std::int64_t, std::int64_t>;

// What a stamp is counted as: the bytes read and made of it at most.
std::int64_t MadeBytes(const SFileStamp& stamp) {
    return std::min<std::int64_t>(stamp.size, static_cast<std::int64_t>(kMostScriptFileBytes));
}

class CScriptFiles {
public:
    std::shared_ptr<const CScriptCode> Load(std::string_view path) {
        if (!CScriptWork::Charge(script_steps::kScriptLookUp))
            return CScriptCode::Unmade();
        const SFileStamp stamp = StampFile(path);
        if (!stamp.present) {
            LogPrintf("Error Loading Script:  %.*s\n", static_cast<int>(path.size()), path.data());
            return nullptr;
        }
        const FileKey key{stamp.device, stamp.inode, stamp.size, stamp.changedNanoseconds};
        if (const auto found = entries_.find(key); found != entries_.end()) {
            found->second.used = ++uses_;
            return found->second.code;
        }
        if (!MakeRoom()) {
            if (!reportedFull_) {
                reportedFull_ = true;
                LogPrintf("Script memory full (%zu bytes): %.*s and other scripts past it are not loaded\n",
                          kMostScriptCodeBytes, static_cast<int>(path.size()), path.data());
            }
            return nullptr;
        }
        if (!CScriptWork::Charge(script_steps::MakingSteps(MadeBytes(stamp)) - script_steps::kScriptLookUp))
            return CScriptCode::Unmade();
        std::string text;
        if (!LoadScriptFile(path, text))
            return nullptr;
        auto code = std::make_shared<const CScriptCode>(text);
        bytes_ += code->GetMemorySize();
        entries_[key] = {code, ++uses_};
        return code;
    }

    std::size_t GetBytes() const { return bytes_; }
    std::size_t GetFiles() const { return entries_.size(); }

private:
    struct SEntry {
        std::shared_ptr<const CScriptCode> code;
        std::uint64_t used = 0; // when it was last asked for
    };

    // Lets go of the code no one else holds, the one used longest ago
    // first, until the memory is below its bound; false when it cannot be.
    bool MakeRoom() {
        if (bytes_ < kMostScriptCodeBytes)
            return true;
        std::vector<std::pair<std::uint64_t, FileKey>> unheld;
        for (const auto& [key, entry] : entries_)
            if (entry.code.use_count() == 1)
                unheld.emplace_back(entry.used, key);
        std::sort(unheld.begin(), unheld.end());
        for (const auto& [used, key] : unheld) {
            const auto found = entries_.find(key);
            bytes_ -= found->second.code->GetMemorySize();
            entries_.erase(found);
            if (bytes_ < kMostScriptCodeBytes)
                return true;
        }
        return false;
    }

    std::map<FileKey, SEntry> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t uses_ = 0;
    bool reportedFull_ = false;
};

CScriptFiles& Files() {
    static CScriptFiles files;
    return files;
}

} // namespace

std::shared_ptr<const CScriptCode> LoadScriptCode(std::string_view path) { return Files().Load(path); }
std::size_t GetScriptCodeBytes() { return Files().GetBytes(); }
std::size_t GetScriptCodeFiles() { return Files().GetFiles(); }
