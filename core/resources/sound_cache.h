// CSound and CSoundCache: every sound file that a renderer names is one
// record, shared by all renderers that name it however they spell it, and
// by other names of its file while they give it the same flags
// (core/resources/resource_keys.h). The record counts those renderers and the
// entities that use it in their current sound set, keeps the playing flags
// the renderer gave it and holds the loaded sound while it is in memory.
// Loading the samples is the sound side's work: it installs a CSoundLoader
// on the cache and subclasses CSoundObject. A load that failed for its file
// (not there, or no sound the game plays) is remembered with the file's
// stamp, and tried again only once the file has changed: a level, a
// renderer or a script that plays it on every tick would read it every
// time otherwise. Outside input's sound files (core/files/origin.h) are
// read in one tick only up to kMostOutsideBytesInATick, the first of the
// tick whatever its size: a level whose renderers' frame sounds are large
// would read them all in its first tick otherwise; the others wait for
// their next play.
//
// A full table lets go of the record no renderer names that was used
// longest ago before it takes a new one; the samples of sounds read from
// save/ that no entity uses are let go once they pass what the game keeps
// of such files (core/resources/kept_save_files.h). Main thread only.
#pragma once

#include "core/files/file_facts.h"
#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/resources/kept_save_files.h"
#include "core/resources/resource_keys.h"
#include "core/variables/list.h"
#include "core/variables/object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class CSound;

// A loaded sound with its buffers, made by the sound side.
class CSoundObject {
public:
    virtual ~CSoundObject() = default;
};

class CSoundLoader {
public:
    virtual ~CSoundLoader() = default;
    // Reads the record's sound file. Null when it cannot be loaded (no audio,
    // missing or broken file); the loader logs why, and sets `fileAtFault`
    // when the file itself is (not there, or no sound the game plays): the
    // load is then not tried again while the file stays as it is. A load
    // that may go otherwise another time (a file past what the level may
    // read from save/, a device that refused the samples) leaves it false.
    virtual std::unique_ptr<CSoundObject> LoadSound(const CSound& sound, bool& fileAtFault) = 0;
};

class CSound : public CObject {
public:
    static constexpr int kRecordSize = 156;
    // The bytes of outside input's sound files read in one tick: some tens
    // of milliseconds of reading them and handing their samples over.
    static constexpr std::int64_t kMostOutsideBytesInATick = std::int64_t{16} << 20;
    // What it keeps of who named it; the cache's capacity bounds the sum.
    static constexpr std::size_t kMostNamedBy = 256;
    // Flag bits given by renderer files.
    static constexpr int kVoiceVolume = 1; // plays at the voice volume, not the effects volume
    static constexpr int kLooping = 2;

    explicit CSound(std::string_view name);
    ~CSound() override;
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // The sound file's name, under which the cache keeps the record; it
    // changes when the record is left to another name of its file.
    const std::string& GetName() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    // Who named the sound first (core/files/file_namers.h), for the log
    // should its file be missing when it is first played, and the origin
    // of that naming (core/files/origin.h).
    const std::string& GetNamedBy() const { return namedBy_; }
    EOrigin GetOrigin() const { return origin_; }
    void SetNamedBy(std::string_view namedBy, EOrigin origin) {
        namedBy_ = namedBy.substr(0, kMostNamedBy);
        origin_ = origin;
    }

    void SetFlags(int flags) { flags_ = flags; }
    int GetFlags() const { return flags_; }

    int GetReferenceCount() const { return references_; }
    void AddReference() { ++references_; }
    void DropReference() { --references_; }

    int GetUses() const { return uses_; }
    void AddUse() { ++uses_; }
    void RemoveUse() { --uses_; }

    // The cache's stamp of the last reference taken or given back, and of
    // the last load (core/resources/record_use.h).
    std::uint64_t GetLastUse() const { return lastUse_; }
    void SetLastUse(std::uint64_t use) { lastUse_ = use; }

