/*
 * Turns the archive text of a slot into files below save/. ReadSlotArchive splits the text into
 * the slot's own files at "%%" lines and into entries at "%% KIND NAME" lines. ExpandArchiveText
 * unrolls "%%[ COUNT" … "%%]" blocks, putting each round's number into {n} and {case:…}.
 * BuildArchiveEntries makes each entry once per round. Every round, text byte, entry and sparse
 * byte is charged to the one CArchiveBudget the caller passes to both. Entries and
 * WriteFileBelowSave go only through real folders, never replace an existing name, and symbolic
 * links that resolve outside the working folder are removed after every entry is made.
 */
#include "fuzz/slot_archive.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct SKindWord {
    std::string_view word;
    EArchiveEntry kind;
};

// A kind word matches only exactly, so "File" or "FILE" is no known kind.
constexpr std::array<SKindWord, 6> kKindWords = {{
    {"file", EArchiveEntry::File},
    {"sparse", EArchiveEntry::Sparse},
    {"folder", EArchiveEntry::Folder},
    {"fifo", EArchiveEntry::Fifo},
    {"link", EArchiveEntry::Link},
    {"hardlink", EArchiveEntry::HardLink},
}};

// Only one trailing '\n' goes; a '\r' stays, so a "%%\r\n" line is not a separator.
std::string_view WithoutNewline(std::string_view line) {
    return line.ends_with('\n') ? line.substr(0, line.size() - 1) : line;
}

// Each line keeps its newline, so joining the lines gives the text back byte for byte: "a\nb"
// gives "a\n" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

// Splits at spaces and tabs only; a '\r' stays inside the last word.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A count of repetitions; 0 when it is no number.
std::size_t ReadCount(std::string_view text) {
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error == std::errc::result_out_of_range)
        return kMostArchiveRounds;
    if (error != std::errc() || end != text.data() + text.size())
        return 0;
    return static_cast<std::size_t>(std::min<std::uint64_t>(count, kMostArchiveRounds));
}

// "64M": digits and K, M or G for 1,024s; 0 when it is no size.
std::uint64_t ReadSize(std::string_view text) {
    int shift = 0;
    if (!text.empty()) {
        switch (std::toupper(static_cast<unsigned char>(text.back()))) {
        case 'K':
            shift = 10;
            break;
        case 'M':
            shift = 20;
            break;
        case 'G':
            shift = 30;
            break;
        default:
            break;
        }
    }
    if (shift > 0)
        text.remove_suffix(1);
    std::uint64_t size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // Saturates instead of wrapping: "64M" gives 67,108,864, while a shifted value that would pass
    // 64 bits gives the largest value, which TakeSparse then cuts down.
    if (error == std::errc::result_out_of_range ||
        (error == std::errc() && size > (std::numeric_limits<std::uint64_t>::max() >> shift)))
        return std::numeric_limits<std::uint64_t>::max();
    if (error != std::errc() || end != text.data() + text.size())
        return 0;
    return size << shift;
}

// "%% KIND[*COUNT] NAME [ARGUMENT]"; nothing for a kind not known.
std::optional<SArchiveEntry> ReadEntryLine(std::string_view line) {
    // The caller has checked the "%% " prefix. A line with fewer than two words makes no entry,
    // and its lines are dropped.
    const std::vector<std::string_view> words = Words(line.substr(2));
    if (words.size() < 2)
        return std::nullopt;
    std::string_view word = words[0];
    SArchiveEntry entry;
    // "file*3 a{n}" gives count 3 and marks the entry counted, so its name and argument get the
    // round number.
    if (const std::size_t star = word.find('*'); star != std::string_view::npos) {
        entry.count = ReadCount(word.substr(star + 1));
        entry.counted = true;
        word = word.substr(0, star);
    }
    const auto known = std::find_if(kKindWords.begin(), kKindWords.end(),
                                    [word](const SKindWord& kind) { return kind.word == word; });
    if (known == kKindWords.end())
        return std::nullopt;
    entry.kind = known->kind;
    entry.name = words[1];
    if (words.size() > 2)
        entry.argument = words[2];
    return entry;
}

