// CSound and CSoundCache: every sound file that a renderer names is one
// record, shared by all renderers that name it however they spell it, and
// by other names of its file while they give it the same flags
// (core/resources/resource_keys.h). The record counts those renderers and the
// entities that use it in their current sound set, keeps the playing flags
// the renderer gave it and holds the loaded sound while it is in memory.
// Loading the samples is the sound side's work: it installs a CSoundLoader
// on the cache and subclasses CSoundObject. Main thread only.
#pragma once

#include "core/variables/list.h"
#include "core/resources/resource_keys.h"
#include "core/variables/object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
    // missing or broken file); the loader logs why.
    virtual std::unique_ptr<CSoundObject> LoadSound(const CSound& sound) = 0;
};

class CSound : public CObject {
public:
    static constexpr int kRecordSize = 156;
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
    // should its file be missing when it is first played.
    const std::string& GetNamedBy() const { return namedBy_; }
    void SetNamedBy(std::string_view namedBy) { namedBy_ = namedBy.substr(0, kMostNamedBy); }

    void SetFlags(int flags) { flags_ = flags; }
    int GetFlags() const { return flags_; }

    int GetReferenceCount() const { return references_; }
    void AddReference() { ++references_; }
    void DropReference() { --references_; }

    int GetUses() const { return uses_; }
    void AddUse() { ++uses_; }
    void RemoveUse() { --uses_; }

    // Loads the sound object through the loader when it is not loaded yet.
    void Load(CSoundLoader* loader);
    void ReleaseSoundObject() { object_.reset(); }
    bool IsLoaded() const { return object_ != nullptr; }
    CSoundObject* GetSoundObject() const { return object_.get(); }

    // Performance-counter time of the last start on any entity.
    std::int64_t GetLastPlayed() const { return lastPlayed_; }
    void SetLastPlayed(std::int64_t time) { lastPlayed_ = time; }

    std::size_t GetMemorySize() const override { return kRecordSize; }

private:
    std::string name_;
    std::string namedBy_;
    int flags_ = 0;
    int references_ = 0;
    int uses_ = 0;
    std::unique_ptr<CSoundObject> object_;
    std::int64_t lastPlayed_ = 0;
};

class CSoundCache {
public:
    static constexpr int kCapacity = 256;

    explicit CSoundCache(int capacity = kCapacity);
    CSoundCache(const CSoundCache&) = delete;
    CSoundCache& operator=(const CSoundCache&) = delete;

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
    // One reference less when found; nothing is deleted.
    void ReleaseSound(std::string_view name);
    CSound* FindSound(std::string_view name);

    // Deletes the records no renderer names and releases the sound objects
    // of the referenced ones that no entity uses.
    void Purge();

    int GetCount() const { return sounds_.GetCount(); }
    int CountLoaded() const;
    int CountReferences() const;

private:
    // Find or create, with the flags written in when there are some.
    CSound* Get(std::string_view name, const int* flags);

    CSoundLoader* loader_ = nullptr;
    CList sounds_;
    // Keys of the table by name and by file.
    CResourceKeys keys_{sounds_};
};

extern std::unique_ptr<CSoundCache> g_soundCache;
