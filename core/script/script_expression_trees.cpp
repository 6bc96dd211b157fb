// Expressions read once into small trees. How an expression parses depends
// on its tokens alone, never on the values it meets, so an expression that
// read once without a syntax error ends at the same token and groups its
// operands the same way on every later read. A loop then runs the tree of
// its condition and of each statement's expression instead of walking the
// tokens again, and a walk (the branch not taken, the for loop's second
// look at its condition and step) skips straight to the expression's end.
//
// The tree runs the operators through the same Apply steps as the token
// walk, in the same order, and resolves names the same way; errors raised
// while it runs name the same token line, because each step sets the
// position the walk would have reached. What a tree leaves out (calls,
// composed names, the comma) is walked token by token as before. The trees
// are one of the value shortcuts: with the shortcuts off every expression
// is walked.
#include "core/script/script.h"

#include "core/variables/value_shortcuts.h"

namespace {

// Deeper expressions are walked: reading and running a tree recurse.
constexpr int kMaxTreeDepth = 200;
// The most nesting one level of the token walk counts (an assignment level).
constexpr int kNestingPerLevel = 5;

bool IsTrue(const CVariable* value) { return value && value->IsTrue(); }

} // namespace

// A node's steps are those the token walk takes for its tokens: one for
// each operand it reads (a leaf, or parentheses around what they hold) and
// one for each operator between two operands; the unary and postfix
// operators belong to their operand.
int CScript::AddTreeNode(int kind, int op, int left, int right, int third, int end) {
    int steps = 1;
    switch (kind) {
    case kTreeConstant:
    case kTreeName:
        break;
    case kTreeParentheses:
        steps += treeNodes_[left].steps;
        break;
    case kTreeUnary:
    case kTreePostfix:
        steps = treeNodes_[left].steps;
        break;
    default:
        steps +=
            treeNodes_[left].steps + treeNodes_[right].steps + (third >= 0 ? treeNodes_[third].steps : 0);
        break;
    }
    treeNodes_.push_back({kind, op, left, right, third, end, steps});
    return static_cast<int>(treeNodes_.size()) - 1;
}

int CScript::ReadTree(int position) {
    ExpressionTree tree;
    int end = position;
    const std::size_t nodes = treeNodes_.size();
    tree.root = ReadTreeExpression(end, 0);
    if (tree.root < 0) {
        treeNodes_.resize(nodes);
    } else {
        tree.end = end;
        // Every level the walk enters follows at least one token of the
        // expression and counts at most one assignment level.
        tree.nesting = kNestingPerLevel * (end - position + 1);
        int first = tree.root;
        while (treeNodes_[first].kind != kTreeConstant && treeNodes_[first].kind != kTreeName)
            first = treeNodes_[first].left;
        if (treeNodes_[first].kind == kTreeConstant)
            tree.walkLiteral = treeNodes_[first].left;
        // The expression's value goes to its reader, who may write it.
        ShareConstants(tree.root, true);
    }
    trees_.push_back(tree);
    treeAt_[position] = static_cast<int>(trees_.size()) - 1;
    return treeAt_[position];
}

// A constant that no operator writes and that is not the expression's value
// is read from one value per literal instead of a new temporary. Written
// are the target of an assignment and the operand of ++ and --.
void CScript::ShareConstants(int index, bool written) {
    TreeNode& node = treeNodes_[index];
    switch (node.kind) {
    case kTreeConstant:
        if (!written) {
            if (sharedConstants_.empty())
                sharedConstants_.resize(literals_.size());
            if (!sharedConstants_[node.left]) {
                sharedConstants_[node.left] = std::make_unique<CVariable>();
                sharedConstants_[node.left]->SetPrepared(constants_[node.left]);
            }
            node.kind = kTreeSharedConstant;
        }
        return;
    case kTreeName:
    case kTreeSharedConstant:
        return;
    case kTreeParentheses:
        ShareConstants(node.left, written);
        return;
    case kTreeAssignment:
        ShareConstants(node.left, true);
        ShareConstants(node.right, false);
        return;
    case kTreeUnary:
        ShareConstants(node.left, node.op == kTokenIncrement || node.op == kTokenDecrement);
        return;
    case kTreePostfix:
        ShareConstants(node.left, true);
        return;
    default:
        ShareConstants(node.left, false);
        ShareConstants(node.right, false);
        if (node.third >= 0)
            ShareConstants(node.third, false);
        return;
    }
}