// For each "%%[" line the index of its "%%]" (or of the end), and for a
// line that is no block's start (or too deep to be one) the line itself.
std::vector<std::size_t> MatchBlocks(const std::vector<std::string>& lines) {
    // Lines are indexes into the same vector Expand walks, so each match stays valid for that
    // CExpansion.
    std::vector<std::size_t> match(lines.size());
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        match[i] = i;
        const std::string_view bare = WithoutNewline(lines[i]);
        // Past the nesting limit a "%%[" line is plain text, and the next "%%]" closes the
        // innermost block that is still open.
        if (bare.starts_with("%%[") && open.size() < static_cast<std::size_t>(kMostArchiveNesting)) {
            open.push_back(i);
        } else if (bare == "%%]" && !open.empty()) {
            match[open.back()] = i;
            open.pop_back();
        }
    }
    // A block never closed runs to the end of the lines.
    for (const std::size_t start : open)
        match[start] = lines.size();
    return match;
}

// Expands one list of lines into text_; the budget is shared with every other expansion of the
// slot.
class CExpansion {
public:
    CExpansion(const std::vector<std::string>& lines, CArchiveBudget& budget)
        : lines_(lines), match_(MatchBlocks(lines)), budget_(budget) {}

    // False once the budget ran out: the text stops there.
    bool Expand(std::size_t begin, std::size_t end, const std::int64_t* n) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::string_view bare = WithoutNewline(lines_[i]);
            // A block start: "%%[ 3" expands the lines up to its "%%]" three times, with n = 0, 1,
            // 2. A count of 0 or no number drops the block. Inner blocks see only their own round
            // number.
            if (match_[i] != i) {
                const std::size_t close = match_[i];
                const std::size_t count = ReadCount(Trimmed(bare.substr(3)));
                for (std::size_t k = 0; k < count; ++k) {
                    const std::int64_t round = static_cast<std::int64_t>(k);
                    // Each round is paid for before its lines, and a failure anywhere unwinds
                    // every level, so the text ends where the budget ran out.
                    if (!budget_.TakeRound() || !Expand(i + 1, close, &round))
                        return false;
                }
                // The loop's ++i then steps past the "%%]"; for an unclosed block close is the
                // end, and the loop ends.
                i = close;
                continue;
            }
            if (bare == "%%]")
                continue;
            // Numbers are put in only inside a block or when the caller gave one; other lines are
            // copied as given.
            const std::string line = n ? SubstituteArchiveNumber(lines_[i], *n) : lines_[i];
            if (!budget_.TakeText(line.size()))
                return false;
            text_ += line;
        }
        return true;
    }

    std::string Take() { return std::move(text_); }

private:
    // Also drops a trailing '\r', so "%%[ 3\r" still counts 3.
    static std::string_view Trimmed(std::string_view text) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
            text.remove_suffix(1);
        return text;
    }

    const std::vector<std::string>& lines_;
    const std::vector<std::size_t> match_;
    CArchiveBudget& budget_;
    std::string text_;
};

// The path below save/ that a name relative to the slot stands for; empty
// when it would leave save/ or is no plain name.
std::string BelowSave(const std::string& slot, std::string_view name) {
    // The check is on the name's text alone. Links on the way are left to MakeFoldersOnTheWay.
    // From slot "save/save1", "../x" gives "save/x", but "../../x" gives "x" and is refused. At
    // least two parts are needed, so save/ itself is never a target.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return {};
    fs::path normal = (fs::path(slot) / fs::path(name)).lexically_normal();
    // "a/" normalises to a name with a trailing separator; dropping it gives "save/save1/a".
    if (!normal.has_filename())
        normal = normal.parent_path();
    int parts = 0;
    for (const fs::path& part : normal) {
        if (part == ".." || (parts == 0 && part != "save"))
            return {};
        ++parts;
    }
    return parts >= 2 ? normal.string() : std::string();
}

// The folders on the way to a name below save/ are real folders, made
// where missing; false when one is something else (a link above all).
bool MakeFoldersOnTheWay(const fs::path& path) {
    fs::path folder;
    // Every element but the last. Because of lstat, a link to a folder is not S_ISDIR and stops
    // the walk.
    for (auto it = path.begin(); it != path.end() && std::next(it) != path.end(); ++it) {
        folder /= *it;
        struct stat status {};
        if (::lstat(folder.c_str(), &status) != 0) {
            if (::mkdir(folder.c_str(), 0755) != 0)
                return false;
        } else if (!S_ISDIR(status.st_mode)) {
            return false;
        }
    }
    return true;
}

// lstat makes a dangling link count as taken.
bool IsFree(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) != 0;
}

