#pragma once

#include <string>
#include <vector>

class TreeEl;

namespace object_tree {

// How deep option items nest below the Options group. A chain of sub-options
// or of options of derived problems can be many thousands deep; items nested
// as deep would be drawn ever further right, and the view's own walks over
// nested items recurse. Options below an item at this depth hang below it,
// one after another in tree order, each marked with its depth.
inline constexpr int max_option_depth = 32;

// An option shown below an item, and its depth in the option tree (1 for a
// top option). The element belongs to the option tree of one rebuild and is
// not kept beyond it; items name their options by uid.
struct ShownOption {
    const TreeEl* element;
    int depth;
};

// The options shown below the item at item_depth (0: the Options group) that
// stands for element: those of its element, reached through the design
// problems between, in order; at max_option_depth, every option below it in
// tree order.
std::vector<ShownOption> options_below(const TreeEl& element, int item_depth);

// The text of an option's item below an item at item_depth: the option's own
// text, after its depth when it is deeper than the items beside it.
std::string option_item_text(std::string text, const ShownOption& option, int item_depth);

}  // namespace object_tree
