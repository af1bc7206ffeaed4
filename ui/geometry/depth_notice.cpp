/*
 * Builds the too-deep notice text from max_drawn_levels and puts it on the page as one label near
 * the top left.
 */
#include "ui/geometry/depth_notice.h"

#include <charconv>
#include <iterator>
#include <string>

#include "ui/geometry/page_builder.h"

namespace page_geometry {

void show_depth_notice(PageBuilder& page, bool start_lower) {
    char digits[24];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), max_drawn_levels).ptr;
    std::string text = "This drawing is not shown: it is more than " +
                       std::string(digits, static_cast<size_t>(end - digits)) + " levels deep.";
    if (start_lower) text += "\nSelect an object further down in the tree to draw from there.";
    const Size size = page.font.text_size(text);
    const int f = page.m.f;
    // The point is 2f in from each edge plus half the text size, rounded up; a text 100 wide gets
    // x = 2f + 51.
    page.add_label(std::move(text), {2 * f + (size.width + 2) / 2, 2 * f + (size.height + 2) / 2});
}

}  // namespace page_geometry
