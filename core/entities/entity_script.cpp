// The script attached to an entity: made from text or loaded from an .ai
// file (whose code every entity naming the file shares), with the entity
// as its "this.", and run as often as the game asks.
#include "core/entities/entity.h"

#include "core/script/script.h"
#include "core/script/script_files.h"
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
    return TryLoadScript(name, file) == ScriptLoad::kLoaded;
}

CEntity::ScriptLoad CEntity::TryLoadScript(std::string_view name, std::string_view file) {
    std::shared_ptr<const CScriptCode> code = LoadScriptCode(file);
    if (!code)
        return ScriptLoad::kFailed;
    if (!code->IsMade())
        return ScriptLoad::kPutOff;
    RetireScript();
    script_ = std::make_unique<CScript>(name, std::move(code), this);
    return ScriptLoad::kLoaded;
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
