#include "runtime/session_log.h"

#include "core/files/file_facts.h"

#include <cinttypes>
#include <cstdio>

void CSessionLog::Attach(UniqueFile file) {
    Close();
    file_ = std::move(file);
    last_.clear();
    piece_.clear();
    repeats_ = 0;
    // A log that an earlier pass of the program filled stays stopped.
    stopped_ = file_ && FileBytes(file_.get()) >= mostBytes_ - kLastLineRoom - 1;
}

void CSessionLog::Close() {
    if (!file_)
        return;
    WriteRepeats();
    file_.reset();
}

void CSessionLog::Write(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            WriteRepeats();
            Emit(text);
            piece_ += text;
            return;
        }
        WriteLine(text.substr(0, end + 1));
        text.remove_prefix(end + 1);
    }
}

void CSessionLog::WriteLine(std::string_view line) {
    if (!piece_.empty()) {
        // The end of a line that came in pieces (its start wrote the repeats).
        Emit(line);
        last_ = piece_;
        last_ += line;
        piece_.clear();
        return;
    }
    if (line == last_) {
        ++repeats_;
        return;
    }
    WriteRepeats();
    Emit(line);
    last_ = line;
}

void CSessionLog::WriteRepeats() {
    if (repeats_ == 0)
        return;
    char line[96];
    const int length = std::snprintf(line, sizeof line, "The line above came %" PRId64 " more time%s\n",
                                     repeats_, repeats_ == 1 ? "" : "s");
    repeats_ = 0;
    Emit(std::string_view(line, static_cast<std::size_t>(length)));
}

void CSessionLog::Emit(std::string_view text) {
    if (!file_ || stopped_)
        return;
    // Lines fill the log up to the room of its last line. The file's size
    // is asked each time: others write it too (the standard streams).
    const std::int64_t room = mostBytes_ - kLastLineRoom - FileBytes(file_.get());
    if (static_cast<std::int64_t>(text.size()) <= room) {
        Put(text);
        return;
    }
    stopped_ = true;
    // What fits of the line, so that the log ends at its limit whatever
    // the length of the line that reached it.
    if (room > 1) {
        Put(text.substr(0, static_cast<std::size_t>(room - 1)));
        Put("\n");
    }
    char line[kLastLineRoom];
    const int length = std::snprintf(
        line, sizeof line, "The session log stops here, at its limit of %" PRId64 " bytes\n", mostBytes_);
    Put(std::string_view(line, static_cast<std::size_t>(length)));
}

void CSessionLog::Put(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), file_.get());
    std::fflush(file_.get());
}
