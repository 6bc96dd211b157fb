/*
 * Forwards each media hook to the matching free function. The :: qualifier picks the global
 * function, since the unqualified name would call the member itself. StopMedia maps to
 * StopMediaLocked.
 */
#include "runtime/media/audio_media_hooks.h"

#include "runtime/media/audio_services.h"
#include "runtime/media/movie_player.h"

bool CAudioMediaHooks::StartAudio(CEngine& engine) { return ::StartAudio(engine); }

void CAudioMediaHooks::ResumeMedia() { ResumeMovie(); }

void CAudioMediaHooks::SuspendMedia() { SuspendMovie(); }

void CAudioMediaHooks::StopMedia() { StopMediaLocked(); }

void CAudioMediaHooks::ShutdownAudio() { ::ShutdownAudio(); }

void CAudioMediaHooks::UpdateAudio(CEngine& engine) { ::UpdateAudio(engine); }

void CAudioMediaHooks::UpdateListener(CEngine& engine) { ::UpdateListener(engine); }

bool CAudioMediaHooks::StartRequestedMovie(CEngine& engine) { return ::StartRequestedMovie(engine); }
