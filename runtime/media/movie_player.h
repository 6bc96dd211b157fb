// Full-screen movies. A movie is requested through CEngine::PlayMovie and
// started at the end of the next frame (StartPendingMovie). A worker of the
// decoder turns it into RGBA frames and a sound track; the media thread
// (PumpMovie, every millisecond under the media lock) picks the frame due
// at one frame a tick, dropping frames that came too late, and notices the
// end; the main thread shows the picked frame (PresentMovie) through the
// graphics side's CMovieScreen. While a movie plays the main loop runs no
// ticks and draws nothing else; Escape stops it (StopMedia).
//
// ".avi" and ".divX" names are played (both recognised by content); the
// two differ only in how a missing file is reported and how the movie
// volume applies. A movie that cannot start ends at once as if it had
// played: the playing flag clears, input is reset and the loop resyncs.
#pragma once

#include <string_view>

class CEngine;
namespace platform {
struct MovieFrame;
}

// What the graphics device does for movies, on the main thread.
class CMovieScreen {
public:
    virtual ~CMovieScreen() = default;
    // A movie of this frame size starts: make what showing its frames
    // needs (and free textures not in use). False when that failed; the
    // movie then does not play.
    virtual bool BeginMovie(int /*width*/, int /*height*/) { return true; }
    // Uploads the frame (RGBA, top row first) and presents it stretched
    // over the whole screen. False when it could not be drawn.
    virtual bool ShowMovieFrame(const platform::MovieFrame& frame) = 0;
    // The movie is over: free what BeginMovie made.
    virtual void EndMovie() {}
};

// Installs the graphics side's screen (not owned; null removes it). With
// none, movies play their sound and end on time but show nothing.
void SetMovieScreen(CMovieScreen* screen);

// Pauses the ambient stream, stops the media and plays the engine's
// pending movie (main thread, from the frame end; the caller empties the
// pending name). An unknown kind of name ends the program with the fatal
// box, and a file that does not open or decode asks for the disc or ends
// it too; but a movie that outside input asked for (a saved game's level
// or script, core/files/file_namers.h) that cannot start is only logged,
// one line, and ends as if it had played.
void StartPendingMovie(CEngine& engine);
// True when the name is of a kind that plays: the first ".avi" or ".divX"
// in it (letter case as written) ends it.
bool IsMovieName(std::string_view name);
// The frame end's movie step: when a movie is pending, starts it, empties
// the name and returns true (that frame is not presented).
bool StartRequestedMovie(CEngine& engine);

// Stops a playing movie (then input is reset, the loop resyncs and the
// main thread is woken), else the music. Callers hold the media lock where
// another thread could interfere.
void StopMedia();
// StopMedia under the media lock (Escape, Alt+Enter, quitting, shutdown).
void StopMediaLocked();

// Media thread, under the media lock: ends the movie when the engine quits
// or the movie is over, else hands the frame due to the main thread.
void PumpMovie(const CEngine& engine);
// Main thread, every pass of the loop: shows a frame the pump handed over,
// and releases the screen's movie resources once the movie is over.
void PresentMovie();

// While the window is inactive an ".avi" movie stands still (picture and
// sound); a ".divX" movie plays on. Main thread, from the device suspend
// and resume.
void SuspendMovie();
void ResumeMovie();

// Frames handed to the screen since the last movie started.
long GetMovieFramesShown();
// The sound track's volume (0 to 255), or -1 when none plays.
int GetMovieSoundVolume();
