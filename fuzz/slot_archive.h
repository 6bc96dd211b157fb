// A slot folder written as text: the saved_game target's input. Lines that
// begin with "%%" cut the text into parts. A line holding only "%%" begins
// the next of the slot's own files, in order: its globals.gs, its
// description.txt, then the states of the levels its globals list (ls0,
// ls1, ...), each where the game keeps it. A line "%% KIND NAME [ARGUMENT]"
// makes one entry of the folder instead, named relative to the slot folder
// (".." may climb to save/ and its other folders, never above it):
//
//     %% file NAME             a file holding the part's text (the lines up
//                              to the next part)
//     %% sparse NAME SIZE      the part's text, then a hole up to SIZE bytes
//                              ("64M"; K, M and G count in 1,024s), which
//                              costs no disk
//     %% folder NAME           an empty folder
//     %% fifo NAME             a named pipe
//     %% link NAME TARGET      a symbolic link holding TARGET, a relative
//                              path; one that leads out of the target's own
//                              folder is left out
//     %% hardlink NAME OTHER   another name of OTHER (named as NAME is, and
//                              may lie outside save/ in the target's folder:
//                              "../../outside/x.rs")
//
// A kind with "*COUNT" ("%% hardlink*40 copy{n}.rs walls.rs") makes COUNT
// entries, "{n}" in the name, the argument and the text standing for 0, 1,
// 2 and on. In any part's text the lines between "%%[ COUNT" and "%%]"
// stand COUNT times, "{n}" among them the count of that block (blocks nest).
// Where "{n}" stands, "{case:TEXT}" is TEXT with the letters whose bit of n
// is set in upper case, the others in lower case: the first 400 values of n
// spell "save/save1/walls.rs" 400 ways.
//
// A name that is there already keeps what it holds, whatever made it; an
// entry is never made through a link. The whole input makes at most
// kMostArchiveEntries entries and kMostArchiveTextBytes of text in
// kMostArchiveRounds rounds of repetition, and its sparse files reach
// kMostArchiveSparseBytes in all, so that one input stays cheap however a
// fuzzer mutates the counts. Blocks nest kMostArchiveNesting deep; a "%%["
// line deeper than that is text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMostArchiveEntries = std::size_t{1} << 19;
inline constexpr std::size_t kMostArchiveTextBytes = std::size_t{64} << 20;
inline constexpr std::uint64_t kMostArchiveSparseBytes = std::uint64_t{512} << 20;
inline constexpr std::size_t kMostArchiveRounds = std::size_t{1} << 22;
inline constexpr int kMostArchiveNesting = 8;

enum class EArchiveEntry { File, Sparse, Folder, Fifo, Link, HardLink };

struct SArchiveEntry {
    EArchiveEntry kind = EArchiveEntry::File;
    std::size_t count = 1;
    bool counted = false; // "*COUNT" given: "{n}" stands for the entry's number
    std::string name;
    std::string argument;
    std::vector<std::string> lines; // the part's text, line by line, newlines kept
};

struct SSlotArchive {
    std::vector<std::vector<std::string>> ownFiles; // globals, description, level states
    std::vector<SArchiveEntry> entries;
};

SSlotArchive ReadSlotArchive(std::string_view text);

// Bounds what one input makes; shared by every text and entry written.
class CArchiveBudget {
public:
    bool TakeEntry();
    bool TakeText(std::size_t bytes);
    // As much of a sparse file's size as is left.
    std::uint64_t TakeSparse(std::uint64_t bytes);
    bool TakeRound();

private:
    std::size_t entries_ = 0;
    std::size_t text_ = 0;
    std::uint64_t sparse_ = 0;
    std::size_t rounds_ = 0;
};

// A part's text with its repeated blocks written out. When `n` is given,
// the lines outside the blocks stand for that number.
std::string ExpandArchiveText(const std::vector<std::string>& lines, CArchiveBudget& budget,
                              const std::int64_t* n = nullptr);

// "{n}" and "{case:TEXT}" for n.
std::string SubstituteArchiveNumber(std::string_view text, std::int64_t n);

// Makes the entries in `slot`, a folder right below save/ of the working
// folder, after the slot's own files have been written there.
void BuildArchiveEntries(const SSlotArchive& archive, const std::string& slot, CArchiveBudget& budget);

// Writes a file below save/ when the name is free and no folder on its way
// is a link (the folders made as needed); false otherwise.
bool WriteFileBelowSave(const std::string& path, std::string_view contents);
