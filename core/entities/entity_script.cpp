// The script attached to an entity: made once from text or an .ai file,
// with the entity as its "this.", and run as often as the game asks.
#include "core/entities/entity.h"

#include "core/script/script.h"
#include "core/script/script_file.h"
#include "core/services.h"

// A running script may replace or delete itself through a built-in: the
// record then lives on until its run has ended.
void CEntity::RetireScript() {
    if (scriptRunning_ && script_)
        retiredScript_ = std::move(script_);
    script_.reset();
}

bool CEntity::CreateScript(std::string_view name, std::string_view text) {
    const bool hadNone = !script_;
    RetireScript();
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
    if (!script_ || scriptRunning_)
        return false;
    // The script may remove this entity: it is deleted when this call ends.
    const CInUse inUse(this);
    scriptRunning_ = true;
    const bool ok = script_->Execute();
    scriptRunning_ = false;
    retiredScript_.reset();
    if (!ok)
        LogPrintf("Error executing Script. Segment: %d\n", animation_);
    return ok;
}

void CEntity::DeleteScript() { RetireScript(); }
