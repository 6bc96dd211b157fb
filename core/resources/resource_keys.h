// The names under which the renderer, texture and sound caches keep what
// they read from files. Levels, saved games and renderers may name one file
// in many ways: letter case, "./", doubled slashes, backslashes, and other
// names of the same file on the disk (hard links, which a slot folder from
// anyone may hold, or the links data/ holds).
//
// A name is its uniform spelling (core/files/path_case.h): every spelling of
// one path is one name, whose record the table keeps under that spelling.
// Another name of a file the table holds a record of shares that record,
// so that a table fills only with the files it really holds; but only
// where the record suits it. A renderer is its file, and suits every name
// of it; a picture or a sound also carries what the renderer naming it
// says of it (its sizes and format, its playing flags), which the caches
// keep per name: two names of one file share a record only while they say
// the same. A name that says something else of its own record, while other
// names share it, leaves the record to them: the record moves to one of
// their names, and the name gets a record of its own.
//
// A file is known by its device and inode, and only while it stays as it
// was when its record was keyed: a name whose file was replaced or changed
// since then is keyed as a name never seen (core/files/file_facts.h).
//
// A spelling whose letter case the disk gave otherwise is looked for on the
// disk once: its uniform spelling is remembered, with the folders in which
// a component was found in another case, and serves while each of those
// folders stays as it was (core/files/folder_stamp.h), which is looked at
// again at most once every kSpellingCheckNanoseconds, and until the game
// itself changes a folder (core/files/folder_listings.h). A change that
// another program makes within the same tick of the folder's clock as the
// look may go unseen until the folder changes again: the spelling then
// keeps the record it found, as a cache keeps a renderer whatever becomes
// of its file. A script that
// switches an entity between two spellings of one renderer would otherwise
// search the disk on every switch (a look at a folder takes a microsecond
// or two, as much as a hundred steps of a script).
#pragma once

#include "core/files/file_facts.h"
#include "core/files/folder_stamp.h"
#include "core/variables/list.h"
#include "core/variables/recent_memory.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where a name's record lies.
struct SResourcePlace {
    // The key of the record: held by the table, or to be made there.
    std::string key;
    // When not empty, the record held under `key` is shared with other
    // names that keep it: it moves to this key first (CResourceKeys::Moved),
    // and a record of the name's own is made under `key`.
    std::string moveTo;
    // The file the name reached when the table did not hold the key, for
    // CResourceKeys::Made.
    SFileStamp stamp;
};

class CResourceKeys {
public:
    // Whether the record held under a key suits the name asking.
    using Suits = std::function<bool(const CObject& record)>;

    // `kind` names the records in the log ("renderer", "picture", "sound").
    CResourceKeys(CList& table, std::string_view kind);
    CResourceKeys(const CResourceKeys&) = delete;
    CResourceKeys& operator=(const CResourceKeys&) = delete;

    // The key of `name` in the table, for a lookup that takes any record of
    // its file: the name made clean (core/files/path_case.h), when the table
    // holds that; otherwise its uniform spelling when the table holds that;
    // otherwise the key of a record the table holds for the same file, when
    // it holds one; otherwise the uniform spelling. A name that names no
    // file keeps its clean form.
    std::string Of(std::string_view name);

    // Whether Of and Place find the record of `name` without looking at
    // the disk: the table holds the name as written, or its spelling is
    // remembered, was looked at lately and is held. Any other name is
    // looked for on the disk, which costs far more than a lookup
    // (world/work/work_prices.h: kNameLook); this asks no system call.
    bool IsKnown(std::string_view name) { return FindKnown(name) != nullptr; }
    // The record IsKnown finds for the name; null for a name it does not
    // know (nothing is looked at then).
    CObject* FindKnown(std::string_view name);

    // How many names the keys have made uniform for the table (Of, Place,
    // IsKnown and FindKnown each make one so), since the program started
    // (tests count them).
    static std::uint64_t CountNamesKeyed() { return namesKeyed_; }

    // Where the record of `name` lies. With `suits`, a record of another
    // name of the file is taken only where it suits the name; the name's
    // own record is taken whether it suits or not (the caller writes what
    // the name says into it), unless other names share it (see
    // SResourcePlace). Without, any record of the file is taken, as Of does.
    SResourcePlace Place(std::string_view name, const Suits* suits = nullptr);

