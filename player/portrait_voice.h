// What the player shows and says: the portrait number ("portrait", 0 to 6)
// the interface draws by his state, health and tiredness; the voice lines,
// drawn at random from a voice array of the globals (a prefix such as
// "say_hungryA" followed by 0, 1, 2 ... each naming a recording under
// "<player_directory>voices/", the array ending at the first gap); and the
// return of what the cursor holds when he is clicked.
#pragma once

#include <string_view>

class CEntity;
class CLevel;

// The portrait numbers.
enum PlayerPortrait : int {
    kPortraitCalm = 0,
    kPortraitFighting = 1,
    kPortraitTired = 2,
    kPortraitHit = 3,
    kPortraitFightingHurt = 4,
    kPortraitPointing = 5, // the cursor shows frame 6 or 8
    kPortraitHurt = 6,
};

// Once a tick: the portrait for his state; states other than "normal",
// "fighting" and "bowaim" keep the last one.
void UpdatePlayerPortrait(CLevel& level, CEntity& player);
// One random line of the voice array, played as a voice on the charge glow
// "sfxCharge"; nothing for an empty array or without the glow.
void PlayerSay(CLevel& level, std::string_view array);
// The player clicked himself: coins and the pouch on the cursor go to the
// money, other items into the inventory; with nothing on the cursor he
// says "say_datsme".
void ReturnCursorItem(CLevel& level, CEntity& player, int kind);