bool WriteNewFile(const std::string& path, std::string_view contents, std::optional<std::uint64_t> size) {
    // O_EXCL and O_NOFOLLOW keep the open from replacing a file or writing through a link, even
    // one made after IsFree looked.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    bool ok = true;
    // Repeats on short writes; a write of 0 bytes or an error ends it as a failure.
    while (ok && !contents.empty()) {
        const ssize_t written = ::write(file, contents.data(), contents.size());
        ok = written > 0;
        if (ok)
            contents.remove_prefix(static_cast<std::size_t>(written));
    }
    // ftruncate to a larger size leaves a hole after the written text; a smaller size cuts the
    // text.
    if (ok && size)
        ok = ::ftruncate(file, static_cast<off_t>(*size)) == 0;
    ::close(file);
    return ok;
}

// A hard link's other name, relative to the slot: a file in the target's
// own folder reached through real folders only.
std::string OtherName(const std::string& slot, std::string_view name) {
    // Unlike BelowSave, the other name may lie anywhere in the working folder, as long as it does
    // not start above it.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return {};
    const fs::path normal = (fs::path(slot) / fs::path(name)).lexically_normal();
    if (normal.empty() || *normal.begin() == ".." || !normal.has_filename())
        return {};
    fs::path folder;
    // Each folder on the way must be a real folder and not a link.
    for (auto it = normal.begin(); std::next(it) != normal.end(); ++it) {
        folder /= *it;
        struct stat status {};
        if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
            return {};
    }
    return normal.string();
}

// Compares element by element, so "/a/bc" is not below "/a/b".
bool IsBelow(const fs::path& path, const fs::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// Links are made as given; those that lead out of the target's own folder
// (the working folder) are taken away again once every entry is there.
void RemoveLinksLeadingOut(const std::vector<std::string>& links) {
    std::error_code error;
    // If the working folder cannot be resolved, the error is set and every link is removed.
    const fs::path top = fs::canonical(".", error);
    for (const std::string& link : links) {
        std::error_code readError, resolveError;
        const fs::path target = fs::read_symlink(link, readError);
        // The target is resolved from the link's own folder and follows further links, so a chain
        // that leaves the working folder is caught.
        const fs::path resolved = fs::weakly_canonical(fs::path(link).parent_path() / target, resolveError);
        if (error || readError || resolveError || !IsBelow(resolved, top))
            fs::remove(link, readError);
    }
}

void MakeEntry(const SArchiveEntry& entry, const std::string& slot, const std::int64_t* n,
               CArchiveBudget& budget, std::vector<std::string>& links) {
    // Each round substitutes its own number into the name, so "f{n}" with three rounds makes f0,
    // f1 and f2. A name that fails any check is skipped without a trace.
    const std::string path = BelowSave(slot, n ? SubstituteArchiveNumber(entry.name, *n) : entry.name);
    if (path.empty() || !MakeFoldersOnTheWay(path) || !IsFree(path))
        return;
    const std::string argument = n ? SubstituteArchiveNumber(entry.argument, *n) : entry.argument;
    switch (entry.kind) {
    case EArchiveEntry::File:
        WriteNewFile(path, ExpandArchiveText(entry.lines, budget, n), std::nullopt);
        break;
    case EArchiveEntry::Sparse: {
        const std::string text = ExpandArchiveText(entry.lines, budget, n);
        // The size asked for is cut to what is left of the sparse budget.
        WriteNewFile(path, text, budget.TakeSparse(ReadSize(argument)));
        break;
    }
    case EArchiveEntry::Folder:
        ::mkdir(path.c_str(), 0755);
        break;
    case EArchiveEntry::Fifo:
        ::mkfifo(path.c_str(), 0644);
        break;
    case EArchiveEntry::Link:
        // Absolute targets are refused here; relative ones are made as given and judged by
        // RemoveLinksLeadingOut once every entry is made.
        if (!argument.empty() && argument.front() != '/' && argument.find('\0') == std::string::npos &&
            ::symlink(argument.c_str(), path.c_str()) == 0)
            links.push_back(path);
        break;
    case EArchiveEntry::HardLink:
        if (const std::string other = OtherName(slot, argument); !other.empty())
            ::linkat(AT_FDCWD, other.c_str(), AT_FDCWD, path.c_str(), 0);
        break;
    }
}

} // namespace

