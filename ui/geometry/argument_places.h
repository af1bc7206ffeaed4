#pragma once

#include <vector>

namespace page_geometry {

// The leaf columns of an option tree: x = first + k * pitch for k >= 0.
struct LeafColumns {
    int first = 0;
    int pitch = 0;
};

// Where the boxes of one argument row stand, all box_width wide and at one
// height, given the x of each argument's option box in the order they are
// placed. An argument stands under its option box unless that box's x is
// taken by one placed before it (a split option's box is centred over its
// sub-options'); then it takes the free leaf column nearest that x, the
// right one of two as near, past the tree when every column is taken.
std::vector<int> place_argument_row(const std::vector<int>& option_x, LeafColumns columns, int box_width);

}  // namespace page_geometry
