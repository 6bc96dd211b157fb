// The steps of the HUD's per-tick displays, each in the file of its
// subject (hud_displays.cpp: the item rows, equipment, status icons and the
// container panel; hud_gauges.cpp: the health gauge, the chakra lights,
// bar and skill name; hud_notices.cpp: the dialogue fade, the error line
// and the hint button), and the little they share.
#pragma once

#include <string>
#include <string_view>

class CEntity;
class CProcess;
class CVariableTable;

namespace hud {

// The navigation's result of this tick; empty and 0 when none ran.
struct SNavigation {
    const std::string& element;
    int events;
    bool WentDownOn(std::string_view name) const;
};

CVariableTable& Globals();
int GlobalInt(const std::string& name);
std::string GlobalText(const std::string& name);
// The level process and its running cutscene (null when there is none).
CProcess* Level();
CEntity* Cutscene();
// The status overlay stands in the overlay's place: no screen is open.
bool StatusOverlayShown();

// An item by its icon at scale 1 or, emphasised, by its examine picture
// at scale 0.6; the flat scale sets z to 0 (the equipment slots).
void ShowItem(CEntity& element, const std::string& item, bool emphasised, bool flatScale = false);
// An empty place: hidden, the empty picture, scale 1.
void ShowEmptyPlace(CEntity& element);
// The number after the last of the marker in an element name ("inventory3"
// gives 3 after 'y'); -1 when no number follows.
int IndexAfterLast(const std::string& element, char marker);

void UpdateItemRows(CProcess& hud, const SNavigation& navigation);
void UpdateStatusIcons(CProcess& hud);
void UpdateContainerPanel(CProcess& hud, const SNavigation& navigation);

void UpdateHealthGauge(CProcess& hud);
void FadeHealthGaugeOut(CProcess& hud);
void UpdatePortrait(CProcess& hud);
void UpdateChakraDisplays(CProcess& hud);
// The chakra bar's value (500 is full), kept from tick to tick.
float ChakraBarValue();

void FadeDialoguePanel(CProcess& hud);
void ShowErrorLine(CProcess& hud);
void UpdateHintButton(CProcess& hud);

} // namespace hud
