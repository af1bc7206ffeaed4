// The boxes of the first layer of a project: the Project box, the User Story
// boxes and the Mandate box. Their menus over a few projects, and each command
// judged by the project's saved text before and after it and after its undo
// and redo, by the undo states it records and by the saved flag.
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <functional>
#include <map>

#include "core/constants/gcc.h"
#include "core/model/mandate.h"
#include "core/model/project.h"
#include "core/model/readiness_level.h"
#include "core/model/requirement.h"
#include "core/model/user_story.h"
#include "core/quantity/parameter.h"
#include "core/reference/reference.h"
#include "tests/support/core/small_project.h"
#include "tests/ui/support/canvas_driver.h"
#include "tests/ui/support/dialog_script.h"
#include "tests/ui/support/ui_test_environment.h"
#include "ui/app/assembly.h"
#include "ui/boxes/box_commands.h"
#include "ui/boxes/object_box.h"
#include "ui/dialogs/input_dialog.h"
#include "ui/dialogs/quantity_row.h"
#include "ui/kinds/goal_rows.h"
#include "ui/main_window/canvas_view.h"
#include "ui/main_window/main_window.h"
#include "ui/toolkit/app_button.h"
#include "ui/toolkit/app_combo_box.h"
#include "ui/toolkit/app_label.h"
#include "ui/toolkit/app_text_box.h"

using toolkit::Answer;
using ui_testing::boxes_of;
using ui_testing::DialogScript;
using ui_testing::menu_texts;
using ui_testing::recorded_states;
using ui_testing::right_click;
using ui_testing::saved_text;
using ui_testing::settle;
using ui_testing::settle_fixture;
using Response = DialogScript::Response;