    // The record at the place, for tables of records with a changeable
    // name: the one the table holds under its key (once a shared one has
    // moved aside for it), or one made by make(key) and put there. Null
    // when a full table refused it.
    template <class Record, class Make> Record* Take(const SResourcePlace& place, Make make);

    // Puts a record made for `key` into the table, by the origin of whoever
    // names it (core/files/origin.h): the game's own data by the table's
    // Insert (past its capacity, with everything held, the full table's
    // box); outside input by TryInsert, the first name refused logged once.
    // False when refused: the record stays the caller's.
    bool Keep(const std::string& key, CObject* record);

    // The file the record held under `key` was made from, as it was then;
    // null when it was made from none.
    const SFileStamp* FileOf(const std::string& key) const;

    // The table has made a record under the place's key.
    void Made(const SResourcePlace& place);
    // The table has moved the record under `from` to `to`.
    void Moved(const std::string& from, const std::string& to);

    // Names the keys are kept for beyond those the table can hold.
    static constexpr std::size_t kSlack = 64;
    // Other names that share one record and are remembered, the latest first.
    static constexpr std::size_t kMostSharers = 4;
    // Spellings remembered with their uniform spelling, the one met longest
    // ago forgotten first; and the most folders of one spelling's matches
    // that are kept to check it by (one with more is looked for each time).
    static constexpr std::size_t kRememberedSpellings = 1024;
    static constexpr std::size_t kMostSpellingFolders = 16;
    // How long a spelling serves before its folders are looked at again: a
    // folder's change shows within a few ticks.
    static constexpr std::int64_t kSpellingCheckNanoseconds = 100'000'000;
    // Sets how long a spelling serves unchecked, and returns the time
    // before: tests set none, to see a folder's change at once.
    static std::int64_t SetSpellingCheckNanoseconds(std::int64_t nanoseconds);

private:
    using FileId = std::pair<std::uint64_t, std::uint64_t>; // device, inode

    // What is known of a held record's key.
    struct SKept {
        SFileStamp stamp; // the file when the record was made
        // Uniform spellings of other names that were given the record.
        std::vector<std::string> sharers;
    };

    // A spelling and what it was found to be on the disk: the uniform
    // spelling, and each folder in which a component was matched in another
    // case (the length of the uniform spelling's text that names it) as it
    // was then.
    struct SSpelling {
        struct SMatched {
            std::size_t length;
            SFolderStamp stamp;
        };
        std::string uniform;
        std::vector<SMatched> folders;
        std::int64_t checked = 0;  // when the folders were last looked at
        std::uint64_t changes = 0; // the game's changes to folders then
    };

    // The uniform spelling of a clean path: remembered while its folders
    // stay as they were, else looked for on the disk.
    std::string Spell(const std::string& clean);
    void RememberSpelling(const std::string& clean, const std::string& uniform, std::uint64_t changes);

    // The name's own record does not suit it: whether it is left to the
    // names sharing it, and to which.
    SResourcePlace OwnRecord(const std::string& key, const CObject& record, const Suits* suits);
    // The key of another record the table holds for the file of that stamp
    // that suits the name, or an empty text.
    std::string FindHeld(const SFileStamp& stamp, const Suits* suits);
    void Remember(const std::string& key, SKept kept);
    void Forget(const std::string& key, const SKept& kept);
    void DropFileKey(const SFileStamp& stamp, const std::string& key);

    CList& table_;
    std::string kind_;
    bool refusalLogged_ = false;
    // The held keys, and the keys by file.
    CRecentMemory<std::string, SKept> kept_;
    std::map<FileId, std::vector<std::string>> keys_;
    CRecentMemory<std::string, SSpelling> spellings_{kRememberedSpellings};
    static inline std::uint64_t namesKeyed_ = 0;
};

template <class Record, class Make> Record* CResourceKeys::Take(const SResourcePlace& place, Make make) {
    if (!place.moveTo.empty()) {
        // Left to the names that share it, under one of theirs.
        table_.FindAs<Record>(place.key)->SetName(place.moveTo);
        table_.Rename(place.key, place.moveTo);
        Moved(place.key, place.moveTo);
    }
    if (Record* const held = table_.FindAs<Record>(place.key))
        return held;
    std::unique_ptr<Record> made = make(place.key);
    // The table has let go of what it could: a name still without room is
    // refused to the caller, which goes without the record.
    if (!Keep(place.key, made.get()))
        return nullptr;
    Made(place);
    return made.release();
}
