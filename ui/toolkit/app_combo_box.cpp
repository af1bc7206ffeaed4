/*
 * Implements a read-only choice box that paints itself and keeps the caller's model strings beside
 * the displayed items, so the chosen entry comes back byte for byte. Painting draws a border, the
 * collapsed text of the current entry and an arrow button one font height wide, in colours kept in
 * members rather than in the palette. The sizing helpers derive the height from the font, and the
 * width from the widest collapsed entry plus padding, border and button. Only a user choice in the
 * list or a paste emits selectedIndexChanged; the setters change the index silently. Keys other
 * than paste, Down, F4 and Up go out through keyPassed.
 */
#include "ui/toolkit/app_combo_box.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "ui/glue/colours.h"
#include "ui/glue/screen_placement.h"
#include "ui/glue/text_conversion.h"
#include "ui/glue/text_measure.h"
#include "ui/theme/fonts.h"
#include "ui/theme/scheme.h"

namespace toolkit {
namespace {

// Border thickness in pixels. It is used for every inset below, so painting, text_rect and the
// size helpers agree.
constexpr int b = gcm::box_border_thickness;
constexpr int max_visible_lines = 11;

}  // namespace

// The font is set and the items filled before sizing, because the fit measures the current item
// texts in the current font. The items are added with no selection, and the requested index is
// applied only after the size is fixed.
AppComboBox::AppComboBox(QWidget* parent, int x, int y, int width, const std::vector<std::string>& items,
                         int selected)
    : QComboBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMaxVisibleItems(max_visible_lines);
    setFont(gcm::app_font());
    set_items(items, -1);
    const gcm::Scheme& scheme = gcm::scheme();
    set_colours(scheme.button_color, scheme.panel_text_color, scheme.btn_border_color);
    move(x, y);
    // A width of 0 fits the box to its entries with no extra margin; any other width is used as
    // given.
    if (width == 0)
        set_font_and_fit(0);
    else
        set_size(width);
    set_selected_index(selected);
    // Only activated, a user choice in the list, is forwarded, so setCurrentIndex calls from the
    // setters never raise selectedIndexChanged.
    connect(this, &QComboBox::activated, this, &AppComboBox::selectedIndexChanged);
}

// Example: "name | detail" has its bar at 5, so head is "name " and the trailing blank is chopped,
// giving "name". A bar at index 0, or no bar (-1), returns the text unchanged.
QString AppComboBox::collapsed_text(const QString& text) {
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar <= 0) return text;
    QString head = text.left(bar);
    while (!head.isEmpty() && head.back().isSpace()) head.chop(1);
    return head;
}

// clear() runs before model_items_ is replaced, keeping the indexes of both lists aligned.
// Resetting to -1 drops the first entry that adding selects, so an out-of-range selected leaves
// nothing chosen.
void AppComboBox::set_items(const std::vector<std::string>& items, int selected) {
    clear();
    model_items_ = items;
    for (const std::string& item : items) addItem(glue::to_ui(item));
    setCurrentIndex(-1);
    set_selected_index(selected);
}

// Reads model_items_ rather than itemText, so no UI conversion is round-tripped. With nothing
// chosen (-1) it returns an empty string.
std::string AppComboBox::selected_model_text() const {
    const int index = currentIndex();
    if (index < 0 || index >= static_cast<int>(model_items_.size())) return {};
    return model_items_[static_cast<size_t>(index)];
}

void AppComboBox::set_selected_index(int index) {
    if (index < 0 || index >= count()) return;
    setCurrentIndex(index);
}

bool AppComboBox::set_selected_item(const QString& text) {
    const int index = find_string_exact(text);
    if (index < 0) return false;
    setCurrentIndex(index);
    return true;
}

// Compares the full displayed texts, not the collapsed ones. An empty text returns -1 at once, so
// it never matches an empty entry.
int AppComboBox::find_string_exact(const QString& text) const {
    if (text.isEmpty()) return -1;
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == text) return i;
    return -1;
}

// The clipboard text is trimmed first, so "  Red\n" selects an entry "Red". Unlike
// set_selected_item, a match emits selectedIndexChanged; no match changes nothing and emits
// nothing.
void AppComboBox::paste() {
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    const int index = find_string_exact(text);
    if (index < 0) return;
    setCurrentIndex(index);
    emit selectedIndexChanged(index);
}

// Example: with b of 2 and a 16 px font height, the box is 4 + 16 + 7 = 27 px tall.
int AppComboBox::v_size() const { return 2 * b + QFontMetrics(font()).height() + 7; }

int AppComboBox::button_width() const { return QFontMetrics(font()).height(); }

void AppComboBox::set_size(int width) { setFixedSize(width, v_size()); }

namespace {

// The label's text starts 4 px in; the border takes b on each side; the button is one font height wide.
int width_for(const QStringList& collapsed, const QFont& font, int extra) {
    // Example: a widest entry of 80 px, b of 2, a font height of 16 and no extra give 80 + 4 + 4 +
    // 16 = 104.
    return glue::widest_text_width(collapsed, font) + 4 + 2 * b + QFontMetrics(font).height() + extra;
}

}  // namespace

