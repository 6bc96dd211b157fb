// The way every overlay screen (options, video, audio, controls, load,
// save, the in-game menu, movies, hints, journal) is built, entered, used,
// left and replaced. A screen is a process registered as "overlay"; its
// panel swings in, the screen reacts to Escape and the focus navigation
// while idle, a chosen word goes into its variable "action", the panel
// swings and fades out, and once the panel is fully transparent the
// screen performs the word: it registers the next screen or closes the
// overlay.
//
// The screens keep no data of their own: every bit of state is a variable
// or an entity of the process. So the protocol is a set of helpers over a
// CProcess that each screen class calls from its Load, Update and Draw.
#pragma once

#include "runtime/screens/ui_navigation.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

class CEntity;
class CProcess;
class CTextProcess;

// Where every screen places its own process: element positions are then
// given in a frame of x 0 to 1024 and y 0 (top) to -768 (bottom).
constexpr float kScreenX = 512.0f;
constexpr float kScreenY = -384.0f;
constexpr float kScreenZ = -512.0f;

// The flags of a choice's highlight: the accept keys act on it while it
// has the focus, and it moves by one unit while held.
constexpr int kChoiceFlags = kUiKeepsFocus | kUiPressOffset;
// The flags of a dial arrow.
constexpr int kArrowFlags = kUiKeepsFocus;

// The panel's turn per tick when it swings, and its fade per tick.
constexpr float kSwingStep = 0.1f;
constexpr float kFadeStep = 0.07f;

// π as a single-precision float, 4·atan(1) computed once.
float GetPi();
// A quarter turn: the panel's turned-away angle.
float GetQuarterTurn();
// The turned-away angle of a screen: a quarter turn, or three quarters for
// a panel at the left edge (the movies screen).
float GetTurnedAwayAngle(bool leftHand);

// A name ends in a word when the first occurrence of the word in the name
// lies at its end ("cancelbutton" ends in "button").
bool NameEndsWith(std::string_view name, std::string_view word);

// ---- Load ----
// The process at (512, -384, -512), with one motion step.
void PlaceScreen(CProcess& screen);
// A new entity of the screen with the renderer, placed at (x, y, 0) and
// added under the name; null when a full table refused it.
CEntity* AddScreenElement(CProcess& screen, std::string_view name, std::string_view renderer, float x,
                          float y);
// The pair of a choice: choice + "button" (the plain picture), then
// choice + "highlight" (the focusable element, registered with the flags).
void AddScreenChoice(CProcess& screen, std::string_view choice, std::string_view renderer, float x, float y,
                     int flags = kChoiceFlags);
// Turns every element away and makes it transparent, then sets it turning
// back and fading in. "post" never turns; highlights (and with arrows also
// the names ending in "left" or "right") stay transparent for the focus
// navigation to fade in.
void StartEntrance(CProcess& screen, bool arrowsStayClear, bool leftHand = false);

// ---- Update ----
// What a screen adds to the protocol's tick.
struct CScreenSteps {
    // After Escape and the navigation while idle: the screen's reactions.
    // Null: an activated element's name becomes the action.
    void (*react)(CProcess& screen, int mask, const std::string& element) = nullptr;
    // After the elements have moved along while idle: the labels.
    void (*printLabels)(CProcess& screen) = nullptr;
    // Once the panel has faded out: performs the action. It registers a
    // process as "overlay" as its last use of the screen, which may delete
    // the screen inside that call.
    void (*perform)(CProcess& screen, const std::string& action) = nullptr;
    // The panel stands at the left edge and swings out to three quarters.
    bool leftHand = false;
};
// One tick of a protocol screen: entering, idle or leaving.
void UpdateProtocolScreen(CProcess& screen, const CScreenSteps& steps);
// The panel has not yet turned back fully.
bool IsScreenEntering(CProcess& screen);
// Every button takes the place of its highlight, then every element takes
// its tick.
void MoveElementsAlong(CProcess& screen);

// A label: the engine variable whose text is printed on an element.
struct CScreenLabel {
    const char* element;
    const char* variable;
};
// The text of an engine variable; empty when it was never set.
std::string GetMenuText(std::string_view variable);
// Labels on "text", centred on their elements: a light pass at (+2, -2),
// then a dark pass at (+1, -1).
void PrintScreenLabels(CProcess& screen, std::span<const CScreenLabel> labels);

// ---- The settings screens (video, audio, controls) ----
// Where a dial's arrows lead up and down; an empty name leaves that way
// unlinked.
struct CDialLinks {
    std::string upLeft, upRight;
    std::string downLeft, downRight;
};
// The dial's two arrows, dial + "left" and dial + "right", at (992, y):
// registered as arrows, linked to each other and on to the given elements.
void AddDialArrows(CProcess& screen, std::string_view dial, float y, const CDialLinks& links);
// The links of a dial in a column of dials: up and down to the same arrow
// of the dials above and below, down to ok from the lowest one. An empty
// name: no dial that way.
CDialLinks ColumnDialLinks(std::string_view above, std::string_view below);
// Their bottom row at y -655: defaults, cancel and ok, linked to each other
// and up to the given elements.
void AddSettingsBottomRow(CProcess& screen, std::string_view upFromDefaultsAndOk,
                          std::string_view upFromCancel);
// A dial's name left of its background and its value on it, in the dark
// label colour; an empty text prints nothing.
void PrintDialLabel(CProcess& screen, CTextProcess& text, std::string_view dial, const std::string& name,
                    const std::string& value);
// A label centred on a choice: a light pass at (+1.5, -1.5), then a dark
// pass at its centre. An empty text prints nothing.
void PrintChoiceLabel(CProcess& screen, CTextProcess& text, std::string_view element,
                      const std::string& label);

// ---- Draw ----
// The named elements in the given order; missing names are skipped.
void DrawScreenElements(CProcess& screen, std::initializer_list<std::string_view> names);

// ---- Hand-over ----
// "ui"'s overlay flag false, then a plain process as "overlay".
void CloseOverlay();
// Registers the screen as "overlay" and, when a focus is given, gives it to
// the new overlay. The calling screen may be gone afterwards.
void OpenOverlayScreen(CProcess* screen, std::string_view focus = {});
