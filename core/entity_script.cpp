// The script attached to an entity: made once from text or an .ai file,
// with the entity as its "this.", and run as often as the game asks.
#include "core/entity.h"

#include "core/script.h"
#include "core/script_file.h"
#include "core/services.h"

bool CEntity::CreateScript(std::string_view name, std::string_view text) {
    const bool hadNone = !script_;
    // The old record goes first: a script may replace itself only between runs.
    script_.reset();
    script_ = std::make_unique<CScript>(name, text, this);
    return hadNone;
}

bool CEntity::LoadScript(std::string_view name, std::string_view file) {
    std::string text;
    if (!LoadScriptFile(file, text))
        return false;
    CreateScript(name, text);
    return true;
}

bool CEntity::RunScript() {
    if (!script_)
        return false;
    if (script_->Execute())
        return true;
    LogPrintf("Error executing Script. Segment: %d\n", animation_);
    return false;
}

void CEntity::DeleteScript() { script_.reset(); }
