// CScript: a script as one owner runs it, and the executor that runs it.
//
// A record holds the script's name, its owner (the table that "this."
// reaches), its code (core/script/script_code.h: tokens, literals and
// expression trees, made once and shared by every record of the same text)
// and the state of its run while one is in progress. Execute walks the
// code's tokens by recursive descent: every statement is parsed and run in
// one pass, loops run by moving the position back and parsing again, and
// statements that must not run are parsed in walk mode, in which nothing
// has an effect; an expression with a tree runs the tree instead. All
// values are CVariable texts.
//
// What a run uses while it runs and nothing keeps after it (the temporaries
// of its statements, the variables its plain names found) lies in stacks
// that all runs in progress share, each nested run on top of the run it is
// nested in: a record that is not running holds no more than its name and
// a share of its code.
//
// The executor knows nothing of the game: names and built-in calls reach the
// game through a CScriptContext (core/script/script_context.h).
#pragma once

#include "core/script/script_code.h"
#include "core/script/script_steps.h"
#include "core/script/script_work.h"
#include "core/variables/list.h"
#include "core/variables/variable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CScriptContext;
class CVariableTable;

class CScript {
public:
    // More call arguments than this is the invalid-function error.
    static constexpr int kMaxArguments = 16;
    // Nesting of statements and expressions deeper than this stops the run
    // instead of exhausting the machine stack.
    static constexpr int kMaxNesting = 1000;
    // Runs nested through built-in calls deeper than this are refused, and
    // so is a run of a record that is already running.
    static constexpr int kMaxNestedRuns = 32;

    // Makes the code of the text (CScriptCode::Make: a text whose making the
    // steps left cannot hold is not made, and a run of it stops at once). The
    // owner is the table that "this." reaches; it may be null.
    CScript(std::string_view name, std::string_view text, CVariableTable* owner);
    // A record of code made before, shared with every other record of it.
    CScript(std::string_view name, std::shared_ptr<const CScriptCode> code, CVariableTable* owner);
    ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // Runs from the first token with the installed context, or with the
    // given one. True when no error stopped the run (a return is success).
    bool Execute();
    bool Execute(CScriptContext& context);

    const std::string& GetName() const { return name_; }
    CVariableTable* GetOwner() const { return owner_; }
    // The line of the token a run stands on, as error lines give it.
    int GetCurrentLine() const;

    // The context's way to stop the run with an error about a name:
    // "name(line):  what \"subject\"" on the current token's line. Only the
    // first error of a run is written.
    void RaiseError(std::string_view what, std::string_view subject);
    bool HasError() const { return error_; }

    // Scripts come with levels and saved games and may loop for ever, so a
    // run stops with an error after this many steps (each statement run
    // takes one or two, each built-in call one, and each operand and
    // operator of an expression one or more: core/script/script_steps.h).
    // A loop over all the entities of a level or all the globals fits in one
    // run; the shipped scripts take a few hundred steps at most, and an
    // endless loop stops within some milliseconds.
    static constexpr std::int64_t kDefaultStepLimit = 800'000;
    // Bounds a run of this record to this many steps (0: no bound). The
    // steps of runs nested through built-in calls count towards the
    // outermost run's, so that nesting cannot multiply the work. Within a
    // tick's allowance (CScriptAllowance) a run also stops where it ends.
    void SetStepLimit(std::int64_t steps) { stepLimit_ = steps; }

    // The code, shared with every other record of it.
    const std::shared_ptr<const CScriptCode>& GetCode() const { return holder_; }
    // The token record, for tests and tools.
    const std::vector<ScriptTokenRecord>& GetTokens() const { return code_->GetTokens(); }
    std::string_view GetLiteral(int index) const { return code_->GetLiteral(index); }
    int GetTokenCount() const { return code_->GetTokenCount(); }
    int GetLiteralCount() const { return code_->GetLiteralCount(); }

