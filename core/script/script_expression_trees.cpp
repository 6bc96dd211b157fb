// Running the expression trees that a code holds (core/script/script_code.h,
// read as the code is made). A loop runs the tree of its condition and of
// each statement's expression instead of walking the tokens again, and a
// walk (the branch not taken, the for loop's second look at its condition
// and step) skips straight to the expression's end.
//
// The tree runs the operators through the same operations as the token
// walk (script_operators.h), in the same order, and resolves names the same
// way; it takes the same steps, all at once where no stop can fall within
// the tree (TakeTreeSteps) and otherwise node by node at the points where
// the walk takes them, so that a run stops at the same place with the same
// effects. Errors raised while it runs name the same token line, because
// each node sets the position the walk would have reached. What a tree leaves out (calls, composed names,
// the comma) is walked token by token as before. The trees are one of the
// value shortcuts: with the shortcuts off every expression is walked.
//
// A tree's values are read only (SValue): the constants a code shares
// between its runs and its records are const, and only a name's variable or
// a temporary of this run is ever written (TreeTarget).
#include "core/script/script.h"

#include "core/script/script_operators.h"
#include "core/script/script_steps.h"
#include "core/variables/value_shortcuts.h"

// The value is the last temporary made (an operator's result) or the first
// (the left operand passed on), or no temporary at all.
void CScript::SettleAll(std::size_t mark, const CVariable* value) {
    if (value)
        for (std::size_t at = temporaryCount_; at > mark; --at)
            if (temporaries_[at - 1].get() == value) {
                std::swap(temporaries_[at - 1], temporaries_[mark]);
                temporaryCount_ = mark + 1;
                return;
            }
    temporaryCount_ = mark;
}

// A leaf's value at once (a shared constant, a name whose variable is
// kept), or the node run. Inlined into every operator: most operands are
// leaves.
template <bool kCharged> [[gnu::always_inline]] inline CScript::SValue CScript::TreeOperand(int index) {
    const TreeNode& node = treeNodes_[index];
    if (node.kind == CScriptCode::kTreeSharedConstant)
        return TreeSteps<kCharged>(node.steps) ? Read(sharedConstants_[node.left].get()) : SValue{};
    if (node.kind == CScriptCode::kTreeName) {
        if (!TreeSteps<kCharged>(node.steps))
            return {};
        if (const CVariable* const kept = KeptVariable(node.op))
            return Read(kept);
        position_ = node.end;
        return Read(ResolvePlainName(node.left));
    }
    return TreeValue<kCharged>(index);
}

// Runs with an effect; stops at the first error, after which nothing of the
// statement has an effect and its value is not used. Charged: the steps of
// every node were taken before the tree began (TakeTreeSteps).
template <bool kCharged> CScript::SValue CScript::TreeValue(int index) {
    const TreeNode& node = treeNodes_[index];
    switch (node.kind) {
    case CScriptCode::kTreeSharedConstant:
    case CScriptCode::kTreeName:
        return TreeOperand<kCharged>(index);
    case CScriptCode::kTreeConstant:
        return TreeSteps<kCharged>(node.steps) ? Read(NewConstant(node.left)) : SValue{};
    case CScriptCode::kTreeParentheses:
        return TreeSteps<kCharged>(script_steps::kOperand) ? TreeOperand<kCharged>(node.left) : SValue{};
    case CScriptCode::kTreeAssignment:
        return Read(TreeAssignment<kCharged>(node));
    case CScriptCode::kTreeConditional:
        return TreeConditional<kCharged>(node);
    case CScriptCode::kTreeOr:
    case CScriptCode::kTreeAnd:
        return TreeLogical<kCharged>(node);
    case CScriptCode::kTreeUnary:
    case CScriptCode::kTreePostfix:
        return TreeUnary<kCharged>(node);
    case CScriptCode::kTreeCall:
        return TreeCall<kCharged>(node);
    default:
        return TreeOperator<kCharged>(node);
    }
}

