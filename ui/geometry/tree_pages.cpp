/*
 * Builds the problems, options and requirements pages, which differ only in the function that lays
 * out the panel tree. Each builds the tree from the selected node, or from the project when none
 * is selected, and draws it at a margin of 2f. A tree more than max_drawn_levels deep shows the
 * depth notice instead.
 */
#include <memory>

#include "core/constants/gcc.h"
#include "core/layout/panel_trees.h"
#include "core/layout/tree_el.h"
#include "core/model/project.h"
#include "ui/geometry/depth_notice.h"
#include "ui/geometry/page_builder.h"
#include "ui/geometry/pages.h"
#include "ui/geometry/tree_drawing.h"

namespace page_geometry {
namespace {

using TreeBuilder = TreeEl* (*)(Node*, int, int, int);

PageGeometry tree_page(TreeBuilder build, Node* selected, const CanvasFont& font) {
    PageBuilder page(font);
    // With no project the page is returned empty.
    if (!GCC::RP) return page.take();
    const auto [f, w, h] = page.m;
    const std::unique_ptr<TreeEl> tree(build(selected ? selected : GCC::RP, f, w, h));
    // A null tree fails this test and goes to draw_tree_el_tree, which then returns -1 and draws
    // nothing.
    if (tree && static_cast<size_t>(tree->get_depth()) > max_drawn_levels)
        show_depth_notice(page, true);
    else
        draw_tree_el_tree(page, tree.get(), 2 * f, 2 * f);
    return page.take();
}

}  // namespace

PageGeometry problems_page(Node* selected, const CanvasFont& font) {
    return tree_page(MyFF::get_problems_panel_tree, selected, font);
}

PageGeometry options_page(Node* selected, const CanvasFont& font) {
    return tree_page(MyFF::get_options_panel_tree, selected, font);
}

PageGeometry requirements_page(Node* selected, const CanvasFont& font) {
    return tree_page(MyFF::get_requirements_panel_tree, selected, font);
}

}  // namespace page_geometry
