/*
 * Rereads the log with fgets into a ring of kLines buffers of kLineLength characters each. The
 * ring keeps the last entries read up to the scroll line, and a line longer than the width takes
 * several entries. GetLine reads the ring starting at ringIndex_, the slot after the newest, so
 * row 0 is the oldest.
 */
#include "runtime/console/console_log_view.h"

#include <cstring>

void CConsoleLogView::Fill(std::FILE* log, int scrollLine) {
    for (auto& line : ring_)
        line[0] = '\0';
    ringIndex_ = 0;
    lineCount_ = 0;
    if (!log)
        return;
    std::rewind(log);
    bool insideLongLine = false;
    for (;;) {
        char* const text = ring_[ringIndex_].data();
        // A 100-character line is stored as 96 characters, followed by an entry holding the
        // remaining 4 and the line feed.
        if (!std::fgets(text, kLineLength + 1, log)) {
            text[0] = '\0';
            break;
        }
        if (insideLongLine && std::strcmp(text, "\n") == 0) {
            // The end of a line of exactly the view's width.
            text[0] = '\0';
            insideLongLine = false;
            continue;
        }
        if (text[0] == '\0')
            continue;
        insideLongLine = std::strchr(text, '\n') == nullptr;
        ringIndex_ = (ringIndex_ + 1) % kLines;
        ++lineCount_;
        if (lineCount_ - 1 == scrollLine)
            break;
    }
    // Count the rest of the file, the final empty read included.
    std::array<char, kLineLength + 1> scratch{};
    do {
        ++lineCount_;
    } while (std::fgets(scratch.data(), kLineLength + 1, log));
}

std::string CConsoleLogView::GetLine(int row) const {
    if (row < 0 || row >= kLines)
        return {};
    std::string line = ring_[(ringIndex_ + row) % kLines].data();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}
