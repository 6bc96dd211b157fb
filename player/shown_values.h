// The attack, defence and damage the character screen and the skill chart
// show for the active weapon ("weapon_active" 1 primary, else secondary),
// with the conditions and disabled body parts that change them.
#pragma once

class CLevel;

int GetShownAttack(CLevel& level);
int GetShownDefense(CLevel& level);
int GetShownDamageMin(CLevel& level);
int GetShownDamageMax(CLevel& level);
