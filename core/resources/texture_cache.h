// CTextureCache: every texture record by image file (each way of naming one
// file finds the same record, core/resources/resource_keys.h), owned by the
// cache until a purge finds no renderer naming it, or until a full table
// lets go of the one no renderer names that was used longest ago to take a
// new one; with the walks that keep copies resident: the streaming thread's
// load and unload steps, the per-frame and per-level releases of video
// copies, the purge and the video memory reclaim. As the renderer cache,
// it keeps kReserve records for the game's own pictures, which outside
// input's stop short of (core/resources/renderer_cache.h).
//
// Every lookup and every walk of the table runs under the streaming lock:
// the streaming thread walks the table while the main thread adds, finds
// and removes records. Lock order: streaming lock, then a record's lock,
// then the texture-load lock.
#pragma once

#include "core/resources/resource_keys.h"
#include "core/resources/texture.h"
#include "core/variables/list.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

class CTextureCache {
public:
    static constexpr int kCapacity = 1024;
    // Kept for the game's own: the HUD, the largest screen and the largest
    // level of the sample's data name about 120 pictures together.
    static constexpr int kReserve = 256;

    explicit CTextureCache(int capacity = kCapacity, int reserve = kReserve);
    ~CTextureCache();
    CTextureCache(const CTextureCache&) = delete;
    CTextureCache& operator=(const CTextureCache&) = delete;

    // What makes a full table's records no longer named, so that they can
    // go: the renderer cache letting go of a renderer nothing holds. It
    // returns false once it has nothing more to give up.
    using RoomMaker = std::function<bool()>;
    void SetRoomMaker(RoomMaker maker) { roomMaker_ = std::move(maker); }

    // The graphics side, installed by the runtime while its device exists
    // (null: textures are counted but never loaded).
    void SetDevice(CTextureDevice* device) { device_ = device; }
    CTextureDevice* GetDevice() const { return device_; }

    // Find or create, one more reference. Null only when a full table refused
    // the name (the fatal error has then been raised).
    CTexture* GetTexture(std::string_view name);
    // The same for a renderer's entry, which writes its form into the
    // record: a record of another name of the file is taken only when its
    // form is the same (core/resources/resource_keys.h).
    CTexture* GetTexture(std::string_view name, const STextureForm& form);
    // One reference less when found; nothing is deleted.
    void ReleaseTexture(std::string_view name);
    // No reference taken.
    CTexture* FindTexture(std::string_view name);

    // Start of every tick: touched flags cleared, draw counts moved on.
    void ResetUseCounts();
    // The streaming thread's two steps: the system copy of the first wanted
    // texture that has none, and both copies of the first texture that is
    // neither wanted nor drawn in this or the previous tick.
    void LoadOnePending();
    void UnloadOneUnused();

    // Video copies: all of them (devices suspended), those of textures no
    // renderer names or no entity uses (level change), those not drawn in
    // this tick (after every frame).
    void UnloadAll();
    void UnloadUnreferenced();
    void UnloadUnused();

    // The purge: deletes the records no renderer names and drops both copies
    // of those no entity uses in its current set.
    void ReleaseUnused();

    // Gives up video copies in priority order until the bytes released reach
    // the amount. Returns the bytes released.
    long long ReloadOrdered(long long bytesNeeded);

    int GetCount();
    // The records outside input asked for, and the room they have.
    int GetOutsideCount();
    int GetOutsideRoom();
    int CountLoaded();
    int CountReferences();
    int CountRequested();
    int CountCached();
    int CountNotRequested();
    int CountUncached();
    // Sum of the records' memory sizes (console statistics).
    long long GetTotalMemorySize();
    // Sum of the video copies' bytes (console statistics).
    long long GetTotalVideoMemorySize();

private:
    template <class Visit> void ForEach(Visit visit);
    template <class Test> int CountIf(Test test);
    // Find or create, with the form written in when there is one.
    CTexture* Get(std::string_view name, const STextureForm* form);
    // A full table (or room of outside input's, for theirs) lets go of the
    // record no renderer names that was used longest ago, asking the room
    // maker for one while there is none.
    void MakeRoom();
    RoomMaker roomMaker_;
    std::atomic<CTextureDevice*> device_{nullptr}; // before the table: records use it while they are deleted
    CList textures_;
    // Keys of the table by name and by file.
    CResourceKeys keys_{textures_, "picture"};
};

extern std::unique_ptr<CTextureCache> g_textureCache;

// The texture purge on the global cache (after the renderer purge).
void ReleaseUnusedTextures();

// Held by the streaming thread for each pass and by every walk of the table;
// also guards the loading flag.
std::recursive_mutex& GetStreamingLock();
// Only one image file is read at a time.
std::recursive_mutex& GetTextureLoadLock();

// Four decimal digits with leading zeros, clamped to "0000".."9999".
std::string FormatFourDigits(long long n);
