#include "core/script/script_files.h"

#include "core/files/file_facts.h"
#include "core/script/script_file.h"
#include "core/script/script_steps.h"
#include "core/script/script_work.h"
#include "core/services.h"
#include "core/variables/recent_memory.h"

#include <algorithm>
#include <cstdint>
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
        if (const std::shared_ptr<const CScriptCode>* const found = codes_.Find(key))
            return *found;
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
        codes_.Remember(key, code);
        return code;
    }

    std::size_t GetBytes() const { return bytes_; }
    std::size_t GetFiles() const { return codes_.GetSize(); }

private:
    // Room for one more code: the code no one else holds is let go, the one
    // asked for longest ago first, until the memory is below its bound and
    // holds fewer files than it may; false when it cannot be.
    bool MakeRoom() {
        if (bytes_ < kMostScriptCodeBytes && !codes_.IsFull())
            return true;
        std::vector<FileKey> unheld; // asked for last first
        codes_.ForEach([&](const FileKey& key, const std::shared_ptr<const CScriptCode>& code) {
            if (code.use_count() == 1)
                unheld.push_back(key);
        });
        for (auto key = unheld.rbegin(); key != unheld.rend(); ++key) {
            bytes_ -= codes_.Peek(*key)->get()->GetMemorySize();
            codes_.Forget(*key);
            if (bytes_ < kMostScriptCodeBytes && !codes_.IsFull())
                return true;
        }
        return false;
    }

    // The least a code takes is some hundreds of bytes: the memory's bytes
    // bound it long before this count of files does.
    static constexpr std::size_t kMostFiles = kMostScriptCodeBytes / 256;
    CRecentMemory<FileKey, std::shared_ptr<const CScriptCode>> codes_{kMostFiles};
    std::size_t bytes_ = 0;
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
