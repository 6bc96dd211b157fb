// Where the HUD's elements stand in its frame (x 0 to 1024, y 0 at the top
// to -768 at the bottom) and the sizes of its rows; shared by the element
// table, the displays and the art placement they are drawn for.
#pragma once

#include <string>

class CEntity;
class CProcess;

inline constexpr float kHudCentreX = 512.0f;
inline constexpr float kHudCentreY = -384.0f;

inline constexpr int kBarSlots = 10;
inline constexpr float kBarSlotY = -684.0f;
inline constexpr float kEquipPrimaryX = 770.0f;
inline constexpr float kEquipSecondaryX = 815.0f;
inline constexpr float BarSlotX(int position) { return 330.5f + 39.5f * static_cast<float>(position); }

inline constexpr int kContainerSlots = 5;
inline constexpr float ContainerSlotX() { return kHudCentreX + 69.0f; }
inline constexpr float ContainerSlotY(int position) {
    return kHudCentreY + 97.0f - 34.75f * static_cast<float>(position);
}

inline constexpr int kDialogueOptions = 7;

// The chakra bar starts here and grows to the right; the lights stand
// this far apart, red first.
inline constexpr float kChakraBarX = 283.0f;
inline constexpr float kChakraLightSpacing = 20.0f;

inline constexpr float kHintX = 1.0f;
inline constexpr float kHintY = -600.0f;

// An element of the HUD: placed, given its picture (when it has one),
// hidden when asked and ticked once so that its start state shows.
CEntity& AddHudElement(CProcess& hud, const std::string& name, const char* renderer, float x, float y,
                       bool hidden);
