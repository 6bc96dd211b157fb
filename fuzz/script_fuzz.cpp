// Scripts arrive in levels, saved games and from the console: any bytes
// must tokenise and run without faults. Runs are bounded by a step limit,
// since a script may loop forever by design.
#include "core/script.h"
#include "core/script_context.h"
#include "fuzz/quiet_host.h"

#include <cstdint>
#include <string_view>

namespace {

// Locals, plus built-ins whose names start with a capital A: they write
// every argument and return the argument count, like game built-ins that
// fill their caller's variables.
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
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQuietHost host;
    CFuzzContext context;
    CScript script("fuzz", std::string_view(reinterpret_cast<const char*>(data), size), nullptr);
    script.SetStepLimit(20000);
    script.Execute(context);
    script.Execute(context); // a record runs again from its first token
    return 0;
}
