// The 53 input actions and the key code each is bound to by default.
// Actions 0 to 16 are fixed (arrows, mouse buttons, activation, Escape,
// Delete, the console key); 17 to 52 can be bound by the player.
#pragma once

#include <array>

// Every action by what it does; where two keys share a role (the arrows
// and the number pad) each has its own action. Actions whose role the game
// leaves open are named after their default key.
enum EInputAction : int {
    kActionUp = 0,
    kActionUpNumPad = 1,
    kActionDown = 2,
    kActionDownNumPad = 3,
    kActionLeft = 4,
    kActionLeftNumPad = 5,
    kActionRight = 6,
    kActionRightNumPad = 7,
    kActionMouseButton1 = 8, // these two mark the mouse active while held
    kActionMouseButton2 = 9,
    kActionActivate = 10, // Space
    kActionActivateEnter = 11,
    kActionActivateNumPadEnter = 12,
    kActionEscape = 13,
    kActionDelete = 14,
    kActionDeleteNumPad = 15,
    kActionConsole = 16,
    kActionMoveForward = 17,
    kActionMoveBack = 18,
    kActionMoveLeft = 19,
    kActionMoveRight = 20,
    kActionPrimaryClick = 21,
    kActionSecondaryClick = 22,
    kActionStance = 23,
    kActionStateChange = 24,
    kActionKeyE = 25,
    kActionHotKey1 = 26,
    kActionHotKey2 = 27,
    kActionHotKey3 = 28,
    kActionWheelUp = 29,
    kActionWheelDown = 30,
    kActionSlot1 = 31, // keys 1 to 9, then 0 for slot 10
    kActionSlot2 = 32,
    kActionSlot3 = 33,
    kActionSlot4 = 34,
    kActionSlot5 = 35,
    kActionSlot6 = 36,
    kActionSlot7 = 37,
    kActionSlot8 = 38,
    kActionSlot9 = 39,
    kActionSlot10 = 40,
    kActionHighlight = 41,
    kActionGameMenu = 42,
    kActionSkillSelect = 43,
    kActionMap = 44,
    kActionSkillChart = 45,
    kActionInventory = 46,
    kActionJournal = 47,
    kActionQuickSave = 48,
    kActionQuickLoad = 49,
    kActionScreenshot = 50,
    kActionNumPlus = 51,
    kActionNumMinus = 52,
};

constexpr int kActionCount = 53;
constexpr int kFirstBindableAction = kActionMoveForward;
constexpr int kLastBindableAction = kActionNumMinus;

extern const std::array<int, kActionCount> g_defaultKeyBindings;
