// Running the expression trees that a code holds (core/script/script_code.h,
// read as the code is made). A loop runs the tree of its condition and of
// each statement's expression instead of walking the tokens again, and a
// walk (the branch not taken, the for loop's second look at its condition
// and step) skips straight to the expression's end.
//
// The tree runs the operators through the same Apply steps as the token
// walk, in the same order, and resolves names the same way; errors raised
// while it runs name the same token line, because each step sets the
// position the walk would have reached. What a tree leaves out (calls,
// composed names, the comma) is walked token by token as before. The trees
// are one of the value shortcuts: with the shortcuts off every expression
// is walked.
#include "core/script/script.h"

#include "core/script/script_steps.h"
#include "core/variables/value_shortcuts.h"

namespace {

bool IsTrue(const CVariable* value) { return value && value->IsTrue(); }

} // namespace

// The value is the last temporary made (an operator's result) or the first
// (the left operand passed on), or no temporary at all.
CVariable* CScript::Settle(std::size_t mark, CVariable* value) {
    for (std::size_t at = temporaryCount_; at > mark; --at)
        if (temporaries_[at - 1].get() == value) {
            std::swap(temporaries_[at - 1], temporaries_[mark]);
            temporaryCount_ = mark + 1;
            return value;
        }
    temporaryCount_ = mark;
    return value;
}

// Runs with an effect; stops at the first error, after which nothing of the
// statement has an effect and its value is not used.
CVariable* CScript::RunTreeNode(int index) {
    const TreeNode& node = code_->treeNodes_[index];
    switch (node.kind) {
    case CScriptCode::kTreeConstant:
        return TakeSteps(node.steps) ? NewConstant(node.left) : nullptr;
    case CScriptCode::kTreeSharedConstant:
        return TakeSteps(node.steps) ? code_->sharedConstants_[node.left].get() : nullptr;
    case CScriptCode::kTreeName:
        if (!TakeSteps(node.steps))
            return nullptr;
        position_ = node.end;
        return ResolvePlainName(node.left);
    case CScriptCode::kTreeParentheses:
        return TakeSteps(script_steps::kOperand) ? TreeValue(node.left) : nullptr;
    case CScriptCode::kTreeConditional: {
        // The branch not chosen is walked: before the chosen one when it
        // comes first, after it otherwise.
        const CVariable* const condition = TreeValue(node.left);
        if (error_ || !TakeSteps(script_steps::kOperator))
            return nullptr;
        const bool first = IsTrue(condition);
        if (!first && !TakeWalkedSteps(node.right))
            return nullptr;
        const CVariable* const chosen = TreeValue(first ? node.right : node.third);
        if (error_ || (first && !TakeWalkedSteps(node.third)))
            return nullptr;
        return ApplyChosen(chosen);
    }
    case CScriptCode::kTreeOr:
    case CScriptCode::kTreeAnd: {
        const CVariable* const left = TreeValue(node.left);
        if (error_ || !TakeSteps(script_steps::kOperator))
            return nullptr;
        // The right operand is walked, which leaves nothing behind, when
        // the left one decides.
        const bool isOr = node.kind == CScriptCode::kTreeOr;
        if (IsTrue(left) == isOr)
            return TakeWalkedSteps(node.right) ? NewTruth(isOr) : nullptr;
        const CVariable* const right = TreeValue(node.right);
        if (error_)
            return nullptr;
        return NewTruth(IsTrue(right));
    }
    case CScriptCode::kTreeUnary:
    case CScriptCode::kTreePostfix: {
        CVariable* const operand = TreeValue(node.left);
        if (error_)
            return nullptr;
        return node.kind == CScriptCode::kTreeUnary ? ApplyUnary(node.op, operand)
                                                    : ApplyPostfix(node.op, operand);
    }
    default:
        break;
    }
    CVariable* const left = TreeValue(node.left);
    if (error_ || !TakeSteps(script_steps::kOperator))
        return nullptr;
    const CVariable* const right = TreeValue(node.right);
    if (error_)
        return nullptr;
    // Errors of the operator name the token after its right operand.
    position_ = code_->treeNodes_[node.right].end;
    switch (node.kind) {
    case CScriptCode::kTreeAssignment:
        return ApplyAssignment(node.op, left, right);
    case CScriptCode::kTreeEquality:
        return ApplyEquality(node.op, left, right);
    case CScriptCode::kTreeRelational:
        return ApplyRelational(node.op, left, right);
    case CScriptCode::kTreeAdditive:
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
        const ExpressionTree& tree = code_->TreeAt(position_);
        if (tree.root >= 0 && nesting_ + tree.nesting <= kMaxNesting) {
            if (!HasEffect()) {
                if (!TakeWalkedSteps(tree.root))
                    return nullptr;
                position_ = tree.end;
                return tree.walkLiteral >= 0 ? NewConstant(tree.walkLiteral) : nullptr;
            }
            const TreeNode& root = code_->treeNodes_[tree.root];
            CVariable* value = nullptr;
            if (discarded && root.kind == CScriptCode::kTreePostfix) {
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