// Measures the collapsed texts, which is what paintEvent draws, so text after a "|" does not widen
// the box.
int AppComboBox::set_font_and_fit(int extra) {
    QStringList collapsed;
    for (int i = 0; i < count(); ++i) collapsed.append(collapsed_text(itemText(i)));
    const int width = width_for(collapsed, font(), extra);
    set_size(width);
    return width;
}

// Static counterpart of set_font_and_fit for entries not yet in a box. It converts the model
// strings and measures in the application font, matching a box built with width 0.
int AppComboBox::fitted_width(const std::vector<std::string>& items) {
    QStringList collapsed;
    for (const std::string& item : items) collapsed.append(collapsed_text(glue::to_ui(item)));
    return width_for(collapsed, gcm::app_font(), 0);
}

// A temporary standard combo box with AdjustToContents yields the style's size hint for the
// uncollapsed texts. The larger of that hint and the fitted width is returned.
int AppComboBox::width_showing_whole(const std::vector<std::string>& items) {
    QComboBox standard;
    standard.setFont(gcm::app_font());
    standard.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const std::string& item : items) standard.addItem(glue::to_ui(item));
    return std::max(fitted_width(items), standard.sizeHint().width());
}

// The closed box is drawn from these members in paintEvent; the popup list takes them through a
// style sheet instead. Its selected row uses the background offset by 30, with the normal text
// colour.
void AppComboBox::set_colours(const QColor& background, const QColor& text, const QColor& border) {
    background_ = background;
    text_ = text;
    border_ = border;
    view()->setStyleSheet(QStringLiteral("QAbstractItemView { background: %1; color: %2; border: 1px solid %3; "
                                         "selection-background-color: %4; selection-color: %2; }")
                              .arg(background.name(), text.name(), border.name(),
                                   glue::offset_color(background, 30).name()));
    update();
}

void AppComboBox::set_tool_tip_text(const QString& text) { tool_tip_text_ = text; }

// The area inside the border and left of the button. The tooltip handler uses it to tell text from
// button, and paintEvent uses its width to clip the label.
QRect AppComboBox::text_rect() const { return QRect(b, b, width() - 2 * b - button_width(), height() - 2 * b); }

void AppComboBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Filling everything with the border colour and painting the inner rectangle over it leaves a
    // border b wide.
    p.fillRect(rect(), border_);
    // A focused box shows a thicker bottom border.
    const QRect inner = rect().adjusted(b, b, -b, hasFocus() ? -2 * b : -b);
    p.fillRect(inner, background_);
    p.setFont(font());
    // A disabled box draws its text in the text colour offset by 110.
    p.setPen(isEnabled() ? text_ : glue::offset_color(text_, 110));
    p.drawText(QRect(inner.left() + 4, inner.top(), text_rect().width() - 4, inner.height()),
               Qt::AlignVCenter | Qt::AlignLeft, collapsed_text(currentText()));
    // The button's rectangle spans the inner height at the right edge, inside the right border.
    const QRect arrow(width() - b - button_width(), inner.top(), button_width(), inner.height());
    p.drawText(arrow, Qt::AlignCenter, QString(QChar(0x25BD)));
}

// Every key is accepted, so a parent learns of keys only through keyPassed. Ctrl+V counts only
// with no other modifier. Up is swallowed so it cannot change the choice, and typed characters
// never select entries.
void AppComboBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    event->accept();
    if (key == Qt::Key_V && modifiers == Qt::ControlModifier) {
        paste();
    } else if (key == Qt::Key_Down || key == Qt::Key_F4) {
        showPopup();
    } else if (key != Qt::Key_Up) {
        emit keyPassed(key, modifiers);
    }
}

// Ignoring the wheel leaves the choice unchanged and lets the event go on to the parent widget.
void AppComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

bool AppComboBox::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Over the text the whole chosen entry; over the button the box's own tooltip.
        const bool over_text = text_rect().contains(help->pos()) && !currentText().isEmpty();
        const QString text = over_text ? glue::plain_tooltip(currentText()) : tool_tip_text_;
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QComboBox::event(event);
}

void AppComboBox::showPopup() {
    // Widening the list to at least the box's width before the base class shows it keeps it from
    // being narrower than the box.
    view()->setMinimumWidth(width());
    QComboBox::showPopup();
    // The style may lay the list over the box, its chosen entry on the box's
    // place; the list opens right below the box instead, or right above it
    // when the working area ends before the list would.
    QWidget* popup = view()->window();
    // When the list shares the box's window, it is not a separate popup and keeps the base class's
    // placement.
    if (popup == window()) return;
    const QRect area = glue::available_geometry_at(mapToGlobal(rect().center()));
    const QPoint below = mapToGlobal(QPoint(0, height()));
    // area.bottom() + 1 is the first row past the area. Example: a box bottom at 700, a list 300
    // tall and an area bottom of 999 give 1000 <= 1000, so the list opens below.
    const bool fits_below = below.y() + popup->height() <= area.bottom() + 1;
    // When placed above, the list's bottom meets the box's top, but its top is held at the area's
    // top.
    const int y = fits_below ? below.y() : std::max(area.top(), mapToGlobal(QPoint(0, 0)).y() - popup->height());
    // The list follows the box's left edge, shifted left so its right edge stays inside the area.
    // A list wider than the area is aligned to the area's left.
    popup->move(std::clamp(below.x(), area.left(), std::max(area.left(), area.right() + 1 - popup->width())), y);
}

}  // namespace toolkit
