// Themed windows, message boxes and controls.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include "tests/ui/support/dialog_script.h"
#include "tests/ui/support/ui_test_environment.h"
#include "ui/glue/screen_placement.h"
#include "ui/theme/fonts.h"
#include "ui/toolkit/app_button.h"
#include "ui/toolkit/app_combo_box.h"
#include "ui/toolkit/app_form_resizable.h"
#include "ui/toolkit/app_label.h"
#include "ui/toolkit/app_scroll_label.h"
#include "ui/toolkit/app_text_box.h"
#include "ui/toolkit/column_fill.h"
#include "ui/toolkit/data_grid_form.h"
#include "ui/toolkit/frame_geometry.h"
#include "ui/toolkit/message_box.h"
#include "ui/toolkit/strip_style.h"
#include "ui/toolkit/title_bar.h"

using toolkit::Answer;
using toolkit::AppMessageBox;
using toolkit::FrameArea;

namespace {

// Builds a vertical wheel event at local point (5, 5) with no pixel delta and sends it
// synchronously, so the widget has handled it when this returns; by Qt's convention a negative
// delta scrolls toward the end and a positive one toward the start.
void wheel(QWidget& widget, int delta) {
    QWheelEvent event(QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

// Local, window and global positions all come from pos, so the widget sees matching coordinates.
// button is the button that changed and buttons the state after the event: a press passes
// Left/Left, a release Left/None, and a move with the button held None/Left. The event goes
// straight to the widget, not through the window system.
void send_mouse(QWidget& widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, pos, widget.mapTo(widget.window(), pos), widget.mapToGlobal(pos), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace

// Each private slot is one Qt Test case. The environment member is built with the test object,
// before any slot runs.
class ToolkitTest : public QObject {
    Q_OBJECT
    ui_testing::UiTestEnvironment environment;

private slots:
    // Qt Test calls cleanup after every test slot, so the shared UI test environment is reset
    // between cases.
    void cleanup() { ui_testing::UiTestEnvironment::reset(); }

    void a_button_of_no_size_takes_its_size_from_the_font() {
        QFont font = gcm::arial(12);
        // Tries 12 pixels first, then 8 up to 29, stopping at the first Arial size whose line
        // height is exactly 15. If none fits, the next compare fails rather than running with
        // another height.
        for (int pixels = 8; QFontMetrics(font).height() != 15 && pixels < 30; ++pixels) font = gcm::arial(pixels);
        QCOMPARE(QFontMetrics(font).height(), 15);
        QWidget parent;
        // A width and height of 0 make the button size itself. The expected 92 by 23 holds only
        // for the 15-pixel line height pinned above.
        toolkit::AppButton button(&parent, QStringLiteral("OK"), font, 3, 4, 0, 0);
        QCOMPARE(button.geometry(), QRect(3, 4, 92, 23));
        // With autoDefault off, the button does not become a dialog's default button when it takes
        // focus.
        QVERIFY(!button.autoDefault());
    }

    void labels_show_model_text_literally() {
        QWidget parent;
        toolkit::AppLabel label(&parent, QStringLiteral("<b>gate</b>"), 0, 0, Qt::black);
        // The markup is shown as typed, not rendered as bold.
        QCOMPARE(label.textFormat(), Qt::PlainText);
    }

    void combo_box_collapsed_text() {
        const struct {
            const char* item;
            const char* shown;
        } cases[] = {
            {"Valid-  | Hide Integration Requirements", "Valid-"},
            {"All+    | Show Integration Requirements", "All+"},
            {"| starts with the bar", "| starts with the bar"},
            {"no bar at all", "no bar at all"},
        };
        // Per these cases, only the text before the bar is kept, with its trailing spaces dropped.
        // A bar at the very start, or no bar at all, leaves the item whole.
        for (const auto& c : cases)
            QCOMPARE(toolkit::AppComboBox::collapsed_text(QString::fromLatin1(c.item)), QString::fromLatin1(c.shown));
    }

    void combo_box_keys_paste_and_wheel() {
        QWidget parent;
        std::vector<std::string> items;
        for (int i = 0; i < 30; ++i) items.push_back("entry " + std::to_string(i));
        // The combo is 200 wide, has 30 items and starts on index 3.
        toolkit::AppComboBox combo(&parent, 0, 0, 200, items, 3);
        QSignalSpy chosen(&combo, &toolkit::AppComboBox::selectedIndexChanged);
        QSignalSpy passed(&combo, &toolkit::AppComboBox::keyPassed);
        // With 30 entries, the open list still shows no more than 11 at once.
        QCOMPARE(combo.maxVisibleItems(), 11);

        // Neither the wheel, Up nor typing changes the choice; Enter and Esc are passed on.
        wheel(combo, -120);
        QTest::keyClick(&combo, Qt::Key_Up);
        QTest::keyClick(&combo, Qt::Key_E);
        QTest::keyClick(&combo, Qt::Key_Return);
        QCOMPARE(combo.currentIndex(), 3);
        // Two of the three keys reach keyPassed, and Return is the later one. The spy stores each
        // key code as the signal's first argument.
        QCOMPARE(passed.count(), 2);
        QCOMPARE(passed.at(1).at(0).toInt(), int(Qt::Key_Return));

        // Out-of-range indexes are ignored; setting an index raises nothing.
        combo.set_selected_index(30);
        combo.set_selected_index(-1);
        QCOMPARE(combo.currentIndex(), 3);
        combo.set_selected_index(7);
        QCOMPARE(combo.currentIndex(), 7);
        // Programmatic selection moves currentIndex but never emits selectedIndexChanged.
        QCOMPARE(chosen.count(), 0);

        // Ctrl+V chooses the entry the clipboard names exactly, as the user would.
        QGuiApplication::clipboard()->setText(QStringLiteral("  entry 12 "));
        // The surrounding spaces are ignored, so "entry 12" matches. Since this paste is a user
        // action, it emits selectedIndexChanged once.
        QTest::keyClick(&combo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(combo.currentIndex(), 12);
        QCOMPARE(chosen.count(), 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("Entry 12"));
        // "Entry 12" differs from "entry 12" only in case, so nothing matches: the index stays 12
        // and no signal is added.
        QTest::keyClick(&combo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(combo.currentIndex(), 12);
        QCOMPARE(combo.find_string_exact(QString()), -1);
        // "entry" begins every item but equals none, so the call fails and leaves the choice
        // alone.
        QVERIFY(!combo.set_selected_item(QStringLiteral("entry")));
        QCOMPARE(combo.currentIndex(), 12);
        // An exact match picks entry 2, not entries 20 to 29. Like set_selected_index, it emits
        // nothing.
        QVERIFY(combo.set_selected_item(QStringLiteral("entry 2")));
        QCOMPARE(combo.currentIndex(), 2);
        QCOMPARE(chosen.count(), 1);
    }

    // The list opens right below the box, whichever entry is chosen; where
    // the working area ends below the box, right above it.
    void combo_box_list_opens_right_below_the_box() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The second pass puts the host's top 60 pixels above the working area's bottom, leaving
        // no room for the list below the box.
        for (const bool near_the_bottom : {false, true}) {
            QWidget host;
            host.setGeometry(area.left() + 40, near_the_bottom ? area.bottom() - 60 : area.top() + 40, 200, 50);
            toolkit::AppComboBox combo(&host, 10, 10, 120, {"one", "two", "three", "four", "five"}, 3);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            QTest::keyClick(&combo, Qt::Key_Down);  // opens the list
            // The popup list lives in its own top-level window, separate from the host.
            QWidget* list = combo.view()->window();
            QVERIFY(list != &host && list->isVisible());
            const QPoint box = combo.mapToGlobal(QPoint(0, 0));
            QCOMPARE(list->geometry().left(), box.x());
            // QRect::bottom() is top + height - 1, so bottom() + 1 is the first row under the
            // list. For example, a list at 500 with height 100 has bottom 599; 600 must equal the
            // box's top, so the two touch without overlapping.
            if (near_the_bottom)
                QCOMPARE(list->geometry().bottom() + 1, box.y());
            else
                QCOMPARE(list->geometry().top(), box.y() + combo.height());
            // The popup is closed before the host is destroyed at the end of this pass.
            combo.hidePopup();
        }
    }

    void combo_box_returns_its_entries_byte_for_byte() {
        QWidget parent;
        // The byte 0xFF is not valid UTF-8, so decoding it into a QString and back would change
        // it. The combo must return the stored bytes unchanged.
        const std::string odd = "bad \xFF byte";
        toolkit::AppComboBox combo(&parent, 0, 0, 0, {"first", odd}, 1);
        QCOMPARE(combo.selected_model_text(), odd);
        // A width of 0 lets the combo choose a positive width of its own.
        QVERIFY(combo.width() > 0);
    }

    void scroll_label_scrolls_by_small_wheel_steps_and_passes_the_wheel_on_when_it_fits() {
        QWidget parent;
        toolkit::AppScrollLabel fits(&parent, QStringLiteral("short"), gcm::arial(14), 0, 0, 200, 100);
        QCOMPARE(fits.scroll().max_scroll(), 0.0);
        // scroll() returns a const reference, hence the cast. A false result means the wheel was
        // not used, which lets a label that fits pass it on.
        QVERIFY(!const_cast<toolkit::ScrollText&>(fits.scroll()).wheel(-120));

        QString long_text;
        for (int i = 0; i < 40; ++i) long_text += QStringLiteral("word%1 ").arg(i);
        // Forty words in an 80 by 40 box wrap past its height, so there is room to scroll.
        toolkit::AppScrollLabel label(&parent, long_text, gcm::arial(14), 0, 0, 80, 40);
        QVERIFY(label.scroll().max_scroll() > 0.0);
        // Eight touchpad deltas of 15 move as far as one notch of 120: one line.
        for (int i = 0; i < 8; ++i) wheel(label, -15);
        // The eight deltas add up to 8 × 15 = 120, exactly one notch, so the offset is one line
        // height.
        QCOMPARE(label.scroll().offset(), label.scroll().line_height());
        // One hundred notches in either direction clamp the offset, at 0 going up and at
        // max_scroll going down.
        wheel(label, 120 * 100);
        QCOMPARE(label.scroll().offset(), 0.0);
        wheel(label, -120 * 100);
        QCOMPARE(label.scroll().offset(), label.scroll().max_scroll());
    }

    void text_box_gives_back_unchanged_text_byte_for_byte() {
        QWidget parent;
        // CR LF pairs, a non-UTF-8 byte and URL punctuation all have to survive while the text is
        // left unedited.
        const std::string stored = "line\r\nwith \xFF and https://example.invalid/a?b=c&d=e";
        toolkit::AppTextBox box(&parent, stored, 0, 0, 1);
        QCOMPARE(box.width(), 3);  // never narrower than its frame
        // A freshly built box counts as unchanged, which is why model_text returns the stored
        // bytes rather than edited text.
        QVERIFY(!box.is_changed());
        QCOMPARE(box.model_text(), stored);

        // Edited text enters the model with "\n" breaks.
        box.set_text(QStringLiteral("one\r\ntwo"));
        QCOMPARE(box.model_text(), std::string("one\ntwo"));
    }

    void text_box_paste_replaces_the_selection_in_one_step() {
        QWidget parent;
        toolkit::AppTextBox box(&parent, "abcdef", 0, 0, 200);
        QTextCursor cursor = box.edit()->textCursor();
        // Characters 1 to 3 select "bc".
        cursor.setPosition(1);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        box.edit()->setTextCursor(cursor);
        QGuiApplication::clipboard()->setText(QStringLiteral("XYZ"));
        QTest::keyClick(box.edit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text(), QStringLiteral("aXYZdef"));
        // The cursor lands after the pasted text, at 1 + 3 = 4, and no selection remains.
        QCOMPARE(box.edit()->textCursor().position(), 4);
        QVERIFY(!box.edit()->textCursor().hasSelection());
    }

    // Return and the keypad's Enter alike, without modifiers, are reported
    // and type nothing; with Shift both make a new line, and in a box whose
    // Enter makes new lines both make one.
    void text_box_takes_the_keypads_enter_as_return() {
        // A reported key emits enterPressed and leaves the text as it was. An unreported one
        // inserts a line break.
        struct Case {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool enter_makes_new_lines;
            bool reported;
        };
        const Case cases[] = {
            {"Return", Qt::Key_Return, Qt::NoModifier, false, true},
            {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, false, true},
            {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, false, false},
            {"Shift+keypad Enter", Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, false, false},
            {"Return in a box of lines", Qt::Key_Return, Qt::NoModifier, true, false},
            {"keypad Enter in a box of lines", Qt::Key_Enter, Qt::KeypadModifier, true, false},
        };
        for (const Case& c : cases) {
            QWidget parent;
            toolkit::AppTextBox box(&parent, "abc", 0, 0, 200);
            // The mode is set before the key arrives, and each case builds a fresh box so earlier
            // cases cannot affect it.
            box.edit()->set_enter_makes_new_lines(c.enter_makes_new_lines);
            // With the cursor at the end, any break is appended after "abc".
            box.edit()->moveCursor(QTextCursor::End);
            QSignalSpy reported(&box, &toolkit::AppTextBox::enterPressed);
            QTest::keyClick(box.edit(), c.key, c.modifiers);
            const QString expected = c.reported ? QStringLiteral("abc") : QStringLiteral("abc\n");
            QVERIFY2(reported.count() == (c.reported ? 1 : 0), c.name);
            // On failure, the message shows the case's name and the box's actual text.
            QVERIFY2(box.text() == expected, qPrintable(QStringLiteral("%1: \"%2\"").arg(c.name, box.text())));
        }
    }

    void message_boxes_answer_as_their_buttons_and_close_as_cancel() {
        const int f = gcm::app_font_height();
        AppMessageBox empty(AppMessageBox::Kind::Question, QString(), QStringLiteral("save"));
        QCOMPARE(empty.windowTitle(), QStringLiteral("save"));
        // Even with empty text, the label is at least two font lines tall.
        QVERIFY(empty.findChild<toolkit::AppLabel*>()->height() >= 2 * f);
        empty.show();
        // Emitting the title bar's close signal directly stands in for clicking its close button.
        // The box hides and reports Cancel, with a Rejected result.
        emit empty.title_bar()->closeClicked();
        QVERIFY(!empty.isVisible());
        QCOMPARE(empty.answer(), Answer::Cancel);
        QCOMPARE(empty.result(), int(QDialog::Rejected));

        ui_testing::ScriptedDialogs dialogs;
        // Answers are keyed by the strings "Warning" and "keep". messages() records each shown
        // box's text in the order the boxes appeared.
        dialogs.script().answer(QStringLiteral("Warning"), Answer::Ok).answer(QStringLiteral("keep"), Answer::No);
        QCOMPARE(toolkit::show_warning(QStringLiteral("Really?")), Answer::Ok);
        QCOMPARE(toolkit::ask_question(QStringLiteral("Keep it?"), QStringLiteral("keep")), Answer::No);
        QCOMPARE(dialogs.script().messages(), (QStringList{QStringLiteral("Really?"), QStringLiteral("Keep it?")}));
    }

    // OK is the default button of the error, warning and information boxes:
    // Return or keypad Enter, on the box or on its focused OK, answers OK; a
    // focused Cancel is pressed by Enter as by Space.
    void enter_answers_the_default_or_the_focused_button() {
        using K = AppMessageBox::Kind;
        struct Case {
            K kind;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool on_the_box;
        };
        const Case cases[] = {
            {K::Error, Qt::Key_Return, Qt::NoModifier, false},
            {K::Warning, Qt::Key_Enter, Qt::KeypadModifier, false},
            {K::Warning, Qt::Key_Return, Qt::NoModifier, true},
            {K::Information, Qt::Key_Enter, Qt::KeypadModifier, true},
            {K::Information, Qt::Key_Return, Qt::NoModifier, false},
        };
        for (const Case& c : cases) {
            AppMessageBox box(c.kind, QStringLiteral("Go on?"));
            box.show();
            // Focus settles only once the box is the active window, so the test waits for
            // activation before reading focusWidget.
            QApplication::setActiveWindow(&box);
            QVERIFY(QTest::qWaitForWindowActive(&box));
            auto* ok = qobject_cast<toolkit::AppButton*>(QApplication::focusWidget());
            QVERIFY(ok && ok->text() == QStringLiteral("OK"));
            // Keys go either to the box itself or to its focused OK button.
            QTest::keyClick(c.on_the_box ? static_cast<QWidget*>(&box) : ok, c.key, c.modifiers);
            QVERIFY(!box.isVisible());
            QCOMPARE(box.answer(), Answer::Ok);
            QCOMPARE(box.result(), int(QDialog::Accepted));
        }

        AppMessageBox warning(AppMessageBox::Kind::Warning, QStringLiteral("Delete?"));
        warning.show();
        QApplication::setActiveWindow(&warning);
        QVERIFY(QTest::qWaitForWindowActive(&warning));
        toolkit::AppButton* cancel = nullptr;
        // The Cancel button is found by its caption among the box's buttons.
        for (auto* button : warning.findChildren<toolkit::AppButton*>())
            if (button->text() == QStringLiteral("Cancel")) cancel = button;
        QVERIFY(cancel);
        cancel->setFocus();
        // Return on a focused Cancel presses Cancel rather than the default OK.
        QTest::keyClick(cancel, Qt::Key_Return);
        QVERIFY(!warning.isVisible());
        QCOMPARE(warning.answer(), Answer::Cancel);
    }

    void message_box_near_the_corner_stays_inside_the_working_area() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The cursor is put at the working area's bottom-right corner, where a box placed at the
        // pointer would overflow.
        QCursor::setPos(area.bottomRight());
        AppMessageBox box(AppMessageBox::Kind::Error, QStringLiteral("Failed."));
        const int inset = 2 * gcm::app_font_height();
        // right() and bottom() are inclusive, so + 1 gives the outer edge. For example, an area
        // ending at pixel 1919 with a font height of 16 gives 1920 − 32 = 1888 as the box's outer
        // right edge.
        QCOMPARE(box.geometry().right() + 1, area.right() + 1 - inset);
        QCOMPARE(box.geometry().bottom() + 1, area.bottom() + 1 - inset);
        QCOMPARE(box.windowTitle(), QStringLiteral("Error"));
    }

    void where_presses_move_or_size_a_frameless_window() {
        const QSize size(800, 600);
        const struct {
            QPoint pos;
            bool maximised;
            bool draggable;
            FrameArea area;
        } cases[] = {
            {{3, 597}, false, false, FrameArea::BottomLeft},
            {{400, 3}, false, true, FrameArea::Caption},  // the top edge belongs to the title bar
            {{3, 3}, false, true, FrameArea::TopLeft},
            {{797, 3}, false, true, FrameArea::TopRight},
            {{797, 300}, false, false, FrameArea::Right},
            {{400, 598}, false, false, FrameArea::Bottom},
            {{400, 300}, false, false, FrameArea::Client},
            {{3, 597}, true, false, FrameArea::Client},  // a maximised window is not sized
            {{3, 3}, true, true, FrameArea::Caption},
        };
        // With draggable set, the top edge reads as Caption while the top corners still size.
        // Maximised windows have no sizing areas, so a bottom-left point becomes Client.
        for (const auto& c : cases) QCOMPARE(toolkit::frame_area(c.pos, size, 6, c.maximised, c.draggable), c.area);
        // The point acts as a delta. Moving the left edge by +500 would put it at 600, past the
        // fixed right edge at 500, so the width is clamped to the minimum of 200 and the left edge
        // lands at 300. The bottom grows by 50, giving a height of 350 with the top still at 100.
        QCOMPARE(toolkit::resized_geometry(QRect(100, 100, 400, 300), Qt::LeftEdge | Qt::BottomEdge, QPoint(500, 50),
                                           QSize(200, 100)),
                 QRect(300, 100, 200, 350));
    }

    void resizable_window_keeps_its_bounds_across_maximise() {
        toolkit::AppFormResizable window(QStringLiteral("Table"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Table"));
        window.setGeometry(50, 60, 400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.toggle_maximised();
        // Maximising is asynchronous under a window system, so the state is polled.
        QTRY_VERIFY(window.isMaximized());
        window.toggle_maximised();
        QTRY_VERIFY(!window.isMaximized());
        // Restoring from maximised gives back the exact earlier geometry.
        QCOMPARE(window.geometry(), QRect(50, 60, 400, 300));
    }

    // A window manager that starts a move at the press swallows the second click
    // of a double click: the move waits for the pointer to leave the drag distance.
    void title_bar_moves_the_window_only_past_the_drag_distance_and_double_clicks_toggle_maximise() {
        toolkit::AppFormResizable window(QStringLiteral("Table"));
        window.setGeometry(50, 60, 400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        toolkit::TitleBar& bar = *window.title_bar();
        QSignalSpy drags(&bar, &toolkit::TitleBar::dragStarted);
        // The press lands inside the title bar, in its coordinates.
        const QPoint press(150, 8);
        const int distance = QApplication::startDragDistance();

        send_mouse(bar, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        // One pixel short of the drag distance, no drag begins and nothing grabs the mouse.
        send_mouse(bar, QEvent::MouseMove, press + QPoint(distance - 1, 0), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(drags.count(), 0);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);  // nothing moves the window yet
        send_mouse(bar, QEvent::MouseMove, press + QPoint(distance, 0), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(drags.count(), 1);
        // dragStarted carries the original press point in window coordinates, not the point where
        // the threshold was crossed.
        QCOMPARE(drags.at(0).at(0).toPoint(), bar.mapTo(&window, press));
        // Without a window system that moves it, the window follows the pointer itself.
        QCOMPARE(QWidget::mouseGrabber(), &window);
        // Releasing over the window ends its own grab.
        send_mouse(window, QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        // Following the pointer may have moved the window, so its bounds are reset before the
        // double-click checks.
        window.setGeometry(50, 60, 400, 300);

        // Press, release, double click, release, each time without moving.
        const auto double_click = [&] {
            send_mouse(bar, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
            send_mouse(bar, QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
            send_mouse(bar, QEvent::MouseButtonDblClick, press, Qt::LeftButton, Qt::LeftButton);
            send_mouse(bar, QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
        };
        double_click();
        QTRY_VERIFY(window.isMaximized());
        double_click();
        QTRY_VERIFY(!window.isMaximized());
        QCOMPARE(window.geometry(), QRect(50, 60, 400, 300));
        // Presses without motion never start a drag, so the count is still the one drag from
        // before.
        QCOMPARE(drags.count(), 1);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);

        // A press released within the drag distance starts nothing later.
        send_mouse(bar, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        send_mouse(bar, QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
        // After the release, the button is up, so even a move of three times the distance starts
        // nothing.
        send_mouse(bar, QEvent::MouseMove, press + QPoint(3 * distance, 0), Qt::NoButton, Qt::NoButton);
        QCOMPARE(drags.count(), 1);
    }

    void table_window_keeps_its_scroll_row_and_finds_clicked_cells() {
        toolkit::ShowDataGridViewForm table(QStringLiteral("References"));
        const QRect area = glue::available_geometry_under_mouse();
        // The window takes 80 percent of the screen size and is centred on the screen under the
        // mouse. The centres are compared in tens of pixels to allow for rounding.
        QCOMPARE(table.size(), glue::screen_size(0.8, 0.8));
        QCOMPARE(table.geometry().center().x() / 10, area.center().x() / 10);
        // A white panel: header, button and chosen button cells 20, 30 and 40 darker.
        QCOMPARE(table.header_row_color(), QColor(235, 235, 235));
        QCOMPARE(table.btn_color(), QColor(225, 225, 225));
        QCOMPARE(table.btn_sel_color(), QColor(215, 215, 215));

        QTableWidget& grid = *table.grid();
        // -1 means there is no scroll row yet.
        QCOMPARE(table.scroll_row_index(), -1);
        table.restore_scroll_row_index(3);  // an empty grid is left alone
        grid.setColumnCount(2);
        grid.setRowCount(200);
        for (int row = 0; row < 200; ++row) grid.setItem(row, 0, new QTableWidgetItem(QString::number(row)));
        // A styled cell is then recognised by is_button_cell.
        table.style_button_cell(grid.item(5, 0));
        QVERIFY(toolkit::ShowDataGridViewForm::is_button_cell(grid.item(5, 0)));
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // Once the window is shown and the viewport has a height, row 40 can become the scroll
        // row.
        table.restore_scroll_row_index(40);
        QCOMPARE(table.scroll_row_index(), 40);
        // A negative row is ignored and leaves row 40.
        table.restore_scroll_row_index(-5);
        QCOMPARE(table.scroll_row_index(), 40);
        // A row past the end clamps, so the last row, 199, sits at the viewport's bottom.
        table.restore_scroll_row_index(5000);
        QVERIFY(grid.rowAt(grid.viewport()->height() - 1) == 199);

        // The rectangle is the top visible row's cell in column 0.
        const QRect cell = grid.visualItemRect(grid.item(grid.rowAt(0), 0));
        QVERIFY(table.set_clicked_cell(cell.center()));
        QCOMPARE(table.clicked_cell(), grid.item(grid.rowAt(0), 0));
        // click_pos is stored in global coordinates.
        QCOMPARE(table.click_pos(), grid.viewport()->mapToGlobal(cell.center()));
        // Only column 0 has items, so this point near the viewport's right edge finds none. The
        // call fails and clears the clicked cell.
        QVERIFY(!table.set_clicked_cell(QPoint(grid.viewport()->width() - 2, cell.center().y())));
        QVERIFY(table.clicked_cell() == nullptr);
    }

    void columns_share_the_width_by_weight_above_their_minimums() {
        struct Case {
            int available;
            std::vector<toolkit::FillColumn> columns;
            std::vector<int> widths;
        };
        const std::vector<Case> cases{
            {1050, {{5, 50}, {100, 0}, {100, 0}}, {50, 500, 500}},        // the small weight is pinned
            {2050, {{5, 50}, {100, 0}, {100, 0}}, {50, 1000, 1000}},
            {4100, {{5, 50}, {100, 0}, {100, 0}}, {100, 2000, 2000}},     // a share above the minimum
            {10, {{1, 0}, {1, 0}, {1, 0}}, {3, 3, 4}},                    // the remainder goes to the last
            {100, {{1, 80}, {1, 80}}, {80, 80}},                          // minimums wider than the table
            {300, {{1, 0}, {1, 250}}, {50, 250}},
        };
        // Each column is a weight and a minimum. In the first case, column one's share, 1050 × 5 /
        // 205 ≈ 25, is below its 50, so it is pinned at 50 and the remaining 1000 splits 500 and
        // 500. At 4100 the share is exactly 100. Minimums win even past the available width.
        for (const Case& c : cases) QCOMPARE(toolkit::fill_widths(c.available, c.columns), c.widths);
    }

    void strip_hover_colours_shift_their_background() {
        const toolkit::StripColours light = toolkit::strip_colours(Qt::gray, QColor(245, 245, 245), Qt::black,
                                                                   QColor(30, 30, 30), Qt::white);
        // The strip hover is 20 darker than the 245 grey, and the dropdown hover is 20 lighter
        // than the 30 grey.
        QCOMPARE(light.hover_strip, QColor(225, 225, 225));
        QCOMPARE(light.hover_dropdown, QColor(50, 50, 50));
    }
};

// QTEST_MAIN supplies main, creating the application and running every slot. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ToolkitTest)
#include "test_toolkit.moc"