SSlotArchive ReadSlotArchive(std::string_view text) {
    SSlotArchive archive;
    // The first own file exists even for empty input, so WriteSlot may read ownFiles[0].
    archive.ownFiles.emplace_back();
    std::vector<std::string> ignored;
    std::vector<std::string>* part = &archive.ownFiles.back();
    for (const std::string_view line : Lines(text)) {
        const std::string_view bare = WithoutNewline(line);
        if (bare == "%%") {
            archive.ownFiles.emplace_back();
            // Growing the vector may move its elements, so the pointer is taken again after each
            // addition.
            part = &archive.ownFiles.back();
        } else if (bare.starts_with("%% ")) {
            // Lines after an unknown kind go to a scratch list, cleared each time so it does not
            // grow.
            ignored.clear();
            part = &ignored;
            if (std::optional<SArchiveEntry> entry = ReadEntryLine(bare)) {
                archive.entries.push_back(std::move(*entry));
                part = &archive.entries.back().lines;
            }
        } else {
            // The line keeps its newline (see Lines).
            part->emplace_back(line);
        }
    }
    return archive;
}

bool CArchiveBudget::TakeEntry() {
    if (entries_ >= kMostArchiveEntries)
        return false;
    ++entries_;
    return true;
}

bool CArchiveBudget::TakeText(std::size_t bytes) {
    // Compared by subtraction, so a huge byte count cannot overflow. On failure the budget is
    // marked full, so every later TakeText fails too, even for a smaller text.
    if (bytes > kMostArchiveTextBytes - text_) {
        text_ = kMostArchiveTextBytes;
        return false;
    }
    text_ += bytes;
    return true;
}

std::uint64_t CArchiveBudget::TakeSparse(std::uint64_t bytes) {
    // Returns the part granted, 0 once the sparse budget is spent.
    const std::uint64_t taken = std::min(bytes, kMostArchiveSparseBytes - sparse_);
    sparse_ += taken;
    return taken;
}

// Shared by block rounds and counted entry rounds.
bool CArchiveBudget::TakeRound() {
    if (rounds_ >= kMostArchiveRounds)
        return false;
    ++rounds_;
    return true;
}

std::string ExpandArchiveText(const std::vector<std::string>& lines, CArchiveBudget& budget,
                              const std::int64_t* n) {
    CExpansion expansion(lines, budget);
    expansion.Expand(0, lines.size(), n);
    return expansion.Take();
}

// "{n}" becomes n in decimal. In "{case:…}" the k-th letter is upper case when bit k of n is set:
// n = 5 (101 in binary) turns "{case:abc}" into "AbC". Non-letters are copied, and a "{case:" with
// no '}' after it is copied as it stands.
std::string SubstituteArchiveNumber(std::string_view text, std::int64_t n) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("{n}")) {
            out += std::to_string(n);
            i += 3;
            continue;
        }
        const std::size_t close = rest.find('}');
        if (rest.starts_with("{case:") && close != std::string_view::npos) {
            int letter = 0;
            for (const char c : rest.substr(6, close - 6)) {
                const auto byte = static_cast<unsigned char>(c);
                if (!std::isalpha(byte)) {
                    out += c;
                    continue;
                }
                // Letters after the 63rd are always lower case.
                const bool upper = letter < 63 && ((n >> letter) & 1) != 0;
                out += static_cast<char>(upper ? std::toupper(byte) : std::tolower(byte));
                ++letter;
            }
            i += close + 1;
            continue;
        }
        out += text[i++];
    }
    return out;
}

void BuildArchiveEntries(const SSlotArchive& archive, const std::string& slot, CArchiveBudget& budget) {
    std::vector<std::string> links;
    for (const SArchiveEntry& entry : archive.entries) {
        for (std::size_t i = 0; i < entry.count; ++i) {
            // Running out ends only this entry's rounds; later entries stop at their first
            // TakeEntry.
            if (!budget.TakeEntry() || (entry.counted && !budget.TakeRound()))
                break;
            const std::int64_t n = static_cast<std::int64_t>(i);
            MakeEntry(entry, slot, entry.counted ? &n : nullptr, budget, links);
        }
    }
    // Links are judged only after all entries exist, since a later entry or link can change where
    // a link resolves.
    RemoveLinksLeadingOut(links);
}

bool WriteFileBelowSave(const std::string& path, std::string_view contents) {
    // The path is taken from the working folder, so it must itself begin with save/.
    return !BelowSave(".", path).empty() && MakeFoldersOnTheWay(path) && IsFree(path) &&
           WriteNewFile(path, contents, std::nullopt);
}
