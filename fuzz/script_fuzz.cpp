// Scripts arrive in levels, saved games and from the console: any bytes
// must tokenise and run without faults. Runs are bounded by the game's own
// step limit, since a script may loop forever by design.
//
// Every input runs twice over: with the interpreter's shortcuts (numbers
// kept beside texts, names kept between uses) and without them, when every
// value is read and written as text at each use. Both must leave the same
// locals, text for text, and write the same log.
#include "core/script/script.h"
#include "core/script/script_context.h"
#include "core/services.h"
#include "core/variables/value_shortcuts.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace {

// Keeps the log, so the two ways of running can be compared.
class CRecordingHost final : public CCoreHost {
public:
    CRecordingHost() : previous_(SetCoreHost(this)) {}
    ~CRecordingHost() override { SetCoreHost(previous_); }
    void WriteLog(std::string_view text) override { log += text; }
    void ShowFatalError(std::string_view) override { quitting_ = true; }
    bool IsVerbose() const override { return true; } // verbose paths get fuzzed too
    bool IsQuitting() const override { return quitting_; }
    std::string GetCdPath() const override { return {}; }
    void ReportFileError(std::string_view) override { quitting_ = true; }

    std::string log;

private:
    CCoreHost* previous_;
    bool quitting_ = false;
};

// Locals, plus built-ins whose names start with a capital A: they write
// every argument and return the argument count, like game built-ins that
// fill their caller's variables. The locals are copied at the end of
// every outermost run, before they are emptied.
class CFuzzContext final : public CScriptLocalContext {
public:
    bool CallBuiltin(CScript&, std::string_view name, int count, CVariable* const* arguments,
                     CVariable& result) override {
        if (name.empty() || name[0] != 'A')
            return false;
        for (int i = 0; i < count; ++i)
            arguments[i]->SetInt(i);
        result.SetInt(count);
        return true;
    }
    void EndRun(bool outermost) override {
        if (outermost) {
            left += "|";
            for (int i = 0; i < locals.GetVariableCount(); ++i)
                left +=
                    std::string(locals.GetVariableName(i)) + "=" + locals.GetVariableAt(i)->GetString() + ";";
        }
        CScriptLocalContext::EndRun(outermost);
    }

    std::string left;
};

struct Outcome {
    std::string log;
    std::string left;
    bool ok[2];
};

Outcome Run(std::string_view text, bool shortcuts) {
    SetValueShortcuts(shortcuts);
    Outcome outcome;
    {
        CRecordingHost host;
        CFuzzContext context;
        CScript script("fuzz", text, nullptr);
        outcome.ok[0] = script.Execute(context);
        outcome.ok[1] = script.Execute(context); // a record runs again from its first token
        outcome.log = std::move(host.log);
        outcome.left = std::move(context.left);
    }
    SetValueShortcuts(true);
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Outcome fast = Run(text, true);
    const Outcome plain = Run(text, false);
    if (fast.log != plain.log || fast.left != plain.left || fast.ok[0] != plain.ok[0] ||
        fast.ok[1] != plain.ok[1]) {
        std::fprintf(
            stderr,
            "the shortcuts changed the outcome\nlog with:\n%s\nwithout:\n%s\nlocals with: %s\nwithout: %s\n",
            fast.log.c_str(), plain.log.c_str(), fast.left.c_str(), plain.left.c_str());
        std::abort();
    }
    return 0;
}
