// The player's and the characters' services installed for as long as the
// object lives, as the program installs them; the previous set comes back
// after. For tests whose levels need a player and characters that behave.
#pragma once

#include "characters/character_services.h"
#include "player/player_services.h"
#include "world/level/level_services.h"

class CInstalledLevelServices {
public:
    CInstalledLevelServices() {
        CLevelServices services;
        InstallPlayerServices(services);
        InstallCharacterServices(services);
        previous_ = SetLevelServices(services);
    }
    ~CInstalledLevelServices() { SetLevelServices(previous_); }
    CInstalledLevelServices(const CInstalledLevelServices&) = delete;
    CInstalledLevelServices& operator=(const CInstalledLevelServices&) = delete;

private:
    CLevelServices previous_;
};
