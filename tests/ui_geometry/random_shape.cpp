#include "tests/ui_geometry/random_shape.h"

#include <random>
#include <unordered_set>

#include "core/model/argument.h"
#include "core/model/design_problem.h"
#include "core/model/mandate.h"
#include "core/model/option.h"
#include "core/model/project.h"
#include "core/model/requirement.h"
#include "core/model/user_story.h"

namespace page_geometry {
namespace {

constexpr bool no_undo = false;
// Layers of design problems below the top-level requirements.
constexpr int deepest_problem = 3;
// Sub-options of sub-options, and no deeper.
constexpr int deepest_split = 2;
// Past this many objects no further problem is opened, so that every shape
// stays small enough to check each page from each selection.
constexpr size_t object_budget = 25;

class ShapeGrower {
public:
    ShapeGrower(Project& project, uint32_t seed) : project(project), rng(seed) {}

    void grow() {
        UserStory* story = project.add_user_story("light", "the room", "lamp", "", false);
        Mandate* mandate = story->add_mandate("", 1, false);
        for (size_t i = 1 + below(2); i-- > 0;) open_problem(mandate->add_f_requirement(story, no_undo), 1);
    }

private:
    size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }
    bool one_in(size_t n) { return below(n) == 0; }

    void open_problem(Requirement* requirement, int depth) {
        if (depth > deepest_problem || project.get_nd_map().size() > object_budget) return;
        DesignProblem* problem = requirement->add_designproblem();
        for (size_t i = 1 + below(3); i-- > 0;) {
            Option* option = problem->add_child_option("part", no_undo);
            split(option, 1);
            // The option box offers Add Argument only to an option not split
            // into parts; a split option argues through a pasted AI answer,
            // which makes a validating argument when none of the option or its
            // parts argues the requirement yet: here before its parts do.
            for (Option* o : option->get_option_tree_depth_first()) {
                if (o->get_sub_options(false).empty()) {
                    if (!one_in(5)) argue(o, requirement, depth, !one_in(4));
                } else if (one_in(2)) {
                    argue(o, requirement, depth, true);
                }
            }
            for (Option* sub : option->get_sub_options(true))
                if (one_in(6)) open_problem(sub->get_integration_requirement(), depth + 1);
        }
    }

    void split(Option* option, int level) {
        if (level > deepest_split) return;
        for (size_t i = below(4); i-- > 0;) {
            Option* sub = option->add_sub_option("part");
            if (one_in(4)) split(sub, level + 1);
        }
    }

    void argue(Option* option, Requirement* requirement, int depth, bool validates) {
        Argument* argument = option->add_child_argument(requirement, validates);
        if (!argument) return;
        for (size_t i = below(4); i-- > 0;) argument->add_child_evidence(5, "weigh", "little", 0u, 0.0, 0, 3, "");
        for (size_t i = below(3); i-- > 0;)
            open_problem(argument->add_f_requirement("weigh", "little", no_undo), depth + 1);
    }

    Project& project;
    std::mt19937 rng;
};

void outline(const Node* node, int indent, std::unordered_set<const Node*>& seen, std::string& text) {
    text.append(2 * static_cast<size_t>(indent), ' ').append(node->get_uid());
    if (!seen.insert(node).second) {
        text += " again\n";
        return;
    }
    text += '\n';
    for (const Node* child : node->get_children()) outline(child, indent + 1, seen, text);
}

}  // namespace

void grow_random_shape(Project& project, uint32_t seed) { ShapeGrower(project, seed).grow(); }

std::string shape_outline(const Project& project) {
    std::unordered_set<const Node*> seen{&project};
    std::string text;
    for (const Node* child : project.get_children()) outline(child, 0, seen, text);
    return text;
}

}  // namespace page_geometry
