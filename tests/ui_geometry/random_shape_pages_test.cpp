#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/process_state.h"
#include "core/model/project.h"
#include "tests/support/core/core_test.h"
#include "tests/ui_geometry/page_invariants.h"
#include "tests/ui_geometry/random_shape.h"

namespace page_geometry {
namespace {

class RandomShapePages : public testing_support::CoreTest {
    // The shapes are grown without recording states.
    testing_support::BuiltWithoutStates built_without_states;
};

// What holds for the example projects holds for projects of any shape. Every
// other shape is checked at an odd font height, as half steps round differently.
TEST_F(RandomShapePages, EveryPageFromEverySelectionHoldsTogether) {
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        // Each shape from a fresh state, so that its uids repeat with its seed.
        reset_process_state();
        Project* project = new Project("Shape", "");
        grow_random_shape(*project, seed);
        const int f = seed % 2 == 0 ? 16 : 15;
        const std::vector<std::string> faults = faults_of_every_page(*project, f);
        EXPECT_TRUE(faults.empty()) << "seed " << seed << ": " << faults.size()
                                    << " faults, the first: " << faults.front() << "\n"
                                    << shape_outline(*project);
    }
}

}  // namespace
}  // namespace page_geometry