namespace {

// Looks the uid up in the project that GCC::RP holds at the time of the call, so the result always
// belongs to the fixture adopted last.
Node* object(const std::string& uid) { return GCC::RP->_get_pointer_to_node_with_uid(uid); }

// The uid of the first object of the kind whose subject (stories: whose verb) is text.
std::string uid_of(const std::string& kind, const std::string& text = "") {
    // Walks the node map in the order get_nd_map gives and returns the first uid of the kind. With
    // text given, only user stories can match, by verb, so any other kind with text finds nothing
    // and the empty string comes back. Example: uid_of("USY", "close") in the
    // second_story_underived fixture skips the "open" story and returns the uid of "close
    // quickly".
    for (const auto& [uid, node] : GCC::RP->get_nd_map()) {
        if (node->get_nd_type() != kind) continue;
        if (text.empty()) return uid;
        if (node->is_usy() && static_cast<UserStory*>(node)->get_verb_cap()->get_verb() == text) return uid;
    }
    return {};
}

// Casts without checking the kind; uid_of already matched "USY" and the verb.
UserStory* story(const std::string& verb) { return static_cast<UserStory*>(object(uid_of("USY", verb))); }

size_t count_of(const std::string& kind) {
    size_t n = 0;
    // The comparison adds 1 for each node of the kind and 0 otherwise; in the small project,
    // count_of("REQ") gives 1 for the requirement derived from "open remotely".
    for (const auto& [uid, node] : GCC::RP->get_nd_map()) n += node->get_nd_type() == kind;
    return n;
}

void adopt(MainWindow& window) {
    // The window takes over the project built just before, and settle_fixture lets it finish
    // building its pages before any box is looked up.
    window.adopt_new_project();
    settle_fixture(window);
}

// One story "open remotely" with the mandate and its derived requirement.
void small_project(MainWindow& window) {
    // Each fixture deletes the previous project first, then builds a new one for adopt to hand to
    // the window; the order matters because adopt takes whatever project is current.
    delete GCC::RP;
    testing_support::SmallProject p;
    adopt(window);
}

// One story without a mandate.
void story_only(MainWindow& window) {
    delete GCC::RP;
    auto* project = new Project("Gate", "manage access");
    project->add_user_story("open", "remotely", "gate", "at the door", false);
    adopt(window);
}

// The small project and a second story "close quickly" with nothing derived.
void second_story_underived(MainWindow& window) {
    delete GCC::RP;
    testing_support::SmallProject p;
    // Added after the small project is built, so no requirement is derived for this story and the
    // Mandate box's menu offers "Derive Requirements from User Stories".
    GCC::RP->add_user_story("close", "quickly", "gate", "", false);
    adopt(window);
}

// The second story's verb and capability already on a requirement the mandate
// holds, made from the same texts but not linked to the story.
void second_story_defined_from_texts(MainWindow& window) {
    delete GCC::RP;
    testing_support::SmallProject p;
    GCC::RP->add_user_story("close", "quickly", "gate", "", false);
    // The verb and capability match the second story's texts, and menus_over_projects expects that
    // story's menu without "Derive Requirement" because of it, although nothing links the two.
    p.mandate->add_q_requirement("close", "quickly", 0u, 0.0, 0, 3, 100);
    adopt(window);
}

// The small project with one reference on each of the three first-layer objects.
void with_references(MainWindow& window) {
    delete GCC::RP;
    testing_support::SmallProject p;
    // The edit dialogs show the first reference's name in a text row: "Charter" in the project's
    // row 2, "Interview" in the story's row 4 and "Approval" in the mandate's row 2.
    p.project->add_reference_to_node("Charter", "the brief", "charter.pdf", "");
    p.story->add_reference_to_node("Interview", "", "interview.txt", "");
    p.mandate->add_reference_to_node("Approval", "", "approval.pdf", "");
    adopt(window);
}

// The small project with a custom type that carries the name "length".
void custom_length_type(MainWindow& window) {
    delete GCC::RP;
    testing_support::SmallProject p;
    // Adds a custom type as the last possible parameter, then renames it, so two entries now share
    // the name "length".
    Parameter::add_cust_poss_parameter("span", {"ly"}, {9.46e15}, {0.0}, {true}, std::vector<std::string>(7, "near"));
    Parameter::_possible_par_types.back().rename("length");
    adopt(window);
}

// The index of the last possible parameter, which is the custom type that custom_length_type
// added; with N types known, it returns N - 1.
uint32_t custom_type() { return static_cast<uint32_t>(Parameter::get_poss_parameters().size() - 1); }

void gate_example(MainWindow& window) {
    // Loads the example through the window's own command rather than building the project by hand;
    // its Mandate menu is the only case that gains "Link a reference".
    window.run_command(Command::GateExample);
    settle_fixture(window);
}

void explain_example(MainWindow& window) {
    window.run_command(Command::ExplainExample);
    settle_fixture(window);
}

ObjectBox* box_on_project_page(MainWindow& window, const std::string& uid) {
    // The boxes exist only on the Project page after a rebuild, so the page is activated and
    // rebuilt and the event loop settled before the canvas is searched.
    window.activate_page(TabPage::Project);
    window.request_page_rebuild(false);
    settle();
    // A uid can have several boxes; the first that is not a stack shadow is the one clicked.
    // nullptr comes back when there is none, and each caller checks that before using the box.
    for (ObjectBox* box : boxes_of(*window.canvas(), uid))
        if (!box->description().stack_shadow) return box;
    return nullptr;
}

// Every scripted dialog of this file is taken to be an InputDialog; the cast does not check this.
dialogs::InputDialog& input(QDialog& dialog) { return static_cast<dialogs::InputDialog&>(dialog); }

int ok(QDialog& dialog) {
    // Returns the dialog's result, not a fixed Accepted: refuses_an_empty_name shows that pressing
    // OK can leave it Rejected.
    input(dialog).press_ok();
    return dialog.result();
}

// Types into text rows and chooses entries of choice rows, then presses OK.
Response answer_rows(std::vector<std::pair<int, QString>> texts, std::vector<std::pair<int, int>> entries = {}) {
    // The pairs are captured by value because the response runs later, when the command opens its
    // dialog. Text rows are filled first, then choice rows, then OK is pressed. Example:
    // answer_rows({{1, "lock"}}, {{4, 1}}) types "lock" in row 1 and picks entry 1 of row 4.
    return [texts, entries](QDialog& dialog) {
        for (const auto& [row, text] : texts) input(dialog).text_box(row)->set_text(text);
        for (const auto& [row, entry] : entries) input(dialog).combo_box(row)->set_selected_index(entry);
        return ok(dialog);
    };
}

// Presses OK on the prefilled rows. Project and edit dialogs then record no state, while the story
// description and the remark record one even though the saved text stays the same.
Response unchanged() { return ok; }

// The user's way with the keypad: types each text over its row's field and
// presses the keypad's Enter there, then on whatever has the focus until the
// dialog ends (a few presses at most, as Return would need).
Response typed_with_keypad_enter(std::vector<std::pair<int, QString>> texts) {
    return [texts](QDialog& dialog) {
        // Key events reach only a shown, active window; if it does not become active, the current
        // result is returned and the case fails on its counts.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        if (!QTest::qWaitForWindowActive(&dialog)) return dialog.result();
        for (const auto& [row, text] : texts) {
            toolkit::AppTextEdit* field = input(dialog).text_box(row)->edit();
            field->setFocus();
            // Selecting all first makes the typed text replace the prefilled value instead of
            // adding to it.
            field->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        }
        // Further Enter presses go to whatever holds the focus, at most five, and stop once the
        // dialog is hidden or nothing has the focus.
        for (int press = 0; press < 5 && dialog.isVisible() && QApplication::focusWidget(); ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        return dialog.result();
    };
}

// The project element's text of the saved project, e.g. "<name>Gate</name>".
bool saved_project_holds(const std::string& element) { return saved_text().find(element) != std::string::npos; }

int cancel(QDialog& dialog) {
    // Pressing Cancel discards any text already typed, as the "cancelled" project case checks with
    // "never".
    input(dialog).press_cancel();
    return dialog.result();
}

// The goal dialog's answer: the property entry, "Maximize" or not, the importance.
Response goal_answer(std::function<int()> entry, bool maximize, const QString& importance) {
    // entry is a function, so the property entry is looked up only when the dialog is open, after
    // a fixture such as custom_length_type has added its type. Row 3 takes entry 1 for Maximize
    // and entry 0 otherwise, and row 4 is the importance typed as text.
    return [entry, maximize, importance](QDialog& dialog) {
        input(dialog).combo_box(2)->set_selected_index(entry());
        input(dialog).combo_box(3)->set_selected_index(maximize ? 1 : 0);
        input(dialog).text_box(4)->set_text(importance);
        return ok(dialog);
    };
}

// Relies on a new requirement being appended last among the mandate's child requirements.
const Requirement* newest_requirement() { return GCC::RP->get_mandate()->get_child_requirements().back(); }


// Checks the dialog's rows before answering.
Response check_then(std::function<void(dialogs::InputDialog&)> check, Response response) {
    // A failed comparison inside check leaves only the check; the response still answers, so the
    // dialog closes and run_command_case sees the failure afterwards.
    return [check, response](QDialog& dialog) {
        check(input(dialog));
        return response(dialog);
    };
}

// The label text of a row, prompt and all, as the project name case compares it.
QString prompt(const dialogs::InputDialog& dialog, int row) { return dialog.prompt_label(row)->text(); }

// A project keeps a name: OK is disabled while the name row is empty, and
// pressing it (Enter does) leaves the dialog open; blanks count as a name.
void refuses_an_empty_name(dialogs::InputDialog& d) {
    // Empties the name row first; OK must then be disabled and pressing it leaves the result
    // Rejected.
    d.text_box(0)->set_text(QString());
    QVERIFY(!d.ok_button()->isEnabled());
    d.press_ok();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    // Two blanks enable OK again, and the caller's response may then answer with them.
    d.text_box(0)->set_text(QStringLiteral("  "));
    QVERIFY(d.ok_button()->isEnabled());
}

// One command on one box, judged by run_command_case. Its uid is produced by a function because
// the uid exists only after the fixture has run. A case with no arrange scripts no dialog; with
// zero states, the undo and redo check is skipped.
struct CommandCase {
    const char* name;
    std::function<void(MainWindow&)> fixture;
    std::function<std::string()> box;  // the uid of the box
    QString caption;                   // empty: the box is double-clicked
    std::function<void(DialogScript&)> arrange;
    size_t states;      // undo states recorded
    bool changes_text;  // the saved text differs afterwards
    bool saved;         // the saved flag afterwards
    std::function<void(MainWindow&, const std::string& uid)> check;
};

std::function<std::string()> uid(const char* kind, const char* text = "") {
    // The pointers are captured as they are; the cases pass string literals, which live for the
    // whole run.
    return [kind, text] { return uid_of(kind, text); };
}

std::function<void(DialogScript&)> expect(const char* title, Response response) {
    // Scripts one dialog by its title; run_command_case opens the scripted dialogs around the
    // command.
    return [title, response](DialogScript& s) { s.expect(title, response); };
}

// The items shared by the end of every first-layer menu; "-" stands for a separator. The Project
// box uses it without "Delete object".
const QStringList tail{"Add a reference", "-",          "Copy object",      "Paste object", "Select object in tree",
                       "Deselect object in tree", "Delete object", "Edit tooltp text", "Show related objects"};

}  // namespace

class FirstLayerBoxesTest : public QObject {
    Q_OBJECT
    ui_testing::UiTestEnvironment environment;