// A built-in call, as the walk makes it: the arguments in order, each the
// variable a name stands for or a temporary (a built-in may write them),
// then the call's own step, which the stop names, and the call. A tree with
// a call is never charged at once: the built-in may take steps of its own.
template <bool kCharged> CScript::SValue CScript::TreeCall(const TreeNode& node) {
    if (!TreeSteps<kCharged>(script_steps::kOperand))
        return {};
    const std::size_t mark = temporaryCount_;
    CVariable* arguments[kMaxArguments];
    const int* const argument = code_->callArguments_.data() + node.left;
    for (int at = 0; at < node.right; ++at) {
        CVariable* const value = TreeTarget<kCharged>(argument[at]);
        if (error_)
            return {};
        // Arguments past the last one a call may take are evaluated all the
        // same; the call then fails.
        if (at < kMaxArguments)
            arguments[at] = value;
    }
    position_ = node.end;
    CountStep(script_steps::kCall);
    if (error_)
        return {};
    CVariable* const result = NewTemporary();
    const std::string_view function = code_->GetLiteral(node.op);
    if (!CallBuiltin(function, node.right, arguments, *result))
        return {};
    Settle(mark, result);
    return Read(result);
}

// A node's value where it is written (an assignment's target, the operand of
// ++ and --): the variable a name stands for, or a temporary of this run.
// What an operator made, or a constant every run shares, is written into a
// temporary of its own first.
template <bool kCharged> CVariable* CScript::TreeTarget(int index) {
    const TreeNode& node = treeNodes_[index];
    switch (node.kind) {
    case CScriptCode::kTreeName:
        if (!TreeSteps<kCharged>(node.steps))
            return nullptr;
        if (CVariable* const kept = KeptVariable(node.op))
            return kept;
        position_ = node.end;
        return ResolvePlainName(node.left);
    case CScriptCode::kTreeConstant:
        return TreeSteps<kCharged>(node.steps) ? NewConstant(node.left) : nullptr;
    case CScriptCode::kTreeParentheses:
        return TreeSteps<kCharged>(script_steps::kOperand) ? TreeTarget<kCharged>(node.left) : nullptr;
    case CScriptCode::kTreeAssignment:
        return TreeAssignment<kCharged>(node);
    case CScriptCode::kTreeUnary:
        if (node.op == kTokenIncrement || node.op == kTokenDecrement)
            return TreeIncrement<kCharged>(node);
        break;
    default:
        break;
    }
    const SValue value = TreeValue<kCharged>(index);
    if (error_)
        return nullptr;
    if (value.IsWhole())
        return NewWhole(static_cast<int>(value.whole));
    return value.variable ? NewCopy(*value.variable) : nullptr;
}

// The assignment's value is its target. Errors of an operator name the
// token after its right operand, where the node ends.
template <bool kCharged> CVariable* CScript::TreeAssignment(const TreeNode& node) {
    const std::size_t mark = temporaryCount_;
    // Mostly a name, its variable kept: as TreeTarget finds it.
    const TreeNode& left = treeNodes_[node.left];
    CVariable* target;
    if (left.kind == CScriptCode::kTreeName) {
        if (!TreeSteps<kCharged>(left.steps))
            return nullptr;
        target = KeptVariable(left.op);
        if (!target) {
            position_ = left.end;
            target = ResolvePlainName(left.left);
        }
    } else {
        target = TreeTarget<kCharged>(node.left);
    }
    if (error_ || !TreeSteps<kCharged>(script_steps::kOperator))
        return nullptr;
    const TreeNode& right = treeNodes_[node.right];
    if (node.op == '=' && target && right.kind == CScriptCode::kTreeAdditive && right.op != '-') {
        TreeAssignSum<kCharged>(*target, right);
    } else {
        const SValue value = TreeOperand<kCharged>(node.right);
        if (error_)
            return nullptr;
        position_ = node.end;
        if (target && value)
            Assign(node.op, *target, value);
    }
    if (temporaryCount_ != mark)
        Settle(mark, target);
    return target;
}

// "x = a & b" and "x = a + b": a join is written straight into x, with no
// temporary between, unless x is b (which the join would overwrite before
// it is read). The text, and all else, come out as from the temporary.
template <bool kCharged> void CScript::TreeAssignSum(CVariable& target, const TreeNode& node) {
    const SValue left = TreeOperand<kCharged>(node.left);
    if (error_ || !TreeSteps<kCharged>(script_steps::kOperator))
        return;
    const SValue right = TreeOperand<kCharged>(node.right);
    if (error_)
        return;
    position_ = node.end;
    // A missing operand: the token walk passes the left one on.
    SValue value = left;
    if (left && right) {
        const bool join = node.op == '&' || !LooksNumeric(left) || !LooksNumeric(right);
        if (join && right.variable != &target) {
            if (left.IsWhole())
                target.SetInt(static_cast<int>(left.whole));
            else if (left.variable != &target)
                target.CopyFrom(*left.variable);
            target.Append(Text(right));
            return;
        }
        value = Additive(node.op, left, right);
        if (error_)
            return;
    }
    if (value)
        Assign('=', target, value);
}