    // The values that the statements of all runs in progress may hold at
    // once: a statement of a whole script file holds far fewer.
    static constexpr std::size_t kMostTemporaries = std::size_t{1} << 17;

private:
    enum PendingJump { kJumpNone = 0, kJumpBreak = 1, kJumpContinue = 2 };
    // Counts nesting of statements and expressions while it lives.
    class NestingGuard {
    public:
        explicit NestingGuard(CScript& script) : script_(script) {
            if (++script_.nesting_ > kMaxNesting)
                script_.ReportTooDeep();
        }
        ~NestingGuard() { --script_.nesting_; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;

    private:
        CScript& script_;
    };
    // Raises the walk depth while it lives.
    class WalkGuard {
    public:
        explicit WalkGuard(CScript& script) : script_(script) { ++script_.walkDepth_; }
        ~WalkGuard() { --script_.walkDepth_; }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        CScript& script_;
    };
    void ReportTooDeep();
    // A statement or a call: its steps, and the place a stop at a limit names.
    void CountStep(std::int64_t steps);
    // Takes steps for work about to be done; false, with the run stopped,
    // when the run's limit or the tick's allowance has not that many left.
    bool TakeSteps(std::int64_t steps) {
        if (CScriptWork::spent_ + steps > stopAt_) {
            StopAtLimit();
            return false;
        }
        CScriptWork::spent_ += steps;
        return true;
    }
    void StopAtLimit();
    // The steps of reading the texts as numbers; false, with the run stopped,
    // when they are not left.
    bool TakeNumberSteps(const CVariable& value) {
        const std::int64_t steps =
            script_steps::NumberSteps(static_cast<std::int64_t>(value.GetStringView().size()));
        return steps == 0 || TakeSteps(steps);
    }
    bool TakeNumberSteps(const CVariable& left, const CVariable& right) {
        return TakeNumberSteps(left) && TakeNumberSteps(right);
    }
    // Gives back what a statement of thousands of terms left in the shared stacks.
    static void ReleaseScratch();

    // Statements.
    void ExecuteStatement();
    void ExecuteBlock();
    void ExecuteControl();
    void ExecuteIf();
    void ExecuteWhile();
    void ExecuteDo();
    void ExecuteFor();
    void ExecuteWalked(); // one statement with the walk depth raised
    void DeleteTemporaries() { temporaryCount_ = temporaryBase_; }

    using Level = CScriptCode::Level;
    static constexpr int kLevelNone = CScriptCode::kLevelNone;
    static constexpr int kLevelAssignment = CScriptCode::kLevelAssignment;
    static constexpr int kLevelConditional = CScriptCode::kLevelConditional;
    static constexpr int kLevelOr = CScriptCode::kLevelOr;
    static constexpr int kLevelAnd = CScriptCode::kLevelAnd;
    static constexpr int kLevelEquality = CScriptCode::kLevelEquality;
    static constexpr int kLevelRelational = CScriptCode::kLevelRelational;
    static constexpr int kLevelAdditive = CScriptCode::kLevelAdditive;
    static constexpr int kLevelMultiplicative = CScriptCode::kLevelMultiplicative;
    static constexpr int kLevelUnary = CScriptCode::kLevelUnary;
    // Nesting that the levels from a level inwards count against the limit
    // (assignment, ?:, ||, && and the additive level count one each).
    static constexpr int kNestingFrom[] = {5, 4, 3, 2, 1, 1, 1, 0, 0};

