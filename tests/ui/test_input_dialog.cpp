// The generic input dialog: row kinds, results and fall-backs, Enter and Esc,
// unchanged defaults, the quantity row.
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "core/quantity/parameter.h"
#include "core/reference/reference.h"
#include "tests/ui/support/dialog_script.h"
#include "tests/ui/support/ui_test_environment.h"
#include "ui/dialogs/input_dialog.h"
#include "ui/dialogs/input_text_box_dialog.h"
#include "ui/dialogs/quantity_row.h"
#include "ui/dialogs/reference_editor.h"
#include "ui/glue/screen_placement.h"
#include "ui/theme/fonts.h"
#include "ui/toolkit/app_button.h"
#include "ui/toolkit/app_combo_box.h"
#include "ui/toolkit/app_label.h"
#include "ui/toolkit/app_text_box.h"

using dialogs::InputDialog;
using dialogs::QuantitySeed;
using Kind = InputDialog::RowKind;

namespace {

// The parameter type index the quantity tests seed and compare against: choose_type(2) selects it,
// get_type_int() reports it back, and its unit choice lists five entries.
constexpr uint32_t length = 2;  // m, km, mm, in, ft
// Passed as the last field of the QuantitySeed wherever the tests name it; other seeds give the
// same 3 literally.
constexpr uint16_t target_equal = 3;

// Key clicks reach a focused widget only once its window is active, so every keyboard test shows
// the window, makes it the active one and waits for the window system to confirm. A failing
// QVERIFY here returns from this helper only, and the calling test goes on.
void show_active(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// The application-wide focus widget, or null when no widget has focus.
QWidget* focused() { return QApplication::focusWidget(); }

// What a key left of a dialog: its result, whether it is still open, which
// field or button has the focus while it is, and the texts of its fields.
struct KeyOutcome {
    // Starts as Rejected, which is also what result() reports for a dialog that is still open.
    int result = QDialog::Rejected;
    bool open = false;
    // Stays empty for a closed dialog, because outcome_of reads the focus only while the dialog is
    // visible.
    QString focus;
    // Texts of the Text rows in row order, then the quantity value field's text when the dialog
    // has a quantity row.
    QStringList texts;
    // Defaulted comparison, so a case matches only when result, visibility, focus and texts all
    // agree.
    bool operator==(const KeyOutcome&) const = default;
};

// Formats an outcome for a failure message, for example: result 0, open, focus "text 2", texts
// "1", "3".
QString described(const KeyOutcome& outcome) {
    return QStringLiteral("result %1, %2, focus \"%3\", texts \"%4\"")
        .arg(outcome.result)
        .arg(outcome.open ? QStringLiteral("open") : QStringLiteral("closed"), outcome.focus,
             outcome.texts.join(QStringLiteral("\", \"")));
}

// Names the focused widget by its role. OK is checked first, then the quantity row's four widgets,
// then the rows. A Text row matches on its inner edit widget, because that widget takes the focus
// rather than the text box around it.
QString focus_in(const InputDialog& dialog) {
    QWidget* focus = focused();
    if (focus == dialog.ok_button()) return QStringLiteral("OK");
    if (const dialogs::QuantityRow* q = dialog.quantity_row()) {
        if (focus == q->type_choice()) return QStringLiteral("type");
        if (focus == q->target_choice()) return QStringLiteral("target");
        if (focus == q->value_field()->edit()) return QStringLiteral("value");
        if (focus == q->unit_choice()) return QStringLiteral("unit");
    }
    // Only rows 0 to 4 are scanned. row_kind answers None past the last row (row 9 in
    // row_kinds_keep_their_indexes), so shorter dialogs need no bound.
    for (int row = 0; row < 5; ++row) {
        if (dialog.row_kind(row) == Kind::Text && focus == dialog.text_box(row)->edit())
            return QStringLiteral("text %1").arg(row);
        if (dialog.row_kind(row) == Kind::Choice && focus == dialog.combo_box(row))
            return QStringLiteral("choice %1").arg(row);
    }
    // Cancel, a label or any widget outside the dialog all read as elsewhere.
    return QStringLiteral("elsewhere");
}

KeyOutcome outcome_of(const InputDialog& dialog) {
    // A closed dialog keeps an empty focus string, so a case does not depend on where the focus
    // went after the dialog closed.
    KeyOutcome outcome{dialog.result(), dialog.isVisible(), QString(), {}};
    if (outcome.open) outcome.focus = focus_in(dialog);
    for (int row = 0; row < 5; ++row)
        if (dialog.row_kind(row) == Kind::Text) outcome.texts.append(dialog.text_box(row)->text());
    // Appended after the Text rows, so the quantity dialog's texts end with its value, as in {"v",
    // "c", "n", "3.5"}.
    if (const dialogs::QuantityRow* q = dialog.quantity_row()) outcome.texts.append(q->value_field()->text());
    return outcome;
}

}  // namespace

// Each private slot is one QTest case that builds its own dialogs; QTest calls cleanup after every
// slot.
class InputDialogTest : public QObject {
    Q_OBJECT
    ui_testing::UiTestEnvironment environment;

private slots:
    void cleanup() { ui_testing::UiTestEnvironment::reset(); }

