#pragma once
// An automatic look at a screen's layout, without drawing it: every picture a visible widget
// names exists, every label's text stays inside its rectangle, and no two visible widgets
// overlap unless that is designed: one is the other's ancestor, one lies on a larger one drawn
// before it that holds it whole (a card), a marked dimming drawn between them hides the lower
// one, or a node on the way up from either to their common ancestor is marked
// OverlapsByDesign. Problems are named by node path, so a failing test says where to look.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/label_text.h"

namespace qm {

class Node;

struct LayoutProblem {
    std::string path;  // the node's path from its root
    std::string what;
};

struct LayoutCheckOptions {
    TextMetrics metrics;                                    // the font the game draws with
    std::function<bool(std::string_view artId)> artExists;  // unset: pictures are not checked
    // Canvas units of overlap (or of text past its box) tolerated, for antialiased edges.
    float tolerance = 2;
    // Subtrees left out entirely (the town's signs, which follow the camera, not the layout).
    std::vector<const Node*> skip;
};

std::vector<LayoutProblem> CheckLayout(const Node& root, const LayoutCheckOptions& options);

// One line per problem, for a test's failure message.
std::string DescribeProblems(const std::vector<LayoutProblem>& problems);

}  // namespace qm
