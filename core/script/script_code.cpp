// Making a script's code, once, and what it holds.
#include "core/script/script_code.h"

#include "core/script/script_making.h"
#include "core/script/script_steps.h"
#include "core/script/script_work.h"

// Cuts the text at its first zero byte, then charges making steps that grow with its length; when
// the charge is refused, no code is made and null is returned.
std::shared_ptr<const CScriptCode> CScriptCode::Make(std::string_view text) {
    // The text is a C string: it ends at the first zero byte.
    text = text.substr(0, text.find('\0'));
    if (!CScriptWork::Charge(script_steps::MakingSteps(static_cast<std::int64_t>(text.size()))))
        return nullptr;
    return std::make_shared<const CScriptCode>(text);
}

// One shared code of the empty text, marked not made, built on the first call and handed to every
// later caller.
const std::shared_ptr<const CScriptCode>& CScriptCode::Unmade() {
    static const std::shared_ptr<const CScriptCode> unmade = [] {
        auto code = std::make_shared<CScriptCode>("");
        code->made_ = false;
        return std::shared_ptr<const CScriptCode>(std::move(code));
    }();
    return unmade;
}

// The scratch is cleared first because Tokenise fills it and ReadTrees reads it back. The size is
// measured last, after the shrink, so the capacities it counts are final.
CScriptCode::CScriptCode(std::string_view text) {
    CScratch& scratch = CScratch::Get();
    scratch.Clear();
    Tokenise(text, scratch);
    Prepare();
    ReadTrees(scratch);
    sharedConstants_.shrink_to_fit();
    memory_ = MeasureMemory();
}

// Counts capacities, not sizes, so reserved room counts too.
std::size_t CScriptCode::MeasureMemory() const {
    std::size_t bytes = sizeof(CScriptCode);
    bytes += tokens_.capacity() * sizeof(ScriptTokenRecord);
    bytes += literals_.capacity() * sizeof(SLiteral) + literalChars_.capacity();
    bytes += constants_.capacity() * sizeof(CVariable::Prepared);
    // A text counts only when its capacity passes an empty string's inline buffer; the one added
    // is its terminating zero.
    for (const CVariable::Prepared& constant : constants_)
        if (constant.text.capacity() > std::string().capacity())
            bytes += constant.text.capacity() + 1;
    bytes += slots_.capacity() * sizeof(int);
    bytes += operatorLevels_.capacity() + plainOperands_.capacity();
    bytes += treeAt_.capacity() * sizeof(int);
    bytes += trees_.capacity() * sizeof(ExpressionTree);
    bytes += treeNodes_.capacity() * sizeof(TreeNode);
    bytes += callArguments_.capacity() * sizeof(int);
    bytes += sharedConstants_.capacity() * sizeof(std::unique_ptr<const CVariable>);
    bytes += sharedConstants_.size() * sizeof(CVariable);
    return bytes;
}
