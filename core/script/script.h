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

#include "core/files/origin.h"
#include "core/script/script_code.h"
#include "core/script/script_steps.h"
#include "core/script/script_work.h"
#include "core/variables/list.h"
#include "core/variables/variable.h"

#include <cstdint>
#include <limits>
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
    static constexpr std::int64_t kDefaultStepLimit = script_steps::kRun;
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
    [[gnu::always_inline]] bool TakeNumberSteps(const CVariable& value) {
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
    bool RunForLoop(int condition);
    void WalkForLoopEnd();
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
        if (plainOperands_[position_] && operatorLevels_[position_ + 1] < level &&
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
    // A built-in called for the run; false when it failed or stopped the
    // run (an error raised, or a name it made for the run found no room).
    bool CallBuiltin(std::string_view function, int count, CVariable* const* arguments, CVariable& result);
    CVariable* EvalWalked(CVariable* (CScript::*eval)());
    CVariable* EvalWalkedLevel(int level);
    // A name that stands alone: its variable, kept while the change stamp stands still.
    CVariable* ResolvePlainName(int literal);
    // A name through the context: a local it makes costs its steps, and a
    // table with no room left for a name it would make stops the run.
    CVariable* ResolveName(std::string_view name);
    // The variable a plain name found in this run, while the change stamp
    // stands still; null when none is kept.
    [[gnu::always_inline]] CVariable* KeptVariable(int slot) const {
        if (!keepNames_)
            return nullptr;
        const KeptName& kept = kept_[slot];
        return kept.run == run_ && kept.stamp == CList::GetChangeStamp() ? kept.variable : nullptr;
    }

    // A value as an operator reads it: a variable (a name's, a temporary, a
    // constant a tree shares, all read only here), a whole number of the int
    // range standing for its text ("%d", as CVariable::SetFloat writes a
    // whole number) that is written only when something needs the text, or
    // nothing (a name walked, or an error).
    struct SValue {
        // No value: no variable, and this for the whole number.
        static constexpr std::int64_t kNothing = std::numeric_limits<std::int64_t>::min();
        const CVariable* variable = nullptr;
        std::int64_t whole = kNothing; // where no variable stands
        bool IsWhole() const { return !variable && whole != kNothing; }
        explicit operator bool() const { return variable || whole != kNothing; }
    };
    // What an operator makes: a new temporary, a whole number, or nothing
    // (the operator failed and stopped the run).
    struct SResult {
        CVariable* temporary = nullptr;
        std::int64_t whole = SValue::kNothing;
        explicit operator bool() const { return temporary || whole != SValue::kNothing; }
        operator SValue() const { return {temporary, whole}; }
    };
    static SValue Read(const CVariable* variable) { return {variable, SValue::kNothing}; }
    static SResult Whole(int whole) { return {nullptr, whole}; }
    static SResult Truth(bool value) { return Whole(value ? 1 : 0); }
    // What a value reads as: its text looks like a number when it is empty
    // or starts with a digit ("-3", " 5" and ".5" are texts); true when its
    // text is neither empty nor "0".
    static bool LooksNumeric(SValue value) {
        if (!value.variable)
            return value.whole >= 0;
        const char first = value.variable->GetString()[0];
        return first == '\0' || (first >= '0' && first <= '9');
    }
    static float Number(SValue value) {
        return value.variable ? value.variable->GetFloat()
                              : static_cast<float>(static_cast<int>(value.whole));
    }
    static int Integer(SValue value) {
        return value.variable ? value.variable->GetInt() : static_cast<int>(value.whole);
    }
    static bool IsTrue(SValue value) {
        return value.variable ? value.variable->IsTrue()
                              : value.whole != 0 && value.whole != SValue::kNothing;
    }
    [[gnu::always_inline]] bool TakeNumberSteps(SValue value) {
        return !value.variable || TakeNumberSteps(*value.variable);
    }
    // The value's text: a whole number is written into a temporary.
    const CVariable& Text(SValue value) {
        return value.variable ? *value.variable : *NewWhole(static_cast<int>(value.whole));
    }
    // A number an operator made: whole, or written into a temporary.
    SResult NumberResult(float value);
    // A result as the token walk hands it on: a temporary.
    CVariable* Owned(SResult result) {
        return result.temporary || result.whole == SValue::kNothing
                   ? result.temporary
                   : NewWhole(static_cast<int>(result.whole));
    }

    // What the operators do once their operands are read, shared by the
    // token walk and the expression trees (script_operators.h). Each takes
    // the steps of reading its operands as numbers; when they are not left,
    // or the operator fails (a division by zero), the run stops and the
    // result is nothing.
    void Assign(int op, CVariable& target, SValue value);
    SResult Equality(int op, SValue left, SValue right);
    SResult Relational(int op, SValue left, SValue right);
    SResult Additive(int op, SValue left, SValue right);
    SResult Multiplicative(int op, SValue left, SValue right);
    // The unary !, - and +; nothing stays nothing but for !.
    SResult Unary(int op, SValue operand);
    // ++ and -- before their operand, which they write.
    void Increment(int op, CVariable& operand);
    // ++ and -- after it: the value before.
    SResult Postfix(int op, CVariable& operand);
    SResult Chosen(SValue chosen);

    // The token walk's side: without an effect, or with an operand missing,
    // each yields its left operand unchanged.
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
    using ExpressionTree = CScriptCode::ExpressionTree;
    // The tree of the expression at the position when it is to be run
    // (shortcuts on, not too deep); null otherwise.
    const ExpressionTree* TreeToRun() const;
    // Takes the steps of all the tree's nodes at once when nothing the tree
    // may take beyond them can reach the run's stop; false, with nothing
    // taken, when the tree is to take them node by node.
    bool TakeTreeSteps(const ExpressionTree& tree);
    SValue RunTree(const ExpressionTree& tree);
    // A condition: whether its value is true.
    bool EvalCondition();
    bool RunExpressionStatement();
    using TreeNode = CScriptCode::TreeNode;
    // A node's steps: taken by the node, or with the tree's (charged).
    template <bool kCharged> bool TreeSteps(std::int64_t steps) {
        if constexpr (kCharged)
            return true;
        else
            return TakeSteps(steps);
    }
    // A node's value, read only. The temporaries its parts made are let go,
    // all but the one that holds the value, so that a tree of thousands of
    // terms uses as many temporaries as it is deep.
    template <bool kCharged> SValue TreeValue(int index);
    template <bool kCharged> SValue TreeOperand(int index);
    // A node's value where it is written (an assignment's target, the
    // operand of ++ and --): a name's variable or a temporary, never a
    // shared constant.
    template <bool kCharged> CVariable* TreeTarget(int index);
    template <bool kCharged> CVariable* TreeAssignment(const TreeNode& node);
    template <bool kCharged> CVariable* TreeIncrement(const TreeNode& node);
    template <bool kCharged> void TreeAssignSum(CVariable& target, const TreeNode& node);
    template <bool kCharged> SValue TreeConditional(const TreeNode& node);
    template <bool kCharged> SValue TreeLogical(const TreeNode& node);
    template <bool kCharged> SValue TreeUnary(const TreeNode& node);
    template <bool kCharged> SValue TreeOperator(const TreeNode& node);
    template <bool kCharged> SValue TreeCall(const TreeNode& node);
    // Lets go of the temporaries made since the mark, all but the one that
    // holds the value, which takes the mark's place.
    void Settle(std::size_t mark, const CVariable* value) {
        // Mostly the value is the last temporary made.
        const std::size_t count = temporaryCount_;
        if (count > mark && temporaries_[count - 1].get() == value) {
            if (count - 1 != mark)
                std::swap(temporaries_[count - 1], temporaries_[mark]);
            temporaryCount_ = mark + 1;
            return;
        }
        SettleAll(mark, value);
    }
    void SettleAll(std::size_t mark, const CVariable* value);

    // Token matching.
    int Current() const { return tokens_[position_].code; }
    // Consumes the current token when it has the code and the run neither
    // failed nor returned; a required token that is missing is reported.
    [[gnu::always_inline]] bool Match(int code, bool required = false) {
        if (!error_ && !returned_ && tokens_[position_].code == code) {
            ++position_;
            return true;
        }
        if (required)
            ReportMissingToken(code);
        return false;
    }
    void ReportMissingToken(int code);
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
        value->SetPrepared(constants_[slots_[literal]]);
        return value;
    }
    CVariable* NewCopy(const CVariable& value) {
        CVariable* const temporary = Temporary();
        temporary->CopyFrom(value);
        return temporary;
    }
    CVariable* NewWhole(int value) {
        CVariable* const temporary = Temporary();
        temporary->SetInt(value);
        return temporary;
    }
    CVariable* NewNumber(float value) {
        CVariable* const temporary = Temporary();
        temporary->SetFloat(value);
        return temporary;
    }

    std::string name_;
    // Where the script's file lies says what its runs are: outside input
    // below save/, else whatever runs them (core/files/origin.h).
    EOrigin fileOrigin_;
    CVariableTable* owner_;
    std::shared_ptr<const CScriptCode> holder_;
    const CScriptCode* code_;
    // The code's tables while it runs, reached at once: the code does not
    // change, and is held until the run ends.
    const ScriptTokenRecord* tokens_ = nullptr;
    const CScriptCode::TreeNode* treeNodes_ = nullptr;
    const std::unique_ptr<const CVariable>* sharedConstants_ = nullptr;
    const std::int8_t* operatorLevels_ = nullptr;
    const std::uint8_t* plainOperands_ = nullptr;
    const int* slots_ = nullptr;
    const CVariable::Prepared* constants_ = nullptr;
    const int* treeAt_ = nullptr;
    const CScriptCode::ExpressionTree* trees_ = nullptr;
    void UseCode();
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
    // This run's part of them; found again after a built-in call, which may
    // run scripts that make the stack grow.
    KeptName* kept_ = nullptr;
    void FindKeptNames() { kept_ = keptNames_.data() + keptBase_; }
    static inline std::size_t keptTop_ = 0;
    static inline std::uint64_t runs_ = 0;
    // Value objects of the statements of all runs in progress, kept for
    // reuse; only the first temporaryCount_ are in use.
    static inline std::vector<std::unique_ptr<CVariable>> temporaries_;
    static inline std::size_t temporaryCount_ = 0;
};
