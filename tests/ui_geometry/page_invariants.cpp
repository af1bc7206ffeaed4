/*
 * Checks laid-out page geometry for faults and reports each fault as a line of text.
 * faults_of_every_page lays out every tab page, first for a null selection and then for each node
 * in the project's registry, and hands each page to faults_of. faults_of runs the box and line
 * checks declared in the header, plus an emptiness rule, a canvas-coverage check and a
 * straightness check, and prefixes each fault with its check's name. The line checks rest on
 * on_segment and on_box_side, which attached joins, all measured within connector_thickness.
 */
#include "tests/ui_geometry/page_invariants.h"

#include <cstdlib>

#include "core/model/project.h"
#include "tests/ui_geometry/geometry_text.h"
#include "ui/geometry/box_metrics.h"
#include "ui/geometry/pages.h"
#include "ui/geometry/scroll_extent.h"

namespace page_geometry {

std::vector<std::string> overlapping_boxes(const PageGeometry& page) {
    std::vector<std::string> found;
    // Pairs take j after i, so each pair is reported once; a box flagged stack_shadow is skipped
    // on either side of a pair.
    for (size_t i = 0; i < page.boxes.size(); ++i) {
        const BoxDescription& a = page.boxes[i];
        if (a.stack_shadow) continue;
        for (size_t j = i + 1; j < page.boxes.size(); ++j) {
            const BoxDescription& b = page.boxes[j];
            if (!b.stack_shadow && a.rect.overlaps(b.rect))
                found.push_back(a.uid + " at " + text(Point{a.rect.x, a.rect.y}) + " and " + b.uid + " at " +
                                text(Point{b.rect.x, b.rect.y}));
        }
    }
    return found;
}

namespace {

// True when p lies within connector_thickness of the segment's fixed coordinate and of its span;
// the span test takes from as the low end.
bool on_segment(Point p, const LineDescription& line) {
    constexpr int t = connector_thickness;
    if (line.axis == Axis::Horizontal)
        return std::abs(p.y - line.from.y) <= t && p.x >= line.from.x - t && p.x <= line.to.x + t;
    return std::abs(p.x - line.from.x) <= t && p.y >= line.from.y - t && p.y <= line.to.y + t;
}

// On the outline of a box: its connection points, or elsewhere on a side
// where the layouts start a second trunk or a link line.
bool on_box_side(Point p, const PageGeometry& page) {
    constexpr int t = connector_thickness;
    for (const BoxDescription& box : page.boxes) {
        const Rect& r = box.rect;
        // inside tests the box grown by t on every side, and near_side tests closeness to any of
        // the four side lines. Both must hold, so a point deep inside the box does not count, and
        // neither does a point on a side line's extension outside the box.
        const bool inside = p.x >= r.x - t && p.x <= r.right() + t && p.y >= r.y - t && p.y <= r.bottom() + t;
        const bool near_side = std::abs(p.x - r.x) <= t || std::abs(p.x - r.right()) <= t ||
                               std::abs(p.y - r.y) <= t || std::abs(p.y - r.bottom()) <= t;
        if (inside && near_side) return true;
    }
    return false;
}

}  // namespace

namespace {

// Skipping index line keeps a segment from attaching to itself.
bool attached(Point end, size_t line, const PageGeometry& page) {
    if (on_box_side(end, page)) return true;
    for (size_t j = 0; j < page.lines.size(); ++j)
        if (j != line && on_segment(end, page.lines[j])) return true;
    return false;
}

}  // namespace

std::vector<std::string> loose_line_ends(const PageGeometry& page) {
    std::vector<std::string> found;
    for (size_t i = 0; i < page.lines.size(); ++i)
        for (const Point end : {page.lines[i].from, page.lines[i].to})
            if (!attached(end, i, page)) found.push_back(text(end) + " of " + text(page.lines[i]));
    return found;
}

std::vector<std::string> floating_lines(const PageGeometry& page) {
    std::vector<std::string> found;
    for (size_t i = 0; i < page.lines.size(); ++i)
        if (!attached(page.lines[i].from, i, page) && !attached(page.lines[i].to, i, page))
            found.push_back(text(page.lines[i]));
    return found;
}

std::vector<std::string> unknown_boxes(const PageGeometry& page, const Project& project) {
    std::vector<std::string> found;
    for (const BoxDescription& box : page.boxes)
        if (!project.get_nd_map().find(box.uid)) found.push_back(box.uid);
    return found;
}

namespace {

const char* name(TabPage page) {
    switch (page) {
    case TabPage::Project: return "Project";
    case TabPage::Problems: return "Problems";
    case TabPage::Options: return "Options";
    case TabPage::Validation: return "Validation";
    case TabPage::Requirements: return "Requirements";
    case TabPage::VDiagram: return "V-diagram";
    }
    // Reached only for a value outside the listed tabs.
    return "";
}

std::vector<std::string> faults_of(const PageGeometry& page, TabPage tab, Node* selected, const Project& project) {
    std::vector<std::string> found;
    // add prefixes every fault of one check with that check's name, as in "overlapping boxes:
    // ...".
    auto add = [&](const std::string& check, const std::vector<std::string>& faults) {
        for (const std::string& fault : faults) found.push_back(check + ": " + fault);
    };
    // Only the Validation page can be empty: a top-level requirement has no option.
    if (page.boxes.empty() != (tab == TabPage::Validation && !validation_page_option(selected).option))
        found.push_back(page.boxes.empty() ? "empty page" : "boxes on a page without an option");
    add("unknown box", unknown_boxes(page, project));
    add("overlapping boxes", overlapping_boxes(page));
    // The V-diagram draws the stub below a box even when no layer follows,
    // and runs a layer's joint to the last box of the place above, whose stub
    // hangs below its first box: ends may hang there, but no segment is left
    // alone.
    if (tab == TabPage::VDiagram)
        add("floating line", floating_lines(page));
    else
        add("loose line end", loose_line_ends(page));
    const Size canvas = canvas_size(page, {300, 200}, 14);
    const Point corner = page.far_corner();
    // The canvas must reach 14 past the far corner in each direction, the same margin that is
    // passed to canvas_size.
    if (canvas.width < corner.x + 14 || canvas.height < corner.y + 14)
        found.push_back("canvas " + std::to_string(canvas.width) + "x" + std::to_string(canvas.height) + " short of " +
                        text(corner));
    // A line is crooked when its length is negative, or when its ends differ on the coordinate its
    // axis keeps fixed.
    for (const LineDescription& line : page.lines)
        if (line.length() < 0 || (line.axis == Axis::Horizontal ? line.from.y != line.to.y : line.from.x != line.to.x))
            found.push_back("crooked line: " + text(line));
    return found;
}

}  // namespace

std::vector<std::string> faults_of_every_page(const Project& project, int f) {
    // The null selection comes first, then the registry's nodes in its iteration order.
    std::vector<Node*> selections{nullptr};
    for (const auto& [uid, node] : project.get_nd_map()) selections.push_back(node);
    std::vector<std::string> found;
    for (const TabPage tab : {TabPage::Project, TabPage::Problems, TabPage::Options, TabPage::Validation,
                              TabPage::Requirements, TabPage::VDiagram})
        for (Node* selected : selections) {
            // Each fault is prefixed with where it was found, as in "Validation from nothing at f
            // 15, empty page".
            const std::string where = std::string(name(tab)) + " from " + (selected ? selected->get_uid() : "nothing") +
                                      " at f " + std::to_string(f) + ", ";
            for (const std::string& fault :
                 faults_of(layout_page(tab, selected, CanvasFont{f, {}}), tab, selected, project))
                found.push_back(where + fault);
        }
    return found;
}

}  // namespace page_geometry
