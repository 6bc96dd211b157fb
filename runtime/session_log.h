// The session log's file, as the engine writes it. Scripts and data that
// levels and saved games bring can make a line come on every tick, so the
// log is bounded two ways: a line that comes again right after itself is
// written once, and how many more times it came is written when another
// line comes or the log closes; and past kMostBytes the log stops, with a
// last line that says so. The first lines of a session are always kept.
// Text that comes in pieces (no line end yet) is written as it comes.
// Once stopped, a line costs nothing: the log looks at its file again only
// when a file is attached anew (the console's clear).
//
// Not thread-safe: the engine writes under its log lock.
#pragma once

#include "core/files/files.h"

#include <cstdint>
#include <string>
#include <string_view>

class CSessionLog {
public:
    // Far above a session's needs: a whole play of the sample game in
    // verbose mode writes some tens of kilobytes.
    static constexpr std::int64_t kMostBytes = std::int64_t{16} << 20;

    explicit CSessionLog(std::int64_t mostBytes = kMostBytes) : mostBytes_(mostBytes) {}
    ~CSessionLog() { Close(); }
    CSessionLog(const CSessionLog&) = delete;
    CSessionLog& operator=(const CSessionLog&) = delete;

    // Takes the open file (for appending) to write to.
    void Attach(UniqueFile file);
    bool IsOpen() const { return file_ != nullptr; }
    void Write(std::string_view text);
    // Writes what it holds back and closes the file.
    void Close();

private:
    void WriteLine(std::string_view line);
    void WriteRepeats();
    // Writes unless the log has stopped; at the bound, the last line.
    void Emit(std::string_view text);
    void Put(std::string_view text);

    // Kept at the end of the log for its last line.
    static constexpr std::int64_t kLastLineRoom = 96;

    const std::int64_t mostBytes_;
    UniqueFile file_;
    std::string last_;         // the last whole line written
    std::string piece_;        // the start of a line still coming
    std::int64_t repeats_ = 0; // times the last line came again, not written yet
    bool stopped_ = false;
};
