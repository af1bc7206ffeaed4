/*
 * Tests draw_tree_el_tree by laying out small TreeEl trees and comparing the boxes, lines and
 * labels it writes into a PageBuilder with exact coordinates. The draw helper lays elements out
 * with box width 12f and height 6f, then draws at (2f, 2f). At f = 16 this gives boxes 192 by 96,
 * and an element at (0, 0) becomes a box at (32, 16). The cases cover the joins between a parent
 * and its children, link lines, AND/OR labels, an undrawable child, a null root and a very deep
 * chain.
 */
#include "ui/geometry/tree_drawing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/layout/tree_el.h"
#include "tests/support/core/core_test.h"
#include "tests/support/core/small_project.h"
#include "tests/support/small_stack.h"
#include "tests/ui_geometry/geometry_text.h"

namespace page_geometry {
namespace {

using testing::Contains;
using testing::UnorderedElementsAre;

class TreeDrawing : public testing_support::CoreTest {
protected:
    // Lays the tree out as the tab pages do and draws it at (2f, 2f).
    PageGeometry draw(TreeEl& root, int f, const CanvasFont& font = {}) {
        // Positions must be calculated before drawing. A font height of 0 means no font was given,
        // so the page falls back to f without text metrics.
        root.calculate_pos(f, 12 * f, 6 * f, true);
        PageBuilder page(font.height ? font : CanvasFont{f, {}});
        draw_tree_el_tree(page, &root, 2 * f, 2 * f);
        return page.take();
    }

