// A texture device for tests: copies are plain byte counts (width × height ×
// 4 at quality 1), and every operation is written to an event list.
#pragma once

#include "core/resources/texture.h"
#include "core/resources/texture_device.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// A texture copy known only by its byte size; the fake device makes one for each load and each
// successful upload.
class CFakeTextureCopy : public CTextureCopy {
public:
    explicit CFakeTextureCopy(long long bytes) : bytes_(bytes) {}
    long long GetByteSize() const override { return bytes_; }

private:
    long long bytes_;
};

class CFakeTextureDevice : public CTextureDevice {
public:
    // Logs the load, then gives no copy for names in missing; otherwise sets the load size to the
    // quality-1 dimensions and returns a copy sized by Bytes.
    std::unique_ptr<CTextureCopy> LoadTexture(CTexture& texture) override {
        Record("load " + texture.GetName());
        if (missing.count(texture.GetName()))
            return nullptr;
        texture.SetLoadSize(texture.GetWidth(1), texture.GetHeight(1));
        return std::make_unique<CFakeTextureCopy>(Bytes(texture));
    }

    // With failUploads set, every upload fails. Otherwise an upload that would push used bytes
    // past budget is refused and changes nothing; for example, with a budget of 100 and 80 used, a
    // 32-byte copy is refused. A successful upload adds its size to used and hands back a video
    // copy of the same size.
    EUploadResult UploadTexture(CTexture& texture, const CTextureCopy& system,
                                std::unique_ptr<CTextureCopy>& video) override {
        Record("upload " + texture.GetName());
        std::lock_guard lock(mutex_);
        if (failUploads)
            return EUploadResult::kFailed;
        if (used_ + system.GetByteSize() > budget)
            return EUploadResult::kOutOfVideoMemory;
        used_ += system.GetByteSize();
        video = std::make_unique<CFakeTextureCopy>(system.GetByteSize());
        return EUploadResult::kUploaded;
    }

    // Returns the copy's bytes to the used count and counts the release; the copy is destroyed
    // when this call returns.
    void ReleaseVideoCopy(std::unique_ptr<CTextureCopy> video) override {
        std::lock_guard lock(mutex_);
        used_ -= video->GetByteSize();
        ++videoReleases;
    }

    void UnloadTexture(std::unique_ptr<CTextureCopy>) override {}

    // A non-negative reportedAvailable overrides the real figure, which is the room left under
    // budget.
    long long GetAvailableTextureMemory() const override {
        std::lock_guard lock(mutex_);
        return reportedAvailable >= 0 ? reportedAvailable : budget - used_;
    }

    std::vector<std::string> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    void ClearEvents() {
        std::lock_guard lock(mutex_);
        events_.clear();
    }
    long long Used() const {
        std::lock_guard lock(mutex_);
        return used_;
    }

    // Four bytes per pixel at quality 1, so 32 by 32 gives 4096. A zero or negative product still
    // counts 4 bytes, so no copy has an empty size.
    static long long Bytes(const CTexture& texture) {
        const long long bytes = 4LL * texture.GetWidth(1) * texture.GetHeight(1);
        return bytes > 0 ? bytes : 4;
    }

    std::set<std::string> missing;
    // Large enough that uploads fit unless a test lowers it.
    long long budget = 1LL << 40;
    long long reportedAvailable = -1; // >= 0: what the device claims, whatever is used
    bool failUploads = false;
    int videoReleases = 0;

private:
    void Record(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }

    // Mutable so that the const readers can lock it too.
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    long long used_ = 0;
};
