#include "characters/character_services.h"

#include "characters/character_health.h"
#include "world/level_services.h"

void InstallCharacterServices(CLevelServices& services) {
    services.InitNpcStats = InitNpcStats;
    services.ExpireTimedStates = ExpireTimedStates;
    services.RecalcHealth = RecalcHealth;
}
