// CScriptCode: a script's text made ready to run, once. The text is turned
// into an array of token codes with the source line of each token and a
// table of literal texts (constants and names); what each constant reads
// as, which names stand alone and the expression trees are worked out from
// them at once. Nothing changes afterwards: one code is shared by every
// record (CScript) that runs the same text, whoever owns it, and the state of
// each run is kept apart from it (core/script/script.h).
//
// The expression trees. How an expression parses depends on its tokens
// alone, never on the values it meets, so an expression that reads without
// a syntax error ends at the same token and groups its operands the same way
// on every read. The executor runs the tree of an expression instead of
// walking its tokens again, and skips a walk of it straight to its end.
// Composed names and the comma are left out of trees: an expression that
// holds one is walked token by token.
#pragma once

#include "core/variables/variable.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

class CScriptCode {
public:
    // Makes the code of a text when the run in progress and the tick's
    // script allowance hold the steps of its making (core/script/script_steps.h);
    // null, with nothing made, when they do not.
    static std::shared_ptr<const CScriptCode> Make(std::string_view text);
    // The code that stands for a script not made for want of steps: a run of
    // it stops at once as at the limit it met.
    static const std::shared_ptr<const CScriptCode>& Unmade();

    // Makes the code of a text without counting the work: for Make, and for
    // tools and tests.
    explicit CScriptCode(std::string_view text);
    CScriptCode(const CScriptCode&) = delete;
    CScriptCode& operator=(const CScriptCode&) = delete;

    bool IsMade() const { return made_; }
    // What the code holds, in bytes.
    std::size_t GetMemorySize() const { return memory_; }

    const std::vector<ScriptTokenRecord>& GetTokens() const { return tokens_; }
    std::string_view GetLiteral(int index) const {
        const SLiteral& literal = literals_[index];
        return std::string_view(literalChars_).substr(literal.offset, literal.length);
    }
    int GetTokenCount() const { return static_cast<int>(tokens_.size()) - 1; }
    int GetLiteralCount() const { return static_cast<int>(literals_.size()); }
    // The names that stand alone, each counted once (see slots_).
    int GetNameSlotCount() const { return nameSlotCount_; }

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
        kTreeCall,
    };
    struct TreeNode {
        int kind;  // a TreeKind
        int op;    // the operator's token code; for a name leaf, its name slot; for a call, the name
        int left;  // first operand (node index); for a leaf its literal, or its shared constant;
                   // for a call, where its arguments begin in callArguments_
        int right; // second operand, -1 when none; for a call, the number of its arguments
        int third; // the other branch of ?:, -1 when none
        int end;   // the position after the node's tokens
        int steps; // the steps of the node and all below it (core/script/script_steps.h)
    };
    struct ExpressionTree {
        int root = -1;        // -1: the expression has no tree
        int end = 0;          // the position after the expression
        int nesting = 0;      // nesting the token walk could count while reading it
        int walkLiteral = -1; // what a walk yields: the first leaf's constant, or -1 for nothing
        int steps = 0;        // the steps of all its nodes (the root's)
        // The most steps a run of it may take beyond those of its nodes: the
        // numbers its operators read (each up to the longest text) and the
        // locals its names make; kUnbounded with a call, whose built-in may
        // do any work.
        int mostExtraSteps = 0;
        static constexpr int kUnbounded = std::numeric_limits<int>::max();
    };
    // The tree of the expression that starts at a position; null where there
    // is none.
    const ExpressionTree* TreeAt(int position) const {
        const int index = treeAt_[position];
        return index >= 0 ? &trees_[index] : nullptr;
    }

private:
    friend class CScript;

    // Made in the scratch of the making, kept at their size.
    class CScratch;
    void Tokenise(std::string_view text, CScratch& scratch);
    void ReadTrees(CScratch& scratch);
    // After tokenising: what each constant reads as, and which names stand alone.
    void Prepare();

    // The trees of every expression the executor may start at
    // (script_tree_reading.cpp).
    bool ReadTree(int position);
    // Counts a step of reading trees; false once they have taken their share.
    bool TreeWork();
    // Constants that the tree only reads share one value per text.
    void ShareConstants(int node, bool written);
    std::int64_t MostExtraSteps(std::size_t first) const;
    int ReadTreeExpression(int& position, int depth);
    int ReadTreeLevel(int level, int& position, int depth);
    int ReadTreeOperand(int& position, int depth);
    int ReadTreePrimary(int& position, int depth);
    int AddTreeNode(int kind, int op, int left, int right, int third, int end);
    int ReadTreeCall(const ScriptTokenRecord& name, int& position, int depth);

    std::size_t MeasureMemory() const;

    bool made_ = true;
    std::vector<ScriptTokenRecord> tokens_; // ends with the end token
    // Every literal's text, as a part of the texts of all of them.
    struct SLiteral {
        std::uint32_t offset;
        std::uint32_t length;
    };
    std::vector<SLiteral> literals_;
    std::string literalChars_;
    // What a constant stores and reads as, one for each text.
    std::vector<CVariable::Prepared> constants_;
    // By literal index: for a constant, its text's place in constants_; for
    // a name that is not composed with what follows it (no "[" or name token
    // after it), the slot that a run keeps the variable it found in, one for
    // each such name; -1 for the other names.
    std::vector<int> slots_;
    int nameSlotCount_ = 0;
    // By token index: OperatorLevel of the token, and whether it is a
    // constant or a name that nothing after it joins (no call, index, name
    // token or postfix operator).
    std::vector<std::int8_t> operatorLevels_;
    std::vector<std::uint8_t> plainOperands_;
    // By token index: the index into trees_ of the expression that starts
    // there, -1 where none was read.
    std::vector<int> treeAt_;
    std::vector<ExpressionTree> trees_;
    std::vector<TreeNode> treeNodes_;
    // The argument nodes of the calls in trees.
    std::vector<int> callArguments_;
    // The values of constants that trees only read, one per text: shared by
    // every run of every record of the code, and so never written.
    std::vector<std::unique_ptr<const CVariable>> sharedConstants_;
    // While the code is made, what the making works in.
    CScratch* scratch_ = nullptr;
    std::size_t memory_ = 0;
};
