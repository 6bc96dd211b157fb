// Reading a code's expressions into trees, once, as the code is made.
//
// An expression is read wherever the executor may start one: at the start
// of the script and after each token that a statement, a condition, a
// parenthesised expression or an index follows ("(", "[", ";", "{", "}",
// ")", "else", "do"). A read that succeeds covers its expression, whose
// inner expressions the tree runs itself; a read that fails (a call, a
// composed name or a comma in the expression) leaves its inner expressions
// to be read at their own starts. A place where the executor starts without
// a tree (a read that never happened, or one that would nest too deep) is
// walked token by token, with the same effects and steps.
//
// The reads are bounded: their work stops at a few nodes for every token,
// so that making a script stays proportional to its length.
#include "core/script/script_code.h"
#include "core/script/script_making.h"
#include "core/script/script_steps.h"

#include <algorithm>

namespace {

// Deeper expressions are walked: reading and running a tree recurse.
constexpr int kMaxTreeDepth = 200;
// The most nesting one level of the token walk counts (an assignment level).
constexpr int kNestingPerLevel = 5;
// The reading steps (an expression, a level, an operand or a primary read,
// those given up included) for each token at most; expressions take one or
// two for each of their tokens.
constexpr std::int64_t kTreeWorkPerToken = 4;
// Constants that trees only read share a value per text, up to so many
// texts in one code; the others are made for each use.
constexpr std::size_t kMostSharedConstants = 256;

bool StartsExpression(int previous) {
    switch (previous) {
    case '(':
    case '[':
    case ';':
    case '{':
    case '}':
    case ')':
    case kTokenElse:
    case kTokenDo:
        return true;
    default:
        return false;
    }
}

} // namespace

void CScriptCode::ReadTrees(CScratch& scratch) {
    treeAt_.assign(tokens_.size(), -1);
    scratch_ = &scratch;
    scratch.mostTreeWork = kTreeWorkPerToken * static_cast<std::int64_t>(tokens_.size());
    scratch.sharing.assign(constants_.size(), -1);
    const int end = static_cast<int>(tokens_.size()) - 1;
    for (int position = 0; position < end && scratch.treeWork < scratch.mostTreeWork;) {
        if ((position == 0 || StartsExpression(tokens_[position - 1].code)) && ReadTree(position)) {
            position = scratch.trees[treeAt_[position]].end;
            continue;
        }
        ++position;
    }
    treeNodes_.assign(scratch.nodes.begin(), scratch.nodes.end());
    callArguments_.assign(scratch.callArguments.begin(), scratch.callArguments.end());
    trees_.assign(scratch.trees.begin(), scratch.trees.end());
    scratch_ = nullptr;
}

bool CScriptCode::TreeWork() { return ++scratch_->treeWork <= scratch_->mostTreeWork; }

// A node's steps are those the token walk takes for its tokens: one for
// each operand it reads (a leaf, or parentheses around what they hold) and
// one for each operator between two operands; the unary and postfix
// operators belong to their operand.
int CScriptCode::AddTreeNode(int kind, int op, int left, int right, int third, int end) {
    std::int64_t steps = script_steps::kOperand;
    switch (kind) {
    case kTreeConstant:
    case kTreeName:
        break;
    case kTreeParentheses:
        steps += scratch_->nodes[left].steps;
        break;
    case kTreeUnary:
    case kTreePostfix:
        steps = scratch_->nodes[left].steps;
        break;
    default:
        steps = script_steps::kOperator + scratch_->nodes[left].steps + scratch_->nodes[right].steps +
                (third >= 0 ? scratch_->nodes[third].steps : 0);
        break;
    }
    scratch_->nodes.push_back({kind, op, left, right, third, end, static_cast<int>(steps)});
    return static_cast<int>(scratch_->nodes.size()) - 1;
}

bool CScriptCode::ReadTree(int position) {
    ExpressionTree tree;
    int end = position;
    scratch_->readDepth = 0;
    const std::size_t nodes = scratch_->nodes.size();
    const std::size_t arguments = scratch_->callArguments.size();
    tree.root = ReadTreeExpression(end, 0);
    if (tree.root < 0) {
        scratch_->nodes.resize(nodes);
        scratch_->callArguments.resize(arguments);
        return false;
    }
    tree.end = end;
    // Every level the walk enters is a level read here, and counts at most
    // one assignment level.
    tree.nesting = kNestingPerLevel * (scratch_->readDepth + 1);
    // A walk yields the first operand's constant; a name or a call, nothing.
    int first = tree.root;
    while (scratch_->nodes[first].kind != kTreeConstant && scratch_->nodes[first].kind != kTreeName &&
           scratch_->nodes[first].kind != kTreeCall)
        first = scratch_->nodes[first].left;
    if (scratch_->nodes[first].kind == kTreeConstant)
        tree.walkLiteral = scratch_->nodes[first].left;
    tree.steps = scratch_->nodes[tree.root].steps;
    tree.mostExtraSteps =
        static_cast<int>(std::min<std::int64_t>(MostExtraSteps(nodes), ExpressionTree::kUnbounded));
    // The expression's value goes to its reader, who may write it.
    ShareConstants(tree.root, true);
    scratch_->trees.push_back(tree);
    treeAt_[position] = static_cast<int>(scratch_->trees.size()) - 1;
    return true;
}

