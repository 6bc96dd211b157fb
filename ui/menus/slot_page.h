// The page of save slots that the load and save screens share: 99 slots,
// nine to a page, slot 0 the quick save ("quicksave"), slot n the folder
// "save<n>". The page shown is the engine variable "saveseed" (the slot on
// the first row), so both screens open where either was left, also in a
// later run. The selection ("saveid", -1 for none) frames its row and shows
// the slot's screenshot; the row texts are "line0" to "line8". Everything
// lives in the screen process's variables and entities, so these are
// helpers over a CProcess that both screen classes call.
#pragma once

#include <string>
#include <string_view>

class CProcess;

constexpr int kSlotCount = 99;
constexpr int kSlotRows = 9;
constexpr int kLastPageSeed = 90;

// The folder name of a slot: "quicksave" for 0, "save<n>" otherwise.
std::string SlotName(int slot);

// The first slot of the page shown. A value that is no page's first slot
// (a hand-edited configuration file) stands for the first page.
int GetSaveSeed();
void SetSaveSeed(int seed);

// The selected slot, -1 for none.
int GetSelectedSlot(CProcess& screen);

// Building the screen: position, elements with their focus links, the
// entrance, no action, no selection, the focus on the first row, the row
// texts, and the caches purged.
void BuildSlotScreen(CProcess& screen, std::string_view title, std::string_view quickSaveText);

// The nine row texts of the page: the quick save text on the first page's
// first row, a saved slot's description, else the empty-slot text.
void FillSlotLines(CProcess& screen, std::string_view quickSaveText);

// No selection: no frame, the empty preview.
void DropSelection(CProcess& screen);
// Selects the slot shown on a row: the frame on the row, its preview.
void SelectSlot(CProcess& screen, int slot, int row);

// The row of an element named "slot<row>", or -1 for any other name.
int SlotRow(std::string_view element);

// The page buttons on the tick they go down: the page before or after,
// wrapping, then no selection and the new rows. True when the element was
// a page button.
bool TurnPage(CProcess& screen, const std::string& element, std::string_view quickSaveText);
// Deletes the selected slot (none: nothing), then no selection, the rows
// again and the caches purged.
void DeleteSelectedSlot(CProcess& screen, std::string_view quickSaveText);

// The delete label, the row numbers and the row texts on "smalltext". The
// row of a selected slot other than the quick save may show another text
// with a caret (the save screen's description being typed).
struct CSlotRowEdit {
    const char* text = nullptr;
    int caret = -1;
};
void PrintSlotRows(CProcess& screen, const CSlotRowEdit& edit = {});

// The elements in their fixed drawing order.
void DrawSlotScreen(CProcess& screen);

// A description as a row shows it: its first line only.
std::string FirstLine(std::string_view text);