    testing_support::SmallProject p;
};

TEST_F(TreeDrawing, StemBarAndRisersJoinAParentToItsChildren) {
    TreeEl root(nullptr);
    root.add_child(nullptr);
    root.add_child(nullptr);
    const PageGeometry page = draw(root, 16);
    ASSERT_EQ(page.boxes.size(), 3u);
    // Boxes stand f higher than their elements: root (104, 0), children (0, 128) and (208, 128).
    EXPECT_EQ(page.boxes[0].rect, (Rect{136, 16, 192, 96}));
    EXPECT_EQ(page.boxes[1].rect, (Rect{32, 144, 192, 96}));
    EXPECT_EQ(page.boxes[2].rect, (Rect{240, 144, 192, 96}));
    EXPECT_EQ(page.boxes[0].kind, NodeKind::None);
    // The stem drops f from the root's bottom middle (232, 112). The bar joins the children's
    // middles, 32 + 96 = 128 and 240 + 96 = 336, at y 128, and each riser runs f down to its box
    // top at 144.
    EXPECT_THAT(line_texts(page), UnorderedElementsAre("(232,112)-(232,128)", "(128,128)-(128,144)",
                                                       "(336,128)-(336,144)", "(128,128)-(336,128)"));
    EXPECT_TRUE(page.labels.empty());
}

TEST_F(TreeDrawing, BarReachesAStemBesideItsChildren) {
    struct Case {
        int shift;
        const char* riser;
        const char* bar;
        const char* extension;
    };
    // A single child moved right of its parent: the bar runs back left to the
    // stem, growing by the line width; moved left, it runs right to the stem.
    const Case cases[] = {
        {300, "(428,128)-(428,144)", "(428,128)-(428,128)", "(128,128)-(430,128)"},
        {-300, "(-172,128)-(-172,144)", "(-172,128)-(-172,128)", "(-172,128)-(128,128)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        TreeEl root(nullptr);
        TreeEl* child = root.add_child(nullptr);
        root.calculate_pos(16, 192, 96, true);
        // The child moves after layout, so the root and its stem stay at x 128.
        child->shift_tree(c.shift);
        PageBuilder page(CanvasFont{16, {}});
        draw_tree_el_tree(page, &root, 32, 32);
        // With one child the bar spans only that child and has zero length. The extension carries
        // it to the stem, ending at 430, 2 past the riser, when the child lies right; it ends
        // exactly at the stem when the child lies left.
        EXPECT_THAT(line_texts(page.geometry()),
                    UnorderedElementsAre("(128,112)-(128,128)", c.riser, c.bar, c.extension));
    }
}

TEST_F(TreeDrawing, LinkLinesDropOntoTheElementShowingTheNodeOneLevelDeeper) {
    // story[R[D], mandate{D}]: the mandate's element links to D's.
    struct Case {
        int f;
        const char* stub;
        const char* across;
        const char* drop;
    };
    // The stub hangs from the mandate's box, the across line runs 2 past the stub, and the drop
    // falls to D's element. Stubs are 11, 10 and 4 long at f 16, 15 and 5.
    const Case cases[] = {
        {16, "(331,240)-(331,251)", "(133,251)-(333,251)", "(133,251)-(133,272)"},
        {15, "(310,225)-(310,235)", "(125,235)-(312,235)", "(125,235)-(125,255)"},  // round(10.5) = 10
        {5, "(104,75)-(104,79)", "(41,79)-(106,79)", "(41,79)-(41,85)"},            // round(3.5) = 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        TreeElList made;
        PlacedUids placed;
        TreeEl root(p.story);
        root.add_child(p.r, made, placed)->add_child(p.d, made, placed);
        TreeEl* linking = root.add_child(p.mandate, made, placed);
        // Adding a node that placed already holds returns null; the drawing then links the
        // mandate's element to D's instead of showing a second one.
        ASSERT_EQ(linking->add_child(p.d, made, placed), nullptr);
        const auto lines = line_texts(draw(root, c.f));
        EXPECT_THAT(lines, Contains(c.stub));
        EXPECT_THAT(lines, Contains(c.across));
        EXPECT_THAT(lines, Contains(c.drop));
    }
}

TEST_F(TreeDrawing, LinkToAnElementTwoLevelsDeeperIsOnlyAStub) {
    // story[R[D[O]], mandate{O}]
    Option* o = p.d->add_child_option("motor", false);
    TreeElList made;
    PlacedUids placed;
    TreeEl root(p.story);
    root.add_child(p.r, made, placed)->add_child(p.d, made, placed)->add_child(o, made, placed);
    TreeEl* linking = root.add_child(p.mandate, made, placed);
    ASSERT_EQ(linking->add_child(o, made, placed), nullptr);
    const PageGeometry page = draw(root, 16);
    const Rect mandate = boxes_of(page, p.mandate->get_uid()).at(0);
    // The stub stands 5 left of the mandate box's lower point.
    const Point stub{get_lwr_pt(mandate).x - 5, get_lwr_pt(mandate).y};
    int touching = 0;
    for (const LineDescription& line : page.lines)
        if (line.from.x == stub.x || line.to.x == stub.x) ++touching;
    // Only the stub touches that x: with O two levels below, no across line or drop is drawn.
    EXPECT_EQ(touching, 1);
    EXPECT_THAT(line_texts(page), Contains(text(stub) + "-" + text({stub.x, stub.y + 11})));
}

TEST_F(TreeDrawing, BranchesOfOptionsAreLabelledAboveEverything) {
    testing_support::BuiltWithoutStates built_without_states;
    Option* o1 = p.d->add_child_option("motor", false);
    Option* o2 = p.d->add_child_option("spring", false);
    Option* sub1 = o1->add_sub_option("coil");
    Option* sub2 = o1->add_sub_option("leaf");
    struct Case {
        const char* name;
        Node* parent;
        std::vector<Node*> children;
        const char* label;
    };
    const Case cases[] = {
        {"sub-options", o1, {sub1, sub2}, "AND"},
        {"alternatives", p.d, {o1, o2}, "OR"},
        {"one alternative", p.d, {o1}, nullptr},
        {"not options", p.d, {p.r, o1}, nullptr},
        {"requirement", p.r, {o1, o2}, nullptr},
        {"missing first child", p.d, {nullptr, o1}, nullptr},
    };
    // AND appears only under an option with sub-options, and OR only for two options under a
    // design problem. A single option, a non-option or null first child, or a requirement parent
    // gives no label.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreeEl root(c.parent);
        for (Node* child : c.children) root.add_child(child);
        const PageGeometry page = draw(root, 16);
        if (!c.label) {
            EXPECT_TRUE(page.labels.empty());
            continue;
        }
        ASSERT_EQ(page.labels.size(), 1u);
        const LabelDescription& label = page.labels[0];
        EXPECT_EQ(label.text, c.label);
        // Where the stem meets the bar: f below the parent's bottom middle.
        EXPECT_EQ(label.centre, (Point{232, 128}));
        EXPECT_EQ(label.layer, Layer::Labels);
    }
}

TEST_F(TreeDrawing, LabelIsTheMeasuredTextPlusTwoCentred) {
    testing_support::BuiltWithoutStates built_without_states;
    Option* o = p.d->add_child_option("motor", false);
    TreeEl root(o);
    root.add_child(o->add_sub_option("coil"));
    root.add_child(o->add_sub_option("leaf"));
    const CanvasFont measured{16, [](std::string_view text) { return Size{static_cast<int>(text.size()) * 7, 12}; }};
    // Measured text: 3 bytes at 7 give 21, plus 2 is 23 wide, and 12 plus 2 is 14 high. The halves
    // are rounded down, 11 and 7, to centre the label on (232, 128).
    EXPECT_EQ(draw(root, 16, measured).labels.at(0).rect, (Rect{232 - 11, 128 - 7, 23, 14}));
    // Without metrics a byte counts 0.6 f wide and the text f high.
    EXPECT_EQ(draw(root, 16).labels.at(0).rect, (Rect{232 - 15, 128 - 9, 30, 18}));
}

TEST_F(TreeDrawing, ChildOfNoDrawableKindEndsItsParentsDrawing) {
    Node loose;
    loose.set_uid("NDE_loose");
    TreeEl root(p.d);
    root.add_child(&loose);
    root.add_child(p.d->add_child_option("motor", false));
    // The plain Node child ends the drawing of the design problem's children, so the option after
    // it is not drawn either.
    const PageGeometry page = draw(root, 16);
    ASSERT_EQ(page.boxes.size(), 1u);
    EXPECT_EQ(page.boxes[0].uid, p.d->get_uid());
    EXPECT_THAT(line_texts(page), UnorderedElementsAre("(232,112)-(232,128)"));
    EXPECT_TRUE(page.labels.empty());

    PageBuilder empty(CanvasFont{16, {}});
    // A null root draws nothing and returns -1.
    EXPECT_EQ(draw_tree_el_tree(empty, nullptr, 32, 32), -1);
    EXPECT_TRUE(empty.geometry().boxes.empty());
}

TEST_F(TreeDrawing, DeepChainIsDrawnWithoutACallPerLevel) {
    // On a small stack: a call per level would overflow it.
    constexpr int levels = 3000;
    TreeEl root(nullptr);
    TreeEl* below = &root;
    for (int level = 1; level < levels; ++level) below = below->add_child(nullptr);
    PageGeometry page;
    // A 256 KiB stack forces the drawing to walk the chain without a call per level.
    testing_support::run_on_small_stack(256 * 1024, [&] { page = draw(root, 16); });
    ASSERT_EQ(page.boxes.size(), size_t{levels});
    // Each box 2f + h below its parent, joined by a stem, a bar and a riser.
    EXPECT_EQ(page.boxes.back().rect, (Rect{32, 16 + (levels - 1) * (32 + 96), 192, 96}));
    // Each of the 2999 joins adds a stem, a bar and a riser.
    EXPECT_EQ(page.lines.size(), size_t{3 * (levels - 1)});
}

}  // namespace
}  // namespace page_geometry
