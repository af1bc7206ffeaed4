#pragma once

#include <cstddef>

namespace page_geometry {

class PageBuilder;

// How many levels deep a drawing may be. A chain of sub-options or derived
// requirements can run many thousands of levels deep; drawn whole, it makes
// hundreds of thousands of scene items, which take the canvas minutes and
// gigabytes. Such a drawing shows a notice in its place instead.
inline constexpr size_t max_drawn_levels = 1000;

// Puts the notice that the page's drawing is too deep at the top left of a
// page with nothing drawn; with start_lower, it says how to draw a part.
void show_depth_notice(PageBuilder& page, bool start_lower);

}  // namespace page_geometry
