#include "ui/tree/option_layers.h"

#include <charconv>
#include <iterator>
#include <utility>

#include "core/layout/tree_el.h"
#include "core/model/node.h"

namespace object_tree {

std::vector<ShownOption> options_below(const TreeEl& element, int item_depth) {
    const bool every_option = item_depth >= max_option_depth;
    std::vector<ShownOption> shown;
    // Elements still to visit with the depth of the options among them, the next one last.
    std::vector<std::pair<const TreeEl*, int>> pending;
    const auto visit_children = [&pending](const TreeEl& el, int depth) {
        const TreeElList& children = el.get_children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) pending.emplace_back(*child, depth);
    };
    visit_children(element, item_depth + 1);
    while (!pending.empty()) {
        const auto [el, depth] = pending.back();
        pending.pop_back();
        const Node* node = el->get_node();
        if (!node) continue;
        if (node->is_opt()) {
            shown.push_back({el, depth});
            if (every_option) visit_children(*el, depth + 1);
        } else if (node->is_dpr()) {
            // The problems themselves are not shown: their options hang on the option above.
            visit_children(*el, depth);
        }
    }
    return shown;
}

std::string option_item_text(std::string text, const ShownOption& option, int item_depth) {
    if (option.depth <= item_depth + 1) return text;
    char digits[16];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), option.depth).ptr;
    return "(depth " + std::string(digits, static_cast<size_t>(end - digits)) + ") " + text;
}

}  // namespace object_tree
