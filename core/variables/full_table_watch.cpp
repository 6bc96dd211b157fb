/*
 * Watches stack on each thread: a new one becomes the innermost, and its destructor brings back
 * the one it hid, so watches must end in the reverse order of their making, and NoteRefusal and
 * IsStopping see only the innermost.
 */
#include "core/variables/full_table_watch.h"

namespace {

// The innermost watch standing on this thread.
thread_local CFullTableWatch* t_watch = nullptr;

} // namespace

CFullTableWatch::CFullTableWatch() : outer_(t_watch) { t_watch = this; }

CFullTableWatch::~CFullTableWatch() { t_watch = outer_; }

std::string CFullTableWatch::Describe() const {
    return "more than a table of " + std::to_string(capacity_) + " entries takes (full at \"" + firstName_ +
           "\")";
}

bool CFullTableWatch::NoteRefusal(std::string_view name, int capacity) {
    CFullTableWatch* const watch = t_watch;
    if (!watch)
        return false;
    // Only the first refusal's name and capacity are kept; later refusals just return true.
    if (!watch->met_) {
        watch->met_ = true;
        watch->firstName_.assign(name);
        watch->capacity_ = capacity;
    }
    return true;
}

bool CFullTableWatch::IsStopping() { return t_watch && t_watch->met_; }