// expression: assignment, without a comma after it.
int CScript::ReadTreeExpression(int& position, int depth) {
    const int root = ReadTreeLevel(kLevelAssignment, position, depth + 1);
    if (root < 0 || tokens_[position].code == ',')
        return -1;
    return root;
}

// The levels from `level` inwards, as EvalLevels reads them.
int CScript::ReadTreeLevel(int level, int& position, int depth) {
    if (depth > kMaxTreeDepth)
        return -1;
    int value = ReadTreeOperand(position, depth + 1);
    int open = kLevelUnary;
    while (value >= 0) {
        const int next = operatorLevels_[position];
        if (next < level || next >= open)
            break;
        const int op = tokens_[position].code;
        ++position;
        int right = -1;
        int third = -1;
        int kind = kTreeMultiplicative;
        switch (next) {
        case kLevelAssignment:
            kind = kTreeAssignment;
            right = ReadTreeLevel(kLevelAssignment, position, depth + 1);
            break;
        case kLevelConditional:
            kind = kTreeConditional;
            right = ReadTreeLevel(kLevelConditional, position, depth + 1);
            if (right < 0 || tokens_[position].code != ':')
                return -1;
            ++position;
            third = ReadTreeLevel(kLevelConditional, position, depth + 1);
            if (third < 0)
                return -1;
            break;
        case kLevelOr:
            kind = kTreeOr;
            right = ReadTreeLevel(kLevelOr, position, depth + 1);
            break;
        case kLevelAnd:
            kind = kTreeAnd;
            right = ReadTreeLevel(kLevelAnd, position, depth + 1);
            break;
        case kLevelEquality:
            kind = kTreeEquality;
            right = ReadTreeLevel(kLevelRelational, position, depth + 1);
            break;
        case kLevelRelational:
            kind = kTreeRelational;
            right = ReadTreeLevel(kLevelAdditive, position, depth + 1);
            break;
        case kLevelAdditive:
            kind = kTreeAdditive;
            right = ReadTreeLevel(op == '&' ? kLevelMultiplicative : kLevelAdditive, position, depth + 1);
            break;
        default:
            right = ReadTreeOperand(position, depth + 1);
            break;
        }
        if (right < 0)
            return -1;
        value = AddTreeNode(kind, op, value, right, third, position);
        open = next;
    }
    return value;
}

// A unary operator and a postfix operator around a primary, as EvalOperand
// and EvalUnary read them.
int CScript::ReadTreeOperand(int& position, int depth) {
    if (depth > kMaxTreeDepth)
        return -1;
    const ScriptTokenRecord& token = tokens_[position];
    if (plainOperands_[position]) {
        ++position;
        return AddTreeNode(token.code == kTokenConstant ? kTreeConstant : kTreeName, 0, token.literal, -1, -1,
                           position);
    }
    const int op = token.code;
    const bool unary = op == kTokenIncrement || op == kTokenDecrement || op == '!' || op == '-' || op == '+';
    if (unary)
        ++position;
    int operand = ReadTreePrimary(position, depth + 1);
    if (operand < 0)
        return -1;
    const int postfix = tokens_[position].code;
    if (postfix == kTokenIncrement || postfix == kTokenDecrement) {
        ++position;
        operand = AddTreeNode(kTreePostfix, postfix, operand, -1, -1, position);
    }
    if (unary)
        operand = AddTreeNode(kTreeUnary, op, operand, -1, -1, position);
    return operand;
}

int CScript::ReadTreePrimary(int& position, int depth) {
    const ScriptTokenRecord& token = tokens_[position];
    switch (token.code) {
    case '(': {
        ++position;
        const int inner = ReadTreeExpression(position, depth + 1);
        if (inner < 0 || tokens_[position].code != ')')
            return -1;
        ++position;
        return AddTreeNode(kTreeParentheses, 0, inner, -1, -1, position);
    }
    case kTokenConstant:
        ++position;
        return AddTreeNode(kTreeConstant, 0, token.literal, -1, -1, position);
    case kTokenVariable:
        // Calls and composed names are walked.
        if (tokens_[position + 1].code == '(' || !names_[token.literal].alone)
            return -1;
        ++position;
        return AddTreeNode(kTreeName, 0, token.literal, -1, -1, position);
    default:
        return -1;
    }
}