    // Each window is assembled, sized and shown before its fixture runs, so that boxes are laid
    // out on a real canvas.
    void show(MainWindow& window) {
        assemble_main_window(window);
        window.resize(1400, 900);
        window.show();
        settle();
    }

    void run_command_case(const CommandCase& c) {
        // A fresh window for each case, so no case sees another's project or undo history.
        MainWindow window;
        show(window);
        c.fixture(window);
        const std::string target = c.box();
        ObjectBox* box = box_on_project_page(window, target);
        QVERIFY2(box, c.name);
        // Read after the box is found but before any command, so it is the text that undo must
        // bring back.
        const std::string before = saved_text();
        {
            // The braces end the scripted dialogs before the saved text and the counts are read.
            ui_testing::ScriptedDialogs scripted;
            if (c.arrange) c.arrange(scripted.script());
            // An empty caption means the case is the box's edit dialog, opened by a double click;
            // otherwise the menu item is chosen by its text.
            if (c.caption.isEmpty()) {
                box->double_click();
            } else {
                QMenu* menu = right_click(*window.canvas(), *box);
                QVERIFY2(menu, c.name);
                QVERIFY2(ui_testing::choose(*menu, c.caption), c.name);
            }
            settle();
        }
        const std::string after = saved_text();
        // Prints the actual count, since QVERIFY2 reports only the case name.
        if (recorded_states() != c.states) qWarning() << c.name << "states" << recorded_states();
        QVERIFY2(recorded_states() == c.states, c.name);
        // Only whether the text changed is compared; "the same description is stored again"
        // records one state while the text stays equal.
        QVERIFY2((after != before) == c.changes_text, c.name);
        QVERIFY2(window.is_saved() == c.saved, c.name);
        if (c.check) c.check(window, target);
        // With no state recorded there is nothing to undo; example: "the same name" checks only
        // the unchanged text and the saved flag.
        if (QTest::currentTestFailed() || c.states == 0) return;
        // Steps back through the recorded states and forward again, comparing the saved text with
        // before and after.
        ui_testing::check_undo_and_redo(window, c.states, before, after, c.name);
    }

private slots:
    void cleanup() {
        // Runs after each test function; kind commands are removed and the environment reset, so
        // the next function starts with none of them.
        boxes::remove_all_kind_commands();
        ui_testing::UiTestEnvironment::reset();
    }

