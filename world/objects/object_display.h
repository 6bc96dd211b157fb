// How world objects and items lying in the level look from tick to tick:
// their show and hide requests, the red blink while the highlight key is
// held and the tint they fade back to, and the text shown over them.
#pragma once

#include <string_view>

class CEntity;
class CLevel;
class CProcess;

// Grey by day on flat levels, the night tint otherwise.
void SetPlainTint(CEntity& entity);

// "is_enabled" shows the entity for day and night, "is_disabled" hides it;
// each request is cleared when served.
void ServeShowRequests(CEntity& entity);

// While the highlight key is held the entity turns red, then blinks every
// 15 ticks, drawn without lights; afterwards it is lit again and fades back
// to its tint (brighter while the cursor is over it).
void UpdateHighlight(CEntity& entity, bool cursorEntity);

// Ticks a text shows over an object or item.
inline constexpr int kDisplayTicks = 120;
// The entity's display text for kDisplayTicks from now.
void ShowDisplayText(CEntity& entity, std::string_view text);

// The player (when there is one) speaks a voice file (when one is named).
void PlayPlayerVoice(CLevel& level, std::string_view voice);

// Prints white text centred over the entity's centre in "smalltext", at
// the given alpha, or fading out when fade is set.
void PrintOverEntity(CProcess& level, CEntity& entity, std::string_view text, float alpha, bool fade);
