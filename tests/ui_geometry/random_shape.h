#pragma once

#include <cstdint>
#include <string>

class Project;

namespace page_geometry {

// Grows a project of random shape through the model operations the boxes
// use, the same shape for the same seed: a story, its mandate and one or two
// top-level requirements; below a requirement a design problem with one to
// three options, each split into zero to three sub-options (sometimes split
// again); most options not split argue the problem's requirement, and half
// the split ones do before their parts, as a pasted AI answer makes them,
// each argument with zero to three pieces of evidence and zero to two derived
// requirements, which open problems of their own a few layers deep, as now
// and then an integration requirement does. project must be the current
// project.
void grow_random_shape(Project& project, uint32_t seed);

// The objects below the project, one a line, indented under the first parent
// they are reached from ("again" where one is reached a second time), so that
// a failing shape can be read and rebuilt by hand.
std::string shape_outline(const Project& project);

}  // namespace page_geometry
