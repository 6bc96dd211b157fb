// The media lock: held around every stop of the music or a movie and by the
// media thread while it looks after a playing movie, so that the main
// thread, the media thread and the window's event handling never stop or
// start media at the same time. Re-entrant; it lives for the program run.
#pragma once

#include <mutex>

std::recursive_mutex& MediaLock();
