// Registration and wiring of UI elements: the element and process
// variables that UpdateNavigation (ui_navigation_update.cpp) reads.
#include "runtime/screens/ui_navigation.h"

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/variables/variable.h"

namespace {

// Builds an element key by appending the decimal index to the name, e.g. ("slot", 3) gives "slot3"
// and ("slot", -1) gives "slot-1". Every Indexed variant below goes through it.
std::string Join(std::string_view name, int index) { return std::string(name) + std::to_string(index); }

// Writes the neighbour key into one direction variable of the element. It does nothing when the
// key names no entity. The neighbour itself is not checked here; MoveFocusByArrows follows it only
// if FindEntity resolves it.
void SetNeighbour(CProcess& process, std::string_view key, const char* direction,
                  std::string_view neighbour) {
    if (CEntity* const element = process.FindEntity(key))
        element->GetVariable(direction)->SetString(neighbour);
}

} // namespace

// A missing entity or one already registered is left alone, so a second call does not reset its
// flags, shortcut or look. The shortcut starts at -1, which the input tests in UpdateNavigation
// treat as never pressed, held or released.
void RegisterElement(CProcess& process, std::string_view key, int flags) {
    CEntity* const element = process.FindEntity(key);
    if (!element || element->GetVariable("uielement")->IsTrue())
        return;
    element->GetVariable("uielement")->SetBool(true);
    element->GetVariable("uishortcut")->SetInt(-1);
    element->GetVariable("uiflags")->SetInt(flags);
    // Without kUiOwnAlpha the highlight starts hidden; UpdateNavigation fades it in while focused
    // and out otherwise.
    if (!(flags & kUiOwnAlpha))
        element->SetAlpha(0.0f);
    // Animation 1 is the idle look; the first focused tick turns it into 2.
    element->SetAnimation(1);
    element->Update(false);
}

void RegisterElementIndexed(CProcess& process, std::string_view name, int index, int flags) {
    RegisterElement(process, Join(name, index), flags);
}

// Only the uielement flag is cleared; flags, shortcut, neighbour keys and animation stay. If the
// focus names this element, CheckFocus clears it on the next UpdateNavigation.
void UnregisterElement(CProcess& process, std::string_view key) {
    CEntity* const element = process.FindEntity(key);
    if (!element)
        return;
    CVariable* const flag = element->GetVariable("uielement");
    if (flag->IsTrue())
        flag->SetBool(false);
}

void UnregisterElementIndexed(CProcess& process, std::string_view name, int index) {
    UnregisterElement(process, Join(name, index));
}

// Walks every entity of the process. FindVariable may return null, so entities that never had the
// flag are skipped. Unlike UnregisterElement, this also sets each element's animation to 0.
void UnregisterAllElements(CProcess& process) {
    for (int i = 0; i < process.GetEntityCount(); ++i) {
        CEntity* const entity = process.GetEntityAt(i);
        CVariable* const flag = entity->FindVariable("uielement");
        if (flag && flag->IsTrue()) {
            entity->SetAnimation(0);
            flag->SetBool(false);
        }
    }
}

// Links are one-way: only the element at key gets the variable. For the arrow to come back, the
// neighbour needs the opposite link set as well.
void SetUpElement(CProcess& process, std::string_view key, std::string_view neighbour) {
    SetNeighbour(process, key, "uiupelement", neighbour);
}
void SetDownElement(CProcess& process, std::string_view key, std::string_view neighbour) {
    SetNeighbour(process, key, "uidownelement", neighbour);
}
void SetLeftElement(CProcess& process, std::string_view key, std::string_view neighbour) {
    SetNeighbour(process, key, "uileftelement", neighbour);
}
void SetRightElement(CProcess& process, std::string_view key, std::string_view neighbour) {
    SetNeighbour(process, key, "uirightelement", neighbour);
}
// The element's key is joined from name and index; the neighbour key is used as given.
void SetUpElementIndexed(CProcess& process, std::string_view name, int index, std::string_view neighbour) {
    SetUpElement(process, Join(name, index), neighbour);
}
// The element's key is used as given; the neighbour key is joined from name and index.
void SetUpElementToIndexed(CProcess& process, std::string_view key, std::string_view name, int index) {
    SetUpElement(process, key, Join(name, index));
}
void SetUpElementBothIndexed(CProcess& process, std::string_view name, int index,
                             std::string_view neighbourName, int neighbourIndex) {
    SetUpElement(process, Join(name, index), Join(neighbourName, neighbourIndex));
}
void SetDownElementIndexed(CProcess& process, std::string_view name, int index, std::string_view neighbour) {
    SetDownElement(process, Join(name, index), neighbour);
}
void SetDownElementBothIndexed(CProcess& process, std::string_view name, int index,
                               std::string_view neighbourName, int neighbourIndex) {
    SetDownElement(process, Join(name, index), Join(neighbourName, neighbourIndex));
}
void SetLeftElementBothIndexed(CProcess& process, std::string_view name, int index,
                               std::string_view neighbourName, int neighbourIndex) {
    SetLeftElement(process, Join(name, index), Join(neighbourName, neighbourIndex));
}
void SetRightElementBothIndexed(CProcess& process, std::string_view name, int index,
                                std::string_view neighbourName, int neighbourIndex) {
    SetRightElement(process, Join(name, index), Join(neighbourName, neighbourIndex));
}

// action is an input action id. While it is held, UpdateNavigation gives this element the focus
// from anywhere (unless a text line is attached) and treats the element as pressed.
void SetShortcut(CProcess& process, std::string_view key, int action) {
    if (CEntity* const element = process.FindEntity(key))
        element->GetVariable("uishortcut")->SetInt(action);
}

void SetShortcutIndexed(CProcess& process, std::string_view name, int index, int action) {
    SetShortcut(process, Join(name, index), action);
}

// The key is stored unchecked; the next UpdateNavigation clears it in CheckFocus unless it names a
// registered element.
void SetFocus(CProcess& process, std::string_view key) {
    process.GetVariable("uifocusedelement")->SetString(key);
}
