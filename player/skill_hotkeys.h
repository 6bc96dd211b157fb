// The skill hot keys and the skill holders. Three keys (F1 to F3 by
// default) select the skill slot stored for them ("skillhotkey_color<k>",
// "skillhotkey_index<k>"); every change of the selected slot ends any
// charging or casting and gives the four hidden skill holders around the
// player ("dummySkill0" .. "dummySkill3") the looks of the selected skill.
#pragma once

#include <string_view>

class CLevel;

// Once a tick: the first hot key pressed that holds a slot selects it
// (nothing while the skill-selection key is held).
void UpdateSkillHotkeys(CLevel& level);
// Charging and casting end; the holders follow the selection.
void StopSkillCharge(CLevel& level);
// The holders given the looks of the selected colour and slot; a selection
// without looks of its own leaves them as they are.
void UpdateSkillEffects(CLevel& level);
// The level's entity of that name (or prefix and index) takes the renderer
// file as its look and asks for its textures; missing entities are skipped.
void ShowNamedEntity(CLevel& level, std::string_view name, std::string_view renderer);
void ShowNamedEntityN(CLevel& level, std::string_view prefix, int index, std::string_view renderer);
