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

// A message of `delay` ticks left stands this high over its point: it
// rises one unit a tick through its last kRiseTicks.
float RiseOf(int delay) { return static_cast<float>(kRiseTicks - delay); }

} // namespace

// A message that would be drawn where a live one is drawn (within 80 units
// across and 20 up or down) waits to rise 20 units under it: messages at
// one place show one after the other. Where they were added at one point,
// as for two blows on one robber, that is the live one's delay less 20
// added to the new one's 40, and nothing for one in its last 20 ticks.
// Near is measured where they are drawn, not only where they were added:
// the label over the robber and the one over the player beside him, a
// little above or below, rose into each other.
int CLevel::FloatingMessageDelay(float x, float y, int count) {
    constexpr int kLife = 40;
    // Far more than a queue of labels at one place can wait.
    constexpr int kMaxDelay = 100000;
    constexpr float kAcross = 80.0f;
    constexpr float kApart = 20.0f;
    // Where the live ones near across are drawn, read once.
    std::array<float, kMaxFloatingMessages> drawnAt{};
    int near = 0;
    for (int index = 0; index < count && index < kMaxFloatingMessages; ++index) {
        const int left = VariableInt(*this, Slot("message_delay", index));
        if (left > 0 && std::fabs(VariableFloat(*this, Slot("message_x", index)) - x) < kAcross)
            drawnAt[near++] = VariableFloat(*this, Slot("message_y", index)) + RiseOf(left);
    }
    int delay = kLife;
    // Each wait may bring it near another live one: at most one pass each.
    for (int pass = 0; pass <= near; ++pass) {
        bool moved = false;
        for (int i = 0; i < near; ++i) {
            if (std::fabs(y + RiseOf(delay) - drawnAt[i]) >= kApart)
                continue;
            // Under it by 20, the new one rising no faster: y + 90 - d = drawn - 20.
            const float under = std::ceil(y + static_cast<float>(kRiseTicks) + kApart - drawnAt[i]);
            if (under > static_cast<float>(delay)) {
                delay = under < static_cast<float>(kMaxDelay) ? static_cast<int>(under) : kMaxDelay;
                moved = true;
            }
        }
        if (!moved)
            break;
    }
    return delay;
}

void CLevel::AddFloatingMessage(const CEntity* entity, const std::string& text, int colour) {
    const float x = entity ? entity->GetCenterX() : GetPositionX();
    const float y = entity ? entity->GetCenterY() : GetPositionY();
    int index = 0;
    while (index < kMaxFloatingMessages && VariableInt(*this, Slot("message_delay", index)) > 0)
        ++index;
    // A swarm of messages must not fill the level's variables.
    if (index >= kMaxFloatingMessages)
        return;
    GetVariable(Slot("message_delay", index))->SetInt(FloatingMessageDelay(x, y, index));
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
            // Shadowed: the fight's yellow and blue wash out on sand.
            text->PrintShadowedAt(this, VariableFloat(*this, Slot("message_x", index)),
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
