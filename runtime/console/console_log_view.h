// The console's view of the session log: the 31 lines that end at the
// scroll line, or at the end of the log, reread from the start of the file
// every tick. Lines longer than 96 characters show as several view lines.
#pragma once

#include <array>
#include <cstdio>
#include <string>

class CConsoleLogView {
public:
    static constexpr int kLines = 31;
    static constexpr int kLineLength = 96;

    // Reads the whole file from its start. scrollLine -1 follows the end of
    // the log, otherwise it is the index (from 0) of the last line shown.
    void Fill(std::FILE* log, int scrollLine);
    // Oldest first, without their line feeds; empty lines on top when the log is short.
    std::string GetLine(int row) const;
    // The lines counted by the last Fill, the final empty read of the file included.
    int GetLineCount() const { return lineCount_; }

private:
    std::array<std::array<char, kLineLength + 1>, kLines> ring_{};
    int ringIndex_ = 0;
    int lineCount_ = 0;
};
