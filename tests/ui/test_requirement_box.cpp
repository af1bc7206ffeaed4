// The requirement box: its menu over the pages and kinds of requirements, and
// what each of its commands and its double click leave in the project's saved
// text, after undo and redo, in undo states and in the saved flag.
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <functional>
#include <random>

#include "core/constants/ai_prompt_texts.h"
#include "core/constants/gcc.h"
#include "core/model/project.h"
#include "core/platform/platform.h"
#include "core/quantity/parameter.h"
#include "tests/support/core/built_without_states.h"
#include "tests/support/core/small_project.h"
#include "tests/ui/support/canvas_driver.h"
#include "tests/ui/support/dialog_script.h"
#include "tests/ui/support/ui_test_environment.h"
#include "ui/boxes/box_commands.h"
#include "ui/boxes/box_menu.h"
#include "ui/boxes/object_box.h"
#include "ui/dialogs/input_dialog.h"
#include "ui/dialogs/quantity_row.h"
#include "ui/kinds/requirement_box_commands.h"
#include "ui/main_window/canvas_view.h"
#include "ui/main_window/main_window.h"
#include "ui/toolkit/app_button.h"
#include "ui/toolkit/app_combo_box.h"
#include "ui/toolkit/app_text_box.h"
#include "ui/toolkit/message_box.h"

using toolkit::Answer;
using ui_testing::DialogScript;
using ui_testing::recorded_states;
using ui_testing::saved_text;
using ui_testing::settle;
using ui_testing::settle_fixture;
using Response = DialogScript::Response;

