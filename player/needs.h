// The player's needs and regeneration: hunger and tiredness growing, health
// and chakra coming back, poison and the timed conditions running down,
// once a tick while he is alive.
#pragma once

class CEntity;
class CLevel;

// One tick of needs and regeneration. Stand-in until the needs are built: does nothing.
void PlayerTimeTick(CLevel& level, CEntity& player);
