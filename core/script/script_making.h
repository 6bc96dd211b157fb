// The scratch in which a script's code is made: tables that grow as its text
// is read, kept from one making to the next, from which the code copies what
// it keeps at its size. A script of the largest size makes tables of a few
// megabytes; made anew each time, they would cost their growth and fresh
// memory at every making. Main thread only, like the scripts themselves.
#pragma once

#include "core/script/script_code.h"

#include <cstdint>
#include <string>
#include <vector>

class CScriptCode::CScratch {
public:
    static CScratch& Get() {
        static CScratch scratch;
        return scratch;
    }
    void Clear() {
        tokens.clear();
        literals.clear();
        chars.clear();
        nodes.clear();
        trees.clear();
        sharing.clear();
        callArguments.clear();
        treeWork = mostTreeWork = 0;
        readDepth = 0;
    }

    std::vector<ScriptTokenRecord> tokens;
    std::vector<SLiteral> literals;
    std::string chars;
    std::vector<TreeNode> nodes;
    std::vector<ExpressionTree> trees;
    // By the place of each constant's text in the code's constants, the
    // index of its shared value (-1 for none yet).
    std::vector<int> sharing;
    std::vector<int> callArguments;
    // The steps of reading trees, and their share: the reading stops once it
    // has done as much work as a few reads of every token.
    std::int64_t treeWork = 0;
    std::int64_t mostTreeWork = 0;
    // The deepest level read in the tree being read.
    int readDepth = 0;
};