namespace {

// Looks the uid up in whatever project GCC::RP holds at the time of the call, so after a fixture
// rebuilds the project the same helper finds the new objects.
Node* object(const std::string& uid) { return GCC::RP->_get_pointer_to_node_with_uid(uid); }
// The cast is unchecked: pass only the uid of a requirement, such as roles.r, roles.derived or
// roles.integration.
Requirement* requirement(const std::string& uid) { return static_cast<Requirement*>(object(uid)); }

// Parameter type numbers handed to Parameter::assign and add_q_requirement: length for R and its
// derived requirement, mass for the goal fixture.
constexpr uint32_t length = 2, mass = 5;

// Uids of the fixture's objects, written by each run of a project() fixture; integration stays
// empty when gear has no integration requirement.
struct Roles {
    std::string r, story, motor, spring, gear, integration, derived;
};
// Shared between the fixtures and the cases: the cases read it through role() getters, so they see
// the uids of the fixture that ran last.
Roles roles;

// The story's requirement R (at most 10 m unless made otherwise) with its
// design problem D: option motor argues R with a derived requirement of 2 km,
// option spring argues nothing and has the sub-option gear with its
// integration requirement.
using Shape = std::function<void(testing_support::SmallProject&)>;
// Returns a fixture rather than building at once, so run_case and the menu test can build a fresh
// project inside each new window; the optional shape is applied last, after roles is filled.
std::function<void(MainWindow&)> project(Shape shape = {}) {
    return [shape](MainWindow& window) {
        // The previous project is deleted before the new one is built, so no object of an earlier
        // case survives into the next.
        delete GCC::RP;
        testing_support::BuiltWithoutStates built_without_states;  // the undo states start at the fixture
        testing_support::SmallProject p;
        p.r->get_par().assign(length, 10.0, 0, 2, 100);
        // Motor and spring are D's two options; motor gets an argument with a derived requirement,
        // spring gets the sub-option gear.
        Option* motor = p.d->add_child_option("motor", false);
        Option* spring = p.d->add_child_option("spring", false);
        // The derived requirement's 2.0 is the 2 km of the comment above: the allocation case
        // reads it back with unit km and base value 2000.
        Requirement* derived =
            motor->add_child_argument(p.r, true)->add_q_requirement("span", "far", length, 2.0, 1, 2, 100);
        // Gear is the one leaf of spring's tree until a shape adds another, which is why Add
        // Argument on gear's tree asks nothing by default.
        Option* gear = spring->add_sub_option("gear");
        // Integration is filled in just below, and only when gear has one; derived is the last
        // member.
        roles = {p.r->get_uid(),    p.story->get_uid(), motor->get_uid(), spring->get_uid(), gear->get_uid(), "",
                 derived->get_uid()};
        if (Requirement* i = gear->get_integration_requirement()) roles.integration = i->get_uid();
        // Objects a shape adds get no entry in roles; the cases reach them through their parents,
        // as latch through spring's leaf options.
        if (shape) shape(p);
        // The window adopts the finished project, then settle_fixture lets it settle before any
        // case looks for boxes.
        window.adopt_new_project();
        settle_fixture(window);
    };
}

// Puts the uid's box on screen: clears the selection, selects the given uid if any, shows the
// page, rebuilds it and returns the first box of the uid that is not a stack shadow, or nullptr
// when none is shown.
ObjectBox* box_on(MainWindow& window, TabPage page, const std::string& uid, const std::string& selected) {
    // Every earlier selection is dropped first; on the Validation page the selected option decides
    // which tree the requirement's commands act on (gear versus motor changes the menu).
    for (const std::string& s : window.selected_uids()) window.deselect_uid(s);
    if (!selected.empty()) window.select_uid(selected);
    window.activate_page(page);
    window.request_page_rebuild(false);
    // Lets the page rebuild finish before the canvas is searched for boxes.
    settle();
    for (ObjectBox* box : ui_testing::boxes_of(*window.canvas(), uid))
        if (!box->description().stack_shadow) return box;
    return nullptr;
}

// Presses OK without touching a field; the unchanged double click expects this to record no undo
// state.
Response ok_as_is() {
    return [](QDialog& dialog) {
        static_cast<dialogs::InputDialog&>(dialog).press_ok();
        return dialog.result();
    };
}

// Sets text rows first, then combo choices, then presses OK; rows and entries are indexes into the
// dialog's rows.
Response rows(std::vector<std::pair<int, QString>> texts, std::vector<std::pair<int, int>> choices = {}) {
    return [texts, choices](QDialog& dialog) {
        auto& input = static_cast<dialogs::InputDialog&>(dialog);
        for (const auto& [row, text] : texts) input.text_box(row)->set_text(text);
        for (const auto& [row, entry] : choices) input.combo_box(row)->set_selected_index(entry);
        input.press_ok();
        return dialog.result();
    };
}

// Types the value into the quantity row's value field, then any other text rows, then presses OK.
Response typed_value(const QString& value, std::vector<std::pair<int, QString>> texts = {}) {
    return [value, texts](QDialog& dialog) {
        auto& input = static_cast<dialogs::InputDialog&>(dialog);
        input.quantity_row()->value_field()->set_text(value);
        for (const auto& [row, text] : texts) input.text_box(row)->set_text(text);
        input.press_ok();
        return dialog.result();
    };
}

// Accepts a notice dialog, such as Impacted Objects, that needs no input.
Response close_notice() {
    return [](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    };
}

// Answers every dialog and message box with OK and counts them.
class AcceptAll : public dialogs::ModalRunner {
public:
    // Every dialog is counted; message boxes get their OK button pressed, any other dialog is
    // accepted, so no paste, however broken, waits on a dialog.
    int run(QDialog& dialog) override {
        ++count;
        if (auto* box = qobject_cast<toolkit::AppMessageBox*>(&dialog))
            box->press(Answer::Ok);
        else
            dialog.accept();
        return dialog.result();
    }
    int count = 0;
};

// One command run by run_case: fixture, page, the box's and the selection's uids, the menu
// caption, the scripted dialogs, the expected number of undo states and a final check.
struct CommandCase {
    const char* name;
    std::function<void(MainWindow&)> fixture;
    TabPage page;
    // Getters, not uids: run_case calls them only after the fixture has filled roles.
    std::function<std::string()> box;
    std::function<std::string()> selected;
    QString caption;  // empty: the double click
    // Scripts the dialogs the command will raise; it runs before the command, inside the
    // scripted-dialog scope.
    std::function<void(DialogScript&)> arrange;
    // Undo states the command must record; 0 also requires an unchanged saved text and a window
    // still marked saved.
    size_t states;
    // Optional; runs while the scripted dialogs are still installed, so it can read their
    // messages.
    std::function<void(DialogScript&)> check;
};

// Reads the member when called, not when the case list is built, so the uid comes from the latest
// fixture.
std::function<std::string()> role(std::string Roles::*member) {
    return [member] { return roles.*member; };
}
// An empty uid makes box_on leave nothing selected.
std::function<std::string()> nothing() {
    return [] { return std::string(); };
}

}  // namespace

