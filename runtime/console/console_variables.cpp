// Console names that show or set variables: "engine.V", "engine.P.V",
// "engine.P.E.V" and "globals.V", and the details printed for a process
// ("engine.P.") and an entity ("engine.P.E.").
#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/services.h"
#include "core/variables/numbers.h"
#include "runtime/console/console_commands.h"
#include "runtime/engine.h"

namespace {

const char* YesNo(bool flag) { return flag ? "yes" : "no"; }

// Numbers in the C locale's "%g".
std::string G(float value) { return FormatFloatG(value); }

// Showing never creates the variable; setting does.
void ShowOrSet(CVariableTable& table, const std::string& word, std::string_view name,
               const std::optional<std::string>& argument) {
    // The presence of an argument picks the mode, so an empty argument still sets the variable to
    // empty text rather than showing it.
    if (argument) {
        table.GetVariable(name)->SetString(*argument);
        return;
    }
    // Messages echo the whole typed word, for example "engine.menu.volume", not the short name
    // looked up in the table.
    if (const CVariable* variable = table.FindVariable(name))
        LogPrintf("%s is \"%s\"\n", word.c_str(), variable->GetString());
    else
        LogPrintf("%s is not defined.\n", word.c_str());
}

// brackets gives "(x, y, z)" for positions and plain space-separated values for rotation and
// scale. The label is left-justified in an 18-character column so the values line up.
void PrintTriple(const char* label, float x, float y, float z, bool brackets) {
    if (brackets)
        LogPrintf("      %-18s(%s, %s, %s)\n", label, G(x).c_str(), G(y).c_str(), G(z).c_str());
    else
        LogPrintf("      %-18s%s %s %s\n", label, G(x).c_str(), G(y).c_str(), G(z).c_str());
}

// Position, rotation and scale with their targets and steps, then the delay.
void PrintMotion(const CMotion& motion, bool withAnchor) {
    LogPrintf("    translation:\n");
    // Only entities pass withAnchor. The anchor line prints the pair GetDelayX and GetDelayY.
    if (withAnchor)
        LogPrintf("      anchor:\t\t        (%s, %s)\n", G(motion.GetDelayX()).c_str(),
                  G(motion.GetDelayY()).c_str());
    PrintTriple("current:", motion.GetPositionX(), motion.GetPositionY(), motion.GetPositionZ(), true);
    PrintTriple("target:", motion.GetTargetX(), motion.GetTargetY(), motion.GetTargetZ(), true);
    // The translation increment has two values, planar and vertical speed, unlike the three-axis
    // steps of rotation and scale below.
    LogPrintf("      increment:        %s %s\n", G(motion.GetPlanarSpeed()).c_str(),
              G(motion.GetVerticalSpeed()).c_str());
    LogPrintf("    rotation:\n");
    PrintTriple("current:", motion.GetRotationX(), motion.GetRotationY(), motion.GetRotationZ(), false);
    PrintTriple("target:", motion.GetRotationTargetX(), motion.GetRotationTargetY(),
                motion.GetRotationTargetZ(), false);
    PrintTriple("increment:", motion.GetRotationStepX(), motion.GetRotationStepY(), motion.GetRotationStepZ(),
                false);
    LogPrintf("    scaling:\n");
    PrintTriple("current:", motion.GetScaleX(), motion.GetScaleY(), motion.GetScaleZ(), false);
    PrintTriple("target:", motion.GetScaleTargetX(), motion.GetScaleTargetY(), motion.GetScaleTargetZ(),
                false);
    PrintTriple("increment:", motion.GetScaleStepX(), motion.GetScaleStepY(), motion.GetScaleStepZ(), false);
    // Integers shown as tick phase over speed divisor, e.g. "2/4".
    LogPrintf("    delay:              %d/%d\n", motion.GetTickPhase(), motion.GetSpeedDivisor());
}

// Printed when the word ends right after the process name, so the header reads like
// "engine.menu.<details>:".
void PrintProcessDetails(const std::string& word, const CProcess& process) {
    LogPrintf("%s<details>:\n", word.c_str());
    LogPrintf("    view corner:        (%s, %s)\n", G(process.GetViewX()).c_str(),
              G(process.GetViewY()).c_str());
    LogPrintf("    view size:          (%s, %s)\n", G(process.GetViewWidth()).c_str(),
              G(process.GetViewHeight()).c_str());
    LogPrintf("    view aspect ratio:  %s\n", G(process.GetViewAspect()).c_str());
    LogPrintf("    sound dist. factor: %s\n", G(process.GetSoundDistanceFactor()).c_str());
    LogPrintf("    z-buffering:        %s\n", YesNo(process.IsZBuffering()));
    // The process is passed as its CMotion base with no anchor line.
    PrintMotion(process, false);
}

void PrintBlend(const char* label, float a, float r, float g, float b) {
    LogPrintf("      %-18s%s %s %s %s\n", label, G(a).c_str(), G(r).c_str(), G(g).c_str(), G(b).c_str());
}

// Printed when the word ends right after the entity key, e.g. "engine.menu.3.<details>:".
void PrintEntityDetails(const std::string& word, const CEntity& entity) {
    LogPrintf("%s<details>:\n", word.c_str());
    LogPrintf("    renderer:           \"%s\"\n", entity.GetRendererName().c_str());
    LogPrintf("    visible:             %s\n", YesNo(entity.IsVisible()));
    LogPrintf("    light/ shadow / reflection:\t       %s / %s / %s\n", YesNo(entity.IsLit()),
              YesNo(entity.CastsShadow()), YesNo(entity.Reflects()));
    LogPrintf("    walls:\n");
    // The flag is inverted here: walls show as enabled when AreWallsDisabled is false.
    LogPrintf("      enabled:          %s\n", YesNo(!entity.AreWallsDisabled()));
    LogPrintf("      allocated:        %d\n", entity.GetWallsAllocated());
    LogPrintf("      derived:          %d\n", entity.GetWallsInUse());
    LogPrintf("      dynamic level:    %d\n", entity.GetCollisionGroup());
    LogPrintf("    texture set:        %d\n", entity.GetTextureSet());
    LogPrintf("    sound set:          %d\n", entity.GetSoundSet());
    // Layout is animation (frame, frame time) -> code, then "(manual)" when IsAnimating is true
    // and "(auto)" otherwise.
    LogPrintf("    animation:          %d (%d, %d) -> %d %s\n", entity.GetAnimation(), entity.GetFrame(),
              entity.GetFrameTime(), entity.GetAnimationCode(), entity.IsAnimating() ? "(manual)" : "(auto)");
    LogPrintf("    blending (ARGB):\n");
    PrintBlend("current:", entity.GetAlpha(), entity.GetRed(), entity.GetGreen(), entity.GetBlue());
    PrintBlend("target:", entity.GetAlphaTarget(), entity.GetRedTarget(), entity.GetGreenTarget(),
               entity.GetBlueTarget());
    PrintBlend("increment:", entity.GetAlphaStep(), entity.GetRedStep(), entity.GetGreenStep(),
               entity.GetBlueStep());
    // Entities get the anchor line in their motion block, and the updating flag follows it.
    PrintMotion(entity, true);
    LogPrintf("    updating:           %s\n", YesNo(entity.IsUpdating()));
}

} // namespace

