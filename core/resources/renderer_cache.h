// CRendererCache: the renderers by file, owned by the cache and counted by
// the entities holding them. A renderer is read once, on first request, and
// lives until a purge finds no entity holding it, or until the cache must
// make room: a full table lets go of the renderer nothing holds that was
// used longest ago before it takes a new one, and so do the renderers read
// from save/ once they pass what the game keeps of such files
// (core/resources/kept_save_files.h). Every way of naming one file finds
// the same renderer (core/resources/resource_keys.h).
//
// The cache keeps room for the game's own renderers (its HUD, its screens
// and its levels, which take CList::Insert): those that outside input asks
// for (a saved game's, and what lies below save/) stop kReserve short of
// the capacity, and a full room lets go of one of theirs that nothing
// holds before it takes another (core/variables/list.h,
// KeepRoomForInsert). Main thread only.
#pragma once

#include "core/resources/kept_save_files.h"
#include "core/resources/renderer.h"
#include "core/resources/resource_keys.h"
#include "core/variables/list.h"

#include <memory>
#include <string_view>

class CRendererCache final : public CSaveFileKeeper {
public:
    static constexpr int kCapacity = 2048;
    // Kept for the game's own: the HUD, the largest screen and the largest
    // level of the sample's data hold about a hundred together.
    static constexpr int kReserve = 256;

    explicit CRendererCache(int capacity = kCapacity, int reserve = kReserve);
    ~CRendererCache() override;
    CRendererCache(const CRendererCache&) = delete;
    CRendererCache& operator=(const CRendererCache&) = delete;

    // Finds the renderer, or reads it from the file of that name and keeps it
    // (also when the file could not be read); one more reference. Never null.
    CRenderer* GetRenderer(std::string_view name);
    // One reference less when the name is there; nothing is deleted.
    void ReleaseRenderer(std::string_view name);
    CRenderer* FindRenderer(std::string_view name);
    // Whether FindRenderer and GetRenderer find the name without looking at
    // the disk (core/resources/resource_keys.h).
    bool IsKnown(std::string_view name) { return keys_.IsKnown(name); }

    // Deletes every renderer no entity holds, keeping the others in order.
    void Purge();
    // The same of the renderers whose file was not read (missing, or
    // refused), which nothing holds: a check that read what
    // a level will read keeps the rest for it.
    void PurgeUnread();
    // Deletes the renderer no entity holds that was used longest ago, which
    // gives back its pictures and sounds. False when every one is held.
    bool LetGoLeastRecentUnheld();

    int GetCount() const { return renderers_.GetCount(); }
    // The renderers outside input asked for, and the room they have.
    int GetOutsideCount() const { return renderers_.GetOutsideCount(); }
    int GetOutsideRoom() const { return renderers_.GetOutsideRoom(); }
    int CountReferences() const;
    // Sum of the renderers' memory estimates (console statistics).
    long long GetTotalMemorySize() const;

    std::uint64_t FindLeastRecentUnheldSaveFile(const void* spare) override;
    void LetGoLeastRecentUnheldSaveFile(const void* spare) override;

private:
    // The index of the renderer nothing holds that was used longest ago,
    // among those read from save/ only when `saveFilesOnly`; -1 for none.
    int FindLeastRecentUnheld(bool saveFilesOnly, const void* spare) const;
    // Room for a new renderer of the current origin, where it finds the
    // table full (core/resources/record_use.h: MakeRoomForRecord).
    void MakeRoom();

    CList renderers_;
    // Keys of the table by name and by file.
    CResourceKeys keys_{renderers_, "renderer"};
    // Handed out while a full table refuses new names (the program is then quitting).
    std::unique_ptr<CRenderer> overflow_;
};

extern std::unique_ptr<CRendererCache> g_rendererCache;