    // Each row's kind follows from its inputs. Row 0 has a prompt and a default, so it is Text.
    // Row 1 has an empty prompt and default, so it is None. Row 2's ONLY_LABEL default makes it a
    // Label. Row 3's choice list makes it a Choice, and row 4 is Text again.
    void row_kinds_keep_their_indexes() {
        InputDialog dialog(QPoint(10, 10), "Rows", {"Name:", "", "Note", "Pick:", "Text:"},
                           {"gate", "", InputDialog::ONLY_LABEL, "b", "x"}, {{}, {}, {}, {"a", "b", "c"}, {}});
        QCOMPARE(dialog.row_kind(0), Kind::Text);
        QCOMPARE(dialog.row_kind(1), Kind::None);
        QCOMPARE(dialog.row_kind(2), Kind::Label);
        QCOMPARE(dialog.row_kind(3), Kind::Choice);
        QCOMPARE(dialog.row_kind(4), Kind::Text);
        QCOMPARE(dialog.row_kind(9), Kind::None);
        // Without any editing, a text row's result is its default exactly.
        QCOMPARE(dialog.result_std_string(0), std::string("gate"));
        // A None row has no field, so its result is an empty string.
        QCOMPARE(dialog.result_std_string(1), std::string());
        QCOMPARE(dialog.result_combo_index(3), 1);  // the entry equal to the default
        QCOMPARE(dialog.result_std_string(3), std::string("b"));
        // A row that is not a choice reports -1 as its combo index.
        QCOMPARE(dialog.result_combo_index(0), -1);
        QVERIFY(dialog.par() == nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Rows"));
        // Even with these short rows, the dialog is expected to be at least 390 pixels wide.
        QVERIFY(dialog.width() >= 350 + 40);
    }

    // Defaults act as fall-backs when the typed text does not parse. Row 0 now holds abc, which is
    // no integer, so result_int returns the default 7. Row 1's 2,5 is read with the comma as
    // decimal point and gives 2.5.
    void numbers_fall_back_to_the_defaults_value() {
        InputDialog dialog(QPoint(10, 10), "Numbers", {"a", "b", "c"}, {"7", "abc", "1,5"}, {{}, {}, {}});
        dialog.text_box(0)->set_text(QStringLiteral("abc"));
        dialog.text_box(1)->set_text(QStringLiteral("2,5"));
        QCOMPARE(dialog.result_int(0), 7);
        QCOMPARE(dialog.result_double(1), 2.5);
        QCOMPARE(dialog.result_int(1), 0);  // neither "2,5" nor the default "abc" is a whole number
        // Row 2 was never edited; its default 1,5 is read the same way, giving 1.5.
        QCOMPARE(dialog.result_double(2), 1.5);
    }

    void long_defaults_come_back_unchanged_and_only_prompts_are_wrapped() {
        const int half = glue::screen_size(0.5, 1.0).width();
        // Grows the prompt in five-character words until its length in characters reaches three
        // quarters of half the screen width in pixels. For example, half = 960 stops at 720
        // characters.
        std::string prompt;
        while (static_cast<int>(prompt.size()) * 4 < 3 * half) prompt += "word ";
        // Carries a CR LF pair and a byte that is not valid UTF-8; result_std_string must return
        // both byte for byte while the default is unedited.
        std::string description = "A long description\r\nover two lines with a \xFF byte;";
        while (static_cast<int>(description.size()) * 4 < 3 * half) description += " and more text";
        // A single unbreakable token longer than half the screen, with query characters, that must
        // also come back unchanged.
        const std::string url = "https://example.invalid/" + std::string(static_cast<size_t>(half), 'a') + "?x=1&y=2";

        InputDialog dialog(QPoint(0, 0), "Edit", {prompt, "Link:"}, {description, url}, {{}, {}});
        // However long the texts, the dialog stays within half the screen plus 40 pixels.
        QVERIFY(dialog.width() <= half + 40);
        // The prompt label is wrapped onto several lines, while the defaults compared below come
        // back as given.
        QVERIFY(dialog.prompt_label(0)->text().contains(QLatin1Char('\n')));
        QCOMPARE(dialog.result_std_string(0), description);
        QCOMPARE(dialog.result_std_string(1), url);
    }

    // A choice list is wide enough for a combo box to show its widest entry
    // whole, arrow and padding included, up to half the working area: the
    // choice rows, and the quantity row's type choice; in every font size.
    void choice_lists_show_their_widest_entry_whole() {
        const int half = glue::screen_size(0.5, 1.0).width();
        // An entry long enough that a list sized to its other entries would cut it.
        const std::string bicycle = "Bicycle light: illuminate the road at night luminous flux >= 0.4klm";
        // More characters than half the screen has pixels, so the half-screen cap decides the
        // width, not the entry.
        const std::string beyond_half(static_cast<size_t>(half), 'w');
        // Each case pairs the entries of a choice row with the entry the list must show whole.
        const struct {
            std::vector<std::string> entries;
            std::string widest;
        } cases[] = {{{"Gate", bicycle, "Door"}, bicycle}, {{"Gate", beyond_half}, beyond_half}};
        std::vector<std::string> type_names;
        // The type choice offers only active parameter types, so only their names count toward its
        // needed width.
        for (const PossPar* type : Parameter::get_poss_parameters())
            if (type->is_active()) type_names.push_back(type->name);
        // The needed width is the larger of two measures: what a plain QComboBox sized to its
        // contents asks for in the app font, and AppComboBox::fitted_width. The dialog must
        // satisfy whichever is wider.
        const auto needed_for = [](const std::vector<std::string>& entries) {
            QComboBox standard;
            standard.setFont(gcm::app_font());
            standard.setSizeAdjustPolicy(QComboBox::SizeAdjustPolicy::AdjustToContents);
            for (const std::string& entry : entries) standard.addItem(QString::fromStdString(entry));
            return std::max(standard.sizeHint().width(), toolkit::AppComboBox::fitted_width(entries));
        };
        const auto context = [](int font_size, const std::string& what, int width, int needed) {
            return QStringLiteral("font %1, %2: width %3, needed %4")
                .arg(font_size)
                .arg(QString::fromStdString(what))
                .arg(width)
                .arg(needed);
        };
        // Each font size is set before any dialog is built, so both the dialog and needed_for
        // measure with it.
        for (const int font_size : {9, 12, 16}) {
            gcm::init_fonts(font_size);
            for (const auto& c : cases) {
                // Only the widest entry is measured, since the case names it.
                const int needed = needed_for({c.widest});
                InputDialog dialog(QPoint(0, 0), "Pick", {"Which:"}, {""}, {c.entries});
                const int width = dialog.combo_box(0)->width();
                const QString about =
                    context(font_size, "entry of " + std::to_string(c.widest.size()) + " characters", width, needed);
                // The width must reach the need, unless the need exceeds half the screen; then
                // half is enough.
                QVERIFY2(width >= std::min(needed, half), qPrintable(about));
                QVERIFY2(width <= half, qPrintable(about));
            }
            auto quantity =
                InputDialog::quantity_only(QPoint(0, 0), "Quantity", "Define:", QuantitySeed{length, 1.0, 0, 3});
            const int width = quantity->quantity_row()->type_choice()->width();
            const int needed = needed_for(type_names);
            // The type choice takes 0.4 of the row, which is the dialog's width less 15.
            const int widest_possible = static_cast<int>(0.4 * (half - 15));
            QVERIFY2(width >= std::min(needed, widest_possible),
                     qPrintable(context(font_size, "quantity types", width, needed)));
        }
    }

    void one_text_row_enter_is_ok_and_esc_is_cancel() {
        auto ok = InputDialog::one_text_row(QPoint(10, 10), "Name", "Name:", "x");
        show_active(*ok);
        // With a single text row, Return in its field goes straight to OK.
        QTest::keyClick(ok->text_box(0)->edit(), Qt::Key_Return);
        QCOMPARE(ok->result(), int(QDialog::Accepted));

        auto cancel = InputDialog::one_text_row(QPoint(10, 10), "Name", "Name:", "x");
        show_active(*cancel);
        QTest::keyClick(cancel->text_box(0)->edit(), Qt::Key_Escape);
        QCOMPARE(cancel->result(), int(QDialog::Rejected));
        // Escape both rejects and hides the dialog.
        QVERIFY(cancel->isHidden());
    }

    void enter_moves_to_the_next_text_field_skipping_other_rows() {
        // Row 1 is a choice between the two text rows.
        InputDialog dialog(QPoint(10, 10), "Chain", {"a", "b", "c"}, {"1", "x", "3"}, {{}, {"x", "y"}, {}});
        show_active(dialog);
        // Once the dialog is active, the first text row holds the focus.
        QCOMPARE(focused(), dialog.text_box(0)->edit());
        QTest::keyClick(dialog.text_box(0)->edit(), Qt::Key_Return);
        // Return skips the choice row and lands on row 2, the next text row.
        QCOMPARE(focused(), dialog.text_box(2)->edit());
        QVERIFY(dialog.isVisible());
        // From the last text row, Key_Enter without the keypad modifier also accepts.
        QTest::keyClick(dialog.text_box(2)->edit(), Qt::Key_Enter);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // The keypad's Enter does what Return does wherever Return moves on or
    // presses OK: it never types a line break into a field.
    void the_keypads_enter_does_what_return_does() {
        // One row per focus position: the dialog it needs, the widget that gets the key, and the
        // outcome Return must leave there.
        struct Case {
            const char* name;
            std::function<std::unique_ptr<InputDialog>()> dialog;
            std::function<QWidget*(InputDialog&)> pressed;  // focused, then the key pressed on it
            // Both Return and keypad Enter must leave this outcome; it is named after Return
            // because Return's behaviour is the reference.
            KeyOutcome after_return;
        };
        const auto chain = [] {
            return std::make_unique<InputDialog>(QPoint(10, 10), "Chain", std::vector<std::string>{"a", "b", "c"},
                                                 std::vector<std::string>{"1", "x", "3"},
                                                 std::vector<std::vector<std::string>>{{}, {"x", "y"}, {}});
        };
        // Row 2 becomes the quantity row. Its value is typed as 3.5 here, so the expected texts
        // are v, c, n, then 3.5.
        const auto quantity = [] {
            auto dialog = std::make_unique<InputDialog>(
                QPoint(10, 10), "Q", std::vector<std::string>{"Verb:", "Capability:", "Quantity:", "Note:"},
                std::vector<std::string>{"v", "c", "", "n"}, std::vector<std::vector<std::string>>(4),
                QuantitySeed{length, 2.0, 0, target_equal});
            dialog->quantity_row()->value_field()->set_text(QStringLiteral("3.5"));
            return dialog;
        };
        // Row 0 is marked to need non-empty text and is then emptied. Return must neither accept
        // nor move on, and the field stays empty rather than being filled with a message.
        const auto named = [] {
            auto dialog = InputDialog::one_text_row(QPoint(10, 10), "Name", "Name:", "x");
            dialog->set_to_non_empty_text(0);
            dialog->text_box(0)->set_text(QString());
            return dialog;
        };
        const auto one_text = [] { return InputDialog::one_text_row(QPoint(10, 10), "Name", "Name:", "x"); };
        const auto one_choice = [] {
            return InputDialog::one_choice_row(QPoint(10, 10), "Pick", "Select:", "", {"A", "B"});
        };
        const auto text_0 = [](InputDialog& d) -> QWidget* { return d.text_box(0)->edit(); };
        const auto choice_0 = [](InputDialog& d) -> QWidget* { return d.combo_box(0); };
        const auto type = [](InputDialog& d) -> QWidget* { return d.quantity_row()->type_choice(); };
        const auto value = [](InputDialog& d) -> QWidget* { return d.quantity_row()->value_field()->edit(); };
        const auto ok = [](InputDialog& d) -> QWidget* { return d.ok_button(); };
        // Text rows 0, 1 and 3 of the quantity dialog, followed by the value field's text.
        const QStringList texts{"v", "c", "n", "3.5"};  // the quantity dialog's rows and value
        const Case cases[] = {
            {"the last text row: OK", one_text, text_0, {QDialog::Accepted, false, {}, {"x"}}},
            {"a text row: the next text row", chain, text_0, {QDialog::Rejected, true, "text 2", {"1", "3"}}},
            {"an emptied name: the dialog stays open", named, text_0, {QDialog::Rejected, true, "text 0", {""}}},
            {"a choice row: OK", one_choice, choice_0, {QDialog::Accepted, false, {}, {}}},
            {"the quantity's type: its target", quantity, type, {QDialog::Rejected, true, "target", texts}},
            {"the quantity's value: its unit", quantity, value, {QDialog::Rejected, true, "unit", texts}},
            {"the focused OK", chain, ok, {QDialog::Accepted, false, {}, {"1", "3"}}},
        };
        // Return carries no modifier; keypad Enter arrives as Key_Enter with KeypadModifier.
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* name;
        } keys[] = {{Qt::Key_Return, Qt::NoModifier, "Return"}, {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"}};
        for (const Case& c : cases) {
            for (const auto& key : keys) {
                // A fresh dialog for every case and key, so the two keys never see each other's
                // leftovers.
                const std::unique_ptr<InputDialog> dialog = c.dialog();
                show_active(*dialog);
                QWidget* target = c.pressed(*dialog);
                // Focus is set explicitly because show_active leaves it on the first focusable
                // field.
                target->setFocus();
                QTest::keyClick(target, key.key, key.modifiers);
                const KeyOutcome outcome = outcome_of(*dialog);
                QVERIFY2(outcome == c.after_return,
                         qPrintable(QStringLiteral("%1, %2: %3").arg(c.name, key.name, described(outcome))));
            }
        }
    }

    void a_choice_row_accepts_enter_as_ok_and_esc_as_cancel() {
        auto ok = InputDialog::one_choice_row(QPoint(10, 10), "Find object with UID", "Select:", "", {"A", "B"});
        show_active(*ok);
        // With no text rows, the combo box is first to take the focus.
        QCOMPARE(focused(), ok->combo_box(0));
        QTest::keyClick(ok->combo_box(0), Qt::Key_Return);
        QCOMPARE(ok->result(), int(QDialog::Accepted));
        // The empty default matches no entry, and the accepted result is the first entry, A.
        QCOMPARE(ok->result_std_string(0), std::string("A"));

        auto cancel = InputDialog::one_choice_row(QPoint(10, 10), "Pick", "Select:", "B", {"A", "B"});
        show_active(*cancel);
        QTest::keyClick(cancel->combo_box(0), Qt::Key_Escape);
        QCOMPARE(cancel->result(), int(QDialog::Rejected));
    }

    void marked_rows_refuse_what_is_no_number() {
        InputDialog dialog(QPoint(10, 10), "Weight", {"Importance:"}, {"5"}, {{}});
        // Marks row 0 as integer-only; press_ok checks such rows before accepting.
        dialog.set_to_int_val(0);
        dialog.text_box(0)->set_text(QStringLiteral("lots"));
        // The text lots is refused: the dialog is not accepted, and the field shows the error text
        // in place of the input.
        dialog.press_ok();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.text_box(0)->text(), QStringLiteral("Input must be an Integer"));
        // Typing 12 over the message lets the next press accept.
        dialog.text_box(0)->set_text(QStringLiteral("12"));
        dialog.press_ok();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.result_int(0), 12);
    }

    void quantity_row_shows_what_its_type_and_target_need() {
        // With type 0 seeded, only the type choice is visible; target, value and unit are hidden
        // until a type asks for them.
        auto dialog = InputDialog::quantity_only(QPoint(10, 10), "Quantity", "Define:", QuantitySeed{0, 0.0, 0, 3});
        dialogs::QuantityRow* q = dialog->quantity_row();
        // quantity_only places its quantity row at index 2.
        QCOMPARE(dialog->row_kind(2), Kind::Quantity);
        QVERIFY(q->target_choice()->isHidden());
        QVERIFY(q->value_field()->isHidden());
        QVERIFY(q->unit_choice()->isHidden());

        q->choose_type(2);  // length
        QCOMPARE(dialog->par()->get_type_int(), length);
        QVERIFY(!q->target_choice()->isHidden());
        QVERIFY(!q->value_field()->isHidden());
        // The length type brings its five units into the unit choice.
        QCOMPARE(q->unit_choice()->count(), 5);

        q->choose_target(6);  // max
        QVERIFY(q->value_field()->isHidden());
        QVERIFY(q->unit_choice()->isHidden());
        // The quantity row's result text equals the parameter's short text.
        QCOMPARE(dialog->result_std_string(2), dialog->par()->get_txt_short());
    }

    void a_unit_change_takes_over_every_typed_change_and_nothing_else() {
        // 100.5 m typed over 100 m lies within 1 %: it is still taken over before the conversion.
        InputDialog typed(QPoint(10, 10), "Q", {"a", "b", "Length:"}, {"", "", ""}, {{}, {}, {}},
                          QuantitySeed{length, 100.0, 0, target_equal});
        dialogs::QuantityRow* q = typed.quantity_row();
        // The comma is read as a decimal point, as it is for text rows.
        q->value_field()->set_text(QStringLiteral("100,5"));
        // Before converting, the typed 100.5 m is taken into the parameter, so the field shows
        // 100.5 m as 0.1005 km. Taking over happens even though 100.5 differs from 100 by under 1
        // %.
        q->choose_unit(1);  // km
        QCOMPARE(typed.par()->get_base_value(), 100.5);
        QCOMPARE(q->value_field()->text(), QStringLiteral("0.1005"));

        // An untouched value keeps its full precision through unit changes and OK.
        InputDialog kept(QPoint(10, 10), "Q", {"a", "b", "Length:"}, {"", "", ""}, {{}, {}, {}},
                         QuantitySeed{length, 1.23456789, 0, target_equal});
        // Switching from m to mm and back without typing must not round the base value to whatever
        // text was shown.
        kept.quantity_row()->choose_unit(2);  // mm
        kept.quantity_row()->choose_unit(0);  // m
        kept.press_ok();
        QCOMPARE(kept.result(), int(QDialog::Accepted));
        QCOMPARE(kept.par()->get_base_value(), 1.23456789);
    }

    void choices_keep_the_table_indexes_behind_their_entries() {
        // Edits the shared type table directly: km is switched off for lengths, and every unit of
        // type 1 is switched off.
        PossPar& lengths = Parameter::_possible_par_types[length];
        lengths.unit_is_active[1] = false;  // km
        PossPar& reals = Parameter::_possible_par_types[1];
        reals.set_all_units_inactive();

        auto dialog = InputDialog::quantity_only(QPoint(10, 10), "Q", "Define:", QuantitySeed{length, 1.0, 0, 3});
        dialogs::QuantityRow* q = dialog->quantity_row();
        // With km inactive, entry 1 reads mm, although mm's table index is 2.
        QCOMPARE(q->unit_choice()->itemText(1), QStringLiteral("mm"));
        q->choose_unit(1);
        // Choosing entry 1 must select mm, the table unit behind the entry, and not the table's
        // unit 1.
        QCOMPARE(dialog->par()->get_unit_symbol(), std::string("mm"));

        const int length_entry = q->type_choice()->find_string_exact(QStringLiteral("length"));
        QCOMPARE(length_entry, 1);  // "real" has no active unit left
        // Switching away and back checks that the entry still maps to the length type when chosen
        // again.
        q->choose_type(0);
        q->choose_type(length_entry);
        QCOMPARE(dialog->par()->get_type_int(), length);
    }

    void a_value_that_is_no_number_keeps_the_dialog_open() {
        auto dialog = InputDialog::quantity_only(QPoint(10, 10), "Q", "Define:", QuantitySeed{length, 4.0, 0, 3});
        dialog->quantity_row()->value_field()->set_text(QStringLiteral("abc"));
        // abc is refused. Instead of an error text, the field is reset to the parameter's value,
        // 4.
        dialog->press_ok();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(dialog->quantity_row()->value_field()->text(), QStringLiteral("4"));
        // The restored 4 parses, so the second press accepts.
        dialog->press_ok();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    void quantity_row_enter_chain() {
        InputDialog dialog(QPoint(10, 10), "Q", {"Verb:", "Capability:", "Quantity:", "Note:"}, {"v", "c", "", "n"},
                           {{}, {}, {}, {}}, QuantitySeed{length, 2.0, 0, 3});
        dialogs::QuantityRow* q = dialog.quantity_row();
        show_active(dialog);
        // Return from the last text row before the quantity enters the quantity row at its type
        // choice.
        QTest::keyClick(dialog.text_box(1)->edit(), Qt::Key_Return);
        QCOMPARE(focused(), q->type_choice());
        QTest::keyClick(q->type_choice(), Qt::Key_Return);
        QCOMPARE(focused(), q->target_choice());
        // The seeded target needs a value, so Return moves on to the value field.
        QTest::keyClick(q->target_choice(), Qt::Key_Return);
        QCOMPARE(focused(), q->value_field()->edit());
        q->value_field()->set_text(QStringLiteral("3.5"));
        // Leaving the value field takes the typed 3.5 into the parameter before the focus moves to
        // the unit.
        QTest::keyClick(q->value_field()->edit(), Qt::Key_Return);
        QCOMPARE(dialog.par()->get_base_value(), 3.5);
        QCOMPARE(focused(), q->unit_choice());
        // From the unit, Return skips the quantity row's end and reaches Note, the next text row.
        QTest::keyClick(q->unit_choice(), Qt::Key_Return);
        QCOMPARE(focused(), dialog.text_box(3)->edit());
        // Note is the last text row, so Return there accepts.
        QTest::keyClick(dialog.text_box(3)->edit(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Enter on a type that needs no target only focuses OK; the next Enter,
    // on the focused OK (or Cancel), presses it.
    void enter_presses_the_focused_button() {
        for (const bool on_ok : {true, false}) {
            // Type 0 needs no target, which sends Return from the type choice to OK.
            auto dialog = InputDialog::quantity_only(QPoint(10, 10), "Quantity", "Define:", QuantitySeed{0, 0.0, 0, 3});
            show_active(*dialog);
            dialogs::QuantityRow* q = dialog->quantity_row();
            q->type_choice()->setFocus();
            QTest::keyClick(q->type_choice(), Qt::Key_Return);
            QCOMPARE(focused(), dialog->ok_button());
            QVERIFY(dialog->isVisible());
            // Tab from OK reaches the other button, which the next check expects to be an
            // AppButton too.
            if (!on_ok) QTest::keyClick(dialog->ok_button(), Qt::Key_Tab);
            QWidget* button = focused();
            QVERIFY(qobject_cast<toolkit::AppButton*>(button));
            // Keypad Enter presses whichever button has focus: OK accepts and the other button
            // rejects, and either way the dialog closes.
            QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
            QVERIFY(!dialog->isVisible());
            QCOMPARE(dialog->result(), int(on_ok ? QDialog::Accepted : QDialog::Rejected));
        }
    }

    void text_box_dialog_keeps_unchanged_text() {
        // CR LF and a byte that is not valid UTF-8: unedited text must come back byte for byte.
        const std::string tooltip = "first line\r\nsecond line \xFF";
        dialogs::InputTextBoxDialog dialog("Modify ToolTip Text", "Modify:", tooltip, QPoint(10, 10), false, 400, 300);
        QCOMPARE(dialog.result_text(), tooltip);
        dialog.text_box()->set_text(QStringLiteral("new\r\ntext"));
        // Edited text comes back with CR LF reduced to LF.
        QCOMPARE(dialog.result_text(), std::string("new\ntext"));
    }

    void reference_editor() {
        // Dialogs shown while this object lives are answered from its script, in order.
        ui_testing::ScriptedDialogs dialogs;
        Reference reference("Spec", "The gate's drawing", "https://example.invalid/gate");
        // Builds a response that types the name, description and link rows, selects the type entry
        // and presses OK.
        const auto fill = [](const char* name, const char* description, const char* link, int type) {
            return [=](QDialog& shown) {
                auto& dialog = static_cast<InputDialog&>(shown);
                dialog.text_box(0)->set_text(QString::fromUtf8(name));
                dialog.text_box(1)->set_text(QString::fromUtf8(description));
                dialog.text_box(2)->set_text(QString::fromUtf8(link));
                dialog.combo_box(3)->set_selected_index(type);
                dialog.press_ok();
                return dialog.result();
            };
        };
        const auto unchanged = [](QDialog& shown) {
            static_cast<InputDialog&>(shown).press_ok();
            return shown.result();
        };
        // Three edit_reference calls consume these in order. First comes an unchanged OK, then
        // all-empty texts, which are refused with an Information message. Last is a full change to
        // entry 7's type.
        dialogs.script()
            .expect(QStringLiteral("Define Reference"), unchanged)
            .expect(QStringLiteral("Define Reference"), fill("", "", "", 2))
            .answer(QStringLiteral("Information"), toolkit::Answer::Ok)
            .expect(QStringLiteral("Define Reference"), fill("Drawing", "Rev B", "https://example.invalid/b", 7));
        // An unchanged OK reports that nothing changed.
        QVERIFY(!dialogs::edit_reference(QPoint(10, 10), &reference));
        // Empty fields are refused; the call reports no change and the reference keeps its old
        // name.
        QVERIFY(!dialogs::edit_reference(QPoint(10, 10), &reference));
        QCOMPARE(dialogs.script().messages().value(0), QStringLiteral("Empty inpits are invalid for References."));
        QCOMPARE(reference.name(), std::string("Spec"));
        QVERIFY(dialogs::edit_reference(QPoint(10, 10), &reference));
        QCOMPARE(reference.name(), std::string("Drawing"));
        QCOMPARE(reference.link(), std::string("https://example.invalid/b"));
        // The type comes from the chosen entry's index in possible_types.
        QCOMPARE(reference.type(), Reference::possible_types()[7]);
        // A null reference is reported as unchanged.
        QVERIFY(!dialogs::edit_reference(QPoint(10, 10), nullptr));
    }
};

QTEST_MAIN(InputDialogTest)
#include "test_input_dialog.moc"