    // Checks each menu's items in order and the tooltips of the items listed, for each fixture, in
    // a fresh window.
    void menus_over_projects() {
        ui_testing::ScriptedDialogs unexpected;  // any dialog fails the test
        struct MenuCase {
            const char* name;
            std::function<void(MainWindow&)> fixture;
            std::function<std::string()> box;
            QStringList expected;
        };
        const QStringList project_items{"Change Name", "Change Description", "Add User Story", "-"};
        QStringList project_tail = tail;
        // The Project box has no "Delete object", so the shared tail is copied without it.
        project_tail.removeAll("Delete object");
        const QStringList story_head{"Change the Subject", "Change the Verb", "Change the Capability",
                                     "Edit description", "-"};
        const QStringList mandate_head{"Change Remark", "Change Required Readiness Level"};
        const std::vector<MenuCase> cases{
            {"project", small_project, uid("PRJ"), project_items + project_tail},
            {"story without mandate", story_only, uid("USY"), story_head + QStringList{"Add Mandate", "-"} + tail},
            {"story with its requirement", small_project, uid("USY"),
             story_head + QStringList{"Define Requirement", "Define Goal", "-"} + tail},
            {"story with nothing derived", second_story_underived, uid("USY", "close"),
             story_head + QStringList{"Derive Requirement", "Define Requirement", "Define Goal", "-"} + tail},
            {"story whose pair a requirement of the mandate holds", second_story_defined_from_texts,
             uid("USY", "close"), story_head + QStringList{"Define Requirement", "Define Goal", "-"} + tail},
            {"mandate, every story derived", small_project, uid("MAN"),
             mandate_head + QStringList{"Review Evidence", "-"} + tail},
            {"mandate, a story underived", second_story_underived, uid("MAN"),
             mandate_head + QStringList{"Derive Requirements from User Stories", "Review Evidence", "-"} + tail},
            {"mandate of the gate example", gate_example, uid("MAN"),
             mandate_head + QStringList{"Review Evidence", "-", "Link a reference"} + tail},
            {"story of the explain example", explain_example, uid("USY"),
             story_head + QStringList{"Define Requirement", "Define Goal", "-"} + tail},
        };
        // Only the items named here have their tooltips checked; items such as the shared tail are
        // skipped by the lookup.
        const std::map<QString, QString> tooltips{
            {"Change Name", "To change the name of the Project"},
            {"Change Description", "To change the description of the Project"},
            {"Add User Story", "To Add a User Story to the Project"},
            {"Edit description", "Edit the description of the User Story"},
            {"Add Mandate", "Add a Mandate to the Project"},
            {"Derive Requirement", "Derive a Top Level Requirement from this User Story"},
            {"Define Requirement", "Define a quantitative\nor functional Requirement."},
            {"Define Goal", "A property must be as small/large as possible"},
            {"Change Remark", "Remarks that were made during the approval."},
            {"Change Required Readiness Level", "Change to what maturity to develop"},
            {"Derive Requirements from User Stories", "Automatically derive a Requirement for each User Story"},
            {"Review Evidence", "Check what is needed to prove\nthe concept up to a certain level."},
        };
        for (const MenuCase& c : cases) {
            MainWindow window;
            show(window);
            c.fixture(window);
            ObjectBox* box = box_on_project_page(window, c.box());
            QVERIFY2(box, c.name);
            QMenu* menu = right_click(*window.canvas(), *box);
            QVERIFY2(menu, c.name);
            const QStringList texts = menu_texts(*menu);
            // Tooltips are compared while the menu is still open.
            for (const QAction* action : menu->actions())
                if (const auto found = tooltips.find(action->text()); found != tooltips.end())
                    QCOMPARE(action->toolTip(), found->second);
            // Closed before the verify, so a failing case does not leave its menu on screen.
            menu->close();
            if (texts != c.expected) qWarning() << c.name << texts;
            QVERIFY2(texts == c.expected, c.name);
            settle();
        }
    }

