/*
 * Builds the modal origin tree window of a requirement. The constructor draws once, then sizes the
 * window from the drawn tree's levels and leaves. The size is capped at 85% of the available
 * screen area near the given point, and scroll bars are turned on only when a cap applies. draw
 * resolves the requirement by uid on every call and lays out the tree from get_why, or a depth
 * notice when the tree has too many levels. It flips the result upside down and hands it to the
 * box view. refresh keeps only the surviving boxes when the requirement no longer resolves.
 */
#include "ui/windows/origin_tree_window.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "core/constants/gcc.h"
#include "core/layout/tree_el.h"
#include "core/model/project.h"
#include "core/model/requirement.h"
#include "ui/geometry/depth_notice.h"
#include "ui/geometry/tree_drawing.h"
#include "ui/glue/screen_placement.h"
#include "ui/theme/fonts.h"
#include "ui/toolkit/title_bar.h"
#include "ui/windows/box_view.h"

namespace windows {
namespace {

// Null when there is no root project, when the uid is unknown, or when its node is not a
// requirement.
Requirement* requirement_of(const std::string& uid) {
    Node* node = GCC::RP ? GCC::RP->_get_pointer_to_node_with_uid(uid) : nullptr;
    return node && node->is_req() ? static_cast<Requirement*>(node) : nullptr;
}

QString title_of(const std::string& uid) {
    return QStringLiteral("Origin of ") +
           (requirement_of(uid) ? QString::fromStdString(uid) : QStringLiteral("<invalid>"));
}

// Mirrors the drawing within the band it occupies: the root ends at the
// bottom and its origins stand above it.
void put_upside_down(page_geometry::PageGeometry& page) {
    // Both bounds start empty so that the first rect sets them; top > bottom after the loops means
    // nothing was drawn.
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    const auto extend = [&](const page_geometry::Rect& r) {
        top = std::min(top, r.y);
        bottom = std::max(bottom, r.bottom());
    };
    for (const auto& box : page.boxes) extend(box.rect);
    for (const auto& line : page.lines) extend(line.area());
    for (const auto& label : page.labels) extend(label.rect);
    if (top > bottom) return;
    // Reflects a span of the given height about the band's middle. With top 10 and bottom 110, a
    // box at y 10 and 30 high moves to y 80, so it ends at the band's bottom.
    const auto mirror = [&](int y, int height) { return top + bottom - y - height; };
    for (auto& box : page.boxes) box.rect.y = mirror(box.rect.y, box.rect.height);
    for (auto& line : page.lines) {
        const page_geometry::Rect area = line.area();
        // Both ends move by the shift of the line's bounding area, so the line is translated
        // rather than flipped.
        const int dy = mirror(area.y, area.height) - area.y;
        line.from.y += dy;
        line.to.y += dy;
    }
    for (auto& label : page.labels) {
        const int y = mirror(label.rect.y, label.rect.height);
        // The centre moves by the same amount as the rect, so the text stays where it was inside
        // its rect.
        label.centre.y += y - label.rect.y;
        label.rect.y = y;
    }
}

}  // namespace

OriginTreeWindow::OriginTreeWindow(const std::string& requirement_uid, const QPoint& at, QWidget* parent)
    : AppFormBase(title_of(requirement_uid), parent), uid_(requirement_uid) {
    // The view must exist before draw runs, and the sizing below reads the depth_ and leaves_ that
    // draw sets.
    view_ = new BoxView(this, gcm::app_font());
    draw();
    const page_geometry::BoxMetrics m = view_->metrics();
    const int f = m.f;
    const QRect area = glue::available_geometry_at(at);
    // A notice in place of a tree too deep to draw needs room for its text.
    const page_geometry::Point notice = view_->page().far_corner();
    // A drawn tree needs depth_ box heights plus seven gaps: with f 10, h 40 and depth 3 that is
    // 100 + 120 = 220. A notice needs its far corner plus two gaps and the title bar.
    const int needed_height = depth_ > 0 ? (depth_ + 7) * f + depth_ * m.h : notice.y + 2 * f + title_bar_height();
    const int needed_width = depth_ > 0 ? (leaves_ + 5) * f + leaves_ * m.w : notice.x + 2 * f;
    const int height_limit = static_cast<int>(0.85 * area.height());
    const int width_limit = static_cast<int>(0.85 * area.width());
    const bool height_fits = needed_height <= height_limit;
    const bool width_fits = needed_width <= width_limit;
    int height = std::min(needed_height, height_limit);
    const int width = std::min(needed_width, width_limit);
    // A capped height gets the title bar added on top of the 85% limit, so the view itself still
    // gets the whole limit.
    if (!height_fits) height += title_bar_height();
    resize(width, height);
    // An overflowing height brings a vertical scroll bar, so the width keeps 12 pixels back
    // instead of 2. The same holds the other way for the height.
    const int inner_width = width - (height_fits ? 2 : 12);
    const int inner_height = height - title_bar_height() - (width_fits ? 2 : 12);
    view_->setGeometry(1, title_bar_height(), inner_width, inner_height);
    // Both bars follow one policy: when either side overflows, both may appear as needed.
    const Qt::ScrollBarPolicy policy = height_fits && width_fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    view_->setHorizontalScrollBarPolicy(policy);
    view_->setVerticalScrollBarPolicy(policy);
    glue::place_near_edges(*this, at, f);
}

bool OriginTreeWindow::draw() {
    Requirement* requirement = requirement_of(uid_);
    if (!requirement) return false;
    // The tree from get_why is owned here and freed when draw returns; the page keeps only
    // descriptions.
    const std::unique_ptr<TreeEl> tree(requirement->get_why());
    if (!tree) return false;
    page_geometry::PageBuilder page = view_->builder();
    const int f = page.m.f;
    // A tree deeper than max_drawn_levels is not laid out at all; depth_ and leaves_ at 0 tell the
    // constructor to size the window for the notice.
    if (static_cast<size_t>(tree->get_depth()) > page_geometry::max_drawn_levels) {
        depth_ = 0;
        leaves_ = 0;
        page_geometry::show_depth_notice(page, false);
    } else {
        tree->calculate_pos(f, page.m.w, page.m.h, true);
        depth_ = tree->get_depth();
        leaves_ = tree->get_width();
        page_geometry::draw_tree_el_tree(page, tree.get(), 2 * f, 2 * f);
    }
    page_geometry::PageGeometry drawn = page.take();
    put_upside_down(drawn);
    const page_geometry::Point corner = drawn.far_corner();
    // The minimum adds a 2f margin beyond the far corner, matching the 2f offset at which the tree
    // is drawn.
    view_->show_page(std::move(drawn), QSize(corner.x + 2 * f, corner.y + 2 * f));
    return true;
}

void OriginTreeWindow::refresh() {
    title_bar()->set_title(title_of(uid_));
    // When the requirement is gone, the boxes of objects that still exist stay at their places.
    if (!draw()) view_->keep_survivors();
}

}  // namespace windows
