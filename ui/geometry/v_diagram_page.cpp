/*
 * Lays out the V diagram page: a left branch that descends from the selected node through layers
 * of requirements and the options of their design problems, and a right branch that climbs back
 * with each layer's evidence. draw picks how to start from the node's kind, draw_layers runs the
 * descent while pushing each layer's evidence row to the front of rows, and draw_right places
 * those rows once the descent ends. Choices that show() makes go only into a copy of the project's
 * shown uids; v_diagram_page hands them out in the page, and record_shown_choices writes them into
 * the project.
 */
#include <algorithm>
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/constants/gcc.h"
#include "core/model/option.h"
#include "core/model/project.h"
#include "core/queries/node_filters.h"
#include "core/queries/node_lists.h"
#include "core/queries/page_selections.h"
#include "ui/geometry/depth_notice.h"
#include "ui/geometry/page_builder.h"
#include "ui/geometry/pages.h"

namespace page_geometry {
namespace {

// The left branch descends layer by layer: the requirements, then the shown
// options of their design problems; the right branch climbs back up with the
// evidence of each layer, deepest first.
class VDiagram {
public:
    // shown_uids is a set of its own, so this copies the project's set, and every choice show()
    // records lands in the copy, not in the project.
    VDiagram(PageBuilder& builder, const Project& project)
        : page(builder), shown_uids(project.get_shown_uids()), layer_limit(project.get_nd_map().size() + 1) {}

    void draw(Node* start);
    // Whether the layers ran deeper than a drawing may be; the drawing then stopped.
    bool too_deep() const { return too_deep_; }
    // The choices made because a place had none shown, in uid order.
    std::vector<std::string> new_choices(const Project& project) const;

private:
    // The boxes a place drew: its first and its last; -1 when none.
    struct Place {
        int first = -1;
        int last = -1;
    };

    // The candidates to show, recording an automatic choice in the working
    // copy of the shown-uid set.
    NodeList show(const NodeList& candidates) { return MyFF::get_show_nodes(candidates, shown_uids, true); }
    Place draw_layered_box(const NodeList& shown, const NodeList& all, int x, int y, bool down_lines);
    void draw_layers(NodeList requirements, int parent_box, int x, int shift);
    void draw_right(int box, int x, int y, int shift);
    void continue_below(const NodeList& shown, int box, int row_end);
    // Adds half of one box step f + w and truncates; with w = 100 and f = 20 it adds 60.
    int half_step(int x) const { return static_cast<int>(0.5 * (page.m.w + page.m.f) + x); }