    // Each case runs in its own window; an unchanged name, an unchanged description or a cancel
    // record no state and leave the project saved.
    void project_commands() {
        const std::vector<CommandCase> cases{
            {"change the name", small_project, uid("PRJ"), "Change Name",
             expect("Enter New Name",
                    check_then(
                        [](dialogs::InputDialog& d) {
                            // The prompt carries the current name, "Gate" from the small project.
                            QCOMPARE(prompt(d, 0), QStringLiteral("Current name: Gate\n\nEnter a new name:"));
                        },
                        answer_rows({{0, "Barrier"}}))),
             1, true, false,
             [](MainWindow& window, const std::string& uid) {
                 QCOMPARE(GCC::RP->get_name(), std::string("Barrier"));
                 // The box's title follows the new name at once, before any undo.
                 QCOMPARE(boxes_of(*window.canvas(), uid).front()->face().title, std::string("Project Barrier"));
             }},
            {"the same name", small_project, uid("PRJ"), "Change Name", expect("Enter New Name", unchanged()), 0,
             false, true, {}},
            {"change the description", small_project, uid("PRJ"), "Change Description",
             expect("Enter New Description", answer_rows({{0, "keep cattle in"}})), 1, true, false,
             [](MainWindow&, const std::string&) {
                 QCOMPARE(GCC::RP->get_description(), std::string("keep cattle in"));
             }},
            {"the same description", small_project, uid("PRJ"), "Change Description",
             expect("Enter New Description", unchanged()), 0, false, true, {}},
            {"cancelled", small_project, uid("PRJ"), "Change Description",
             expect("Enter New Description",
                    [](QDialog& d) {
                        input(d).text_box(0)->set_text("never");
                        input(d).press_cancel();
                        return d.result();
                    }),
             0, false, true, {}},
            {"add a story, its requirement derived", small_project, uid("PRJ"), "Add User Story",
             expect("Define New User Story",
                    check_then(
                        [](dialogs::InputDialog& d) {
                            // Row 0 comes prefilled with the project's shared subject "gate", and
                            // with a mandate, row 4 is a choice.
                            QCOMPARE(d.text_box(0)->text(), QStringLiteral("gate"));
                            QCOMPARE(d.row_kind(4), dialogs::InputDialog::RowKind::Choice);
                        },
                        answer_rows({{1, "lock"}, {2, "at night"}, {3, "for safety"}}))),
             1, true, false,
             [](MainWindow&, const std::string&) {
                 UserStory* lock = story("lock");
                 QVERIFY(lock);
                 QCOMPARE(lock->get_description(), std::string("for safety"));
                 // With row 4 left as it is, the new story gets its requirement and points to the
                 // one mandate.
                 QVERIFY(lock->has_derived_requirement());
                 QCOMPARE(lock->get_child_mandate(), GCC::RP->get_mandate());
             }},
            {"add a story, its requirement later", small_project, uid("PRJ"), "Add User Story",
             expect("Define New User Story", answer_rows({{1, "lock"}}, {{4, 1}})), 1, true, false,
             [](MainWindow&, const std::string&) {
                 // Entry 1 of row 4 leaves the new story underived, so the one requirement of the
                 // small project stays alone.
                 QVERIFY(!story("lock")->has_derived_requirement());
                 QCOMPARE(count_of("REQ"), size_t{1});
             }},
            {"add a story without a mandate: four rows, nothing derived", story_only, uid("PRJ"), "Add User Story",
             expect("Define New User Story",
                    check_then(
                        [](dialogs::InputDialog& d) {
                            // Without a mandate, the dialog has no row 4, so nothing can be
                            // derived.
                            QCOMPARE(d.row_kind(3), dialogs::InputDialog::RowKind::Text);
                            QCOMPARE(d.row_kind(4), dialogs::InputDialog::RowKind::None);
                        },
                        answer_rows({{0, "door"}, {1, "lock"}}))),
             1, true, false,
             [](MainWindow&, const std::string&) {
                 QCOMPARE(count_of("USY"), size_t{2});
                 QCOMPARE(count_of("REQ"), size_t{0});
                 // The subject is the project's shared one.
                 QCOMPARE(story("open")->get_subject(), std::string("door"));
             }},
            {"edit name and description", small_project, uid("PRJ"), "",
             expect("Edit the Project", answer_rows({{0, "Barrier"}, {1, "cattle"}})), 1, true, false,
             [](MainWindow& window, const std::string& uid) {
                 QCOMPARE(GCC::RP->get_name(), std::string("Barrier"));
                 QCOMPARE(GCC::RP->get_description(), std::string("cattle"));
                 QCOMPARE(boxes_of(*window.canvas(), uid).front()->face().title, std::string("Project Barrier"));
             }},
            {"edit nothing", with_references, uid("PRJ"), "", expect("Edit the Project", unchanged()), 0, false, true,
             {}},
            {"edit the name and the reference: one state each", with_references, uid("PRJ"), "",
             expect("Edit the Project",
                    check_then(
                        [](dialogs::InputDialog& d) { QCOMPARE(d.text_box(2)->text(), QStringLiteral("Charter")); },
                        answer_rows({{0, "Barrier"}, {4, "https://charter.example"}}))),
             2, true, false,
             [](MainWindow&, const std::string&) {
                 // The reference's link was typed in row 4 and changed along with the name, so the
                 // case records two states.
                 const auto& ids = GCC::RP->get_ref_ids();
                 QCOMPARE(GCC::RP->get_reference(ids.front())->link(), std::string("https://charter.example"));
             }},
        };
        // A failed case ends the function; the cases after it do not run.
        for (const CommandCase& c : cases) {
            run_command_case(c);
            if (QTest::currentTestFailed()) return;
        }
    }

