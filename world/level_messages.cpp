/*
 * Posts on-screen messages into level variables: floating messages in indexed slots near an entity
 * or the level's own position, and one simple message in the globals, each with a countdown delay.
 */
#include "world/level.h"

#include "core/entity.h"
#include "core/numbers.h"
#include "core/variable.h"
#include "core/variable_table.h"

#include <cmath>

void CLevel::AddFloatingMessage(const CEntity* entity, const std::string& text, int colour) {
    const float x = entity ? entity->GetCenterX() : GetPositionX();
    const float y = entity ? entity->GetCenterY() : GetPositionY();
    const auto slot = [this](const char* name, int index) { return GetVariable(name + FormatInt(index)); };
    int index = 0;
    int extra = 0;
    // Slots are reused as they expire; the table's capacity bounds them.
    for (; index < GetVariableCapacity(); ++index) {
        const int delay = slot("message_delay", index)->GetInt();
        if (delay <= 0)
            break;
        // A live message still above 20 within 80 units across and 20 up or down pushes the new
        // one later, so it outlasts its neighbour; the last such slot scanned wins.
        if (delay > 20 && std::fabs(slot("message_x", index)->GetFloat() - x) < 80.0f &&
            std::fabs(slot("message_y", index)->GetFloat() - y) < 20.0f)
            extra = delay - 20;
    }
    // With a neighbour at delay 35, extra is 15 and the new message gets 55.
    slot("message_delay", index)->SetInt(40 + extra);
    slot("message_color", index)->SetInt(colour);
    slot("message_text", index)->SetString(text);
    slot("message_x", index)->SetFloat(x);
    slot("message_y", index)->SetFloat(y);
}

void CLevel::SetSimpleMessage(const std::string& text, int colour, float y, float x) {
    CVariableTable& globals = LevelGlobals();
    // Counts down from 80, twice a floating message's base.
    globals.GetVariable("smpl_message_delay")->SetInt(80);
    globals.GetVariable("smpl_message_color")->SetInt(colour);
    globals.GetVariable("smpl_message_text")->SetString(text);
    globals.GetVariable("smpl_message_y")->SetFloat(y);
    globals.GetVariable("smpl_message_x")->SetFloat(x);
}
