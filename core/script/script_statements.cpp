// The executor's statements: running a script, token matching, error lines,
// and the statement forms (blocks, if, while, do, for, break, continue,
// return, empty and expression statements).
//
// A statement that must not run is walked: parsed with the walk depth
// raised, so that nothing in it has an effect but its syntax is checked.
// A loop met while walking runs its parts once and never repeats.
#include "core/script/script.h"

#include "core/script/script_context.h"
#include "core/script/script_steps.h"
#include "core/services.h"
#include "core/variables/numbers.h"
#include "core/variables/value_shortcuts.h"
#include "core/variables/variable_table.h"

#include <algorithm>

namespace {

// Runs of Execute in progress, nested through built-in calls.
int g_runDepth = 0;
// The step count when the outermost run in progress began: nested runs
// count towards it.
std::int64_t g_runStart = 0;

} // namespace

CScript::CScript(std::string_view name, std::string_view text, CVariableTable* owner)
    : CScript(name, CScriptCode::Make(text), owner) {
    // Made at the start of a run with room for it.
    if (!code_->IsMade()) {
        putOff_ = true;
        putOffText_.assign(text);
    }
}

CScript::CScript(std::string_view name, std::shared_ptr<const CScriptCode> code, CVariableTable* owner)
    : name_(name), fileOrigin_(OriginOfFile(name_, EOrigin::kGameData)), owner_(owner),
      holder_(code ? std::move(code) : CScriptCode::Unmade()), code_(holder_.get()) {
    UseCode();
    if (IsVerbose())
        LogPrintf("Loading Script: %s \n", name_.c_str());
}

CScript::~CScript() = default;

void CScript::UseCode() {
    tokens_ = code_->tokens_.data();
    treeNodes_ = code_->treeNodes_.data();
    sharedConstants_ = code_->sharedConstants_.data();
    operatorLevels_ = code_->operatorLevels_.data();
    plainOperands_ = code_->plainOperands_.data();
    slots_ = code_->slots_.data();
    constants_ = code_->constants_.data();
    treeAt_ = code_->treeAt_.data();
    trees_ = code_->trees_.data();
}

// The head of every error line: the script's name and the line of a token.
std::string CScript::WhereAt(int position) const {
    return name_ + "(" + FormatInt(tokens_[position].line) + "):  ";
}

int CScript::GetCurrentLine() const { return code_->tokens_[position_].line; }

// Too deep a nesting is an error instead of a stack overflow.
void CScript::ReportTooDeep() { Fail(Where() + "nesting too deep\n"); }

bool CScript::Execute() { return Execute(GetScriptContext()); }

bool CScript::Execute(CScriptContext& context) {
    const CLogScope logLines(CLogScope::EKind::Run); // the outermost run's first lines
    // A script file of a saved game's own is outside input, whoever runs it.
    const COriginScope origin(fileOrigin_);
    if (context_ || g_runDepth >= kMaxNestedRuns) {
        LogPrintf("%snesting too deep\n", Where().c_str());
        return false;
    }
    // Declared first, so that an owner removed during the run outlives it.
    const CVariableTable::CInUse ownerInUse(owner_);
    context_ = &context;
    keepNames_ = context.ResolvesStably() && ValueShortcutsOn();
    position_ = 0;
    walkDepth_ = 0;
    nesting_ = 0;
    pending_ = kJumpNone;
    error_ = false;
    returned_ = false;
    if (g_runDepth == 0)
        g_runStart = CScriptWork::spent_;
    ownStopAt_ = stepLimit_ > 0 ? g_runStart + stepLimit_ : CScriptWork::kNoLimit;
    stopAt_ = std::min(ownStopAt_, CScriptWork::limit_);
    stepPosition_ = 0;
    if (putOff_) {
        if (std::shared_ptr<const CScriptCode> made = CScriptCode::Make(putOffText_)) {
            holder_ = std::move(made);
            code_ = holder_.get();
            UseCode();
            putOff_ = false;
            putOffText_.clear();
            putOffText_.shrink_to_fit();
        }
    }
    // The code is held while it runs, should the owner replace its script.
    const std::shared_ptr<const CScriptCode> codeInUse = holder_;
    // This run's part of the shared stacks, on top of the runs it is nested in.
    temporaryBase_ = temporaryCount_;
    keptBase_ = keptTop_;
    keptTop_ += static_cast<std::size_t>(code_->GetNameSlotCount());
    if (keptNames_.size() < keptTop_)
        keptNames_.resize(keptTop_);
    FindKeptNames();
    run_ = ++runs_;
    context.RunBegins(*this);
    ++g_runDepth;
    // A script not made for want of steps stops at once, at the limit it met.
    if (!code_->IsMade())
        StopAtLimit();
    const int end = static_cast<int>(code_->tokens_.size()) - 1;
    while (position_ < end && !error_ && !returned_)
        ExecuteStatement();
    --g_runDepth;
    if (g_runDepth == 0)
        CScriptWork::mostInRun_ = std::max(CScriptWork::mostInRun_, CScriptWork::spent_ - g_runStart);

    temporaryCount_ = temporaryBase_;
    keptTop_ = keptBase_;
    if (g_runDepth == 0)
        ReleaseScratch();
    context.RunEnds(*this);
    context.EndRun(g_runDepth == 0);
    context_ = nullptr;
    return !error_;
}