// ++ and -- before the operand yield the operand itself.
template <bool kCharged> CVariable* CScript::TreeIncrement(const TreeNode& node) {
    const std::size_t mark = temporaryCount_;
    CVariable* const operand = TreeTarget<kCharged>(node.left);
    if (error_)
        return nullptr;
    if (operand)
        Increment(node.op, *operand);
    if (temporaryCount_ != mark)
        Settle(mark, operand);
    return operand;
}

// The branch not chosen is walked: before the chosen one when it comes
// first, after it otherwise.
template <bool kCharged> CScript::SValue CScript::TreeConditional(const TreeNode& node) {
    const std::size_t mark = temporaryCount_;
    const SValue condition = TreeOperand<kCharged>(node.left);
    if (error_ || !TreeSteps<kCharged>(script_steps::kOperator))
        return {};
    const bool first = IsTrue(condition);
    if (!first && !TreeSteps<kCharged>(treeNodes_[node.right].steps))
        return {};
    const SValue chosen = TreeOperand<kCharged>(first ? node.right : node.third);
    if (error_ || (first && !TreeSteps<kCharged>(treeNodes_[node.third].steps)))
        return {};
    const SValue result = Chosen(chosen);
    Settle(mark, result.variable);
    return result;
}

// The right operand is walked, which leaves nothing behind, when the left
// one decides.
template <bool kCharged> CScript::SValue CScript::TreeLogical(const TreeNode& node) {
    const std::size_t mark = temporaryCount_;
    const SValue left = TreeOperand<kCharged>(node.left);
    if (error_ || !TreeSteps<kCharged>(script_steps::kOperator))
        return {};
    const bool isOr = node.kind == CScriptCode::kTreeOr;
    temporaryCount_ = mark;
    if (IsTrue(left) == isOr)
        return TreeSteps<kCharged>(treeNodes_[node.right].steps) ? SValue(Truth(isOr)) : SValue{};
    const SValue right = TreeOperand<kCharged>(node.right);
    if (error_)
        return {};
    temporaryCount_ = mark;
    return Truth(IsTrue(right));
}

template <bool kCharged> CScript::SValue CScript::TreeUnary(const TreeNode& node) {
    const std::size_t mark = temporaryCount_;
    if (node.kind == CScriptCode::kTreePostfix) {
        CVariable* const operand = TreeTarget<kCharged>(node.left);
        if (error_ || !operand)
            return Read(operand);
        const SValue before = Postfix(node.op, *operand);
        if (temporaryCount_ != mark)
            Settle(mark, before.variable);
        return before;
    }
    if (node.op == kTokenIncrement || node.op == kTokenDecrement)
        return Read(TreeIncrement<kCharged>(node));
    const SValue operand = TreeOperand<kCharged>(node.left);
    if (error_)
        return {};
    const SResult result = Unary(node.op, operand);
    // Nothing stays nothing.
    const SValue value = result || node.op == '!' ? SValue(result) : operand;
    if (temporaryCount_ != mark)
        Settle(mark, value.variable);
    return value;
}

template <bool kCharged> CScript::SValue CScript::TreeOperator(const TreeNode& node) {
    const std::size_t mark = temporaryCount_;
    const SValue left = TreeOperand<kCharged>(node.left);
    if (error_ || !TreeSteps<kCharged>(script_steps::kOperator))
        return {};
    const SValue right = TreeOperand<kCharged>(node.right);
    if (error_)
        return {};
    position_ = node.end;
    // A missing operand: the token walk passes the left one on.
    SValue result = left;
    if (left && right) {
        switch (node.kind) {
        case CScriptCode::kTreeRelational:
            result = Relational(node.op, left, right);
            break;
        case CScriptCode::kTreeAdditive:
            result = Additive(node.op, left, right);
            break;
        case CScriptCode::kTreeEquality:
            result = Equality(node.op, left, right);
            break;
        default:
            result = Multiplicative(node.op, left, right);
            break;
        }
        if (error_)
            return {};
    }
    if (temporaryCount_ != mark)
        Settle(mark, result.variable);
    return result;
}