// Precondition: word begins with "engine.", whose length is cut off. Trace for "engine.menu.3.x":
// rest "menu.3.x", process "menu", rest2 "3.x", entity key "3", rest3 "x".
void ExecuteEngineName(const std::string& word, const std::optional<std::string>& argument) {
    const std::string_view rest = std::string_view(word).substr(std::string_view("engine.").size());
    const std::size_t dot = rest.find('.');
    // No dot means rest is an engine-level variable name, or empty for "engine." itself, which has
    // no detail listing.
    if (dot == std::string_view::npos) {
        if (rest.empty())
            LogPrintf("No details for object engine.\n");
        else
            ShowOrSet(*g_engine, word, rest, argument);
        return;
    }
    const std::string processName(rest.substr(0, dot));
    CProcess* const process = g_engine->FindProcess(processName);
    // An unknown process ends the command with a message, and any argument is dropped.
    if (!process) {
        LogPrintf("engine.%s is not a valid process.\n", processName.c_str());
        return;
    }
    const std::string_view rest2 = rest.substr(dot + 1);
    const std::size_t dot2 = rest2.find('.');
    // Same rule one level down: a variable of the process, or its details when the word ends in a
    // dot.
    if (dot2 == std::string_view::npos) {
        if (rest2.empty())
            PrintProcessDetails(word, *process);
        else
            ShowOrSet(*process, word, rest2, argument);
        return;
    }
    // Only the first two dots split the word. rest3 keeps any further dots, so "engine.P.E.a.b"
    // names the entity variable "a.b".
    const std::string entityKey(rest2.substr(0, dot2));
    CEntity* const entity = process->FindEntity(entityKey);
    if (!entity) {
        LogPrintf("engine.%s.%s is not a valid entity.\n", processName.c_str(), entityKey.c_str());
        return;
    }
    const std::string_view rest3 = rest2.substr(dot2 + 1);
    if (rest3.empty())
        PrintEntityDetails(word, *entity);
    else
        ShowOrSet(*entity, word, rest3, argument);
}

// Precondition: word begins with "globals.". Everything after that prefix, dots included, is one
// variable name in the globals table of the script scopes.
void ExecuteGlobalsName(const std::string& word, const std::optional<std::string>& argument) {
    const std::string_view rest = std::string_view(word).substr(std::string_view("globals.").size());
    if (rest.empty())
        LogPrintf("No details for object globals.\n");
    else
        ShowOrSet(g_engine->GetScriptScopes().GetGlobals(), word, rest, argument);
}