    // A project keeps a name, and an emptied description stays empty in
    // the saved text.
    void empty_project_texts() {
        const std::vector<CommandCase> cases{
            {"an empty name is refused, a name of blanks taken", small_project, uid("PRJ"), "Change Name",
             expect("Enter New Name", check_then(refuses_an_empty_name, answer_rows({{0, "  "}}))), 1, true, false,
             [](MainWindow&, const std::string&) { QCOMPARE(GCC::RP->get_name(), std::string("  ")); }},
            {"empty the description", small_project, uid("PRJ"), "Change Description",
             expect("Enter New Description", answer_rows({{0, ""}})), 1, true, false,
             [](MainWindow&, const std::string&) {
                 // An emptied description is taken as one change and one state.
                 QCOMPARE(GCC::RP->get_description(), std::string());
                 // Kept as an empty element, so that the file opens with it empty.
                 QVERIFY(saved_text().find("\t\t<description />\n") != std::string::npos);
             }},
            {"edit: an empty name is refused", small_project, uid("PRJ"), "",
             expect("Edit the Project", check_then(refuses_an_empty_name, cancel)), 0, false, true, nullptr},
        };
        // Same loop as in project_commands: a failure stops the remaining cases.
        for (const CommandCase& c : cases) {
            run_command_case(c);
            if (QTest::currentTestFailed()) return;
        }
    }

    // The keypad's Enter confirms a name or a description as Return does: no
    // line break enters the project.
    void keypad_enter_confirms_project_texts() {
        const std::vector<CommandCase> cases{
            {"change the name", small_project, uid("PRJ"), "Change Name",
             expect("Enter New Name", typed_with_keypad_enter({{0, "abc"}})), 1, true, false,
             [](MainWindow&, const std::string&) {
                 QCOMPARE(GCC::RP->get_name(), std::string("abc"));
                 // The saved element holds only the typed text, so the Enter press put no line
                 // break into the name.
                 QVERIFY(saved_project_holds("<name>abc</name>"));
             }},
            {"change the description", small_project, uid("PRJ"), "Change Description",
             expect("Enter New Description", typed_with_keypad_enter({{0, "abc"}})), 1, true, false,
             [](MainWindow&, const std::string&) {
                 QCOMPARE(GCC::RP->get_description(), std::string("abc"));
                 QVERIFY(saved_project_holds("<description>abc</description>"));
             }},
            {"edit name and description", small_project, uid("PRJ"), "",
             expect("Edit the Project", typed_with_keypad_enter({{0, "abc"}, {1, "def"}})), 1, true, false,
             [](MainWindow&, const std::string&) {
                 // Both rows were typed and confirmed by Enter, and the edit still records one
                 // state.
                 QCOMPARE(GCC::RP->get_name(), std::string("abc"));
                 QCOMPARE(GCC::RP->get_description(), std::string("def"));
                 QVERIFY(saved_project_holds("<name>abc</name>"));
                 QVERIFY(saved_project_holds("<description>def</description>"));
             }},
        };
        for (const CommandCase& c : cases) {
            run_command_case(c);
            if (QTest::currentTestFailed()) return;
        }
    }