    // Expressions; each returns a value or null. EvalLevel reads an
    // expression of the given level; the level operations take the operand
    // read so far with their operator as the current token.
    CVariable* EvalExpression();
    // An expression whose value is not read.
    void EvalDiscarded();
    CVariable* EvalExpression(bool discarded);
    CVariable* EvalLevel(int level) {
        // A constant or a name with no operator of these levels after it:
        // the levels have nothing to do.
        if (code_->plainOperands_[position_] && code_->operatorLevels_[position_ + 1] < level &&
            nesting_ + kNestingFrom[level] <= kMaxNesting)
            return EvalOperand();
        return EvalLevels(level);
    }
    CVariable* EvalLevels(int level);
    CVariable* EvalOperator(int level, CVariable* left);
    CVariable* EvalAssignment(CVariable* target);
    CVariable* EvalConditional(CVariable* condition);
    CVariable* EvalOr(CVariable* left);
    CVariable* EvalAnd(CVariable* left);
    CVariable* EvalEquality(CVariable* left);
    CVariable* EvalRelational(CVariable* left);
    CVariable* EvalAdditive(CVariable* left);
    CVariable* EvalMultiplicative(CVariable* left);
    CVariable* EvalOperand();
    CVariable* EvalUnary();
    CVariable* EvalPostfix();
    CVariable* EvalPrimary();
    CVariable* EvalName();
    CVariable* EvalComposedName(std::string name);
    CVariable* EvalCall(std::string_view function);
    CVariable* EvalWalked(CVariable* (CScript::*eval)());
    CVariable* EvalWalkedLevel(int level);
    // A name that stands alone: its variable, kept while the change stamp stands still.
    CVariable* ResolvePlainName(int literal);
    // A name through the context: a local it makes costs its steps, and a
    // table with no room left for a name it would make stops the run.
    CVariable* ResolveName(std::string_view name);
    // The variable a plain name found in this run, while the change stamp
    // stands still; null when none is kept.
    CVariable* KeptVariable(int slot) const {
        if (!keepNames_)
            return nullptr;
        const KeptName& kept = keptNames_[keptBase_ + slot];
        return kept.run == run_ && kept.stamp == CList::GetChangeStamp() ? kept.variable : nullptr;
    }

    // What the operators do once their operands are read; shared by the
    // token walk and the read expressions (script_expression_trees.cpp).
    void Assign(int op, CVariable& target, const CVariable& value);
    CVariable* ApplyAssignment(int op, CVariable* target, const CVariable* value);
    CVariable* ApplyChosen(const CVariable* chosen);
    CVariable* ApplyEquality(int op, CVariable* left, const CVariable* right);
    CVariable* ApplyRelational(int op, CVariable* left, const CVariable* right);
    CVariable* ApplyAdditive(int op, CVariable* left, const CVariable* right);
    CVariable* ApplyMultiplicative(int op, CVariable* left, const CVariable* right);
    CVariable* ApplyUnary(int op, CVariable* operand);
    CVariable* ApplyPostfix(int op, CVariable* operand);

    // Expressions with a tree run it (script_expression_trees.cpp); the
    // tree's steps are those the token walk takes for its tokens.
    using TreeNode = CScriptCode::TreeNode;
    using ExpressionTree = CScriptCode::ExpressionTree;
    // A node's value; the temporaries its parts made are let go, all but the
    // one that holds the value, so that a tree of thousands of terms uses as
    // many temporaries as it is deep.
    CVariable* RunTree(int node) {
        const std::size_t mark = temporaryCount_;
        return Settle(mark, RunTreeNode(node));
    }
    CVariable* RunTreeNode(int node);
    CVariable* Settle(std::size_t mark, CVariable* value);
    // A node's value, with the common leaves answered at once.
    CVariable* TreeValue(int index) {
        const TreeNode& node = code_->treeNodes_[index];
        if (node.kind == CScriptCode::kTreeSharedConstant)
            return TakeSteps(node.steps) ? code_->sharedConstants_[node.left].get() : nullptr;
        if (node.kind == CScriptCode::kTreeName) {
            if (CVariable* const kept = KeptVariable(node.op))
                return TakeSteps(node.steps) ? kept : nullptr;
        }
        return RunTree(index);
    }
    // A part of a tree that the token walk would walk: its steps are taken
    // all at once.
    bool TakeWalkedSteps(int index) { return TakeSteps(code_->treeNodes_[index].steps); }