inline const CScript::ExpressionTree* CScript::TreeToRun() const {
    if (!ValueShortcutsOn() || error_ || returned_)
        return nullptr;
    const int index = treeAt_[position_];
    if (index < 0)
        return nullptr;
    const ExpressionTree* const tree = &trees_[index];
    return nesting_ + tree->nesting <= kMaxNesting ? tree : nullptr;
}

// A tree far enough from the run's stop takes the steps of all its nodes
// at once and runs them without a step each: nothing it may take beyond
// them can reach the stop either. Nearer, it takes them node by node, and
// stops at the node the token walk would stop at.
bool CScript::TakeTreeSteps(const ExpressionTree& tree) {
    if (CScriptWork::spent_ + tree.steps + tree.mostExtraSteps > stopAt_)
        return false;
    CScriptWork::spent_ += tree.steps;
    return true;
}

CScript::SValue CScript::RunTree(const ExpressionTree& tree) {
    return TakeTreeSteps(tree) ? TreeValue<true>(tree.root) : TreeValue<false>(tree.root);
}

// An expression statement or a for loop's step: the value is not read, so
// a ++ or -- after the operand need not keep the value before it. The
// variable changes exactly as it does when the value is kept.
void CScript::EvalDiscarded() { EvalExpression(true); }

CVariable* CScript::EvalExpression() { return EvalExpression(false); }

inline CVariable* CScript::EvalExpression(bool discarded) {
    if (const ExpressionTree* const tree = TreeToRun()) {
        if (!HasEffect()) {
            if (!TakeSteps(tree->steps))
                return nullptr;
            position_ = tree->end;
            return tree->walkLiteral >= 0 ? NewConstant(tree->walkLiteral) : nullptr;
        }
        CVariable* value = nullptr;
        if (discarded)
            RunTree(*tree);
        else if (TakeTreeSteps(*tree))
            value = TreeTarget<true>(tree->root);
        else
            value = TreeTarget<false>(tree->root);
        // After an error nothing reads the value.
        if (error_)
            return nullptr;
        position_ = tree->end;
        // The reader may write the value.
        return value;
    }
    CVariable* const first = EvalLevel(kLevelAssignment);
    if (!Match(','))
        return first;
    return EvalLevel(kLevelAssignment);
}

// An expression statement of a tree: walked, or run far enough from the
// run's stop, the statement's step and its tree's steps are taken at once,
// with one check. False, with nothing done, when it is to be run as any
// other statement.
bool CScript::RunExpressionStatement() {
    const ExpressionTree* const tree = TreeToRun();
    if (!tree || tokens_[tree->end].code != ';')
        return false;
    const std::int64_t steps = script_steps::kStatement + tree->steps;
    if (!HasEffect()) {
        stepPosition_ = position_;
        if (TakeSteps(steps))
            position_ = tree->end + 1;
        return true;
    }
    if (CScriptWork::spent_ + steps + tree->mostExtraSteps > stopAt_)
        return false;
    CScriptWork::spent_ += steps;
    stepPosition_ = position_;
    // Most statements are assignments.
    const TreeNode& root = treeNodes_[tree->root];
    if (root.kind == CScriptCode::kTreeAssignment)
        TreeAssignment<true>(root);
    else
        TreeValue<true>(tree->root);
    if (!error_)
        position_ = tree->end + 1;
    return true;
}

bool CScript::EvalCondition() {
    if (const ExpressionTree* const tree = TreeToRun(); tree && HasEffect()) {
        // Most conditions are comparisons.
        const TreeNode& root = treeNodes_[tree->root];
        const bool compares =
            root.kind == CScriptCode::kTreeRelational || root.kind == CScriptCode::kTreeEquality;
        const SValue value = !compares              ? RunTree(*tree)
                             : TakeTreeSteps(*tree) ? TreeOperator<true>(root)
                                                    : TreeOperator<false>(root);
        if (error_)
            return false;
        position_ = tree->end;
        return IsTrue(value);
    }
    return IsTrue(Read(EvalExpression()));
}