// Runs with an effect; stops at the first error, after which nothing of the
// statement has an effect and its value is not used.
CVariable* CScript::RunTree(int index) {
    const TreeNode& node = treeNodes_[index];
    switch (node.kind) {
    case kTreeConstant:
        return TakeSteps(1) ? NewConstant(node.left) : nullptr;
    case kTreeSharedConstant:
        return TakeSteps(1) ? sharedConstants_[node.left].get() : nullptr;
    case kTreeName:
        if (!TakeSteps(1))
            return nullptr;
        position_ = node.end;
        return ResolvePlainName(node.left);
    case kTreeParentheses:
        return TakeSteps(1) ? TreeValue(node.left) : nullptr;
    case kTreeConditional: {
        // The branch not chosen is walked: before the chosen one when it
        // comes first, after it otherwise.
        const CVariable* const condition = TreeValue(node.left);
        if (error_ || !TakeSteps(1))
            return nullptr;
        const bool first = IsTrue(condition);
        if (!first && !TakeWalkedSteps(node.right))
            return nullptr;
        const CVariable* const chosen = TreeValue(first ? node.right : node.third);
        if (error_ || (first && !TakeWalkedSteps(node.third)))
            return nullptr;
        return ApplyChosen(chosen);
    }
    case kTreeOr:
    case kTreeAnd: {
        const CVariable* const left = TreeValue(node.left);
        if (error_ || !TakeSteps(1))
            return nullptr;
        // The right operand is walked, which leaves nothing behind, when
        // the left one decides.
        if (IsTrue(left) == (node.kind == kTreeOr))
            return TakeWalkedSteps(node.right) ? NewTruth(node.kind == kTreeOr) : nullptr;
        const CVariable* const right = TreeValue(node.right);
        if (error_)
            return nullptr;
        return NewTruth(IsTrue(right));
    }
    case kTreeUnary:
    case kTreePostfix: {
        CVariable* const operand = TreeValue(node.left);
        if (error_)
            return nullptr;
        return node.kind == kTreeUnary ? ApplyUnary(node.op, operand) : ApplyPostfix(node.op, operand);
    }
    default:
        break;
    }
    CVariable* const left = TreeValue(node.left);
    if (error_ || !TakeSteps(1))
        return nullptr;
    const CVariable* const right = TreeValue(node.right);
    if (error_)
        return nullptr;
    // Errors of the operator name the token after its right operand.
    position_ = treeNodes_[node.right].end;
    switch (node.kind) {
    case kTreeAssignment:
        return ApplyAssignment(node.op, left, right);
    case kTreeEquality:
        return ApplyEquality(node.op, left, right);
    case kTreeRelational:
        return ApplyRelational(node.op, left, right);
    case kTreeAdditive:
        return ApplyAdditive(node.op, left, right);
    default:
        return ApplyMultiplicative(node.op, left, right);
    }
}

// An expression statement or a for loop's step: the value is not read, so
// a ++ or -- after the operand need not keep the value before it. The
// variable changes exactly as it does when the value is kept.
void CScript::EvalDiscarded() { EvalExpression(true); }

CVariable* CScript::EvalExpression() { return EvalExpression(false); }

inline CVariable* CScript::EvalExpression(bool discarded) {
    if (ValueShortcutsOn() && !error_ && !returned_) {
        const ExpressionTree& tree = TreeAt(position_);
        if (tree.root >= 0 && nesting_ + tree.nesting <= kMaxNesting) {
            if (!HasEffect()) {
                if (!TakeWalkedSteps(tree.root))
                    return nullptr;
                position_ = tree.end;
                return tree.walkLiteral >= 0 ? NewConstant(tree.walkLiteral) : nullptr;
            }
            const TreeNode& root = treeNodes_[tree.root];
            CVariable* value = nullptr;
            if (discarded && root.kind == kTreePostfix) {
                CVariable* const operand = TreeValue(root.left);
                if (!error_)
                    ApplyUnary(root.op, operand);
            } else {
                value = RunTree(tree.root);
            }
            // After an error nothing reads the value.
            if (error_)
                return nullptr;
            position_ = tree.end;
            return value;
        }
    }
    CVariable* const first = EvalLevel(kLevelAssignment);
    if (!Match(','))
        return first;
    return EvalLevel(kLevelAssignment);
}
