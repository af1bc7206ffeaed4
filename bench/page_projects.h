#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/page_project_builder.h"
#include "core/model/project.h"
#include "ui/geometry/pages.h"

// Generated projects whose tab page shows about 100, 1,000 or 5,000 boxes,
// one kind per page. Each is built in one pass through GraphBuilder, the way
// the file reader builds a graph, and its undo history starts as built, as
// an opened file's does: an object added through the model records an undo
// state of what it changed, which makes thousands of objects slow to build.
namespace bench_support {

// A project made for a page, the object the page is drawn from (null:
// nothing selected) and the problems the graph builder met ("" for none). The
// project is the current one.
struct PageProject {
    std::unique_ptr<Project> project;
    Node* selected = nullptr;
    std::string problems;
};

// Many user stories, each with three top-level requirements: the Project page
// shows 2 + 4 x stories boxes.
inline PageProject stories_project(int count) {
    PageProject made;
    made.project = std::make_unique<Project>("Stories", "benchmark project");
    PageProjectBuilder build(*made.project);
    std::vector<UserStory*> stories;
    for (int s = 0; s < count; ++s) stories.push_back(build.story("act" + std::to_string(s)));
    const Mandate* mandate = build.mandate(stories);
    for (UserStory* story : stories)
        for (int r = 0; r < 3; ++r) build.top_requirement(mandate, story);
    made.problems = build.finish();
    return made;
}

// About `objects` objects: three user stories with their mandate and twelve
// top-level requirements, and below every design problem three options
// (every third one split into two sub-options), each with a validating
// argument that derives two requirements and one piece of evidence; every
// derived requirement opens the next design problem. Breadth first, so the
// graph is wide and a few levels deep. The shape generated_project makes
// through the model operations, with what those add: an option of a problem
// with sibling problems carries an integration requirement, and so does every
// sub-option.
inline PageProject tree_project(size_t objects) {
    PageProject made;
    made.project = std::make_unique<Project>("Generated", "benchmark project");
    PageProjectBuilder build(*made.project);
    struct OpenProblem {
        DesignProblem* problem;
        Requirement* reason;
        std::string integrated_into;  // "" when the problem has no siblings
    };
    std::deque<OpenProblem> open;
    std::vector<UserStory*> stories;
    for (int s = 0; s < 3; ++s) stories.push_back(build.story("act" + std::to_string(s)));
    const Mandate* mandate = build.mandate(stories);
    for (UserStory* story : stories)
        for (int r = 0; r < 4; ++r) {
            Requirement* top = build.top_requirement(mandate, story);
            open.push_back({build.problem({top}), top, "machine"});
        }
    size_t counter = 0;
    while (build.made() < objects && !open.empty()) {
        const OpenProblem at = open.front();
        open.pop_front();
        for (int k = 0; k < 3 && build.made() < objects; ++k) {
            const std::string id = std::to_string(++counter);
            Option* option = build.option(at.problem, "part" + id + "x");
            if (!at.integrated_into.empty()) build.integration_requirement(option, at.integrated_into);
            Option* argued = option;
            if (counter % 3 == 0) {
                for (const char* half : {"a", "b"}) {
                    Option* sub = build.option(option, "piece" + id + half);
                    build.integration_requirement(sub, option->get_subject());
                    if (argued == option) argued = sub;  // the first sub-option argues
                }
            }
            Argument* argument = build.argument(argued, at.reason);
            build.evidence(argument, "prove" + id, "gear works");
            std::vector<std::pair<DesignProblem*, Requirement*>> derived;
            for (int d = 0; d < 2 && build.made() < objects; ++d) {
                Requirement* requirement =
                    build.derived_requirement(argument, "turn" + id, "gear " + std::to_string(d));
                derived.emplace_back(build.problem({requirement}), requirement);
            }
            const std::string integrated_into = derived.size() > 1 ? argued->get_subject() : "";
            for (const auto& [problem, reason] : derived) open.push_back({problem, reason, integrated_into});
        }
    }
    made.problems = build.finish();
    return made;
}

// One design problem answering `requirements` requirements with one option
// split into `parts` sub-options, each arguing every requirement with a
// derived requirement and a piece of evidence: the Validation page of the
// option shows 2 + 2 parts + requirements + 3 parts x requirements boxes.
inline PageProject validation_project(int parts, int requirements) {
    PageProject made;
    made.project = std::make_unique<Project>("Validation", "benchmark project");
    PageProjectBuilder build(*made.project);
    const std::vector<Requirement*> reasons = build.top_requirements(requirements);
    Option* top = build.option(build.problem(reasons), "whole");
    for (int p = 0; p < parts; ++p) {
        const std::string name = "part" + std::to_string(p);
        Option* part = build.option(top, name);
        build.integration_requirement(part, "whole");
        for (Requirement* reason : reasons) {
            Argument* argument = build.argument(part, reason);
            build.derived_requirement(argument, "hold", name);
            build.evidence(argument, "prove", "part works");
        }
    }
    made.selected = top;
    made.problems = build.finish();
    return made;
}

// `layers` layers of `width` requirements, each opening a problem with two
// options; the first argues the requirement with evidence and derives the
// next layer's requirement. The V-diagram shows about layers x (3 width + 7)
// boxes: one shown requirement with its stack, and per problem the shown
// option, its shadow and its evidence. The options of the first layer's
// problems, siblings, carry integration requirements.
inline PageProject layered_project(int layers, int width) {
    PageProject made;
    made.project = std::make_unique<Project>("Layers", "benchmark project");
    PageProjectBuilder build(*made.project);
    std::vector<Requirement*> layer = build.top_requirements(width);
    for (int l = 0; l < layers; ++l) {
        std::vector<Requirement*> next;
        for (Requirement* reason : layer) {
            DesignProblem* problem = build.problem({reason});
            Option* chosen = build.option(problem, "chosen");
            Option* other = build.option(problem, "other");
            if (l == 0 && width > 1)
                for (const Option* option : {chosen, other}) build.integration_requirement(option, "machine");
            Argument* argument = build.argument(chosen, reason);
            build.evidence(argument, "prove", "it works");
            if (l + 1 < layers) next.push_back(build.derived_requirement(argument, "hold", "load"));
        }
        layer = std::move(next);
    }
    made.problems = build.finish();
    return made;
}

// The project for the page with about `boxes` boxes on it.
inline PageProject page_project(page_geometry::TabPage page, int64_t boxes) {
    using page_geometry::TabPage;
    const int size_class = boxes <= 100 ? 0 : boxes <= 1000 ? 1 : 2;
    switch (page) {
    case TabPage::Project: return stories_project(std::vector{25, 250, 1250}[size_class]);
    case TabPage::Validation: {
        const int parts[] = {4, 10, 20};
        const int requirements[] = {7, 32, 80};
        return validation_project(parts[size_class], requirements[size_class]);
    }
    case TabPage::VDiagram: {
        const int layers[] = {3, 10, 20};
        const int width[] = {10, 31, 80};
        return layered_project(layers[size_class], width[size_class]);
    }
    // The tree pages draw a different share of a generated project.
    case TabPage::Problems: return tree_project(std::vector<size_t>{140, 1380, 6900}[size_class]);
    case TabPage::Options: return tree_project(std::vector<size_t>{250, 2500, 12500}[size_class]);
    case TabPage::Requirements: return tree_project(std::vector<size_t>{135, 1330, 6600}[size_class]);
    }
    return {};
}

}  // namespace bench_support