class RequirementBoxTest : public QObject {
    Q_OBJECT
    ui_testing::UiTestEnvironment environment;

    // Builds a window, installs the requirement commands, runs the fixture, marks it saved, runs
    // the command by double click or menu, then compares saved text, undo states and saved flag,
    // and finally checks undo and redo.
    void run_case(const CommandCase& c) {
        MainWindow window;
        ui_testing::show_with_pages(window);
        kinds::install_requirement_commands();
        c.fixture(window);
        ObjectBox* box = box_on(window, c.page, c.box(), c.selected());
        QVERIFY2(box, c.name);
        // Marked saved just before the command, so any change the command makes must clear the
        // flag.
        window.set_saved(true);
        const std::string before = saved_text();
        {
            // The scripted dialogs live only for this block; the command and its check run inside
            // it, and the saved text is read after it ends.
            ui_testing::ScriptedDialogs scripted;
            c.arrange(scripted.script());
            // An empty caption means the case is the double click.
            if (c.caption.isEmpty()) {
                boxes::run_double_click(*box);
            } else {
                QMenu* menu = ui_testing::right_click(*window.canvas(), *box);
                QVERIFY2(menu, c.name);
                QVERIFY2(ui_testing::choose(*menu, c.caption), c.name);
            }
            settle();
            if (c.check) c.check(scripted.script());
        }
        const std::string after = saved_text();
        // Prints the actual count before the assertion so a mismatch shows the number, not only
        // the case name.
        if (recorded_states() != c.states) qWarning() << c.name << recorded_states();
        QVERIFY2(recorded_states() == c.states, c.name);
        // The saved text changes exactly when states are recorded: a command that records nothing
        // must leave the file text as it was.
        QVERIFY2((after != before) == (c.states > 0), c.name);
        QVERIFY2(window.is_saved() == (c.states == 0), c.name);
        // Undo and redo are checked only for a passing case that changed something.
        if (QTest::currentTestFailed() || c.states == 0) return;
        ui_testing::check_undo_and_redo(window, c.states, before, after, c.name);
    }

private slots:
    // Each test installs the requirement commands again, so they are removed here before the
    // environment is reset.
    void cleanup() {
        boxes::remove_all_kind_commands();
        ui_testing::UiTestEnvironment::reset();
    }

