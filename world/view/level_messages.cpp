// Messages of the level: floating messages that rise over an entity and
// fade (a hit, an item taken, time passed), the one fixed screen message the
// status overlay shows, and the label of the item under the cursor. The
// floating messages live in numbered level variables ("message_delay<i>",
// "message_text<i>", "message_color<i>", "message_x<i>", "message_y<i>"),
// live slots first: the clock counts them down and closes the gaps.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/screens/text_process.h"
#include "world/level/level_processes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

std::string Slot(const char* name, int index) { return name + FormatInt(index); }

// Colours by message colour code.
struct SMessageColour {
    float red, green, blue;
};
constexpr std::array<SMessageColour, 5> kMessageColours = {{
    {0.2f, 0.2f, 0.9f}, // blue
    {1.0f, 0.2f, 0.2f}, // red
    {0.2f, 1.0f, 0.2f}, // green (awards)
    {1.0f, 1.0f, 1.0f}, // white (time passing, screen messages)
    {0.8f, 0.8f, 0.2f}, // yellow (items and money)
}};

// A message rises one unit a tick from this many ticks before its end.
constexpr int kRiseTicks = 90;
// The item label fades out over its last ticks.
constexpr int kLabelFadeTicks = 15;

} // namespace

// A message added near a live one of more than 20 ticks (within 80 units
// across and 20 up or down of the point that one was added at) lives longer
// by what that one has beyond 20 ticks; of several, the last counts.
void CLevel::AddFloatingMessage(const CEntity* entity, const std::string& text, int colour) {
    const float x = entity ? entity->GetCenterX() : GetPositionX();
    const float y = entity ? entity->GetCenterY() : GetPositionY();
    int index = 0;
    int extra = 0;
    for (; index < kMaxFloatingMessages; ++index) {
        const int delay = VariableInt(*this, Slot("message_delay", index));
        if (delay <= 0)
            break;
        if (delay > 20 && std::fabs(VariableFloat(*this, Slot("message_x", index)) - x) < 80.0f &&
            std::fabs(VariableFloat(*this, Slot("message_y", index)) - y) < 20.0f)
            extra = delay - 20;
    }
    // A swarm of messages must not fill the level's variables.
    if (index >= kMaxFloatingMessages)
        return;
    GetVariable(Slot("message_delay", index))->SetInt(40 + extra);
    GetVariable(Slot("message_color", index))->SetInt(colour);
    GetVariable(Slot("message_text", index))->SetString(text);
    GetVariable(Slot("message_x", index))->SetFloat(x);
    GetVariable(Slot("message_y", index))->SetFloat(y);
}

void CLevel::SetSimpleMessage(const std::string& text, int colour, float y, float x) {
    CVariableTable& globals = LevelGlobals();
    globals.GetVariable("smpl_message_delay")->SetInt(80);
    globals.GetVariable("smpl_message_color")->SetInt(colour);
    globals.GetVariable("smpl_message_text")->SetString(text);
    globals.GetVariable("smpl_message_y")->SetFloat(y);
    globals.GetVariable("smpl_message_x")->SetFloat(x);
}

void CLevel::ShowItemLabel() {
    CVariable* const delay = FindVariable("item_delay");
    if (!delay || delay->GetInt() <= 0)
        return;
    const int left = delay->GetInt();
    delay->SetInt(left - 1);
    CTextProcess* const text = FindSmallText();
    if (!text)
        return;
    text->SetColour(1.0f, 1.0f, 1.0f);
    text->SetAlignment(0);
    if (left >= kLabelFadeTicks)
        text->SetAlpha(1.0f);
    else
        text->SetAlphaFade(0.0f, 0.06f);
    text->PrintAt(this, VariableFloat(*this, "item_x"), VariableFloat(*this, "item_y"),
                  VariableText(*this, "item_text"));
}

void CLevel::ShowFloatingMessages() {
    CTextProcess* const text = FindSmallText();
    int index = 0;
    while (index < kMaxFloatingMessages) {
        CVariable* const delay = FindVariable(Slot("message_delay", index));
        if (!delay || delay->GetInt() <= 0)
            return;
        const int left = delay->GetInt();
        if (text && left <= kRiseTicks) {
            const int colour = VariableInt(*this, Slot("message_color", index));
            if (colour >= 0 && colour < static_cast<int>(kMessageColours.size()))
                text->SetColour(kMessageColours[colour].red, kMessageColours[colour].green,
                                kMessageColours[colour].blue);
            text->SetAlignment(0);
            text->SetAlpha(left < 10 ? static_cast<float>(left) / 10.0f
                                     : std::min(static_cast<float>(kRiseTicks - left) / 10.0f, 1.0f));
            text->PrintAt(this, VariableFloat(*this, Slot("message_x", index)),
                          VariableFloat(*this, Slot("message_y", index)) +
                              static_cast<float>(kRiseTicks - left),
                          VariableText(*this, Slot("message_text", index)));
        }
        if (left > 1) {
            delay->SetInt(left - 1);
            ++index;
            continue;
        }
        // Expired: the later messages move down over it, up to and with the
        // first free slot, and this slot is looked at again.
        for (int j = index; j < kMaxFloatingMessages; ++j) {
            const bool free = VariableInt(*this, Slot("message_delay", j + 1)) <= 0;
            for (const char* field :
                 {"message_delay", "message_text", "message_color", "message_x", "message_y"}) {
                const std::string value(VariableText(*this, Slot(field, j + 1)));
                GetVariable(Slot(field, j))->SetString(value);
            }
            if (free)
                break;
        }
    }
}
