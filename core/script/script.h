// CScript: one tokenised .ai script and the executor that runs it.
//
// The text is turned once into an array of token codes with the source line
// of each token and a table of literal texts (constants and names). Execute
// walks that array by recursive descent without building a tree: every
// statement is parsed and run in one pass, loops run by moving the position
// back and parsing again, and statements that must not run are parsed in
// walk mode, in which nothing has an effect. All values are CVariable texts.
//
// The executor knows nothing of the game: names and built-in calls reach the
// game through a CScriptContext (core/script/script_context.h).
#pragma once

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

// Token codes. A single character that starts no longer token is its own
// code (its byte value, 1 to 255); these are the rest.
enum ScriptToken : int {
    kTokenEnd = 0,
    kTokenEqual = 256,  // ==
    kTokenMulAssign,    // *=
    kTokenDivAssign,    // /=
    kTokenModAssign,    // %=
    kTokenJoinAssign,   // &=
    kTokenAddAssign,    // +=
    kTokenSubAssign,    // -=
    kTokenOr,           // ||
    kTokenAnd,          // &&
    kTokenNotEqual,     // !=
    kTokenLessEqual,    // <=
    kTokenGreaterEqual, // >=
    kTokenIncrement,    // ++
    kTokenDecrement,    // --
    kTokenConstant = 270,
    kTokenVariable,
    kTokenIf,
    kTokenElse,
    kTokenWhile,
    kTokenDo,
    kTokenFor,
    kTokenBreak,
    kTokenContinue,
    kTokenReturn,
};

// The printed form of a token code, as error lines show it ("EOF", "==",
// "constant", "if", or the character itself).
std::string PrintScriptToken(int code);

