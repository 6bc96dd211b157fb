/*
 * Turns the sparse list of named codes into a dense table indexed by key code, built once during
 * static initialization, and answers lookups from it. Codes absent from the list, including 0 and
 * any unlisted scan code, read as "---". Only codes outside the table's range give null.
 */
#include "runtime/key_names.h"

namespace {

// Pairs a code with its display name. The code is used directly as an index into the table, so it
// must be below kKeyCodeCount.
struct NamedKey {
    int code;
    const char* name;
};

// Every code not listed here shows as "---".
// clang-format off
constexpr NamedKey kNamedKeys[] = {
    {1, "Wheel Down"},      {2, "Wheel Up"},       {3, "Mouse 1"},        {4, "Mouse 2"},
    {5, "Mouse 3"},         {6, "Mouse 4"},        {7, "Mouse 5"},        {8, "Mouse 6"},
    {9, "Mouse 7"},         {10, "Mouse 8"},       {12, "Esc"},           {13, "1"},
    {14, "2"},              {15, "3"},             {16, "4"},             {17, "5"},
    {18, "6"},              {19, "7"},             {20, "8"},             {21, "9"},
    {22, "0"},              {23, "-"},             {24, "="},             {25, "Backspace"},
    {26, "Tab"},            {27, "Q"},             {28, "W"},             {29, "E"},
    {30, "R"},              {31, "T"},             {32, "Y"},             {33, "U"},
    {34, "I"},              {35, "O"},             {36, "P"},             {37, "["},
    {38, "]"},              {39, "Enter"},         {40, "Left Ctrl"},     {41, "A"},
    {42, "S"},              {43, "D"},             {44, "F"},             {45, "G"},
    {46, "H"},              {47, "J"},             {48, "K"},             {49, "L"},
    {50, ";"},              {51, "'"},             {52, "`"},             {53, "Left Shift"},
    {54, "\\"},             {55, "Z"},             {56, "X"},             {57, "C"},
    {58, "V"},              {59, "B"},             {60, "N"},             {61, "M"},
    {62, ","},              {63, "."},             {64, "/"},             {65, "Right Shift"},
    {66, "Num *"},          {67, "Left Alt"},      {68, "Space"},         {69, "Caps Lock"},
    {70, "F1"},             {71, "F2"},            {72, "F3"},            {73, "F4"},
    {74, "F5"},             {75, "F6"},            {76, "F7"},            {77, "F8"},
    {78, "F9"},             {79, "F10"},           {80, "Num Lock"},      {81, "Scroll Lock"},
    {82, "Num 7"},          {83, "Num 8"},         {84, "Num 9"},         {85, "Num -"},
    {86, "Num 4"},          {87, "Num 5"},         {88, "Num 6"},         {89, "Num +"},
    {90, "Num 1"},          {91, "Num 2"},         {92, "Num 3"},         {93, "Num 0"},
    {94, "Num ."},          {97, "|"},             {98, "F11"},           {99, "F12"},
    {111, "F13"},           {112, "F14"},          {113, "F15"},          {123, "Kana"},
    {126, "?"},             {132, "Convert"},      {134, "No Convert"},   {136, "Yen"},
    {137, "Num ."},         {152, "Num ="},        {155, "Previous Track"}, {156, "@"},
    {157, ":"},             {158, "_"},            {159, "Kanji"},        {160, "Stop"},
    {161, "AX"},            {162, "Unlabeled"},    {164, "Next Track"},   {167, "Num Enter"},
    {168, "Right Ctrl"},    {171, "Mute"},         {172, "Calculator"},   {173, "Play/Pause"},
    {175, "Media Stop"},    {185, "Volume Down"},  {187, "Volume Up"},    {189, "Web Home"},
    {190, "Num ,"},         {192, "Num /"},        {194, "Print Screen"}, {195, "Right Alt"},
    {208, "Pause"},         {210, "Home"},         {211, "Up Arrow"},     {212, "Page Up"},
    {214, "Left Arrow"},    {216, "Right Arrow"},  {218, "End"},          {219, "Down Arrow"},
    {220, "Page Down"},     {221, "Insert"},       {222, "Delete"},       {230, "Left Win"},
    {231, "Right Win"},     {232, "App Menu"},     {233, "Power"},        {234, "Sleep"},
    {238, "Wake"},          {240, "Web Search"},   {241, "Web Favorites"}, {242, "Web Refresh"},
    {243, "Web Stop"},      {244, "Web Forward"},  {245, "Web Back"},     {246, "My Computer"},
    {247, "Mail"},          {248, "Media Select"},
};
// clang-format on

constexpr std::array<const char*, kKeyCodeCount> BuildKeyNames() {
    // The array starts out all null, and the loop below overwrites every slot, so no slot stays
    // null.
    std::array<const char*, kKeyCodeCount> names{};
    for (const char*& name : names)
        name = "---";
    // Keyboard codes follow 11 + scan code: Esc at 12 is scan code 1, and Space at 68 is scan code
    // 57. If a code were listed twice, the later entry would win.
    for (const NamedKey& key : kNamedKeys)
        names[key.code] = key.name;
    return names;
}

} // namespace

// Public for callers that index it directly. They must keep the index within 0 to 266 themselves,
// which GetKeyName does for its callers.
const std::array<const char*, kKeyCodeCount> g_keyNames = BuildKeyNames();

const char* GetKeyName(int code) {
    // Negative codes and codes of 267 or more return null rather than "---", so a caller can tell
    // a code outside the table from an unnamed one.
    if (code < 0 || code >= kKeyCodeCount)
        return nullptr;
    // Code 0 (unbound) yields "---". Code 3 yields "Mouse 1", which is mouse button 0 under the
    // rule 3 + b.
    return g_keyNames[code];
}