    PageBuilder& page;
    std::unordered_set<std::string> shown_uids;
    // The evidence of each layer, the deepest layer's at the front.
    std::deque<NodeList> rows;
    // A chain of requirement layers in an acyclic graph has at most as many
    // layers as the graph has requirements.
    const size_t layer_limit;
    bool too_deep_ = false;
};

// Draws shown left to right one step of f + w apart; x still advances past a box that could not be
// added. Each drawn box lists as alternatives its chosen uid first, then every other candidate's.
VDiagram::Place VDiagram::draw_layered_box(const NodeList& shown, const NodeList& all, int x, int y,
                                           bool down_lines) {
    const auto [f, w, h] = page.m;
    // Signed, so more shown than candidates gives no shadows rather than a wrapped count; 5
    // candidates with 2 shown make 3 shadows, and 20 with 1 make the capped 6.
    const auto extra = static_cast<long>(all.size()) - static_cast<long>(shown.size());
    const int shadows = extra <= 0 ? 0 : static_cast<int>(std::min(extra, 6L));
    Place place;
    for (size_t i = 0; i < shown.size(); ++i, x += f + w) {
        Node* node = shown[i];
        const bool last = i + 1 == shown.size();
        // Copies behind the last box, the nearest one on top.
        if (last)
            for (int k = shadows; k >= 1; --k) {
                // k runs from the farthest copy down to 1, offset 3k right and 4k down, so each
                // nearer copy, and then the real box, covers the ones before it.
                const int shadow = page.add_box(node, x + 3 * k, y + 4 * k);
                if (shadow >= 0) page.box(shadow).stack_shadow = true;
            }
        const int box = page.add_box(node, x, y);
        if (box < 0) continue;
        // For an option, its top option is listed first, so a shown sub-option offers the option
        // it belongs to; the loop below skips only that uid.
        Node* chosen = node->is_opt() ? static_cast<Option*>(node)->get_top_option() : node;
        BoxDescription& description = page.box(box);
        description.alternatives.push_back(chosen->get_uid());
        for (const Node* candidate : all)
            if (candidate->get_uid() != chosen->get_uid()) description.alternatives.push_back(candidate->get_uid());
        description.hide_show_command = all.size() > 1;
        if (!last) page.add_hor_line(get_rh_pt(page.rect(box)), f);
        if (place.first < 0) {
            place.first = box;
            if (down_lines) page.add_vert_line(get_lwr_pt(page.rect(box)), f);
        }
        place.last = box;
    }
    return place;
}

// Each pass draws one layer, one row below parent_box or at y = 2f without one: the shown
// requirements, then, to their right, the shown options of each distinct design problem under
// them. Those options fill next with the following layer's requirements and evidence with this
// layer's row of the right branch.
void VDiagram::draw_layers(NodeList requirements, int parent_box, int x, int shift) {
    const auto [f, w, h] = page.m;
    std::unordered_set<std::string> earlier_layers;
    // Joins the uids in order, so the same requirements in another order make a new key; such a
    // repeat is stopped only by the layer limits.
    auto key = [](const NodeList& layer) {
        std::string joined;
        for (const Node* n : layer) joined.append(n->get_uid()).push_back('\n');
        return joined;
    };
    earlier_layers.insert(key(requirements));
    for (size_t layer = 1;; ++layer) {
        // Checked before anything of the layer is drawn; the branch stops with no right branch,
        // and the page is then replaced by the notice.
        if (layer > max_drawn_levels) {
            too_deep_ = true;
            return;
        }
        const int y = parent_box >= 0 ? page.rect(parent_box).y + h + 2 * f : 2 * f;
        // shift stays relative to this layer's x. x moves half a step right per layer, and the
        // right-branch row of each shallower layer sits half a step further right again, so every
        // level costs shift a whole step w + f. This keeps each evidence row at least half a step
        // past the right edge of the left-branch row at its height.
        shift -= w + f;
        const Place placed = draw_layered_box(show(requirements), requirements, x, y, false);
        // No requirement box was drawn: the layer still gets an empty evidence row, so the right
        // branch climbs from this height.
        if (placed.first < 0) {
            rows.emplace_front();
            draw_right(-1, x, y, shift);
            return;
        }
        // The joint is f above the first requirement box; one line drops into that box and another
        // runs across to the parent's bottom point.
        Point joint = get_upr_pt(page.rect(placed.first));
        joint.y -= f;
        if (parent_box >= 0) {
            page.add_vert_line(joint, f);
            page.add_hor_line(joint, get_lwr_pt(page.rect(parent_box)).x - joint.x);
        }

        NodeList problems;
        for (const Node* r : requirements)
            for (Node* dp : MyFF::filter_dpr_nodes(r->get_children())) problems.push_back(dp);
        Place previous = placed;
        int x2 = page.rect(placed.last).x + w + f;
        NodeList next;
        NodeList evidence;
        // Each problem's options continue the row after the last drawn box, joined by a line; a
        // problem with no option box drawn adds neither a line nor space.
        for (const Node* dp : MyFF::remove_duplicate_uids(problems)) {
            const NodeList candidates = MyFF::filter_nodes(MyFF::filter_opt_nodes(dp->get_children()));
            const NodeList shown = show(candidates);
            MyFF::fill_v_diagram_lists(shown, next, evidence);
            // down_lines turns true once next holds requirements from this problem or an earlier
            // one in the layer.
            const Place options = draw_layered_box(shown, candidates, x2, y, !next.empty());
            if (options.first < 0) continue;
            page.add_hor_line(get_rh_pt(page.rect(previous.last)), f);
            previous = options;
            x2 = page.rect(options.last).x + w + f;
        }
        // Pushed to the front, so rows runs deepest first when draw_right reads it.
        rows.push_front(MyFF::remove_duplicate_uids(evidence));

        next = MyFF::remove_duplicate_uids(next);
        // A layer that repeats an earlier one can only come from a cycle in
        // the graph; the branch ends there instead of repeating forever.
        if (next.empty() || layer >= layer_limit || !earlier_layers.insert(key(next)).second) {
            draw_right(previous.last, x, y, shift);
            return;
        }
        shift = std::max(shift, get_rh_pt(page.rect(previous.last)).x - x);
        x = half_step(x);
        parent_box = previous.last;
        requirements = std::move(next);
    }
}

// Places rows from the front: the deepest at the last layer's y, each later row one row higher and
// half a step further right. Boxes in a row stand one step apart, and no lines are drawn.
void VDiagram::draw_right(int box, int x, int y, int shift) {
    const auto [f, w, h] = page.m;
    if (box >= 0) shift = std::max(shift, get_rh_pt(page.rect(box)).x - x);
    x = half_step(shift + x);
    for (const NodeList& row : rows) {
        int box_x = x;
        for (const Node* n : row) {
            page.add_box(n, box_x, y);
            box_x += w + f;
        }
        x = half_step(x);
        y -= h + 2 * f;
    }
}

// Below a box that shows options: the layers of what those options require.
// Their evidence climbs back into the row of the box, so the right branch
// starts past row_end, the last box of that row.
void VDiagram::continue_below(const NodeList& shown, int box, int row_end) {
    // Nothing to hang the layers from, as when a design problem has no option box drawn, so
    // nothing is drawn below.
    if (box < 0) return;
    NodeList requirements;
    NodeList evidence;
    MyFF::fill_v_diagram_lists(shown, requirements, evidence);
    // The options' evidence becomes the right-branch row at the box's own height.
    rows.assign(1, evidence);
    draw_layers(MyFF::filter_nodes(requirements), box, half_step(2 * page.m.f),
                get_rh_pt(page.rect(row_end)).x - 2 * page.m.f);
}

// Chooses the start by kind. A node of any other kind, and a null selection, draws from the
// project.
void VDiagram::draw(Node* start) {
    const auto [f, w, h] = page.m;
    const int x_n = half_step(2 * f);
    if (start->is_req()) {
        draw_layers({start}, -1, 2 * f, 0);
    } else if (start->is_usy() || start->is_arg()) {
        const int box = page.add_box(start, 2 * f, 2 * f);
        page.add_vert_line(get_lwr_pt(page.rect(box)), f);
        // An empty top row lets the right branch climb up to the start box's own height.
        rows.emplace_back();
        draw_layers(MyFF::filter_nodes(MyFF::filter_req_nodes(start->get_children())), box, x_n,
                    get_rh_pt(page.rect(box)).x - 2 * f);
    } else if (start->is_dpr()) {
        const int box = page.add_box(start, 2 * f, 2 * f);
        page.add_hor_line(get_rh_pt(page.rect(box)), 2 * f);
        const NodeList candidates = MyFF::filter_opt_nodes(start->get_children());
        const NodeList shown = show(candidates);
        const int last = draw_layered_box(shown, candidates, 4 * f + w, 2 * f, true).last;
        // The last option box is both the parent of the layers and the end of the row.
        continue_below(shown, last, last);
    } else if (start->is_opt()) {
        const int box = page.add_box(start, 2 * f, 2 * f);
        page.add_vert_line(get_lwr_pt(page.rect(box)), f);
        NodeList shown{start};
        int row_end = box;
        int k = 0;
        for (Node* sub : MyFF::filter_opt_nodes(start->get_children())) {
            // Sub-options follow the start in its row, k steps right; row_end keeps the last one
            // drawn, while shown keeps every sub-option.
            if (const int sub_box = page.add_box(sub, 2 * f + ++k * (w + f), 2 * f); sub_box >= 0) row_end = sub_box;
            shown.push_back(sub);
        }
        continue_below(shown, box, row_end);
    } else {
        Project* project = GCC::RP;
        const int project_box = page.add_box(project, 2 * f, 2 * f);
        const NodeList stories = MyFF::filter_usy_nodes(project->get_children());
        const Place placed = draw_layered_box(show(stories), stories, 3 * f + w, 2 * f, false);
        if (placed.first < 0) return;
        page.add_hor_line(get_rh_pt(page.rect(project_box)), f);
        // Mandates come from the first story of the full list even when it is not shown;
        // requirements below come from every story.
        const NodeList mandates = MyFF::filter_nodes(MyFF::filter_man_nodes(stories.front()->get_children()));
        if (mandates.empty()) return;
        page.add_hor_line(get_rh_pt(page.rect(placed.last)), f);
        const Place mandate =
            draw_layered_box(mandates, mandates, page.rect(placed.last).x + w + f, 2 * f, true);
        NodeList requirements;
        for (const Node* story : stories)
            for (Node* r : MyFF::filter_req_nodes(story->get_children())) requirements.push_back(r);
        draw_layers(MyFF::filter_nodes(requirements), mandate.last, x_n, get_rh_pt(page.rect(mandate.last)).x - 2 * f);
    }
}

std::vector<std::string> VDiagram::new_choices(const Project& project) const {
    std::vector<std::string> added;
    for (const std::string& uid : shown_uids)
        if (!project.get_shown_uids().count(uid)) added.push_back(uid);
    // An unordered_set has no fixed order; sorting makes the list the same for the same choices.
    std::sort(added.begin(), added.end());
    return added;
}

}  // namespace

PageGeometry v_diagram_page(Node* selected, const CanvasFont& font) {
    PageBuilder page(font);
    const Project* project = GCC::RP;
    if (!project) return page.take();
    VDiagram diagram(page, *project);
    diagram.draw(selected ? selected : GCC::RP);
    // The partly drawn page is dropped for a fresh one holding only the notice, and its choices
    // are not handed out.
    if (diagram.too_deep()) {
        PageBuilder notice(font);
        show_depth_notice(notice, true);
        return notice.take();
    }
    // Only the uids this page added; the project keeps its own set until record_shown_choices is
    // called.
    page.geometry().shown_choices = diagram.new_choices(*project);
    return page.take();
}

void record_shown_choices(Project& project, const PageGeometry& page) {
    for (const std::string& uid : page.shown_choices) project.get_shown_uids().insert(uid);
}

}  // namespace page_geometry
