/*
 * Implements a bordered text field made of two widgets. AppTextBox paints the border and
 * background and places an AppTextEdit inside them on every resize. The edit reports plain Enter
 * (unless new lines are on) and Esc as signals, which the box re-emits. The box remembers both the
 * model text it was given and what the edit showed of it, so model_text returns the original bytes
 * until the shown text differs. Each text change and each resize decide again whether the vertical
 * scroll bar shows.
 */
#include "ui/toolkit/app_text_box.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/glue/text_conversion.h"
#include "ui/theme/fonts.h"
#include "ui/theme/scheme.h"
#include "ui/toolkit/enter_key.h"

namespace toolkit {
namespace {

constexpr int b = gcm::box_border_thickness;

// The document's own paragraph and line separators read back as "\n".
QString plain_text_of(const QPlainTextEdit& edit) {
    QString text = edit.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

}  // namespace

// Scroll bars start off, lines wrap at the widget's width, and Tab moves focus rather than typing
// a tab. height_showing_text reads the document margin set here.
AppTextEdit::AppTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
}

void AppTextEdit::keyPressEvent(QKeyEvent* event) {
    // With new lines enabled, Enter falls through to the base class and inserts a line break. Esc
    // is always reported and never typed.
    if (!enter_makes_new_lines_ && is_plain_enter(*event)) {
        event->accept();
        emit enterPressed();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        emit escapePressed();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void AppTextEdit::insertFromMimeData(const QMimeData* source) {
    // Only the text form of the data is used, so rich content pastes as plain text; data with no
    // text inserts nothing.
    if (!source || !source->hasText()) return;
    // One step: the selection is replaced, the caret stands after the pasted text.
    textCursor().insertText(source->text());
    ensureCursorVisible();
}

AppTextBox::AppTextBox(QWidget* parent, const std::string& model_text, int x, int y, int w, int h)
    : QWidget(parent), edit_(new AppTextEdit(this)) {
    // Height 0 gives one line: the font height + 2b + 7. The width is at least 3b, so the width
    // given to the edit in resizeEvent is never negative.
    if (h == 0) h = gcm::app_font_height() + 2 * b + 7;
    setGeometry(x, y, std::max(w, 3 * b), h);
    edit_->setFont(gcm::app_font());
    const gcm::Scheme& scheme = gcm::scheme();
    // The edit's colours go through its palette; the border and the background around the edit are
    // painted from the scheme in paintEvent.
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, scheme.button_color);
    palette.setColor(QPalette::Text, scheme.panel_text_color);
    edit_->setPalette(palette);
    connect(edit_, &QPlainTextEdit::textChanged, this, &AppTextBox::update_scroll_bar);
    connect(edit_, &AppTextEdit::enterPressed, this, &AppTextBox::enterPressed);
    connect(edit_, &AppTextEdit::escapePressed, this, &AppTextBox::escapePressed);
    setFocusProxy(edit_);
    // Called after the connections, so the textChanged raised by setPlainText already updates the
    // scroll bar.
    set_model_text(model_text);
}

void AppTextBox::set_model_text(const std::string& model_text) {
    // original_shown_ is read back from the widget rather than converted directly, so is_changed
    // compares like with like. A line break the widget rewrites would otherwise count as a change
    // at once.
    original_ = model_text;
    edit_->setPlainText(glue::to_ui(model_text));
    // What the field shows of it: the widget may normalise line breaks.
    original_shown_ = text();
}

std::string AppTextBox::model_text() const {
    // Unedited text returns the stored bytes, so a value the user never touched is not passed
    // through to_ui and to_model.
    if (!is_changed()) return original_;
    return glue::to_model(text());
}

bool AppTextBox::is_changed() const { return text() != original_shown_; }

QString AppTextBox::text() const { return plain_text_of(*edit_); }

void AppTextBox::set_text(const QString& text) { edit_->setPlainText(text); }

void AppTextBox::resizeEvent(QResizeEvent*) {
    // The edit sits 2b from the left and b + 2 from the top. It is 3b narrower and 4b + 2 shorter
    // than the box, so it stays inside the border.
    edit_->setGeometry(2 * b, b + 2, width() - 3 * b, height() - 4 * b - 2);
    update_scroll_bar();
}

int AppTextBox::height_showing_text() const {
    // The field sits inside the border as resizeEvent places it; the text inside the field's frame and margin.
    const int frame = edit_->frameWidth();
    const int margin = static_cast<int>(std::ceil(edit_->document()->documentMargin()));
    const int text_width = std::max(1, width() - 3 * b - 2 * frame - 2 * margin);
    const QFontMetrics metrics(edit_->font());
    // An empty text is measured as one blank so it still counts as one line. The 1 << 24 height
    // keeps the measuring rectangle from cutting the wrapped text.
    const QString shown = text().isEmpty() ? QStringLiteral(" ") : text();
    const int spacing = std::max(1, metrics.lineSpacing());
    const int text_height = metrics.boundingRect(QRect(0, 0, text_width, 1 << 24), Qt::TextWordWrap, shown).height();
    // Rounds up to whole lines. Example: wrapped text 33 px tall with a line spacing of 16 gives
    // (33 + 15) / 16 = 3 lines, or 48 px before margins, frame and border.
    const int lines = std::max(1, (text_height + spacing - 1) / spacing);
    return lines * spacing + 2 * margin + 2 * frame + 4 * b + 2;
}

int AppTextBox::grow_to_show_text(int limit) {
    // Never shrinks the box. Example: a height of 25, a needed 60 and a limit of 50 add 25.
    const int added = std::max(0, std::min(height_showing_text(), limit) - height());
    if (added > 0) resize(width(), height() + added);
    return added;
}

void AppTextBox::update_scroll_bar() {
    // The text and one blank, wrapped at the field's width, against the field's height.
    const QRect needed = QFontMetrics(edit_->font())
                             .boundingRect(QRect(0, 0, std::max(1, edit_->width() - 4), 1 << 24), Qt::TextWordWrap,
                                           text() + QLatin1Char(' '));
    edit_->setVerticalScrollBarPolicy(needed.height() > edit_->height() ? Qt::ScrollBarAlwaysOn
                                                                         : Qt::ScrollBarAlwaysOff);
}

void AppTextBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const gcm::Scheme& scheme = gcm::scheme();
    // The border colour fills the whole box, then the inset rectangle is filled with the
    // background, leaving a border b wide.
    painter.fillRect(rect(), scheme.btn_border_color);
    painter.fillRect(rect().adjusted(b, b, -b, -b), scheme.button_color);
}

}  // namespace toolkit