    // Story commands; a story's description and verb and capability are shared with what was
    // derived from it.
    void user_story_commands() {
        const std::vector<CommandCase> cases{
            {"edit the description", small_project, uid("USY"), "Edit description",
             expect("Enter New Description", answer_rows({{0, "by radio"}})), 1, true, false,
             [](MainWindow& window, const std::string& uid) {
                 // The box's face text shows the new description without a rebuild of the page.
                 QVERIFY(boxes_of(*window.canvas(), uid).front()->face().text.find("by radio") != std::string::npos);
             }},
            {"the same description is stored again", small_project, uid("USY"), "Edit description",
             expect("Enter New Description", unchanged()), 1, false, false, {}},
            {"add the mandate, deriving", story_only, uid("USY"), "Add Mandate",
             expect("Define New Mandate", answer_rows({{1, "approved"}}, {{0, 4}})), 1, true, false,
             [](MainWindow&, const std::string&) {
                 // Row 0 entry 4 sets the required readiness level to 4, and row 2 left as it is
                 // derives the story's requirement.
                 Mandate* mandate = GCC::RP->get_mandate();
                 QVERIFY(mandate);
                 QCOMPARE(mandate->get_remark(), std::string("approved"));
                 QCOMPARE(ReadinessLevel::get_reqd_level(), uint16_t{4});
                 QVERIFY(story("open")->has_derived_requirement());
             }},
            {"add the mandate, deriving later", story_only, uid("USY"), "Add Mandate",
             expect("Define New Mandate", answer_rows({}, {{2, 1}})), 1, true, false,
             [](MainWindow&, const std::string&) {
                 // Entry 1 of row 2 adds the mandate without deriving, so no requirement exists.
                 QVERIFY(GCC::RP->get_mandate());
                 QCOMPARE(count_of("REQ"), size_t{0});
             }},
            {"derive the requirement", second_story_underived, uid("USY", "close"), "Derive Requirement", {}, 1,
             true, false,
             [](MainWindow&, const std::string& uid) {
                 // No dialog is scripted: deriving asks nothing and records one state.
                 QVERIFY(static_cast<UserStory*>(object(uid))->has_derived_requirement());
             }},
            {"define a quantified requirement", small_project, uid("USY"), "Define Requirement",
             expect("Add a Requirement",
                    check_then(
                        [](dialogs::InputDialog& d) {
                            QCOMPARE(prompt(d, 0),
                                     QStringLiteral("a gate must <verb> <capability>\n\nDefine the verb:"));
                            // The verb row is prefilled with the story's verb "open".
                            QCOMPARE(d.text_box(0)->text(), QStringLiteral("open"));
                            QCOMPARE(d.row_kind(2), dialogs::InputDialog::RowKind::Quantity);
                        },
                        [](QDialog& dialog) {
                            input(dialog).text_box(1)->set_text("within 5 s");
                            dialogs::QuantityRow* q = input(dialog).quantity_row();
                            // The type is chosen by its exact name, then target 4 and value 5; the
                            // check below finds them stored.
                            q->choose_type(q->type_choice()->find_string_exact("time"));
                            q->choose_target(4);
                            q->value_field()->set_text("5");
                            return ok(dialog);
                        })),
             1, true, false,
             [](MainWindow&, const std::string&) {
                 // The small project's derived requirement plus the new one makes two.
                 QCOMPARE(count_of("REQ"), size_t{2});
                 const Requirement* r = GCC::RP->get_mandate()->get_child_requirements().back();
                 QCOMPARE(r->get_verb_cap()->get_capability(), std::string("within 5 s"));
                 QCOMPARE(r->get_par().get_type(), std::string("time"));
                 QCOMPARE(r->get_par().get_value(), 5.0);
                 QCOMPARE(r->get_par().get_target_int(), uint16_t{4});
                 // The weight is 100 although no row set it.
                 QCOMPARE(r->get_par().get_goal_weight(), uint16_t{100});
             }},
            {"define a goal", small_project, uid("USY"), "Define Goal",
             expect("Define a Goal",
                    check_then(
                        [](dialogs::InputDialog& d) {
                            QCOMPARE(prompt(d, 0),
                                     QStringLiteral("a gate must <verb> <capability>\n\nDefine the verb:"));
                            // The dialog opens on property entry 0 with "Minimize".
                            QCOMPARE(d.result_combo_index(2), 0);
                            QCOMPARE(d.result_std_string(3), std::string("Minimize"));
                        },
                        goal_answer([] { return kinds::goal_properties().entry_of(Parameter::_get_i_type("mass")); },
                                    true, "40"))),
             1, true, false,
             [](MainWindow&, const std::string&) {
                 const Parameter& goal = newest_requirement()->get_par();
                 QCOMPARE(goal.get_type(), std::string("mass"));
                 // With Maximize chosen, the stored target index is 6; the minimizing case below
                 // gets 0.
                 QCOMPARE(goal.get_target_int(), uint16_t{6});
                 QCOMPARE(goal.get_goal_weight(), uint16_t{40});
                 QCOMPARE(goal.get_value(), 0.0);
             }},
            {"a goal's importance that is no number counts fully", small_project, uid("USY"), "Define Goal",
             expect("Define a Goal", goal_answer([] { return 0; }, false, "abc")), 1, true, false,
             [](MainWindow&, const std::string&) {
                 const Parameter& goal = newest_requirement()->get_par();
                 // "abc" is no number and is stored as the full weight of 100.
                 QCOMPARE(goal.get_goal_weight(), uint16_t{100});
                 QCOMPARE(goal.get_target_int(), uint16_t{0});
                 // Property entry 0 maps to the first type index of the goal properties.
                 QCOMPARE(goal.get_type_int(), kinds::goal_properties().type_indexes.front());
             }},
            {"a goal's importance above the scale", small_project, uid("USY"), "Define Goal",
             expect("Define a Goal", goal_answer([] { return 0; }, false, "250")), 1, true, false,
             [](MainWindow&, const std::string&) {
                 // 250 lies above the scale and is stored as 100.
                 QCOMPARE(newest_requirement()->get_par().get_goal_weight(), uint16_t{100});
             }},
            {"define a requirement cancelled", small_project, uid("USY"), "Define Requirement",
             expect("Add a Requirement",
                    [](QDialog& d) {
                        input(d).press_cancel();
                        return d.result();
                    }),
             0, false, true, {}},
            {"edit verb and capability: one state over every sharer", small_project, uid("USY"), "",
             expect("Edit the User Story", answer_rows({{1, "swing"}, {2, "open"}})), 1, true, false,
             [](MainWindow&, const std::string& uid) {
                 auto* s = static_cast<UserStory*>(object(uid));
                 // The story's first child requirement carries the new verb and capability, and
                 // the whole edit counts as one state.
                 const Requirement* r = s->get_child_requirements().front();
                 QCOMPARE(r->get_verb_cap()->get_verb(), std::string("swing"));
                 QCOMPARE(r->get_verb_cap()->get_capability(), std::string("open"));
             }},
            {"edit the subject", small_project, uid("USY"), "",
             expect("Edit the User Story", answer_rows({{0, "door"}})), 1, true, false,
             [](MainWindow&, const std::string&) {
                 // The subject is shared, so the mandate shows the new one too.
                 QCOMPARE(GCC::RP->get_mandate()->get_subject(), std::string("door"));
             }},
            {"edit the description only: the box refilled", small_project, uid("USY"), "",
             expect("Edit the User Story", answer_rows({{3, "by radio"}})), 1, true, false,
             [](MainWindow& window, const std::string& uid) {
                 QVERIFY(boxes_of(*window.canvas(), uid).front()->face().text.find("by radio") != std::string::npos);
             }},
            {"edit nothing", with_references, uid("USY"), "",
             expect("Edit the User Story",
                    check_then(
                        [](dialogs::InputDialog& d) { QCOMPARE(d.text_box(4)->text(), QStringLiteral("Interview")); },
                        unchanged())),
             0, false, true, {}},
        };
        for (const CommandCase& c : cases) {
            run_command_case(c);
            if (QTest::currentTestFailed()) return;
        }
    }

