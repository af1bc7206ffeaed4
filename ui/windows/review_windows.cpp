/*
 * Implements the review windows and their shared frame. The frame holds a label, an optional
 * choice box, a band of two box rows in a BoxView sized for three boxes across, and a Close
 * button. Each review keeps only uids: on refresh it resolves them again against the root project,
 * splits the result into two rows and passes them to show_rows. show_rows draws at most
 * max_row_boxes per row, notes how many boxes are left out, and puts a message label over an empty
 * row. The integration requirement review lists options without an integration requirement. The
 * evidence review lists what a mandate reports as lacking for the chosen readiness level, with
 * evidence above the other nodes.
 */
#include "ui/windows/review_windows.h"

#include <QFontMetrics>
#include <algorithm>

#include "core/constants/gcc.h"
#include "core/model/mandate.h"
#include "core/model/option.h"
#include "core/model/project.h"
#include "core/model/readiness_level.h"
#include "core/queries/node_filters.h"
#include "ui/glue/screen_placement.h"
#include "ui/theme/scheme.h"
#include "ui/toolkit/app_button.h"
#include "ui/toolkit/app_combo_box.h"
#include "ui/toolkit/app_label.h"
#include "ui/windows/box_view.h"

namespace windows {
namespace {

// Null when there is no root project or the uid no longer resolves.
Node* resolve(const std::string& uid) { return GCC::RP ? GCC::RP->_get_pointer_to_node_with_uid(uid) : nullptr; }

std::vector<std::string> uids_of(const NodeList& nodes) {
    std::vector<std::string> uids;
    for (const Node* node : nodes) uids.push_back(node->get_uid());
    return uids;
}

const Option* option_of(const std::string& uid) {
    Node* node = resolve(uid);
    return node && node->is_opt() ? static_cast<const Option*>(node) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the frame

ReviewWindow::ReviewWindow(const QString& title, const QString& label, bool with_choice, const QPoint& at,
                           QWidget* parent)
    : AppFormBase(title, parent) {
    const QRect area = glue::available_geometry_at(at);
    // The font is capped at 1/42 of the working-area height: at most 20 pixels on an 840-pixel
    // area.
    const QFont font = capped_app_font(area.height(), 42);
    setFont(font);
    rows_ = new BoxView(this, font);
    const page_geometry::BoxMetrics m = rows_->metrics();
    const int d = m.f;
    // The width holds three boxes, each with three gaps: with w 120 and f 10 the window is 450
    // wide.
    const int width = (m.w + 3 * d) * 3;
    auto* text = new toolkit::AppLabel(this, label, font, d, title_bar_height() + d, gcm::scheme().panel_text_color);
    text->setObjectName(QStringLiteral("review_label"));
    // Each control starts one gap below the one above; bottom() + 1 is the first pixel below a
    // QRect.
    int y = text->geometry().bottom() + 1 + d;
    if (with_choice) {
        // The combo box starts empty; EvidenceReviewWindow fills it.
        choice_ = new toolkit::AppComboBox(this, d, y, 0, {}, -1);
        choice_->setFont(font);
        y = choice_->geometry().bottom() + 1 + d;
    }
    // The band holds two box heights and five gaps: the two rows and the space around them.
    rows_->setGeometry(d, y, width - 2 * d, 2 * m.h + 5 * d);
    close_ = new toolkit::AppButton(this, QStringLiteral("Close"), font, d, rows_->geometry().bottom() + 1 + d, 0, 0);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    resize(width, close_->geometry().bottom() + 1 + d);
    glue::place_near_edges(*this, at, d);
}

int ReviewWindow::gap() const { return rows_->metrics().f; }

// The labels are deleted later by the event loop but forgotten at once, so the next rows never see
// old messages.
void ReviewWindow::clear_messages() {
    for (toolkit::AppLabel* message : messages_) message->deleteLater();
    messages_.clear();
}

std::vector<QString> ReviewWindow::row_messages() const {
    std::vector<QString> texts;
    for (const toolkit::AppLabel* message : messages_) texts.push_back(message->text());
    return texts;
}

void ReviewWindow::show_message(const QString& text) {
    // Messages are widgets on the view's viewport, not scene items, so show_page does not release
    // them; show_rows moves them to their row's y.
    auto* label = new toolkit::AppLabel(rows_->viewport(), text, font(), 0, 0, gcm::scheme().panel_text_color);
    label->show();
    messages_.push_back(label);
}

void ReviewWindow::show_rows(const std::vector<Row>& rows) {
    clear_messages();
    const page_geometry::BoxMetrics m = rows_->metrics();
    // Boxes stand one pitch apart: a box width and two gaps.
    const int pitch = m.w + 2 * m.f;
    page_geometry::PageBuilder page = rows_->builder();
    size_t longest = 0;
    for (const Row& row : rows) {
        int x = 0;
        const size_t shown = std::min(row.uids.size(), max_row_boxes);
        for (size_t i = 0; i < shown; ++i)
            if (page.add_box(resolve(row.uids[i]), x, row.y) >= 0) x += pitch;
        if (shown < row.uids.size()) {
            // What the row leaves out, after its last box.
            const std::string note = QStringLiteral("and %1 more").arg(row.uids.size() - shown).toStdString();
            const page_geometry::Size size = page.font.text_size(note);
            // The centre lies half the note's width plus 2 after x, so the note's left edge sits 2
            // pixels past the last box's pitch, on the row's middle.
            page.add_label(note, {x + size.width / 2 + 2, row.y + m.h / 2});
        }
        longest = std::max(longest, shown);
        // An empty row gets its message instead of boxes; a row whose uids all fail to draw gets
        // no message.
        if (row.uids.empty() && !row.empty_message.isEmpty()) {
            show_message(row.empty_message);
            messages_.back()->move(0, row.y);
        }
    }
    // The content width is the larger of the longest row in pitches and the drawn far corner plus
    // a gap, which covers the "more" note.
    const int content = std::max(pitch * static_cast<int>(longest), page.geometry().far_corner().x + m.f);
    const bool scrolls = content > rows_->width();
    rows_->setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // With the horizontal bar on, the scene is made at least the view's height less two gaps tall;
    // without the bar, only the drawing's height counts.
    rows_->show_page(page.take(), QSize(content, scrolls ? rows_->height() - 2 * m.f : 0));
}

// ---------------------------------------------------------------- integration requirements

namespace {

QString int_req_label(bool none) {
    return none ? QStringLiteral("There are no Option objects that are lacking an Integration Requirement.")
                : QStringLiteral("All Option objects below are lacking an Integration Requirement:");
}

}  // namespace

IntReqReviewWindow::IntReqReviewWindow(std::vector<std::string> option_uids, const QPoint& at, QWidget* parent)
    : ReviewWindow(QStringLiteral("Review Integration Requirements"), int_req_label(false), false, at, parent),
      option_uids_(std::move(option_uids)) {
    refresh();
}

void IntReqReviewWindow::refresh() {
    std::vector<std::string> lacking;
    // An option that has been deleted, or has received its integration requirement, since the
    // window opened is dropped.
    for (const std::string& uid : option_uids_)
        if (const Option* option = option_of(uid); option && !option->get_integration_requirement())
            lacking.push_back(uid);
    // The label is found by the object name the frame gave it and resized to fit its new text.
    if (auto* label = findChild<toolkit::AppLabel*>(QStringLiteral("review_label"))) {
        label->setText(int_req_label(lacking.empty()));
        label->adjustSize();
    }
    // The upper row takes the larger half: 5 lacking options give 3 above and 2 below.
    const size_t first = (lacking.size() + 1) / 2;
    const page_geometry::BoxMetrics m = rows()->metrics();
    Row upper{{lacking.begin(), lacking.begin() + static_cast<std::ptrdiff_t>(first)}, m.f, {}};
    // The lower row starts one gap below the upper row, which spans from f to f + h.
    Row lower{{lacking.begin() + static_cast<std::ptrdiff_t>(first), lacking.end()}, 2 * m.f + m.h, {}};
    show_rows({upper, lower});
}

// ---------------------------------------------------------------- evidence

EvidenceReviewWindow::EvidenceReviewWindow(std::string mandate_uid, const QPoint& at, QWidget* parent)
    : ReviewWindow(QStringLiteral("Review the Evidence"),
                   QStringLiteral("All Evidence objects below must increase to the selected readiness level:"), true,
                   at, parent),
      mandate_uid_(std::move(mandate_uid)) {
    // Ten levels, 0 to 9: a required level of 9 asks for 10, which no entry shows.
    to_level_ = ReadinessLevel::get_reqd_level() + 1;
    const auto& levels = ReadinessLevel::get_levels();
    choice_->set_items({levels.begin(), levels.end()}, to_level_);
    choice_->set_font_and_fit(0);
    connect(choice_, &toolkit::AppComboBox::selectedIndexChanged, this, [this](int index) {
        // Indices outside the levels, such as -1 for no selection, are ignored, so the last level
        // stays.
        if (index < 0 || index >= static_cast<int>(ReadinessLevel::get_levels().size())) return;
        to_level_ = index;
        refresh();
    });
    refresh();
}

void EvidenceReviewWindow::refresh() {
    Node* node = resolve(mandate_uid_);
    const Mandate* mandate = node && node->is_man() ? static_cast<const Mandate*>(node) : nullptr;
    // A uid that no longer names a mandate gives an empty list and takes the same path as a
    // project with nothing lacking.
    const NodeList lacking = mandate ? mandate->get_nodes_that_lack_evd(to_level_) : NodeList{};
    if (lacking.empty()) {
        // The empty rows clear the old boxes and messages, so the one message below appears at the
        // top of the band.
        show_rows({});
        if (!GCC::RP)
            show_message(QStringLiteral("ERROR: No root_project has been found."));
        else if (GCC::RP->get_rlevel().get_min_level(false) >= to_level_)
            show_message(QStringLiteral("The Project meets the requested Readiness Level."));
        else
            show_message(QStringLiteral("The Project does not meet the requested Readiness Level.\nNothing is found."));
        return;
    }
    // others keeps the lacking nodes that are not evidence, in their original order, found by one
    // linear search per node.
    const NodeList evidence = MyFF::filter_evd_nodes(lacking);
    NodeList others;
    for (Node* n : lacking)
        if (std::find(evidence.begin(), evidence.end(), n) == evidence.end()) others.push_back(n);
    const page_geometry::BoxMetrics m = rows()->metrics();
    // Evidence goes in the upper row, one gap down; the rest start three gaps and a box height
    // down.
    show_rows({{uids_of(evidence), m.f, QStringLiteral("No Evidence found that needs a higher readiness level.")},
               {uids_of(others), 3 * m.f + m.h,
                QStringLiteral("No non-Evidence found that needs a higher readiness level.")}});
}

}  // namespace windows