// A statement of thousands of terms leaves as many values behind: past a
// few of them they are given back once the outermost run ends.
void CScript::ReleaseScratch() {
    constexpr std::size_t kKeptTemporaries = 4096;
    if (temporaries_.size() > kKeptTemporaries) {
        temporaries_.resize(kKeptTemporaries);
        temporaries_.shrink_to_fit();
    }
}

// The outermost run's own error line is always written; those of the runs
// nested in it count among its lines.
void CScript::Fail(const std::string& line) {
    if (error_)
        return;
    if (g_runDepth == 1)
        LogRunError(line);
    else
        LogPrintf("%s", line.c_str());
    error_ = true;
}

void CScript::RaiseError(std::string_view what, std::string_view subject) {
    Fail(Where() + std::string(what) + " \"" + std::string(subject) + "\"\n");
}

void CScript::ReportMissing(std::string_view expected) {
    // After a return the rest of the script is simply not read; a token
    // that a return left unread is no error.
    if (returned_)
        return;
    Fail(Where() + "missing \"" + std::string(expected) + "\" before \"" + PrintScriptToken(Current()) +
         "\"\n");
}

void CScript::ReportMissingToken(int code) { ReportMissing(PrintScriptToken(code)); }

void CScript::ReportDivisionByZero() { Fail(Where() + "division by zero\n"); }

bool CScript::MatchLiteral(int code, std::string_view& literal) {
    if (error_ || returned_ || Current() != code)
        return false;
    literal = code_->GetLiteral(tokens_[position_].literal);
    ++position_;
    return true;
}

// Every statement counts against the step limit, loop bodies of an empty block too.
void CScript::CountStep(std::int64_t steps) {
    if (error_ || returned_)
        return;
    stepPosition_ = position_;
    TakeSteps(steps);
}

// The stop names the statement or call that took the last step, also when
// an operand inside it ran out: how an expression is read (token by token
// or as a tree) leaves the place of its operands open, not the steps. A
// script that never ends may be run on every tick: it says so once. The
// steps left are spent: a run that stops at a limit has used it.
void CScript::StopAtLimit() {
    if (error_)
        return;
    CScriptWork::spent_ = std::max(CScriptWork::spent_, stopAt_);
    if (stopAt_ < ownStopAt_)
        Fail(WhereAt(stepPosition_) + "the tick's script allowance is spent\n");
    else if (context_->FirstTimeAtStepLimit(name_))
        Fail(WhereAt(stepPosition_) + "step limit reached\n");
    else
        error_ = true;
}

void CScript::ExecuteStatement() {
    CountStep(script_steps::kStatement);
    if (Match('{'))
        ExecuteBlock();
    else
        ExecuteControl();
    DeleteTemporaries();
}

void CScript::ExecuteWalked() {
    WalkGuard walk(*this);
    ExecuteStatement();
}

void CScript::ExecuteBlock() {
    while (!error_ && !returned_ && !Match('}')) {
        ExecuteControl();
        DeleteTemporaries();
    }
}

void CScript::ExecuteControl() {
    NestingGuard nesting(*this);
    if (treeAt_[position_] >= 0 && RunExpressionStatement())
        return;
    CountStep(script_steps::kStatement);
    if (error_ || returned_)
        return;

    const int code = Current();
    switch (code) {
    case kTokenReturn:
        ++position_;
        Match(';', true);
        if (walkDepth_ == 0 && !error_)
            returned_ = true;
        return;
    case kTokenIf:
        ++position_;
        ExecuteIf();
        return;
    case kTokenWhile:
        ++position_;
        ExecuteWhile();
        return;
    case kTokenDo:
        ++position_;
        ExecuteDo();
        return;
    case kTokenFor:
        ++position_;
        ExecuteFor();
        return;
    case kTokenBreak:
    case kTokenContinue:
        ++position_;
        Match(';', true);
        if (pending_ == kJumpNone && walkDepth_ == 0 && !error_)
            pending_ = code == kTokenBreak ? kJumpBreak : kJumpContinue;
        return;
    case ';':
        ++position_;
        return;
    default:
        EvalDiscarded();
        Match(';', true);
        return;
    }
}

