// Focus navigation among the UI elements of a screen. A screen builds its
// buttons, slots and rows as entities of its own process and registers
// them as elements; once a tick its update calls UpdateNavigation, which
// moves the focus by arrow keys, mouse hover and shortcuts, drives each
// element's look (animation 1 idle, 2 focused, 4 pressed, 3 released,
// highlight alpha, a one-unit press offset) and reports what happened to
// the focused element. Every bit of state is a variable of the element or
// of the process, so scripts and the console can read and set it.
#pragma once

#include <string>
#include <string_view>

class CProcess;

// Element flags ("uiflags").
enum EUiFlags {
    kUiKeepsFocus = 1,  // keeps the focus away from the cursor; takes Space, Enter, Delete
    kUiPressOffset = 2, // moves by (+1, -1) while pressed
    kUiOwnAlpha = 4,    // the highlight alpha is left alone
};

// Bits of the mask UpdateNavigation returns.
enum EUiEvents {
    kUiHovered = 1,
    kUiWentDown = 2,
    kUiDown = 4,
    kUiActivated = 8,
    kUiDoubleOrAccept = 16,
    kUiDelete = 32,
    kUiWentDownByClick = 64,
    kUiDoubleByClick = 128,
    kUiSecondaryClick = 256,
};

void RegisterElement(CProcess& process, std::string_view key, int flags);
void RegisterElementIndexed(CProcess& process, std::string_view name, int index, int flags);
void UnregisterElement(CProcess& process, std::string_view key);
void UnregisterElementIndexed(CProcess& process, std::string_view name, int index);
void UnregisterAllElements(CProcess& process);

void SetUpElement(CProcess& process, std::string_view key, std::string_view neighbour);
void SetDownElement(CProcess& process, std::string_view key, std::string_view neighbour);
void SetLeftElement(CProcess& process, std::string_view key, std::string_view neighbour);
void SetRightElement(CProcess& process, std::string_view key, std::string_view neighbour);
void SetUpElementIndexed(CProcess& process, std::string_view name, int index, std::string_view neighbour);
void SetUpElementToIndexed(CProcess& process, std::string_view key, std::string_view name, int index);
void SetUpElementBothIndexed(CProcess& process, std::string_view name, int index,
                             std::string_view neighbourName, int neighbourIndex);
void SetDownElementIndexed(CProcess& process, std::string_view name, int index, std::string_view neighbour);
void SetDownElementBothIndexed(CProcess& process, std::string_view name, int index,
                               std::string_view neighbourName, int neighbourIndex);
void SetLeftElementBothIndexed(CProcess& process, std::string_view name, int index,
                               std::string_view neighbourName, int neighbourIndex);
void SetRightElementBothIndexed(CProcess& process, std::string_view name, int index,
                                std::string_view neighbourName, int neighbourIndex);

void SetShortcut(CProcess& process, std::string_view key, int action);
void SetShortcutIndexed(CProcess& process, std::string_view name, int index, int action);
void SetFocus(CProcess& process, std::string_view key);

// Once a tick from the screen's update. Returns the event mask; when it is
// not 0 the focused element's key is written to focused.
int UpdateNavigation(CProcess& process, std::string& focused);
