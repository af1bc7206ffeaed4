/*
 * Builds each example project through its creation function and checks that every tab page, laid
 * out from every selection, keeps the page invariants at font heights 16 and 15. Each test
 * instance carries its example's name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/examples/example_projects.h"
#include "core/model/project.h"
#include "tests/support/core/core_test.h"
#include "tests/ui_geometry/page_invariants.h"

namespace page_geometry {
namespace {

using testing::IsEmpty;

struct Example {
    const char* name;
    void (*build)(Project*);
};

class ExamplePages : public testing_support::CoreTest, public testing::WithParamInterface<Example> {
protected:
    ExamplePages() {
        // The fixture builds the project in its constructor, so each instance starts from its own
        // freshly built example.
        project = new Project();
        GetParam().build(project);
    }
    Project* project;
};

// At an even and an odd font height, as half steps round differently.
TEST_P(ExamplePages, EveryPageFromEverySelectionHoldsTogether) {
    for (const int f : {16, 15}) EXPECT_THAT(faults_of_every_page(*project, f), IsEmpty());
}

// The empty prefix and the name generator give instance names such as
// EveryPageFromEverySelectionHoldsTogether/Gate.
INSTANTIATE_TEST_SUITE_P(, ExamplePages,
                         testing::Values(Example{"Explain", MyEx::create_explain_project},
                                         Example{"Gate", MyEx::create_gate_project}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace page_geometry
