// The built-in functions, one per script name (world/builtin_table.cpp).
// Each reads its arguments as it needs them (text, integer or float, no
// type test) and returns false only for its own listed failures.
#pragma once

#include "world/builtin_table.h"

// Random numbers.
bool BuiltinRandomInt(const SBuiltinCall& call);
bool BuiltinRandomFloat(const SBuiltinCall& call);

// Screen, sound, hints and timers.
bool BuiltinFadeOut(const SBuiltinCall& call);
bool BuiltinBlackOut(const SBuiltinCall& call);
bool BuiltinFadeIn(const SBuiltinCall& call);
bool BuiltinMessage(const SBuiltinCall& call);
bool BuiltinStartMusic(const SBuiltinCall& call);
bool BuiltinActivateHint(const SBuiltinCall& call);
bool BuiltinPlaySoundFx(const SBuiltinCall& call);
bool BuiltinSetTimer(const SBuiltinCall& call);
bool BuiltinScreenMessage(const SBuiltinCall& call);
bool BuiltinScreenMessageUp(const SBuiltinCall& call);
bool BuiltinPlayMovie(const SBuiltinCall& call);

// Journal and map markers.
bool BuiltinActivateEntry(const SBuiltinCall& call);
bool BuiltinDeactivateEntry(const SBuiltinCall& call);
bool BuiltinRemapEntry(const SBuiltinCall& call);
bool BuiltinCheckEntry(const SBuiltinCall& call);
bool BuiltinUpdateMap(const SBuiltinCall& call);