    // Token matching.
    int Current() const { return code_->tokens_[position_].code; }
    // Consumes the current token when it has the code and the run neither
    // failed nor returned; a required token that is missing is reported.
    bool Match(int code, bool required = false) {
        if (!error_ && !returned_ && code_->tokens_[position_].code == code) {
            ++position_;
            return true;
        }
        if (required)
            ReportMissing(PrintScriptToken(code));
        return false;
    }
    bool MatchLiteral(int code, std::string_view& literal);
    void ReportMissing(std::string_view expected);
    void ReportDivisionByZero();
    std::string Where() const { return WhereAt(position_); }
    std::string WhereAt(int position) const;
    void Fail(const std::string& line);

    // Operations have an effect only outside walk mode, with no jump
    // pending and the run neither failed nor returned.
    bool HasEffect() const { return !error_ && !returned_ && walkDepth_ == 0 && pending_ == kJumpNone; }

    // A temporary as the last statement left it; the callers write it whole.
    CVariable* Temporary() {
        if (temporaryCount_ < temporaries_.size())
            return temporaries_[temporaryCount_++].get();
        return AddTemporary();
    }
    CVariable* AddTemporary();
    CVariable* NewTemporary() {
        CVariable* const value = Temporary();
        value->Clear();
        return value;
    }
    CVariable* NewConstant(int literal) {
        CVariable* const value = Temporary();
        value->SetPrepared(code_->constants_[code_->slots_[literal]]);
        return value;
    }
    CVariable* NewCopy(const CVariable& value) {
        CVariable* const temporary = Temporary();
        temporary->CopyFrom(value);
        return temporary;
    }
    CVariable* NewJoin(const CVariable& left, const CVariable& right) {
        CVariable* const temporary = NewCopy(left);
        temporary->Append(right);
        return temporary;
    }
    CVariable* NewNumber(float value) {
        CVariable* const temporary = Temporary();
        temporary->SetFloat(value);
        return temporary;
    }
    CVariable* NewTruth(bool value) {
        CVariable* const temporary = Temporary();
        temporary->SetBool(value);
        return temporary;
    }

    std::string name_;
    CVariableTable* owner_;
    std::shared_ptr<const CScriptCode> holder_;
    const CScriptCode* code_;
    // A text whose making the steps left could not hold: made at the start
    // of a later run.
    bool putOff_ = false;
    std::string putOffText_;
    std::int64_t stepLimit_ = kDefaultStepLimit;

    // Run state.
    CScriptContext* context_ = nullptr;
    // Whether the context lets plain names keep their variables.
    bool keepNames_ = false;
    int position_ = 0;
    int walkDepth_ = 0;
    int nesting_ = 0;
    int pending_ = kJumpNone;
    bool error_ = false;
    bool returned_ = false;
    // Where the run stops: its own limit, or the end of the tick's allowance.
    std::int64_t ownStopAt_ = CScriptWork::kNoLimit;
    std::int64_t stopAt_ = CScriptWork::kNoLimit;
    // The statement or call that took the last counted step.
    int stepPosition_ = 0;
    // Where this run's temporaries and kept names begin in the shared stacks,
    // and the number that tells its kept names from those of earlier runs.
    std::size_t temporaryBase_ = 0;
    std::size_t keptBase_ = 0;
    std::uint64_t run_ = 0;

    // The variable a plain name found, by the code's name slot, kept while
    // CList's change stamp stands still and only for the run that found it.
    struct KeptName {
        CVariable* variable = nullptr;
        std::uint64_t stamp = 0;
        std::uint64_t run = 0;
    };
    static inline std::vector<KeptName> keptNames_;
    static inline std::size_t keptTop_ = 0;
    static inline std::uint64_t runs_ = 0;
    // Value objects of the statements of all runs in progress, kept for
    // reuse; only the first temporaryCount_ are in use.
    static inline std::vector<std::unique_ptr<CVariable>> temporaries_;
    static inline std::size_t temporaryCount_ = 0;
};