    void menus_over_pages_and_kinds() {
        ui_testing::ScriptedDialogs unexpected;
        // "-" stands for a separator in the menu texts.
        const QStringList phrase{"Change the Subject", "Change the Verb", "Change the Capability", "-",
                                 "Change the Quantification"};
        const QStringList range_quantity =
            phrase + QStringList{"Change to a Goal", "Change to a Functional Requirement", "-"};
        const QStringList ai{"Copy AI prompt", "Paste AI answer"};
        const QStringList why_and_problems{"Show Why", "-", "Add Design Problem", "Add to Existing Design Problem"};
        // Makes R functional; the case expects no "Change to a Functional Requirement" and no
        // "Allocate Requirement" item.
        const Shape functional = [](testing_support::SmallProject& p) { p.r->get_par().set_type(0u, true); };
        struct MenuCase {
            const char* name;
            Shape shape;
            TabPage page;
            std::function<std::string()> box;
            std::function<std::string()> selected;
            // Only this many leading items are compared; what follows is common to every box.
            QStringList expected;  // up to the common items
        };
        const std::vector<MenuCase> cases{
            {"plain box of the Requirements page",
             {},
             TabPage::Requirements,
             role(&Roles::r),
             nothing(),
             range_quantity + why_and_problems},
            {"Validation page: every leaf argued",
             {},
             TabPage::Validation,
             role(&Roles::r),
             role(&Roles::motor),
             range_quantity + ai + why_and_problems + QStringList{"Allocate Requirement"}},
            {"Validation page: a leaf to argue",
             {},
             TabPage::Validation,
             role(&Roles::r),
             role(&Roles::gear),
             range_quantity + ai + why_and_problems + QStringList{"Add Argument", "Allocate Requirement"}},
            {"functional: nothing to allocate", functional, TabPage::Validation, role(&Roles::r), role(&Roles::gear),
             phrase + QStringList{"Change to a Goal", "-"} + ai + why_and_problems + QStringList{"Add Argument"}},
            // The page offers no argument or AI commands on it; no phrase or quantity items either.
            {"integration requirement",
             {},
             TabPage::Validation,
             role(&Roles::integration),
             role(&Roles::gear),
             why_and_problems},
        };
        // Each case gets a new window, commands and project, so no menu state carries over.
        for (const MenuCase& c : cases) {
            MainWindow window;
            ui_testing::show_with_pages(window);
            kinds::install_requirement_commands();
            project(c.shape)(window);
            ObjectBox* box = box_on(window, c.page, c.box(), c.selected());
            QVERIFY2(box, c.name);
            QMenu* menu = ui_testing::right_click(*window.canvas(), *box);
            QVERIFY2(menu, c.name);
            const QStringList texts = ui_testing::menu_texts(*menu);
            // For "Validation page: every leaf argued" with motor selected, expected has
            // range_quantity, ai, why_and_problems and Allocate, and only that prefix of the menu
            // is compared.
            const QStringList own = texts.mid(0, c.expected.size());
            if (own != c.expected || texts.value(c.expected.size()) != "-") qWarning() << c.name << texts;
            QVERIFY2(own == c.expected, c.name);
            // Then the common items after one separator.
            QVERIFY2(texts.value(c.expected.size()) == "-" && texts.value(c.expected.size() + 1) != "-", c.name);
            for (const QAction* action : menu->actions())
                if (action->text() == "Allocate Requirement")
                    QCOMPARE(action->toolTip(), QStringLiteral("Derives Requirements with the same parameter type"));
            // The menu is closed and the events settled before the window goes out of scope.
            menu->close();
            settle();
        }
    }

