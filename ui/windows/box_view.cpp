/*
 * Implements the box area of viewer windows: a frameless graphics view without scroll bars, on the
 * panel colour, whose boxes come from page descriptions measured in the window's font. show_page
 * empties the scene, keeps the description and draws it. Because the description is kept,
 * keep_survivors can later redraw only the boxes whose uids the root project still resolves, and
 * refill asks the drawn boxes of given uids to read their objects again. Two free functions make
 * fonts of the application family: one clamps the pixel size to at least 1, the other caps it by
 * the working-area height.
 */
#include "ui/windows/box_view.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <algorithm>

#include "core/constants/gcc.h"
#include "core/model/project.h"
#include "ui/boxes/box_style.h"
#include "ui/boxes/object_box.h"
#include "ui/glue/scene_items.h"
#include "ui/glue/text_conversion.h"
#include "ui/pages/page_items.h"
#include "ui/theme/fonts.h"
#include "ui/theme/scheme.h"

namespace windows {

BoxView::BoxView(QWidget* parent, const QFont& font) : QGraphicsView(parent), font_(font) {
    setScene(new QGraphicsScene(this));
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(gcm::scheme().panel_color);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

page_geometry::BoxMetrics BoxView::metrics() const {
    return page_geometry::BoxMetrics::for_font_height(QFontMetrics(font_).height());
}

page_geometry::PageBuilder BoxView::builder() const {
    const QFontMetrics measure(font_);
    // The measuring function captures the font metrics by value, so the builder does not depend on
    // this view once it is returned.
    return page_geometry::PageBuilder({measure.height(), [measure](std::string_view text) {
                                           const QSize size = measure.size(0, glue::to_ui(text));
                                           return page_geometry::Size{size.width(), size.height()};
                                       }});
}

// The scene items are released before boxes_ is emptied; boxes_ holds only pointers to those
// items.
void BoxView::clear_items() {
    glue::release_scene_items(*scene());
    boxes_.clear();
}

void BoxView::show_page(page_geometry::PageGeometry page, QSize minimum) {
    clear_items();
    page_ = std::move(page);
    boxes_ = pages::draw_page(*scene(), page_, BoxStyle::for_font(font_));
    const page_geometry::Point corner = page_.far_corner();
    // The scene never gets smaller than minimum: a far corner of (300, 120) with a minimum of
    // 500×80 gives a 500×120 scene.
    scene()->setSceneRect(0, 0, std::max(corner.x, minimum.width()), std::max(corner.y, minimum.height()));
}

void BoxView::keep_survivors() {
    page_geometry::PageGeometry survivors;
    for (const page_geometry::BoxDescription& box : page_.boxes)
        if (!box.uid.empty() && GCC::RP && GCC::RP->_get_pointer_to_node_with_uid(box.uid))
            survivors.boxes.push_back(box);
    // The current scene size is passed as the minimum, so dropping boxes does not shrink the
    // scrollable area.
    const QSize extent = sceneRect().size().toSize();
    show_page(std::move(survivors), extent);
}

void BoxView::refill(const std::vector<std::string>& uids) {
    for (ObjectBox* box : boxes_)
        if (std::find(uids.begin(), uids.end(), box->uid()) != uids.end()) box->fill_content_box();
}

QFont font_of_pixel_size(int pixel_size) {
    QFont font = gcm::app_font();
    // The size is clamped to 1, so a cap of 0 from a tiny working area still gives a positive
    // pixel size.
    font.setPixelSize(std::max(pixel_size, 1));
    return font;
}

QFont capped_app_font(int working_area_height, int divisor) {
    const int cap = working_area_height / divisor;
    // With a 900-pixel working area and divisor 42 the cap is 21: a 24-pixel application font
    // becomes 21 pixels, and a 16-pixel one stays as it is.
    if (QFontInfo(gcm::app_font()).pixelSize() > cap) return font_of_pixel_size(cap);
    return gcm::app_font();
}

}  // namespace windows