void CScript::ExecuteIf() {
    Match('(', true);
    const bool condition = EvalCondition();
    Match(')', true);
    if (condition) {
        ExecuteStatement();
        if (Match(kTokenElse))
            ExecuteWalked();
    } else {
        ExecuteWalked();
        if (Match(kTokenElse))
            ExecuteStatement();
    }
}

void CScript::ExecuteWhile() {
    const int start = position_;
    const bool walking = !HasEffect();
    for (;;) {
        position_ = start;
        Match('(', true);
        const bool condition = EvalCondition();
        Match(')', true);
        if (walking || !condition) {
            ExecuteWalked();
            return;
        }
        ExecuteStatement();
        if (pending_ == kJumpBreak || error_ || returned_) {
            pending_ = kJumpNone;
            return;
        }
        pending_ = kJumpNone; // a continue
    }
}

void CScript::ExecuteDo() {
    const int start = position_;
    const bool walking = !HasEffect();
    for (;;) {
        position_ = start;
        ExecuteStatement();
        const bool leaving = !walking && (pending_ == kJumpBreak || error_ || returned_);
        if (!walking && pending_ == kJumpContinue)
            pending_ = kJumpNone;
        if (leaving) {
            WalkGuard walk(*this);
            Match(kTokenWhile, true);
            Match('(', true);
            EvalExpression();
            Match(')', true);
            Match(';', true);
            pending_ = kJumpNone;
            return;
        }
        Match(kTokenWhile, true);
        Match('(', true);
        const bool condition = EvalCondition();
        Match(')', true);
        Match(';', true);
        if (walking || !condition)
            return;
    }
}

// A for loop whose condition and step are trees, from its first pass on:
// each pass walks the step, runs the body, walks the condition, runs the
// step and runs the condition, as the loop below does, with the steps of
// a walk taken at once and a step's tree run straight. False, with nothing
// done, for any other loop.
bool CScript::RunForLoop(int condition) {
    if (!ValueShortcutsOn())
        return false;
    const int conditionTree = treeAt_[condition];
    if (conditionTree < 0 || tokens_[trees_[conditionTree].end].code != ';')
        return false;
    const ExpressionTree& test = trees_[conditionTree];
    const int step = test.end + 1;
    if (treeAt_[step] < 0 || tokens_[trees_[treeAt_[step]].end].code != ')')
        return false;
    const ExpressionTree& next = trees_[treeAt_[step]];
    if (nesting_ + std::max(test.nesting, next.nesting) > kMaxNesting)
        return false;
    const int body = next.end + 1;
    for (bool value = true; value;) {
        if (!TakeSteps(next.steps))
            return true;
        position_ = body;
        ExecuteStatement();
        if (pending_ == kJumpBreak || error_ || returned_) {
            pending_ = kJumpNone;
            return true;
        }
        pending_ = kJumpNone; // a continue
        if (!TakeSteps(test.steps))
            return true;
        position_ = step;
        RunTree(next);
        if (error_)
            return true;
        position_ = condition;
        value = EvalCondition();
    }
    WalkForLoopEnd();
    return true;
}

void CScript::ExecuteFor() {
    Match('(', true);
    EvalDiscarded();
    Match(';', true);
    const int condition = position_;
    bool value = EvalCondition();
    const bool walking = !HasEffect();
    if (!walking && value && RunForLoop(condition))
        return;
    while (!walking && value) {
        Match(';', true);
        EvalWalked(&CScript::EvalExpression);
        Match(')', true);
        ExecuteStatement();
        if (pending_ == kJumpBreak || error_ || returned_) {
            pending_ = kJumpNone;
            return;
        }
        pending_ = kJumpNone; // a continue
        position_ = condition;
        EvalWalked(&CScript::EvalExpression);
        Match(';', true);
        EvalDiscarded();
        position_ = condition;
        value = EvalCondition();
    }
    WalkForLoopEnd();
}

// After a for loop's last pass: its step and body walked, so that the run
// goes on past them.
void CScript::WalkForLoopEnd() {
    WalkGuard walk(*this);
    Match(';', true);
    EvalExpression();
    Match(')', true);
    ExecuteStatement();
}