    void commands_change_the_saved_project() {
        // R becomes a goal of the mass type with value 0; its double click and allocation cases
        // rely on that.
        const Shape goal = [](testing_support::SmallProject& p) { p.r->get_par().assign(mass, 0.0, 0, 0, 40); };
        // R's value becomes 0.0002, so the double-click case tests a change between two small
        // values.
        const Shape small = [](testing_support::SmallProject& p) { p.r->get_par().set_value(0.0002, true); };
        // A second requirement of the mandate with its own design problem.
        const Shape sibling_problem = [](testing_support::SmallProject& p) {
            // Gives the mandate a second requirement with its own design problem, the one
            // candidate the join case offers.
            p.mandate->add_f_requirement(p.story, false)->add_designproblem();
        };
        const Shape two_leaves = [](testing_support::SmallProject& p) {
            // Adds latch as a second leaf under D's last child option; the Add Argument case finds
            // it among spring's leaf options.
            p.d->get_child_options(false).back()->add_sub_option("latch");
        };
        const std::vector<CommandCase> cases{
            {"double click: verb and a small value step", project(), TabPage::Requirements, role(&Roles::r), nothing(),
             "",
             [](DialogScript& s) {
                 // Row 0 of the edit dialog is the verb; a step of 0.0004 on 10 must still count
                 // as a change and record one state.
                 s.expect("Edit the Requirement", typed_value("10.0004", {{0, "reach"}}));
                 s.expect("Impacted Objects", close_notice());
             },
             1,
             [](DialogScript&) {
                 QCOMPARE(requirement(roles.r)->get_par().get_value(), 10.0004);
                 QCOMPARE(requirement(roles.r)->get_verb_cap()->get_verb(), std::string("reach"));
                 // The story shares the verb.
                 QCOMPARE(static_cast<VerbCapBase*>(object(roles.story))->get_verb_cap()->get_verb(),
                          std::string("reach"));
             }},
            {"double click: a small value changed", project(small), TabPage::Requirements, role(&Roles::r), nothing(),
             "",
             [](DialogScript& s) {
                 // 0.0002 to 0.0008: the change is kept although both values are small.
                 s.expect("Edit the Requirement", typed_value("0.0008"));
                 s.expect("Impacted Objects", close_notice());
             },
             1, [](DialogScript&) { QCOMPARE(requirement(roles.r)->get_par().get_value(), 0.0008); }},
            {"double click unchanged",
             project(),
             TabPage::Requirements,
             role(&Roles::r),
             nothing(),
             "",
             [](DialogScript& s) { s.expect("Edit the Requirement", ok_as_is()); },
             0,
             {}},
            {"double click on a goal: importance limited", project(goal), TabPage::Requirements, role(&Roles::r),
             nothing(), "",
             [](DialogScript& s) {
                 // Row 3 is typed as 250 and the check expects 100: the goal weight is limited to
                 // 100.
                 s.expect("Edit the Requirement", rows({{3, "250"}}));
             },
             1, [](DialogScript&) { QCOMPARE(requirement(roles.r)->get_par().get_goal_weight(), uint16_t{100}); }},
            {"an integration requirement has no edit dialog",
             project(),
             TabPage::Validation,
             role(&Roles::integration),
             role(&Roles::gear),
             "",
             [](DialogScript&) {},
             0,
             {}},
            {"paste an AI answer with a value and a unit it cannot use: the warning only tells, Ctrl+Z takes it back",
             project(), TabPage::Validation, role(&Roles::r), role(&Roles::gear), "Paste AI answer",
             [](DialogScript& s) {
                 // A value that is not a number and a unit that is unknown: the paste still
                 // records one state, and the warning only reports what it could not use.
                 platform::services().set_clipboard_text(
                     "<requirement><verb>weigh</verb><capability>little</capability><value>heavy</value><unit>kg"
                     "</unit><target_type>at most</target_type><reference_name></reference_name><reference_descr>"
                     "</reference_descr><reference_link></reference_link></requirement><evidence><verb>lasts</verb>"
                     "<capability>long</capability><value>3</value><unit>furlongs</unit><target_type>at least"
                     "</target_type><reference_name></reference_name><reference_descr></reference_descr>"
                     "<reference_link></reference_link><description>x</description></evidence>");
                 s.expect("Warning", [](QDialog& dialog) {
                     auto& box = static_cast<toolkit::AppMessageBox&>(dialog);
                     QStringList buttons;
                     for (const toolkit::AppButton* button : box.findChildren<toolkit::AppButton*>())
                         buttons << button->text();
                     // QCOMPARE and QVERIFY return from the function they are in; this void lambda
                     // keeps that return out of the response, which must go on to close the dialog
                     // and return its result.
                     [&] {
                         QCOMPARE(buttons, QStringList{"OK"});
                         QVERIFY(box.text().contains("the value 'heavy' is not a number"));
                         QVERIFY(box.text().contains("the unit 'furlongs' is unknown"));
                         QVERIFY(box.text().endsWith("\n\nCtrl+Z removes what the paste added."));
                     }();
                     // Rejecting the warning, as Esc does, must not undo the paste: the case still
                     // expects one state.
                     dialog.reject();  // Esc
                     return dialog.result();
                 });
             },
             1,
             [](DialogScript&) {
                 // The paste lands under spring, the top option of the selected gear, with one
                 // requirement and one evidence.
                 const auto arguments = static_cast<Option*>(object(roles.spring))->get_child_arguments();
                 QCOMPARE(arguments.size(), size_t{1});
                 QCOMPARE(arguments.front()->get_child_requirements().size(), size_t{1});
                 QCOMPARE(arguments.front()->get_child_evidences().size(), size_t{1});
             }},
            {"add design problem", project(), TabPage::Requirements, role(&Roles::r), nothing(), "Add Design Problem",
             [](DialogScript&) {}, 1,
             [](DialogScript&) { QCOMPARE(requirement(roles.r)->get_child_designproblems().size(), size_t{2}); }},
            {"no design problem to join", project(), TabPage::Requirements, role(&Roles::r), nothing(),
             "Add to Existing Design Problem", [](DialogScript& s) { s.answer("Information", Answer::Ok); }, 0,
             [](DialogScript& s) {
                 // With no candidate the command only informs and records nothing.
                 QVERIFY(s.messages().value(0).startsWith("No candidate Design Problems available."));
             }},
            {"join the design problem of a sibling", project(sibling_problem), TabPage::Requirements, role(&Roles::r),
             nothing(), "Add to Existing Design Problem",
             [](DialogScript& s) {
                 // Combo row 0, entry 0 is the sibling's design problem; joining it gives R a
                 // second design problem.
                 s.expect("Add to Design Problem", rows({}, {{0, 0}}));
             },
             1, [](DialogScript&) { QCOMPARE(requirement(roles.r)->get_child_designproblems().size(), size_t{2}); }},
            {"add an invalidating argument to the chosen leaf", project(two_leaves), TabPage::Validation,
             role(&Roles::r), role(&Roles::gear), "Add Argument",
             [](DialogScript& s) {
                 // Row 0, entry 1 chooses the second leaf, latch; row 1, entry 1 makes the
                 // argument invalidating, so get_validates is false and gear gets none.
                 s.expect("Add Argument", rows({}, {{0, 1}, {1, 1}}));
             },
             1,
             [](DialogScript&) {
                 QVERIFY(static_cast<Option*>(object(roles.gear))->get_child_arguments().empty());
                 Option* latch = static_cast<Option*>(object(roles.spring))->get_leaf_options().back();
                 QCOMPARE(latch->get_subject(), std::string("latch"));
                 QCOMPARE(latch->get_child_arguments().size(), size_t{1});
                 QVERIFY(!latch->get_child_arguments().front()->get_validates());
             }},
            {"add argument: the one leaf without asking", project(), TabPage::Validation, role(&Roles::r),
             role(&Roles::gear), "Add Argument", [](DialogScript&) {}, 1,
             [](DialogScript&) {
                 // With one leaf no dialog appears and the new argument validates.
                 const auto arguments = static_cast<Option*>(object(roles.gear))->get_child_arguments();
                 QCOMPARE(arguments.size(), size_t{1});
                 QVERIFY(arguments.front()->get_validates());
             }},
            {"allocation confirmed unchanged keeps 2 km", project(), TabPage::Validation, role(&Roles::r),
             role(&Roles::motor), "Allocate Requirement",
             [](DialogScript& s) {
                 // The preset in row 1 is 2000, the derived 2 km shown in R's unit; OK unchanged
                 // records nothing and keeps km with base value 2000.
                 s.expect("Allocate the Requirement", [](QDialog& dialog) {
                     auto& input = static_cast<dialogs::InputDialog&>(dialog);
                     [&] { QCOMPARE(input.result_string(1), QStringLiteral("2000")); }();
                     input.press_ok();
                     return dialog.result();
                 });
                 s.answer("Information", Answer::Ok);
             },
             0,
             [](DialogScript&) {
                 const Parameter& par = requirement(roles.derived)->get_par();
                 QCOMPARE(par.get_unit_symbol(), std::string("km"));
                 QCOMPARE(par.get_base_value(), 2000.0);
             }},
            {"allocation of a new value in the requirement's unit", project(), TabPage::Validation, role(&Roles::r),
             role(&Roles::motor), "Allocate Requirement",
             [](DialogScript& s) {
                 // 1500 in R's unit gives a derived base value of 1500 and one state.
                 s.expect("Allocate the Requirement", rows({{1, "1500"}}));
                 s.answer("Information", Answer::Ok);
             },
             1,
             [](DialogScript& s) {
                 QCOMPARE(requirement(roles.derived)->get_par().get_base_value(), 1500.0);
                 QVERIFY(s.messages().value(0).contains("1 Requirement Parameter value has been modified."));
             }},
            {"allocation to a leaf without one: preset is what is left", project(), TabPage::Validation,
             role(&Roles::r), role(&Roles::gear), "Allocate Requirement",
             [](DialogScript& s) {
                 s.expect("Allocate the Requirement", [](QDialog& dialog) {
                     auto& input = static_cast<dialogs::InputDialog&>(dialog);
                     // The spring tree has the one leaf gear; nothing allocated there yet.
                     [&] { QCOMPARE(input.result_string(1), QStringLiteral("10")); }();
                     input.press_ok();
                     return dialog.result();
                 });
                 s.answer("Information", Answer::Ok);
             },
             1,
             [](DialogScript&) {
                 const auto arguments = static_cast<Option*>(object(roles.gear))->get_child_arguments();
                 QCOMPARE(arguments.size(), size_t{1});
                 QCOMPARE(arguments.front()->get_child_requirements().front()->get_par().get_value(), 10.0);
             }},
            {"allocation of a goal asks nothing", project(goal), TabPage::Validation, role(&Roles::r),
             role(&Roles::gear), "Allocate Requirement", [](DialogScript& s) { s.answer("Information", Answer::Ok); },
             1,
             [](DialogScript&) {
                 const Requirement* made = static_cast<Option*>(object(roles.gear))
                                               ->get_child_arguments()
                                               .front()
                                               ->get_child_requirements()
                                               .front();
                 QCOMPARE(made->get_par().get_value(), 0.0);
                 QVERIFY(made->is_goal());
             }},
        };
        // Stops at the first failing case so later cases do not add failures on top of it.
        for (const CommandCase& c : cases) {
            run_case(c);
            if (QTest::currentTestFailed()) return;
        }
    }