// The most steps a run of the tree whose nodes start at `first` may take
// beyond its nodes' own: each operator reads at most two numbers, each of
// them of the longest text, and each name may make a local.
std::int64_t CScriptCode::MostExtraSteps(std::size_t first) const {
    constexpr std::int64_t kMostPerNumber = script_steps::NumberSteps(CVariable::kMaxLength);
    std::int64_t steps = 0;
    for (std::size_t at = first; at < scratch_->nodes.size(); ++at) {
        switch (scratch_->nodes[at].kind) {
        case kTreeCall:
            return ExpressionTree::kUnbounded;
        case kTreeName:
            steps += script_steps::kNewLocal;
            break;
        case kTreeUnary:
        case kTreePostfix:
            steps += kMostPerNumber;
            break;
        case kTreeAssignment:
        case kTreeEquality:
        case kTreeRelational:
        case kTreeAdditive:
        case kTreeMultiplicative:
            steps += 2 * kMostPerNumber;
            break;
        default:
            break;
        }
    }
    return steps;
}

// A constant that no operator writes and that is not the expression's value
// is read from one value per text instead of a new temporary. Written are
// the target of an assignment and the operand of ++ and --.
void CScriptCode::ShareConstants(int index, bool written) {
    TreeNode& node = scratch_->nodes[index];
    switch (node.kind) {
    case kTreeConstant:
        if (!written) {
            const int constant = slots_[node.left];
            int& shared = scratch_->sharing[constant];
            if (shared < 0) {
                if (sharedConstants_.size() >= kMostSharedConstants)
                    return;
                auto value = std::make_unique<CVariable>();
                value->SetPrepared(constants_[constant]);
                sharedConstants_.push_back(std::move(value));
                shared = static_cast<int>(sharedConstants_.size()) - 1;
            }
            node.kind = kTreeSharedConstant;
            node.left = shared;
        }
        return;
    case kTreeName:
    case kTreeSharedConstant:
        return;
    case kTreeParentheses:
        ShareConstants(node.left, written);
        return;
    case kTreeCall:
        // A built-in may write its arguments.
        for (int argument = 0; argument < node.right; ++argument)
            ShareConstants(scratch_->callArguments[static_cast<std::size_t>(node.left + argument)], true);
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

// name ( [ assignment { , assignment } ] ): the arguments as the walk reads
// them. A call's steps are its operand's and its arguments', as walked; the
// step of the call itself is taken only when it is made.
int CScriptCode::ReadTreeCall(const ScriptTokenRecord& name, int& position, int depth) {
    position += 2;
    std::vector<int> arguments;
    if (tokens_[position].code != ')') {
        for (;;) {
            const int argument = ReadTreeLevel(kLevelAssignment, position, depth + 1);
            if (argument < 0)
                return -1;
            arguments.push_back(argument);
            if (tokens_[position].code != ',')
                break;
            ++position;
        }
        if (tokens_[position].code != ')')
            return -1;
    }
    ++position;
    std::int64_t steps = script_steps::kOperand;
    for (const int argument : arguments)
        steps += scratch_->nodes[static_cast<std::size_t>(argument)].steps;
    const int first = static_cast<int>(scratch_->callArguments.size());
    scratch_->callArguments.insert(scratch_->callArguments.end(), arguments.begin(), arguments.end());
    scratch_->nodes.push_back({kTreeCall, name.literal, first, static_cast<int>(arguments.size()), -1,
                               position, static_cast<int>(steps)});
    return static_cast<int>(scratch_->nodes.size()) - 1;
}

// expression: assignment, without a comma after it.
int CScriptCode::ReadTreeExpression(int& position, int depth) {
    if (!TreeWork())
        return -1;
    const int root = ReadTreeLevel(kLevelAssignment, position, depth + 1);
    if (root < 0 || tokens_[position].code == ',')
        return -1;
    return root;
}

// The levels from `level` inwards, as the executor's EvalLevels reads them.
int CScriptCode::ReadTreeLevel(int level, int& position, int depth) {
    if (depth > kMaxTreeDepth || !TreeWork())
        return -1;
    scratch_->readDepth = std::max(scratch_->readDepth, depth);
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

// A unary operator and a postfix operator around a primary, as the
// executor's EvalOperand and EvalUnary read them. A name leaf holds its
// literal and, as its operator, its name slot.
int CScriptCode::ReadTreeOperand(int& position, int depth) {
    if (depth > kMaxTreeDepth || !TreeWork())
        return -1;
    const ScriptTokenRecord& token = tokens_[position];
    if (plainOperands_[position]) {
        ++position;
        if (token.code == kTokenConstant)
            return AddTreeNode(kTreeConstant, 0, token.literal, -1, -1, position);
        return AddTreeNode(kTreeName, slots_[token.literal], token.literal, -1, -1, position);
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

int CScriptCode::ReadTreePrimary(int& position, int depth) {
    if (!TreeWork())
        return -1;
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
        if (tokens_[position + 1].code == '(')
            return ReadTreeCall(token, position, depth);
        // Composed names are walked.
        if (slots_[token.literal] < 0)
            return -1;
        ++position;
        return AddTreeNode(kTreeName, slots_[token.literal], token.literal, -1, -1, position);
    default:
        return -1;
    }
}
