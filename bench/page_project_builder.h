/*
 * Builds a benchmark project graph node by node through a GraphBuilder. Each public maker creates
 * one node and adopts it under a uid formed from its kind and a rising counter. It then links the
 * node to the given parents by their uids, sets its subject and returns it, so later calls can use
 * it as a parent. Parents must therefore be made before their children. finish runs last, since it
 * completes the builder's passes and then resets the history.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/model/argument.h"
#include "core/model/design_problem.h"
#include "core/model/evidence.h"
#include "core/model/graph_builder.h"
#include "core/model/mandate.h"
#include "core/model/option.h"
#include "core/model/project.h"
#include "core/model/requirement.h"
#include "core/model/user_story.h"
#include "core/text/number_format.h"
#include "core/text/sentences.h"

namespace bench_support {

// Adopts the objects of one project, each under a uid of the saved form,
// below the parents given; the project's own subject is "machine".
class PageProjectBuilder {
public:
    // The project's own subject is set at construction, before any node is adopted, so every later
    // WithSource subject has the project to draw from.
    explicit PageProjectBuilder(Project& p) : project(p), builder(p) {
        builder.set_subject(&project, "machine", Sharing::Own);
    }

    // The objects made so far, the project included.
    size_t made() const { return counter + 1; }

    UserStory* story(const std::string& verb) {
        // A story's only parent is the project; its capability is always "well".
        auto* story = add(new UserStory(nullptr, verb, "well", "", "", false), "USY", {&project});
        set_verb_capability(story, verb, "well");
        return story;
    }
    Mandate* mandate(const std::vector<UserStory*>& stories) {
        // The mandate's parents are exactly the stories given; an empty vector leaves it without
        // parents.
        return add(new Mandate(nullptr, "", 1, false), "MAN", {stories.begin(), stories.end()});
    }
    Requirement* top_requirement(const Mandate* mandate, UserStory* story) {
        // A top requirement has two parents, the mandate and the story, and copies the story's
        // verb with capability "well".
        auto* requirement = add(new Requirement(nullptr, "", ""), "REQ", {mandate, story});
        set_verb_capability(requirement, story->get_verb_cap()->get_verb(), "well");
        return requirement;
    }
    // count top-level requirements of one user story under a mandate.
    std::vector<Requirement*> top_requirements(int count) {
        UserStory* story = this->story("act");
        const Mandate* mandate = this->mandate({story});
        std::vector<Requirement*> requirements;
        // All count requirements share one story and one mandate, so a count of 0 still adds two
        // nodes and made() rises by 2.
        for (int r = 0; r < count; ++r) requirements.push_back(top_requirement(mandate, story));
        return requirements;
    }
    Requirement* derived_requirement(const Argument* argument, const std::string& verb, const std::string& capability) {
        auto* requirement = add(new Requirement(nullptr, "", ""), "REQ", {argument});
        set_verb_capability(requirement, verb, capability);
        return requirement;
    }
    // The requirement that the option fits into what integrated_into names.
    Requirement* integration_requirement(const Option* option, const std::string& integrated_into) {
        auto* requirement = add(new Requirement(nullptr, "", ""), "REQ", {option});
        // The verb is always "be", and the capability text is whatever
        // MyStrF::_integration_req_cap makes of integrated_into.
        set_verb_capability(requirement, "be", MyStrF::_integration_req_cap(integrated_into));
        return requirement;
    }
    DesignProblem* problem(const std::vector<Requirement*>& reasons) {
        return add(new DesignProblem(nullptr), "DPR", {reasons.begin(), reasons.end()});
    }
    Option* option(const Node* parent, const std::string& subject) {
        // Only options own their subject; every other maker keeps the default WithSource sharing
        // with an empty subject.
        return add(new Option(nullptr, subject), "OPT", {parent}, Sharing::Own, subject);
    }
    Argument* argument(const Option* option, const Requirement* reason) {
        // An argument links both the option it judges and the requirement it answers.
        return add(new Argument(nullptr, nullptr, true), "ARG", {option, reason});
    }
    // Functional evidence of readiness level 3.
    Evidence* evidence(const Argument* argument, const std::string& verb, const std::string& capability) {
        auto* evidence =
            add(new Evidence(nullptr, 3, verb, capability, "function", 0.0, "-", 3, ""), "EVD", {argument});
        set_verb_capability(evidence, verb, capability);
        return evidence;
    }

    // The remaining passes; the history starts with the project as built.
    // Returns the problems the graph builder met ("" for a sound project).
    std::string finish() {
        std::string problems = builder.finish();
        // The history restarts only after the builder's passes, so its first state is the finished
        // project.
        project.restart_history();
        return problems;
    }

private:
    using Sharing = GraphBuilder::SubjectSharing;

    template <class Made>
    Made* add(Made* node, const char* kind, const std::vector<const Node*>& parents,
              Sharing sharing = Sharing::WithSource, const std::string& subject = "") {
        // counter is raised before use, so the first node ends in 1 and made() = counter + 1 also
        // counts the project. After three adds, made() is 4.
        builder.adopt(node, std::string(kind) + "_2024_03_07_14_05_09_" +
                                MyStrF::_intToStringWithLength(static_cast<int>(++counter), 8));
        std::vector<std::string> parent_uids;
        for (const Node* parent : parents) parent_uids.push_back(parent->get_uid());
        builder.set_links(node, std::move(parent_uids), {});
        builder.set_subject(node, subject, sharing);
        return node;
    }
    void set_verb_capability(Node* node, const std::string& verb, const std::string& capability) {
        builder.set_verb_capability(node, verb, capability, 0);
    }

    Project& project;
    GraphBuilder builder;
    // The number of nodes adopted so far; it stays 0 until the first add.
    uint32_t counter = 0;
};

}  // namespace bench_support