    void ai_prompt_and_answer_carry_utf8() {
        MainWindow window;
        ui_testing::show_with_pages(window);
        kinds::install_requirement_commands();
        // The verb and capability carry multi-byte UTF-8 characters that must reach the clipboard
        // unchanged.
        project([](testing_support::SmallProject& p) { p.r->new_verb_cap("cost", "under 5 € at 20 °C"); })(window);
        ObjectBox* box = box_on(window, TabPage::Validation, roles.r, roles.gear);
        QVERIFY(box);
        QVERIFY(ui_testing::choose_on(*window.canvas(), *box, "Copy AI prompt"));
        // The prompt is the fixed prefix, R's text, the first addition, the parameter types and
        // units, then the second addition.
        const std::string expected = GCC::val_AI_prompt_prefix + requirement(roles.r)->get_txt() +
                                     GCC::val_AI_prompt_addition1 + GCC::get_ai_par_types_and_units() +
                                     GCC::val_AI_prompt_addition2;
        QCOMPARE(platform::services().clipboard_text(), expected);
        QVERIFY(platform::services().clipboard_text().find("under 5 € at 20 °C") != std::string::npos);
        // Copying the prompt records no undo state.
        QCOMPARE(recorded_states(), size_t{0});

        platform::services().set_clipboard_text(
            "<requirement><verb>résister</verb><capability>à 80 °C</capability><value>5</value><unit>mm</unit>"
            "<target_type>at most</target_type><reference_name>Norme µ</reference_name><reference_descr>"
            "</reference_descr><reference_link></reference_link></requirement>");
        // The box is fetched again, since the copy command may have rebuilt the page.
        box = box_on(window, TabPage::Validation, roles.r, roles.gear);
        QVERIFY(ui_testing::choose_on(*window.canvas(), *box, "Paste AI answer"));
        settle();
        QCOMPARE(recorded_states(), size_t{1});
        QVERIFY(!window.is_saved());
        // The Validation page shows the top option of the selected gear.
        const auto arguments = static_cast<Option*>(object(roles.spring))->get_child_arguments();
        QCOMPARE(arguments.size(), size_t{1});
        const Requirement* made = arguments.front()->get_child_requirements().front();
        QCOMPARE(made->get_verb_cap()->get_verb(), std::string("résister"));
        QCOMPARE(made->get_verb_cap()->get_capability(), std::string("à 80 °C"));
        // The reference named in the answer is added to the project and linked as the new
        // requirement's first reference.
        QCOMPARE(GCC::RP->get_reference(made->get_ref_ids().front())->name(), std::string("Norme µ"));
    }

