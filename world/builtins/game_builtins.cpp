// The script built-ins, dispatched by name on the game object (the table
// is world/builtins/builtin_table.cpp). A file a built-in is given and does
// not find is logged with the script and line that named it (and, where the
// run is outside input, not asked for on the disc: core/files/origin.h).
#include "core/files/file_namers.h"
#include "core/script/script.h"
#include "core/variables/numbers.h"
#include "world/builtins/builtin_table.h"
#include "world/game/game.h"

namespace {

class CScriptLineNamer : public CFileNamer {
public:
    explicit CScriptLineNamer(const CScript& script) : script_(script) {}
    std::string DescribeNamer() const override {
        return "script " + script_.GetName() + ", line " + FormatInt(script_.GetCurrentLine());
    }

private:
    const CScript& script_;
};

} // namespace

bool CGame::CallBuiltin(CScript& script, std::string_view name, int count, CVariable* const* arguments,
                        CVariable& result) {
    const CScriptLineNamer namer(script);
    return CallBuiltinFunction(name, {count, arguments, result, nullptr, &script});
}
