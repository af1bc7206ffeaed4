/*
 * Builds the modal search-results form from the searched text, the uids found and the
 * quantity-type indices found. It lays out, from top to bottom, a heading, a row of object boxes
 * drawn by a BoxView, a row of quantity-type boxes, and the Select and Close buttons. Every size
 * comes from the line height f of a font capped to the screen area. Uids past max_row_boxes are
 * kept in unshown_ instead of drawn. refresh relies on objects_ and header_ from the constructor:
 * it prunes the drawn boxes to surviving objects and recounts the heading from them plus the
 * unshown uids that still resolve.
 */
#include "ui/windows/search_results_window.h"

#include <QFontMetrics>
#include <QScrollArea>
#include <algorithm>

#include "core/constants/gcc.h"
#include "core/model/project.h"
#include "core/quantity/parameter.h"
#include "ui/glue/screen_placement.h"
#include "ui/glue/text_conversion.h"
#include "ui/theme/scheme.h"
#include "ui/toolkit/app_button.h"
#include "ui/toolkit/app_label.h"
#include "ui/windows/box_view.h"

namespace windows {
namespace {

// Formats each number with glue::double_to_ui and separates them with a comma and a space; an
// empty vector gives an empty string, so that line ends right after its label.
QString joined(const std::vector<double>& numbers) {
    QStringList texts;
    for (const double number : numbers) texts << glue::double_to_ui(number);
    return texts.join(QStringLiteral(", "));
}

// What a quantity-type box says below its name.
QString type_text(const PossPar& type) {
    // Each unit symbol is bracketed, so symbols a and b give "[a], [b]" and no symbols still gives
    // "[]"; the factors and deltas lines follow, then each target text on its own line.
    QString text = QStringLiteral("[") + glue::to_ui(type.unit_symbols).join(QStringLiteral("], [")) +
                   QStringLiteral("]\nfactors: ") + joined(type.factors) + QStringLiteral("\ndeltas: ") +
                   joined(type.deltas) + QStringLiteral("\n");
    text += glue::to_ui(type.target_texts).join(QStringLiteral("\n"));
    return text;
}

// The window's heading: the text searched for and how many objects found
// are left, of which the row shows the first `shown`.
QString header_text(const std::string& text, size_t found, size_t shown) {
    // If found is 12 and shown is 10, the text ends "There are 12 Objects. The first 10 are
    // shown."; when found does not exceed shown, the second sentence is left out.
    return QStringLiteral("Search result for: '") + glue::to_ui(text) + QStringLiteral("'.\n\nThere are ") +
           QString::number(found) + QStringLiteral(" Objects.") +
           (found > shown ? QStringLiteral(" The first %1 are shown.").arg(shown) : QString());
}

// How many of the uids name objects of the current project.
size_t count_existing(const std::vector<std::string>& uids) {
    // With no GCC::RP there is nothing to look up, so zero is returned instead of dereferencing a
    // null pointer.
    if (!GCC::RP) return 0;
    const Project& project = *GCC::RP;
    return static_cast<size_t>(std::count_if(uids.begin(), uids.end(), [&project](const std::string& uid) {
        return project._get_pointer_to_node_with_uid(uid) != nullptr;
    }));
}

}  // namespace

SearchResultsWindow::SearchResultsWindow(const std::string& text, const std::vector<std::string>& uids,
                                         const std::vector<size_t>& quantity_types, const QPoint& at, QWidget* parent)
    : AppFormBase(QStringLiteral("Search Results"), parent), text_(text) {
    // The font is capped from the height of the screen area at `at`, and each distance below is a
    // multiple of its line height f, so the layout scales with the font.
    const QRect area = glue::available_geometry_at(at);
    const QFont font = capped_app_font(area.height(), 45);
    setFont(font);
    const QFontMetrics measure(font);
    const int f = measure.height();
    const page_geometry::BoxMetrics m = page_geometry::BoxMetrics::for_font_height(f);
    const int row_height = m.h + 3 * f;
    const int width = (m.w + 3 * f) * 3;
    const int title = title_bar_height();
    // A provisional size; the final height is set once the buttons have been placed.
    resize(width, title + m.h + f);

    const QColor& text_colour = gcm::scheme().panel_text_color;
    std::vector<size_t> types;
    // Indices outside Parameter::_possible_par_types are dropped here, so type_box can index that
    // table without a check.
    for (const size_t index : quantity_types)
        if (index < Parameter::_possible_par_types.size()) types.push_back(index);
    const size_t shown = std::min(uids.size(), max_row_boxes);
    // shown never exceeds uids.size(), so the offset stays inside the vector; with no more uids
    // than max_row_boxes, unshown_ is empty.
    unshown_.assign(uids.begin() + static_cast<std::ptrdiff_t>(shown), uids.end());
    header_ = new toolkit::AppLabel(this, header_text(text_, uids.size(), shown), font, f, title + f, text_colour);
    int y = header_->geometry().bottom() + 1;

    // row_width works out to 3·m.w + 7f, which holds three pitches of m.w + 2f plus f of margin;
    // that is why a row scrolls only above three entries.
    const int row_width = width - 2 * f;
    const int pitch = m.w + 2 * f;
    objects_ = new BoxView(this, font);
    if (!uids.empty()) {
        objects_->setGeometry(f, y, row_width, row_height);
        // The scrollbar depends on the number of uids, not on how many boxes are added below.
        const bool scrolls = uids.size() > 3;
        objects_->setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        page_geometry::PageBuilder page = objects_->builder();
        int x = f;
        for (size_t i = 0; i < shown; ++i) {
            const Node* node = GCC::RP ? GCC::RP->_get_pointer_to_node_with_uid(uids[i]) : nullptr;
            // x advances only when the uid resolves and add_box returns a non-negative value, so
            // skipped uids leave no gap in the row.
            if (node && page.add_box(node, x, f) >= 0) x += pitch;
        }
        // A scrolling row is as wide as all the shown pitches; otherwise it matches the visible
        // width. The height is reduced by f plus 5 pixels for the scrollbar.
        const int content = scrolls ? pitch * static_cast<int>(shown) : row_width;
        objects_->show_page(page.take(), QSize(content, row_height - f - 5));
        y += row_height;
    } else {
        // With no uids the view stays hidden, and that is also what makes refresh return at once.
        objects_->hide();
    }

    if (!types.empty()) {
        auto* count = new toolkit::AppLabel(this,
                                            QStringLiteral("There are ") + QString::number(types.size()) +
                                                QStringLiteral(" Parameters with the string."),
                                            font, f, y + f, text_colour);
        y = count->geometry().bottom() + 1;
        types_ = new QScrollArea(this);
        types_->setFrameShape(QFrame::NoFrame);
        types_->setGeometry(f, y, row_width, row_height);
        const bool scrolls = types.size() > 3;
        types_->setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        types_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int content = scrolls ? pitch * static_cast<int>(types.size()) : row_width;
        // The row panel is created without a parent; setWidget then hands it to the scroll area.
        auto* row = new toolkit::AppPanel(nullptr, 0, 0, content, row_height - f - 5, gcm::scheme().panel_color);
        for (size_t i = 0; i < types.size(); ++i)
            type_box(row, types[i], f + static_cast<int>(i) * pitch, f, m.w, m.h);
        types_->setWidget(row);
        y += row_height;
    }

    select_ = new toolkit::AppButton(this, QStringLiteral("Select"), font, f, y + 10, 0, 0);
    close_ = new toolkit::AppButton(this, QStringLiteral("Close"), font, select_->geometry().right() + 11,
                                    select_->y(), 0, 0);
    connect(select_, &QPushButton::clicked, this, &QDialog::accept);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // The final height runs to the bottom of the buttons plus f; after that the window is moved
    // near the screen edges around `at`.
    resize(width, select_->geometry().bottom() + 1 + f);
    glue::place_near_edges(*this, at, f);
}

// Draws one quantity type as a panel in the border colour with a scroll area inset by one pixel;
// the inner panel grows to fit its labels, so long text scrolls inside the fixed box size.
QWidget* SearchResultsWindow::type_box(QWidget* parent, size_t type_index, int x, int y, int width, int height) {
    const gcm::Scheme& scheme = gcm::scheme();
    const PossPar& type = Parameter::_possible_par_types[type_index];
    auto* outer = new toolkit::AppPanel(parent, x, y, width, height, scheme.box_border_color);
    const int b = 1;
    auto* inner = new QScrollArea(outer);
    inner->setFrameShape(QFrame::NoFrame);
    inner->setGeometry(b, b, width - 2 * b, height - 2 * b);
    auto* content = new toolkit::AppPanel(nullptr, 0, 0, width - 2 * b, height - 2 * b, scheme.box_color_par);
    QFont bold = font();
    bold.setBold(true);
    auto* name = new toolkit::AppLabel(content, glue::to_ui(type.name), bold, 4, 3, scheme.txt_color_par);
    auto* details = new toolkit::AppLabel(content, type_text(type), font(), 4, name->geometry().bottom() + 1,
                                          scheme.txt_color_par);
    // Grows the content to the details label's extent plus 4 pixels, but never shrinks it below
    // the box's inner size.
    content->resize(std::max(content->width(), details->geometry().right() + 4),
                    std::max(content->height(), details->geometry().bottom() + 4));
    inner->setWidget(content);
    return outer;
}

void SearchResultsWindow::refresh() {
    // A hidden view means no uids were found, so there is no object count to update.
    if (objects_->isHidden()) return;
    objects_->keep_survivors();
    // The hits beyond the row are not drawn, but those that still exist are counted.
    const size_t shown = objects_->page().boxes.size();
    // If 8 boxes survive and 3 of the unshown uids still resolve, found is 11 and shown is 8, so
    // the heading says the first 8 are shown.
    header_->setText(header_text(text_, shown + count_existing(unshown_), shown));
    header_->adjustSize();
}

}  // namespace windows