    void random_answers_never_break_the_graph() {
        MainWindow window;
        ui_testing::show_with_pages(window);
        kinds::install_requirement_commands();
        project()(window);
        const std::string record =
            "<requirement><verb>v</verb><capability>c</capability><value>1</value><unit>m</unit>"
            "<target_type>at most</target_type><reference_name></reference_name><reference_descr>"
            "</reference_descr><reference_link></reference_link></requirement>";
        // A fixed seed makes the 4000 characters of noise the same on every run.
        std::mt19937 random(7);
        std::string noise;
        const std::string alphabet = "<>/ requirement evidence value unit_type possible_unit \xC3\xA9\xE2\x82\xAC\n\t";
        for (int i = 0; i < 4000; ++i) noise += alphabet[random() % alphabet.size()];
        std::string huge;
        while (huge.size() < (1u << 20)) huge += record;
        const std::vector<std::string> answers{
            "",
            "\xC3\xA4\xC3\xB6\xC3\xBC \xE2\x82\xAC \xC2\xB5 \xC2\xB0 \xF0\x9F\x98\x80",
            "<requirement><verb>open",
            record.substr(0, record.size() / 2),
            "<possible_unit><unit_type>pressure</unit_type><unit_symbol>bar",
            "<possible_unit><unit_type>pressure</unit_type><unit_symbol>bar</unit_symbol></possible_unit>",
            noise,
            std::string("\xFF\xFE\x80<evidence>", 13),
            huge,
        };
        for (const std::string& answer : answers) {
            // A fresh project per answer, so one answer's result cannot hide another's.
            project()(window);
            ObjectBox* box = box_on(window, TabPage::Validation, roles.r, roles.gear);
            QVERIFY(box);
            auto runner = std::make_unique<AcceptAll>();
            // Every dialog the paste raises is accepted; the previous runner is put back before
            // the assertions, so a failing one does not leave AcceptAll installed.
            auto previous = dialogs::install_runner(std::move(runner));
            platform::services().set_clipboard_text(answer);
            const bool chosen = ui_testing::choose_on(*window.canvas(), *box, "Paste AI answer");
            settle();
            dialogs::install_runner(std::move(previous));
            QVERIFY(chosen);
            // An answer may add nothing or one change, never more.
            QVERIFY(recorded_states() <= 1);
            // A changed project is never left marked saved.
            QCOMPARE(window.is_saved(), recorded_states() == 0);
            // Whatever was pasted, every node except the project keeps at least one parent.
            for (const auto& [uid, node] : GCC::RP->get_nd_map())
                if (!node->is_prj()) QVERIFY2(!node->get_parents().empty(), uid.c_str());
        }
    }