    // Loads the sound object through the loader when it is not loaded yet,
    // unless its last load failed for its file and the file is as it was
    // then, or the tick has read as much of outside input's sounds as it
    // may (it is tried again at the next play). Samples read from save/
    // count towards what the game keeps of such files, and may make others
    // that no entity uses go.
    void Load(CSoundLoader* loader);
    // Whether a load would not be tried with the file as the stamp tells it
    // (core/files/file_facts.h: StampFile of the record's name, for a name
    // in the game's folders; an empty stamp for any other).
    bool HasFailedFor(const SFileStamp& file) const { return failed_ && failedFile_ == file; }
    void ReleaseSoundObject();
    // The bytes counted for samples loaded from a file below save/; 0 for any other.
    std::int64_t GetKeptSaveBytes() const { return keptSave_.Get(); }
    bool IsLoaded() const { return object_ != nullptr; }
    CSoundObject* GetSoundObject() const { return object_.get(); }

    // Performance-counter time of the last start on any entity.
    std::int64_t GetLastPlayed() const { return lastPlayed_; }
    void SetLastPlayed(std::int64_t time) { lastPlayed_ = time; }

    std::size_t GetMemorySize() const override { return kRecordSize; }

private:
    std::string name_;
    std::string namedBy_;
    EOrigin origin_ = EOrigin::kGameData;
    int flags_ = 0;
    int references_ = 0;
    int uses_ = 0;
    std::unique_ptr<CSoundObject> object_;
    // The file as it was when its last load failed for it.
    bool failed_ = false;
    SFileStamp failedFile_;
    CKeptSaveBytes keptSave_;
    std::int64_t lastPlayed_ = 0;
    std::uint64_t lastUse_ = 0;
};

class CSoundCache final : public CSaveFileKeeper {
public:
    static constexpr int kCapacity = 256;

    explicit CSoundCache(int capacity = kCapacity);
    ~CSoundCache() override;
    CSoundCache(const CSoundCache&) = delete;
    CSoundCache& operator=(const CSoundCache&) = delete;

    // What makes a full table's records no longer named, so that they can
    // go: the renderer cache letting go of a renderer nothing holds. It
    // returns false once it has nothing more to give up.
    using RoomMaker = std::function<bool()>;
    void SetRoomMaker(RoomMaker maker) { roomMaker_ = std::move(maker); }

    // Installed by the sound side while audio is present (null: sounds are
    // counted but never loaded).
    void SetLoader(CSoundLoader* loader) { loader_ = loader; }
    CSoundLoader* GetLoader() const { return loader_; }

    // Find or create, one more reference. Null only when a full table refused
    // the name (the fatal error has then been raised).
    CSound* GetSound(std::string_view name);
    // The same for a renderer's entry, which writes its flags into the
    // record: a record of another name of the file is taken only when its
    // flags are the same.
    CSound* GetSound(std::string_view name, int flags);
    // GetSound, one use that is never given back, and the sound loaded: for
    // sounds a level keeps in memory while a renderer names them.
    CSound* GetAndLoadSound(std::string_view name);
    // The record of a name that IsKnown finds, with one more reference, as
    // GetSound gives it, the name made uniform once; null for any other
    // name, which is not looked for (GetSound looks for it on the disk).
    CSound* GetKnownSound(std::string_view name);
    // One reference less when found; nothing is deleted.
    void ReleaseSound(std::string_view name);
    // The same for a record a GetSound gave, without looking it up again.
    void ReleaseSound(CSound& sound);
    CSound* FindSound(std::string_view name);
    // Whether FindSound and GetSound find the name without looking at the
    // disk (core/resources/resource_keys.h).
    bool IsKnown(std::string_view name) { return keys_.IsKnown(name); }

    // Deletes the records no renderer names and releases the sound objects
    // of the referenced ones that no entity uses.
    void Purge();

    int GetCount() const { return sounds_.GetCount(); }
    int CountLoaded() const;
    int CountReferences() const;

    std::uint64_t FindLeastRecentUnheldSaveFile(const void* spare) override;
    void LetGoLeastRecentUnheldSaveFile(const void* spare) override;

private:
    // The index of the loaded sound read from save/ that no entity uses and
    // that was used longest ago, other than `spare`; -1 for none.
    int FindLeastRecentUnusedSaveFile(const void* spare) const;
    // Find or create, with the flags written in when there are some.
    CSound* Get(std::string_view name, const int* flags);
    // A full table lets go of the record no renderer names that was used
    // longest ago, asking the room maker for one while there is none.
    void MakeRoom();

    CSoundLoader* loader_ = nullptr;
    RoomMaker roomMaker_;
    CList sounds_;
    // Keys of the table by name and by file.
    CResourceKeys keys_{sounds_, "sound"};
};

extern std::unique_ptr<CSoundCache> g_soundCache;