struct ScriptTokenRecord {
    int code;
    int line;    // source line, counted from 1
    int literal; // index into the literal table for constants and names, else -1
};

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

    // Tokenises the whole text. The owner is the table that "this." reaches;
    // it may be null.
    CScript(std::string_view name, std::string_view text, CVariableTable* owner);
    ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // Runs from the first token with the installed context, or with the
    // given one. True when no error stopped the run (a return is success).
    bool Execute();
    bool Execute(CScriptContext& context);

    const std::string& GetName() const { return name_; }
    CVariableTable* GetOwner() const { return owner_; }

    // The context's way to stop the run with an error about a name:
    // "name(line):  what \"subject\"" on the current token's line. Only the
    // first error of a run is written.
    void RaiseError(std::string_view what, std::string_view subject);
    bool HasError() const { return error_; }

    // Scripts come with levels and saved games and may loop for ever, so a
    // run stops with an error after this many steps (each statement run
    // takes one or two, each built-in call one, and each operand and
    // operator of an expression one: core/script/script_work.h). The shipped
    // scripts take a few hundred at most; an endless loop stops within a
    // millisecond or so.
    static constexpr std::int64_t kDefaultStepLimit = 100000;
    // Bounds a run of this record to this many steps (0: no bound). The
    // steps of runs nested through built-in calls count towards the
    // outermost run's, so that nesting cannot multiply the work. Within a
    // tick's allowance (CScriptAllowance) a run also stops where it ends.
    void SetStepLimit(std::int64_t steps) { stepLimit_ = steps; }

    // The token record, for tests and tools.
    const std::vector<ScriptTokenRecord>& GetTokens() const { return tokens_; }
    const std::string& GetLiteral(int index) const { return literals_[index]; }
    int GetTokenCount() const { return static_cast<int>(tokens_.size()) - 1; }
    int GetLiteralCount() const { return static_cast<int>(literals_.size()); }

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
    // A statement or a call: one step, and the place a stop at a limit names.
    void CountStep();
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

    void Tokenise(std::string_view text);
    void AddToken(int code, int line, int literal = -1);
    int AddLiteral(std::string text);
    // After tokenising: what each constant reads as, and which names stand alone.
    void Prepare();

    // Statements.
    void ExecuteStatement();
    void ExecuteBlock();
    void ExecuteControl();
    void ExecuteIf();
    void ExecuteWhile();
    void ExecuteDo();
    void ExecuteFor();
    void ExecuteWalked(); // one statement with the walk depth raised
    void DeleteTemporaries() { temporaryCount_ = 0; }

    // Expression levels, loosest first; operators of the unary level come
    // before their operand, the others after it.
    enum Level : std::int8_t {
        kLevelNone = -1, // not an operator that follows an operand
        kLevelAssignment,
        kLevelConditional,
        kLevelOr,
        kLevelAnd,
        kLevelEquality,
        kLevelRelational,
        kLevelAdditive,
        kLevelMultiplicative,
        kLevelUnary,
    };
    // The level whose operator the token is, when it follows an operand.
    static int OperatorLevel(int code);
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
    CVariable* EvalCall(const std::string& function);
    CVariable* EvalWalked(CVariable* (CScript::*eval)());
    CVariable* EvalWalkedLevel(int level);
    // A name that stands alone: its variable, kept while the change stamp stands still.
    CVariable* ResolvePlainName(int literal);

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

    // Expressions read once into trees (script_expression_trees.cpp). The
    // parse of an expression depends on its tokens alone, so an expression
    // that read without a syntax error reads the same way every time; with
    // an effect its tree is run instead of walking its tokens again, and
    // in walk mode the walk is skipped to its end. Expressions with calls,
    // composed names or a comma are always walked token by token.
    enum TreeKind {
        kTreeConstant,
        kTreeSharedConstant,
        kTreeName,
        kTreeParentheses,
        kTreeAssignment,
        kTreeConditional,
        kTreeOr,
        kTreeAnd,
        kTreeEquality,
        kTreeRelational,
        kTreeAdditive,
        kTreeMultiplicative,
        kTreeUnary,
        kTreePostfix,
    };
    struct TreeNode {
        int kind;  // a TreeKind
        int op;    // the operator's token code
        int left;  // first operand (node index), or the literal of a leaf
        int right; // second operand, -1 when none
        int third; // the other branch of ?:, -1 when none
        int end;   // the position after the node's tokens
        int steps; // the steps of the node and all below it (core/script/script_work.h)
    };
    struct ExpressionTree {
        int root = -1;        // -1: the expression has no tree
        int end = 0;          // the position after the expression
        int nesting = 0;      // nesting the token walk could count while reading it
        int walkLiteral = -1; // what a walk yields: the first leaf's constant, or -1 for nothing
    };
    // The tree of the expression at a position, read on first use.
    const ExpressionTree& TreeAt(int position) {
        const int index = treeAt_[position];
        return trees_[index >= 0 ? index : ReadTree(position)];
    }
    int ReadTree(int position);
    // Constants that the tree only reads share one value per literal.
    void ShareConstants(int node, bool written);
    int ReadTreeExpression(int& position, int depth);
    int ReadTreeLevel(int level, int& position, int depth);
    int ReadTreeOperand(int& position, int depth);
    int ReadTreePrimary(int& position, int depth);
    int AddTreeNode(int kind, int op, int left, int right, int third, int end);
    CVariable* RunTree(int node);
    // A node's value, with the common leaves answered at once.
    CVariable* TreeValue(int index) {
        const TreeNode& node = treeNodes_[index];
        if (node.kind == kTreeSharedConstant)
            return TakeSteps(1) ? sharedConstants_[node.left].get() : nullptr;
        if (node.kind == kTreeName) {
            const KeptName& kept = names_[node.left];
            if (keepNames_ && kept.variable && kept.stamp == CList::GetChangeStamp())
                return TakeSteps(1) ? kept.variable : nullptr;
        }
        return RunTree(index);
    }
    // A part of a tree that the token walk would walk: its steps are taken
    // all at once.
    bool TakeWalkedSteps(int index) { return TakeSteps(treeNodes_[index].steps); }

    // Token matching.
    int Current() const { return tokens_[position_].code; }
    // Consumes the current token when it has the code and the run neither
    // failed nor returned; a required token that is missing is reported.
    bool Match(int code, bool required = false) {
        if (!error_ && !returned_ && tokens_[position_].code == code) {
            ++position_;
            return true;
        }
        if (required)
            ReportMissing(PrintScriptToken(code));
        return false;
    }
    bool MatchLiteral(int code, const std::string*& literal);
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
        value->SetPrepared(constants_[literal]);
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
    std::vector<ScriptTokenRecord> tokens_; // ends with the end token
    std::vector<std::string> literals_;
    // By literal index: what a constant stores and reads as.
    std::vector<CVariable::Prepared> constants_;
    // By literal index: for a name that is not composed with what follows it
    // (no "[" or name token after it), the variable it found last, kept
    // while CList's change stamp stands still.
    struct KeptName {
        bool alone = false;
        CVariable* variable = nullptr;
        std::uint64_t stamp = 0;
    };
    std::vector<KeptName> names_;
    // By token index: OperatorLevel of the token, and whether it is a
    // constant or a name that nothing after it joins (no call, index, name
    // token or postfix operator).
    std::vector<std::int8_t> operatorLevels_;
    std::vector<std::uint8_t> plainOperands_;
    // By token index: the index into trees_ of the expression that starts
    // there, -1 before it was read.
    std::vector<int> treeAt_;
    std::vector<ExpressionTree> trees_;
    std::vector<TreeNode> treeNodes_;
    std::vector<std::unique_ptr<CVariable>> sharedConstants_; // by literal index

    // Run state.
    CScriptContext* context_ = nullptr;
    // The context the kept names were found through; kept names are used
    // only when the context allows it.
    CScriptContext* namesContext_ = nullptr;
    bool keepNames_ = false;
    int position_ = 0;
    int walkDepth_ = 0;
    int nesting_ = 0;
    int pending_ = kJumpNone;
    bool error_ = false;
    bool returned_ = false;
    std::int64_t stepLimit_ = kDefaultStepLimit;
    // Where the run stops: its own limit, or the end of the tick's allowance.
    std::int64_t ownStopAt_ = CScriptWork::kNoLimit;
    std::int64_t stopAt_ = CScriptWork::kNoLimit;
    // The statement or call that took the last counted step.
    int stepPosition_ = 0;

    // Value objects of the current statement. They are kept for reuse; only
    // the first temporaryCount_ are in use.
    std::vector<std::unique_ptr<CVariable>> temporaries_;
    std::size_t temporaryCount_ = 0;
};