    // Property names are ambiguous once a custom type carries a standard
    // type's name: the goal takes the row that was chosen, not the first row
    // of that name.
    void goal_on_a_custom_type_named_like_a_standard_one() {
        // A separate function because it needs custom_length_type and a property entry computed
        // after it.
        MainWindow window;
        show(window);
        custom_length_type(window);
        // The custom "length" comes after the standard one; a lookup by name would land on the
        // standard entry, so the stored type index tells the two apart.
        const int entry = kinds::goal_properties().entry_of(custom_type());
        QVERIFY(entry > kinds::goal_properties().entry_of(Parameter::_get_i_type("length")));
        ObjectBox* box = box_on_project_page(window, uid_of("USY"));
        QVERIFY(box);
        {
            ui_testing::ScriptedDialogs scripted;
            scripted.script().expect("Define a Goal", goal_answer([entry] { return entry; }, false, "100"));
            QVERIFY(ui_testing::choose_on(*window.canvas(), *box, "Define Goal"));
            settle();
        }
        QCOMPARE(recorded_states(), size_t{1});
        // The goal keeps the custom type's index, the last one, not the standard length's.
        QCOMPARE(newest_requirement()->get_par().get_type_int(), custom_type());
        QVERIFY(!window.is_saved());
    }

    // Mandate commands; an unchanged remark still records a state, while an unchanged edit dialog
    // records none.
    void mandate_commands() {
        const std::vector<CommandCase> cases{
            {"change the remark", small_project, uid("MAN"), "Change Remark",
             expect("Enter New Remark", answer_rows({{0, "signed"}})), 1, true, false,
             [](MainWindow&, const std::string&) {
                 QCOMPARE(GCC::RP->get_mandate()->get_remark(), std::string("signed"));
             }},
            {"the same remark is stored again", small_project, uid("MAN"), "Change Remark",
             expect("Enter New Remark", unchanged()), 1, false, false, {}},
            {"change the required level", small_project, uid("MAN"), "Change Required Readiness Level",
             expect("Enter New Readiness Level", answer_rows({}, {{0, 6}})), 1, true, false,
             [](MainWindow&, const std::string&) { QCOMPARE(ReadinessLevel::get_reqd_level(), uint16_t{6}); }},
            {"derive requirements for the stories", second_story_underived, uid("MAN"),
             "Derive Requirements from User Stories", {}, 1, true, false,
             [](MainWindow&, const std::string&) {
                 QVERIFY(story("close")->has_derived_requirement());
                 // Each story now has its requirement, one each, so there are two.
                 QCOMPARE(count_of("REQ"), size_t{2});
             }},
            {"edit the remark", small_project, uid("MAN"), "",
             expect("Edit the Mandate", answer_rows({{0, "signed"}})), 1, true, false, {}},
            {"edit the level to the mandate's achieved level", small_project, uid("MAN"), "",
             expect("Edit the Mandate",
                    [](QDialog& d) {
                        // The achieved level is read when the dialog opens and chosen as the entry
                        // index of row 1.
                        const int achieved = GCC::RP->get_mandate()->get_rlevel().get_min_level(false);
                        input(d).combo_box(1)->set_selected_index(achieved);
                        return ok(d);
                    }),
             1, true, false,
             [](MainWindow&, const std::string&) {
                 // The required level now equals the achieved level read the same way.
                 QCOMPARE(ReadinessLevel::get_reqd_level(), GCC::RP->get_mandate()->get_rlevel().get_min_level(false));
             }},
            {"edit nothing", with_references, uid("MAN"), "",
             expect("Edit the Mandate",
                    check_then(
                        [](dialogs::InputDialog& d) { QCOMPARE(d.text_box(2)->text(), QStringLiteral("Approval")); },
                        unchanged())),
             0, false, true, {}},
        };
        for (const CommandCase& c : cases) {
            run_command_case(c);
            if (QTest::currentTestFailed()) return;
        }
    }

    void review_evidence_opens_the_review_of_the_mandate() {
        // No dialog is scripted, so any dialog the command opens fails the test.
        ui_testing::ScriptedDialogs unexpected;  // any dialog fails the test
        MainWindow window;
        show(window);
        std::string reviewed;
        MainWindow::SecondaryWindows recorder;
        // The recorder takes the place of the real review window and only keeps the uid it is
        // called with.
        recorder.evidence_review = [&](const std::string& uid, const QPoint&) { reviewed = uid; };
        window.install_secondary_windows(recorder);
        explain_example(window);
        const std::string mandate = uid_of("MAN");
        QVERIFY(ui_testing::choose_on(*window.canvas(), *box_on_project_page(window, mandate), "Review Evidence"));
        QCOMPARE(reviewed, mandate);
        // Opening the review records no undo state.
        QCOMPARE(recorded_states(), size_t{0});
    }
};

// Creates the application and runs every private slot of the class, with cleanup after each.
QTEST_MAIN(FirstLayerBoxesTest)
#include "test_first_layer_boxes.moc"