    void commands_tell_when_the_object_is_gone() {
        MainWindow window;
        ui_testing::show_with_pages(window);
        kinds::install_requirement_commands();
        project()(window);
        std::string shown;
        MainWindow::SecondaryWindows windows;
        // Records the uid Show Why opens instead of showing a window.
        windows.origin_tree = [&](const std::string& uid, const QPoint&) { shown = uid; };
        window.install_secondary_windows(windows);
        ObjectBox* box = box_on(window, TabPage::Requirements, roles.derived, "");
        QVERIFY(box);
        QVERIFY(ui_testing::choose_on(*window.canvas(), *box, "Show Why"));
        QCOMPARE(shown, roles.derived);

        const struct {
            QString caption;
            QString handler;
        } cases[]{{"Show Why", "MenuItemShowWhy_Click"},
                  {"Add Design Problem", "MenuItemAddDesignProblem_Click"},
                  {"Add to Existing Design Problem", "MenuItemAddToDesignProblem_Click"}};
        // Each command is run on a box whose requirement was deleted after the menu opened; the
        // expected error names the handler.
        for (const auto& c : cases) {
            // A fresh project each time, since the previous round deleted the derived requirement.
            project()(window);
            box = box_on(window, TabPage::Requirements, roles.derived, "");
            QVERIFY(box);
            QMenu* menu = ui_testing::right_click(*window.canvas(), *box);
            QVERIFY(menu);
            // Deleted while the menu is open, so the chosen command finds its object gone.
            delete object(roles.derived);
            ui_testing::ScriptedDialogs scripted;
            scripted.script().answer("Error", Answer::Ok);
            QVERIFY(ui_testing::choose(*menu, c.caption));
            settle();
            QCOMPARE(scripted.script().messages().value(0), "No object in " + c.handler);
        }
    }
};

// Creates the application and runs every private slot of RequirementBoxTest, calling cleanup after
// each.
QTEST_MAIN(RequirementBoxTest)
#include "test_requirement_box.moc"
