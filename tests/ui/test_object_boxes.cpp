// The object boxes on the canvas: what a box shows, its common context menu
// over a few projects, each common command judged by the project's saved text
// before and after it and after its undo and redo, and the lifetime of boxes,
// menus and dialogs across rebuilds, undo and redo.
#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <set>

#include "core/constants/gcc.h"
#include "core/model/design_problem.h"
#include "core/model/option.h"
#include "core/model/project.h"
#include "core/model/readiness_level.h"
#include "core/model/user_story.h"
#include "core/platform/platform.h"
#include "core/reference/reference.h"
#include "tests/support/core/built_without_states.h"
#include "tests/support/core/small_project.h"
#include "tests/ui/support/canvas_driver.h"
#include "tests/ui/support/dialog_script.h"
#include "tests/ui/support/ui_test_environment.h"
#include "ui/boxes/box_commands.h"
#include "ui/boxes/box_menu.h"
#include "ui/boxes/box_parts.h"
#include "ui/boxes/box_style.h"
#include "ui/boxes/common_commands.h"
#include "ui/boxes/object_box.h"
#include "ui/boxes/reference_commands.h"
#include "ui/dialogs/input_dialog.h"
#include "ui/dialogs/input_text_box_dialog.h"
#include "ui/main_window/canvas_view.h"
#include "ui/main_window/main_window.h"
#include "ui/theme/scheme.h"
#include "ui/toolkit/app_combo_box.h"
#include "ui/toolkit/app_text_box.h"

using toolkit::Answer;
using ui_testing::boxes_of;
using ui_testing::DialogScript;
using ui_testing::menu_texts;
using ui_testing::right_click;
using ui_testing::saved_text;
using ui_testing::recorded_states;
using ui_testing::settle;
using ui_testing::settle_fixture;

namespace {

// Looks up a node of the current project by uid. The tests read a null result as proof that an
// object was deleted.
Node* object(const std::string& uid) { return GCC::RP->_get_pointer_to_node_with_uid(uid); }

// The first object of the kind whose subject (or, for the project, name) is text.
std::string uid_of(const std::string& kind, const std::string& subject = "") {
    // Scans the project's node map and returns the first uid it yields with the kind. An empty
    // subject matches any object of the kind, and no match gives an empty uid.
    for (const auto& [uid, node] : GCC::RP->get_nd_map())
        if (node->get_nd_type() == kind && (subject.empty() || node->get_subject() == subject)) return uid;
    return {};
}


void gate_example(MainWindow& window) {
    // Loads the built-in gate example through the window's own command, as a user would, then
    // settles it as every fixture does.
    window.run_command(Command::GateExample);
    settle_fixture(window);
}

// A small project: one story with its mandate and requirement R, whose design
// problem has the options motor (proven by an argument with evidence) and
// spring. The evidence holds two references, motor one, the argument only an
// id the table lacks.
void references_project(MainWindow& window) {
    // The whole project is replaced; the window takes the new one through adopt_new_project below.
    delete GCC::RP;
    testing_support::BuiltWithoutStates built_without_states;  // the undo states start at the fixture
    testing_support::SmallProject p;
    Option* motor = p.d->add_child_option("motor", false);
    p.d->add_child_option("spring", false);
    // prove returns the evidence; the two references added next are the ones the evidence holds.
    Evidence* e = p.prove(motor, p.r, 5);
    e->add_reference_to_node("Norm A", "first", "https://a.example", "");
    e->add_reference_to_node("Norm B", "second", "https://b.example", "");
    motor->add_reference_to_node("Drawing", "", "drawing.pdf", "");
    // Replaces the parent's id list with one id that the reference table lacks, giving the case
    // with a reference id but nothing to open.
    e->get_parents().front()->set_ref_ids({987654});
    window.adopt_new_project();
    settle_fixture(window);
}

// The references project whose evidence holds every reference of the table.
void all_linked_project(MainWindow& window) {
    // Every id of the table is set on the evidence, so Link a reference finds nothing left to
    // offer.
    references_project(window);
    std::vector<uint64_t> all;
    for (const auto& [id, reference] : GCC::RP->get_references()) all.push_back(id);
    object(uid_of("EVD"))->set_ref_ids(all);
    // Settled again so the new ids count as part of the fixture.
    settle_fixture(window);
}

// The same without any reference in the project.
void plain_project(MainWindow& window) {
    delete GCC::RP;
    testing_support::BuiltWithoutStates built_without_states;  // the undo states start at the fixture
    testing_support::SmallProject p;
    p.d->add_child_option("motor", false);
    window.adopt_new_project();
    settle_fixture(window);
}

// The box of the uid on the page, drawn from the selected object ("" for none);
// not one of a stack's shadow copies.
ObjectBox* box_on(MainWindow& window, TabPage page, const std::string& uid, const std::string& selected = "") {
    // Clears every selection first, so the page is drawn only from the given object.
    for (const std::string& s : window.selected_uids()) window.deselect_uid(s);
    if (!selected.empty()) window.select_uid(selected);
    window.activate_page(page);
    // Forces a rebuild so the boxes follow the page and selection just set.
    window.request_page_rebuild(false);
    settle();
    // Returns null when the page draws no box for the uid; callers check that with QVERIFY.
    for (ObjectBox* box : boxes_of(*window.canvas(), uid))
        if (!box->description().stack_shadow) return box;
    return nullptr;
}

using Response = DialogScript::Response;

// Takes the links the program hands to the desktop.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    // Registers this object for https links, so QDesktopServices::openUrl calls open instead of
    // starting a browser. The destructor removes the handler again.
    LinkCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~LinkCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

// The tooltip of every common item, "" for those without one (Qt then
// answers the caption).
const std::vector<std::pair<QString, QString>> common_tooltips{
    {"Link a reference", "To link an existing reference"},
    {"Add a reference", "To add a new reference"},
    {"Open a reference", "To open a reference"},
    {"Edit references", "To edit a reference"},
    {"Remove reference",
     "Remove one of the references from this\nobject. The reference will be deleted\nif no other objects link the "
     "reference."},
    {"Copy object", "Copy the UID of this\nobject to the clipboard"},
    {"Paste object", "Create a copy using the\nUID on the clipboard"},
    {"Select object in tree", "Select this object in the main tree"},
    {"Deselect object in tree", "To deselect this object in the main tree"},
    {"Delete object", "Delete the object, including single parent children"},
    {"Edit tooltp text", ""},
    {"Show related objects", ""},
    {"Hide or Show Nodes", ""},
};

// An empty tooltip in the table stands for the caption, since a QAction without its own tooltip
// reports its text.
QString expected_tooltip(const QString& caption) {
    for (const auto& [item, tooltip] : common_tooltips)
        if (item == caption) return tooltip.isEmpty() ? caption : tooltip;
    // An unknown caption yields a marker that no tooltip equals, so the comparison fails and shows
    // both values.
    return QStringLiteral("(not a common item)");
}

// A response that selects one entry of a choice row, presses OK and hands the dialog's result back
// to the script.
Response choose_entry(int row, int entry) {
    return [row, entry](QDialog& dialog) {
        auto& input = static_cast<dialogs::InputDialog&>(dialog);
        input.combo_box(row)->set_selected_index(entry);
        input.press_ok();
        return dialog.result();
    };
}

// Only the listed rows are typed; every other row keeps its default.
Response type_rows(std::vector<std::pair<int, QString>> rows) {
    return [rows](QDialog& dialog) {
        auto& input = static_cast<dialogs::InputDialog&>(dialog);
        for (const auto& [row, text] : rows) input.text_box(row)->set_text(text);
        input.press_ok();
        return dialog.result();
    };
}

// Puts the text into the long text dialog and accepts it directly, without a button press.
Response type_long_text(const QString& text) {
    return [text](QDialog& dialog) {
        static_cast<dialogs::InputTextBoxDialog&>(dialog).text_box()->set_text(text);
        dialog.accept();
        return dialog.result();
    };
}

// Accepts the dialog with its fields as they were shown.
Response press_ok_unchanged() {
    return [](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    };
}

// The common items after the reference items and a separator; the project box offers no Delete
// object.
const QStringList tail_without_delete{"Copy object", "Paste object", "Select object in tree",
                                      "Deselect object in tree", "Edit tooltp text", "Show related objects"};
const QStringList tail{"Copy object",   "Paste object",     "Select object in tree", "Deselect object in tree",
                       "Delete object", "Edit tooltp text", "Show related objects"};
// Shown only when the object holds at least one reference the table has; an id the table lacks is
// not enough.
const QStringList reference_items{"Open a reference", "Edit references", "Remove reference"};

// What a command row does and what it must leave.
struct CommandCase {
    const char* name;
    std::function<void(MainWindow&)> fixture;
    TabPage page;
    std::function<std::string()> box;       // the uid of the box right-clicked
    std::function<std::string()> selected;  // what the page is drawn from ("" nothing)
    QString caption;
    // Arranges what the command meets: the dialogs' answers, the clipboard.
    std::function<void(DialogScript&)> arrange;
    // Compared with recorded_states after the command; zero also skips the undo and redo check.
    size_t states;      // undo states recorded
    bool changes_text;  // the saved text differs afterwards
    // The window is marked saved before the command, so false here means the command recorded a
    // change.
    bool saved;         // the saved flag afterwards
    // Extra checks given the window and the right-clicked uid, run when set.
    std::function<void(MainWindow&, const std::string& uid)> check;
};

std::function<std::string()> none() {
    return [] { return std::string(); };
}
// The uid is found inside a lambda because the object exists only once the case's fixture has
// built the project.
std::function<std::string()> uid(const char* kind, const char* subject = "") {
    return [kind, subject] { return uid_of(kind, subject); };
}
// For commands that open no dialog and need nothing on the clipboard.
std::function<void(DialogScript&)> no_dialogs() {
    return [](DialogScript&) {};
}

}  // namespace

class ObjectBoxesTest : public QObject {
    Q_OBJECT
    ui_testing::UiTestEnvironment environment;

    // Runs one case in order: fixture, box, the menu command under scripted dialogs, then the
    // checks, and last undo and redo.
    void run_command_case(const CommandCase& c) {
        MainWindow window;
        ui_testing::show_with_pages(window);
        c.fixture(window);
        const std::string target = c.box();
        ObjectBox* box = box_on(window, c.page, target, c.selected());
        QVERIFY2(box, c.name);
        // Marks the project saved, so the flag afterwards tells whether the command recorded a
        // change.
        window.set_saved(true);
        const std::string before = saved_text();
        {
            // Scoped to the command alone; the later checks and the undo and redo run without this
            // script.
            ui_testing::ScriptedDialogs scripted;
            c.arrange(scripted.script());
            QMenu* menu = right_click(*window.canvas(), *box);
            QVERIFY2(menu, c.name);
            QVERIFY2(ui_testing::choose(*menu, c.caption), c.name);
            // Lets queued work from the command, such as a rebuild, run before the saved text is
            // read.
            settle();
        }
        const std::string after = saved_text();
        QVERIFY2(recorded_states() == c.states, c.name);
        QVERIFY2((after != before) == c.changes_text, c.name);
        QVERIFY2(window.is_saved() == c.saved, c.name);
        if (c.check) c.check(window, target);
        // A failed check, or a command that recorded nothing, skips undo and redo, since there is
        // no state to step through.
        if (QTest::currentTestFailed() || c.states == 0) return;
        // Undoes and redoes the recorded states, expecting the saved text before and after the
        // command.
        ui_testing::check_undo_and_redo(window, c.states, before, after, c.name);
    }

private slots:
    void cleanup() {
        // Kind commands installed by a slot are removed, so the next slot starts with only the
        // common menu.
        boxes::remove_all_kind_commands();
        ui_testing::UiTestEnvironment::reset();
    }

    void box_shows_its_object() {
        ui_testing::ScriptedDialogs unexpected;  // any dialog not scripted fails the test
        MainWindow window;
        ui_testing::show_with_pages(window);
        references_project(window);
        const std::string motor = uid_of("OPT", "motor");
        // Markup in the tooltip, used below to check that model text is escaped.
        object(motor)->set_tooltip_txt("<b>why</b>");
        object(motor)->add_comment("A", "note");
        ObjectBox* box = box_on(window, TabPage::Options, motor);
        QVERIFY(box);
        // motor, proven by the argument and its evidence, is titled Optimal Option; spring below
        // is a plain Option.
        QCOMPARE(box->face().title, std::string("Optimal Option"));
        // The box's position and size must equal the rectangle in its description.
        QCOMPARE(QRectF(box->pos(), box->boundingRect().size()),
                 QRectF(box->description().rect.x, box->description().rect.y, box->description().rect.width,
                        box->description().rect.height));
        QCOMPARE(box->text_area()->scroll().text(), QString::fromStdString(object(motor)->get_txt()));
        // Model text is shown literally in tooltips.
        QVERIFY(box->text_area()->toolTip().contains(QStringLiteral("&lt;b&gt;why")));
        // motor has children, so its readiness picture is visible with a tooltip.
        QVERIFY(box->readiness_picture()->isVisible());
        QCOMPARE(box->readiness_picture()->toolTip().isEmpty(), false);
        // With a comment present, the button offers to show and edit; spring without comments
        // offers to add one.
        QCOMPARE(box->comment_button()->toolTip(), QStringLiteral("Show and Edit comments."));

        // The spring option has no children: no readiness picture.
        ObjectBox* spring = box_on(window, TabPage::Options, uid_of("OPT", "spring"));
        QVERIFY(spring);
        QVERIFY(!spring->readiness_picture()->isVisible());
        QCOMPARE(spring->comment_button()->toolTip(), QStringLiteral("Add a comment."));
        QCOMPARE(spring->face().title, std::string("Option"));

        // The comment button opens the comments of the object, beside the box.
        std::string opened;
        MainWindow::SecondaryWindows popup;
        // Replaces the comment popup with a recorder of the uid it is opened for.
        popup.comment_popup = [&](const std::string& uid, const QPoint&) { opened = uid; };
        window.install_secondary_windows(popup);
        const QPointF centre = spring->comment_button()->sceneBoundingRect().center();
        // Scrolls the box into view so the click at its button's centre lands on it.
        window.canvas()->ensureVisible(spring);
        QTest::mouseClick(window.canvas()->viewport(), Qt::LeftButton, {}, window.canvas()->mapFromScene(centre));
        QCOMPARE(opened, uid_of("OPT", "spring"));
    }

    // Every title ends before the readiness picture: whole where it fits,
    // otherwise its beginning and an ellipsis.
    void kind_titles_end_before_the_readiness_picture() {
        MainWindow window;
        ui_testing::show_with_pages(window);
        gate_example(window);
        std::set<std::string> shortened;
        for (const TabPage page : {TabPage::Requirements, TabPage::Problems, TabPage::Options}) {
            window.activate_page(page);
            settle();
            for (const ObjectBox* box : ui_testing::boxes_on(*window.canvas())) {
                // Only boxes that show a readiness picture are checked, since the picture limits
                // the title's room.
                if (!box->readiness_picture()->isVisible()) continue;
                const QString title = QString::fromStdString(box->face().title);
                const QString shown = box->shown_title();
                const QFontMetrics metrics(box->title_font());
                // The room runs up to 3 pixels before the picture's left edge.
                const int room = static_cast<int>(box->readiness_picture()->pos().x()) - 3;
                QVERIFY2(metrics.horizontalAdvance(shown) <= room, qPrintable(shown));
                if (metrics.horizontalAdvance(title) <= room) {
                    QCOMPARE(shown, title);
                } else {
                    // 0x2026 is the ellipsis character; the shown text without it must begin the
                    // full title.
                    QVERIFY2(shown.endsWith(QChar(0x2026)) && title.startsWith(shown.chopped(1)), qPrintable(shown));
                    shortened.insert(box->face().title);
                }
            }
        }
        // At least this long title must be shortened, so the test cannot pass on short titles
        // alone.
        QVERIFY(shortened.count("Top Level Requirement"));
    }

    // A kept box whose object changed since it was drawn shows the object as
    // it is now from its first pixel, whoever draws it: fill and border as
    // well as the title.
    void stale_box_draws_its_object_as_it_is_now() {
        MainWindow window;
        ui_testing::show_with_pages(window);
        references_project(window);
        ObjectBox* kept = box_on(window, TabPage::Options, uid_of("OPT", "motor"));
        QVERIFY(kept);
        // Before the change, motor is drawn in the optimal option's colours.
        QCOMPARE(kept->face().colours, page_geometry::BoxColours::OptionOptimal);
        // The option is no longer valid: other colours and another title.
        ReadinessLevel::set_reqd_level(9);
        // Marks the kept box stale, so painting must read its object again.
        kept->mark_stale();
        const auto drawing = [](ObjectBox& box) {
            // Renders only the box's scene rectangle onto white, in an image of the box's size, so
            // two boxes compare pixel for pixel.
            QImage image(box.boundingRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            box.scene()->render(&painter, QRectF(image.rect()), box.sceneBoundingRect());
            return image;
        };
        // Drawn by the scene alone, without the canvas bringing it up to date first.
        const QImage shown = drawing(*kept);
        QGraphicsScene fresh_scene;
        // A new box from the same description, built after the change, is the reference for how
        // the object looks now.
        auto* fresh = new ObjectBox(kept->description(), BoxStyle::current());
        fresh_scene.addItem(fresh);
        QCOMPARE(fresh->face().colours, page_geometry::BoxColours::OptionInvalid);
        QCOMPARE(shown, drawing(*fresh));
    }

    void common_menu_over_projects() {
        ui_testing::ScriptedDialogs unexpected;  // any dialog not scripted fails the test
        struct MenuCase {
            const char* name;
            std::function<void(MainWindow&)> fixture;
            TabPage page;
            std::function<std::string()> box;
            std::function<std::string()> selected;
            QStringList expected;
        };
        const QStringList link_add{"Link a reference", "Add a reference"};
        // Each case lists the expected captions in order, with "-" for a separator.
        const std::vector<MenuCase> cases{
            {"project box: no deletion", references_project, TabPage::Project, uid("PRJ"), none(),
             link_add + QStringList{"-"} + tail_without_delete},
            {"no references in the project: nothing to link", plain_project, TabPage::Options, uid("OPT", "motor"),
             none(), QStringList{"Add a reference", "-"} + tail},
            {"one reference", references_project, TabPage::Options, uid("OPT", "motor"), none(),
             link_add + reference_items + QStringList{"-"} + tail},
            {"two references", references_project, TabPage::Validation, uid("EVD"), uid("OPT", "motor"),
             link_add + reference_items + QStringList{"-"} + tail},
            {"only an id the table lacks", references_project, TabPage::Validation, uid("ARG"), uid("OPT", "motor"),
             link_add + QStringList{"-"} + tail},
            {"stacked options of the V-diagram", references_project, TabPage::VDiagram, uid("OPT", "motor"), none(),
             link_add + reference_items + QStringList{"-"} + tail + QStringList{"-", "Hide or Show Nodes"}},
            {"stacked stories of the gate example", gate_example, TabPage::VDiagram,
             [] { return uid_of("USY"); }, none(), link_add + QStringList{"-"} + tail + QStringList{"-", "Hide or Show Nodes"}},
        };
        for (const MenuCase& c : cases) {
            MainWindow window;
            ui_testing::show_with_pages(window);
            c.fixture(window);
            ObjectBox* box = box_on(window, c.page, c.box(), c.selected());
            QVERIFY2(box, c.name);
            QMenu* menu = right_click(*window.canvas(), *box);
            QVERIFY2(menu, c.name);
            const QStringList texts = menu_texts(*menu);
            // Every item that is not a separator must carry its tooltip from common_tooltips.
            for (const QAction* action : menu->actions())
                if (!action->isSeparator()) QCOMPARE(action->toolTip(), expected_tooltip(action->text()));
            menu->close();
            // Prints the actual captions before the check, so a mismatch shows what appeared.
            if (texts != c.expected) qWarning() << c.name << texts;
            QVERIFY2(texts == c.expected, c.name);
            // Lets the closed menu and the window go before the next case builds its own.
            settle();
        }
    }

    void kinds_put_their_items_before_the_common_ones() {
        ui_testing::ScriptedDialogs unexpected;  // any dialog not scripted fails the test
        int double_clicks = 0;
        // The first handler adds the kind's own item to the menu. The second runs on double click
        // and counts only calls that have a node.
        boxes::install_kind_commands(page_geometry::NodeKind::Option,
                                     {[](QMenu& menu, const BoxCommandContext&, Node&) {
                                          boxes::add_item(menu, {"Kind command", "its tooltip"}, [] {});
                                      },
                                      [&](const BoxCommandContext& context) {
                                          if (context.node()) ++double_clicks;
                                      }});
        MainWindow window;
        ui_testing::show_with_pages(window);
        plain_project(window);
        ObjectBox* box = box_on(window, TabPage::Options, uid_of("OPT", "motor"));
        QVERIFY(box);
        QMenu* menu = right_click(*window.canvas(), *box);
        QVERIFY(menu);
        // The kind's items come first, then a separator, then the common items.
        QCOMPARE(menu_texts(*menu), QStringList({"Kind command", "-", "Add a reference", "-"}) + tail);
        QCOMPARE(menu->actions().front()->toolTip(), QStringLiteral("its tooltip"));
        menu->close();
        const QPoint at = window.canvas()->mapFromScene(box->sceneBoundingRect().center());
        QTest::mouseDClick(window.canvas()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(double_clicks, 0);  // it runs once the click's handler has returned
        settle();
        QCOMPARE(double_clicks, 1);
    }

    void commands_change_the_project_as_its_saved_text_shows() {
        const auto gate_option = [](const char* subject) { return uid("OPT", subject); };
        const std::vector<CommandCase> cases{
            {"copy object", gate_example, TabPage::Options, gate_option("Guard"), none(), "Copy object", no_dialogs(),
             0, false, true,
             [](MainWindow&, const std::string& uid) {
                 // Copy puts the uid on the clipboard and records nothing.
                 QCOMPARE(platform::services().clipboard_text(), uid);
             }},
            {"paste an option below a design problem", gate_example, TabPage::Options, uid("DPR"), none(),
             "Paste object",
             [](DialogScript&) { platform::services().set_clipboard_text(uid_of("OPT", "weapon")); }, 1, true, false,
             [](MainWindow&, const std::string& uid) {
                 // Door, Guard and the copy of the weapon.
                 QCOMPARE(static_cast<DesignProblem*>(object(uid))->get_child_options(false).size(), size_t{3});
             }},
            {"paste a clipboard that names no object", gate_example, TabPage::Options, uid("DPR"), none(),
             "Paste object", [](DialogScript&) { platform::services().set_clipboard_text("no such object"); }, 0,
             false, true, {}},
            {"paste an object onto itself", gate_example, TabPage::Options, gate_option("Guard"), none(),
             "Paste object", [](DialogScript&) { platform::services().set_clipboard_text(uid_of("OPT", "Guard")); },
             0, false, true, {}},
            {"select in tree", gate_example, TabPage::Options, gate_option("Guard"), none(), "Select object in tree",
             no_dialogs(), 1, false, true,
             [](MainWindow& window, const std::string& uid) {
                 // Selecting records one state but leaves the saved text unchanged.
                 QCOMPARE(window.selected_uids(), std::vector<std::string>{uid});
                 QVERIFY(GCC::RP->get_sel_uids().count(uid));
             }},
            {"select what is selected", gate_example, TabPage::Options, gate_option("Guard"), gate_option("Guard"),
             "Select object in tree", no_dialogs(), 0, false, true, {}},
            {"deselect what is selected", gate_example, TabPage::Options, gate_option("Guard"), gate_option("Guard"),
             "Deselect object in tree", no_dialogs(), 1, false, true,
             [](MainWindow& window, const std::string&) { QVERIFY(window.selected_uids().empty()); }},
            {"deselect what is not selected", gate_example, TabPage::Options, gate_option("Guard"), none(),
             "Deselect object in tree", no_dialogs(), 0, false, true, {}},
            {"delete an object that takes nothing along", gate_example, TabPage::Validation, uid("EVD"),
             gate_option("Laminated Wood"), "Delete object", no_dialogs(), 1, true, false,
             [](MainWindow& window, const std::string& uid) {
                 // The evidence is gone from the project and has no box left on the canvas.
                 QVERIFY(!object(uid));
                 QVERIFY(boxes_of(*window.canvas(), uid).empty());
             }},
            {"delete cancelled at the warning", gate_example, TabPage::Options, gate_option("Guard"), none(),
             "Delete object", [](DialogScript& s) { s.answer("Warning", Answer::Cancel); }, 0, false, true, {}},
            {"delete with what it takes along", gate_example, TabPage::Options, gate_option("Guard"), none(),
             "Delete object", [](DialogScript& s) { s.answer("Warning", Answer::Ok); }, 1, true, false,
             [](MainWindow&, const std::string& uid) { QVERIFY(!object(uid)); }},
            {"edit the tooltip", gate_example, TabPage::Options, gate_option("Guard"), none(), "Edit tooltp text",
             [](DialogScript& s) { s.expect("Modify ToolTip Text", type_long_text("A guard\nat the gate")); }, 1,
             true, false,
             [](MainWindow& window, const std::string& uid) {
                 // The tooltip is stored exactly as typed, line break included.
                 QCOMPARE(object(uid)->get_tooltip_txt(), std::string("A guard\nat the gate"));
                 // Nothing is rebuilt; the box shows the new tooltip at once.
                 QVERIFY(boxes_of(*window.canvas(), uid).front()->text_area()->toolTip().contains("at the gate"));
             }},
            {"edit the tooltip while the page is drawn anew", gate_example, TabPage::Options, gate_option("Guard"),
             none(), "Edit tooltp text",
             [](DialogScript& s) {
                 s.expect("Modify ToolTip Text", [](QDialog& dialog) {
                     // The page is rebuilt while the dialog is still open; the edit must still
                     // reach the box drawn by that rebuild.
                     main_window()->request_page_rebuild(true);
                     settle();
                     return type_long_text("drawn meanwhile")(dialog);
                 });
             },
             1, true, false,
             [](MainWindow& window, const std::string& uid) {
                 QVERIFY(boxes_of(*window.canvas(), uid).front()->text_area()->toolTip().contains("drawn meanwhile"));
             }},
            {"an empty tooltip brings back the default", gate_example, TabPage::Options, gate_option("back-up"),
             none(), "Edit tooltp text", [](DialogScript& s) { s.expect("Modify ToolTip Text", type_long_text("")); },
             1, true, false,
             [](MainWindow& window, const std::string& uid) {
                 // An empty tooltip stores the project default, and the box then shows no tooltip
                 // at all.
                 QCOMPARE(object(uid)->get_tooltip_txt(), GCC::default_ttt);
                 QVERIFY(boxes_of(*window.canvas(), uid).front()->text_area()->toolTip().isEmpty());
             }},
            {"an unchanged tooltip records nothing", gate_example, TabPage::Options, gate_option("back-up"), none(),
             "Edit tooltp text", [](DialogScript& s) { s.expect("Modify ToolTip Text", press_ok_unchanged()); }, 0,
             false, true, {}},
            {"link a reference", references_project, TabPage::Options, gate_option("motor"), none(),
             "Link a reference", [](DialogScript& s) { s.expect("Select Reference", choose_entry(0, 1)); }, 1, true,
             false,
             [](MainWindow&, const std::string& uid) {
                 // motor started with one reference; entry 1 of the offered list turns out to be
                 // Norm B, appended as the second id.
                 const auto& ids = object(uid)->get_ref_ids();
                 QCOMPARE(ids.size(), size_t{2});
                 QCOMPARE(GCC::RP->get_reference(ids.back())->name(), std::string("Norm B"));
             }},
            {"link the one reference left", references_project, TabPage::Validation, uid("EVD"),
             gate_option("motor"), "Link a reference",
             [](DialogScript& s) { s.expect("Select Reference", choose_entry(0, 0)); }, 1, true, false,
             [](MainWindow&, const std::string& uid) { QCOMPARE(object(uid)->get_ref_ids().size(), size_t{3}); }},
            {"link when everything is linked", all_linked_project, TabPage::Validation, uid("EVD"),
             gate_option("motor"), "Link a reference", [](DialogScript& s) { s.answer("Information", Answer::Ok); },
             0, false, true, {}},
            {"add a reference", references_project, TabPage::Options, gate_option("spring"), none(),
             "Add a reference",
             [](DialogScript& s) {
                 // Only the name and link rows are typed; the other rows keep their defaults.
                 s.expect("Define Reference", type_rows({{0, "Sheet"}, {2, "https://c.example"}}));
             },
             1, true, false,
             [](MainWindow&, const std::string& uid) {
                 const auto& ids = object(uid)->get_ref_ids();
                 QCOMPARE(ids.size(), size_t{1});
                 QCOMPARE(GCC::RP->get_reference(ids.front())->link(), std::string("https://c.example"));
             }},
            {"edit the only reference", references_project, TabPage::Options, gate_option("motor"), none(),
             "Edit references", [](DialogScript& s) { s.expect("Define Reference", type_rows({{0, "Plan"}})); }, 1,
             true, false,
             [](MainWindow&, const std::string& uid) {
                 QCOMPARE(GCC::RP->get_reference(object(uid)->get_ref_ids().front())->name(), std::string("Plan"));
             }},
            {"remove one of two references", references_project, TabPage::Validation, uid("EVD"),
             gate_option("motor"), "Remove reference",
             [](DialogScript& s) { s.expect("Select Reference", choose_entry(0, 1)); }, 1, true, false,
             [](MainWindow&, const std::string& uid) {
                 // Removing Norm B, which nothing else linked, shrinks the table from three
                 // references to two.
                 const auto& ids = object(uid)->get_ref_ids();
                 QCOMPARE(ids.size(), size_t{1});
                 QCOMPARE(GCC::RP->get_reference(ids.front())->name(), std::string("Norm A"));
                 QCOMPARE(GCC::RP->get_references().size(), size_t{2});
             }},
            {"the shown option chosen again", references_project, TabPage::VDiagram, gate_option("motor"), none(),
             "Hide or Show Nodes", [](DialogScript& s) { s.expect("Select Shown Option", choose_entry(0, 0)); }, 0,
             false, true, {}},
            {"an option deleted while the choice is open is never shown", references_project, TabPage::VDiagram,
             gate_option("motor"), none(), "Hide or Show Nodes",
             [](DialogScript& s) {
                 s.expect("Select Shown Option", [](QDialog& dialog) {
                     // spring is deleted while the choice is open. Choosing entry 1 afterwards
                     // must not leave a uid of a deleted object among the shown ones.
                     delete object(uid_of("OPT", "spring"));
                     return choose_entry(0, 1)(dialog);
                 });
             },
             0, true, true,
             [](MainWindow&, const std::string& uid) {
                 // Every shown uid must still name an object, and motor stays shown.
                 for (const std::string& shown : GCC::RP->get_shown_uids()) QVERIFY(object(shown));
                 QVERIFY(GCC::RP->get_shown_uids().count(uid));
             }},
            {"another option shown", references_project, TabPage::VDiagram, gate_option("motor"), none(),
             "Hide or Show Nodes", [](DialogScript& s) { s.expect("Select Shown Option", choose_entry(0, 1)); }, 1,
             false, false,
             [](MainWindow& window, const std::string& uid) {
                 // Entry 1 switches the shown option from motor to spring, and spring gets a box.
                 const std::string spring = uid_of("OPT", "spring");
                 QVERIFY(GCC::RP->get_shown_uids().count(spring));
                 QVERIFY(!GCC::RP->get_shown_uids().count(uid));
                 QVERIFY(!boxes_of(*window.canvas(), spring).empty());
             }},
        };
        // Stops at the first failing case. A QVERIFY inside run_command_case only returns from
        // that method, so the failure is checked here.
        for (const CommandCase& c : cases) {
            run_command_case(c);
            if (QTest::currentTestFailed()) return;
        }
    }

    void open_a_reference_hands_its_link_to_the_desktop_and_records_nothing() {
        ui_testing::ScriptedDialogs unexpected;  // any dialog not scripted fails the test
        LinkCatcher links;
        MainWindow window;
        ui_testing::show_with_pages(window);
        references_project(window);
        const std::string motor = uid_of("OPT", "motor");
        // motor's only reference gets an https link, so the catcher receives it instead of the
        // desktop.
        GCC::RP->get_reference(object(motor)->get_ref_ids().front())->set_link("https://drawing.example");
        settle_fixture(window);
        const std::string before = saved_text();

        // One reference: opened without a question.
        QVERIFY(ui_testing::choose_on(*window.canvas(), *box_on(window, TabPage::Options, motor), "Open a reference"));
        QCOMPARE(links.opened, QList<QUrl>{QUrl("https://drawing.example")});
        // Two: the user chooses which.
        {
            ui_testing::ScriptedDialogs scripted;
            // With two references the choice dialog appears, and entry 1, Norm B's link, is
            // opened.
            scripted.script().expect("Select Reference", choose_entry(0, 1));
            ObjectBox* evidence = box_on(window, TabPage::Validation, uid_of("EVD"), motor);
            QVERIFY(evidence);
            QVERIFY(ui_testing::choose_on(*window.canvas(), *evidence, "Open a reference"));
        }
        QCOMPARE(links.opened.size(), 2);
        QCOMPARE(links.opened.back(), QUrl("https://b.example"));
        settle();
        // Opening links changes nothing: no states, the same saved text, and still saved.
        QCOMPARE(recorded_states(), size_t{0});
        QCOMPARE(saved_text(), before);
        QVERIFY(window.is_saved());
    }

    // The ending of a kind's own edit dialog: nothing, the boxes of the object
    // refilled in place, or the page drawn anew (which keeps a box whose
    // place did not change).
    void kind_edit_refills_its_boxes_or_rebuilds_the_page() {
        struct EditCase {
            const char* name;
            bool changed, structural;
            size_t states;
            bool page_drawn;
        };
        // The last case asks for a structural update while telling that nothing changed. It still
        // expects one state and a rebuild, but no change in the saved text.
        const EditCase cases[] = {
            {"nothing changed", false, false, 0, false},
            {"the object's own text", true, false, 1, false},
            {"the structure", true, true, 1, true},
            {"the structure, told unchanged", false, true, 1, true},
        };
        for (const EditCase& c : cases) {
            // Copies the case's flags into locals that the double-click handler captures by
            // reference.
            bool structural = c.structural, changed = c.changed;
            boxes::install_kind_commands(page_geometry::NodeKind::Option,
                                         {{}, [&](const BoxCommandContext& context) {
                                              Node* node = context.node();
                                              // A real change renames motor to wheel, so the saved
                                              // text differs.
                                              if (changed) node->set_subject("wheel", false);
                                              boxes::conditional_update(context, changed, structural, {node});
                                          }});
            MainWindow window;
            ui_testing::show_with_pages(window);
            plain_project(window);
            const std::string motor = uid_of("OPT", "motor");
            // QPointer becomes null if the box is deleted; every case expects the box to survive.
            QPointer<ObjectBox> box = box_on(window, TabPage::Options, motor);
            QVERIFY2(box, c.name);
            const std::string before = saved_text();
            // Counts pageRebuilt signals, to tell a rebuild from a refill in place.
            QSignalSpy drawn(&window, &MainWindow::pageRebuilt);
            box->double_click();
            settle();
            QVERIFY2(recorded_states() == c.states, c.name);
            QVERIFY2(box, c.name);
            QVERIFY2((drawn.count() > 0) == c.page_drawn, c.name);
            // The window counts as saved exactly when nothing was recorded.
            QVERIFY2(window.is_saved() == (c.states == 0), c.name);
            QVERIFY2((saved_text() != before) == c.changed, c.name);
            const std::vector<ObjectBox*> shown = boxes_of(*window.canvas(), motor);
            // Whether refilled or rebuilt, exactly one box shows motor with its current text.
            QVERIFY2(shown.size() == 1, c.name);
            QVERIFY2(shown.front()->text_area()->scroll().text() == QString::fromStdString(object(motor)->get_txt()),
                     c.name);
            // Removes this case's handler before the next case installs its own.
            boxes::remove_all_kind_commands();
        }
    }

    void secondary_windows_open_for_the_box() {
        ui_testing::ScriptedDialogs unexpected;  // any dialog not scripted fails the test
        MainWindow window;
        ui_testing::show_with_pages(window);
        gate_example(window);
        std::string related;
        std::vector<std::string> candidates;
        MainWindow::SecondaryWindows recorders;
        recorders.related_objects = [&](const std::string& uid, const QPoint&) { related = uid; };
        // Records the candidate uids passed to the hide/show window.
        recorders.hide_show = [&](const std::vector<std::string>& uids, const QPoint&) { candidates = uids; };
        window.install_secondary_windows(recorders);
        const std::string guard = uid_of("OPT", "Guard");
        ObjectBox* box = box_on(window, TabPage::Options, guard);
        QVERIFY(ui_testing::choose_on(*window.canvas(), *box, "Show related objects"));
        QCOMPARE(related, guard);

        // Stacked stories choose in the hide/show window among all candidates.
        box = box_on(window, TabPage::VDiagram, uid_of("USY"));
        // The stacked story box carries the hide/show command along with its alternatives.
        QVERIFY(box && box->description().hide_show_command);
        QVERIFY(ui_testing::choose_on(*window.canvas(), *box, "Hide or Show Nodes"));
        // The window receives every alternative of the box, not only the shown one.
        QCOMPARE(candidates, box->description().alternatives);
        QCOMPARE(recorded_states(), size_t{0});
    }

    void delete_warning_lists_what_the_deletion_removes() {
        MainWindow window;
        ui_testing::show_with_pages(window);
        delete GCC::RP;
        testing_support::SmallProject p;
        // A second requirement with its own design problem d2, which holds spring, beside d with
        // motor.
        Requirement* r2 = p.mandate->add_f_requirement(p.story, true);
        DesignProblem* d2 = r2->add_designproblem();
        Option* o1 = p.d->add_child_option("motor", false);
        d2->add_child_option("spring", false);
        // motor's integration requirement, which the warning must list.
        const std::string i1 = o1->get_integration_requirement()->get_short_txt(0);
        window.adopt_new_project();
        settle_fixture(window);
        ObjectBox* box = box_on(window, TabPage::Options, d2->get_uid());
        QVERIFY(box);
        ui_testing::ScriptedDialogs scripted;
        // Cancelling is enough, since only the warning's text is checked.
        scripted.script().answer("Warning", Answer::Cancel);
        QVERIFY(ui_testing::choose_on(*window.canvas(), *box, "Delete object"));
        QCOMPARE(scripted.script().messages().size(), 1);
        const QString warning = scripted.script().messages().front();
        // The problem's option goes, and with one sibling left both problems'
        // options lose their integration requirements.
        QVERIFY(warning.startsWith("Deletion will also delete the following\nobjects and their children:\n\n"));
        QVERIFY(warning.contains(QString::fromStdString("- " + i1 + "\n")));
        // Three listed items in all, matching the comment above.
        QCOMPARE(warning.count(QStringLiteral("\n- ")), 3);
    }

    // The delete warning is a warning box: Return on it confirms the deletion.
    void delete_warning_is_confirmed_by_enter() {
        MainWindow window;
        ui_testing::show_with_pages(window);
        delete GCC::RP;
        testing_support::BuiltWithoutStates built_without_states;  // the undo states start at the fixture
        testing_support::SmallProject p;
        Option* o = p.d->add_child_option("motor", false);
        Option* sub = o->add_sub_option("wheel");
        const std::string sub_uid = sub->get_uid();
        window.adopt_new_project();
        settle_fixture(window);
        const std::string before = saved_text();
        ObjectBox* box = box_on(window, TabPage::Options, o->get_uid());
        QVERIFY(box);
        ui_testing::ScriptedDialogs scripted;
        // Shows the warning for real and presses Return on it, so confirming by keyboard is what
        // deletes.
        scripted.script().expect("Warning", [](QDialog& dialog) {
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            if (QTest::qWaitForWindowActive(&dialog)) QTest::keyClick(&dialog, Qt::Key_Return);
            return dialog.result();
        });
        QVERIFY(ui_testing::choose_on(*window.canvas(), *box, "Delete object"));
        settle();
        // The one scripted warning was consumed.
        QCOMPARE(scripted.script().pending(), 0);
        // The sub option went along with its parent.
        QVERIFY(!GCC::RP->_get_pointer_to_node_with_uid(sub_uid));
        const std::string after = saved_text();
        QVERIFY(after != before);
        // Undo brings back the text before the deletion, and redo the text after it.
        QVERIFY(window.run_command(Command::Undo));
        settle();
        QCOMPARE(saved_text(), before);
        QVERIFY(window.run_command(Command::Redo));
        settle();
        QCOMPARE(saved_text(), after);
    }

    void deleting_the_only_sub_option_names_where_its_arguments_go() {
        MainWindow window;
        ui_testing::show_with_pages(window);
        delete GCC::RP;
        testing_support::BuiltWithoutStates built_without_states;  // the undo states start at the fixture
        testing_support::SmallProject p;
        Option* o = p.d->add_child_option("motor", false);
        Option* sub = o->add_sub_option("wheel");
        // The argument proves the sub option, so deleting that option must move the argument
        // rather than drop it.
        p.prove(sub, p.r, 5);
        window.adopt_new_project();
        settle_fixture(window);
        const std::string argument = uid_of("ARG");
        ObjectBox* box = box_on(window, TabPage::Options, sub->get_uid());
        QVERIFY(box);
        ui_testing::ScriptedDialogs scripted;
        scripted.script().answer("Warning", Answer::Ok);
        QVERIFY(ui_testing::choose_on(*window.canvas(), *box, "Delete object"));
        settle();
        QVERIFY(scripted.script().messages().front().contains("will be linked to the motor Option:\n\n- "));
        // The argument survives the deletion, and exactly one state is recorded.
        QVERIFY(object(argument));
        QCOMPARE(recorded_states(), size_t{1});
    }

    // ---- Lifetime (AddressSanitizer watches these) ----

    void command_that_rebuilds_the_page_releases_its_box_safely() {
        MainWindow window;
        ui_testing::show_with_pages(window);
        gate_example(window);
        ui_testing::ScriptedDialogs no_dialogs;
        const std::string evidence = uid_of("EVD");
        ObjectBox* box = box_on(window, TabPage::Validation, evidence, uid_of("OPT", "Laminated Wood"));
        // QPointer follows the box's deletion instead of dangling.
        QPointer<ObjectBox> watched(box);
        QMenu* menu = right_click(*window.canvas(), *box);
        QVERIFY(ui_testing::choose(*menu, "Delete object"));
        // The box hides at once and goes with the rebuild.
        QVERIFY(watched && !watched->isVisible());
        settle();
        // After settle the rebuild has run and released the box.
        QVERIFY(!watched);
        QVERIFY(boxes_of(*window.canvas(), evidence).empty());
    }

    void undo_and_redo_with_a_menu_and_a_dialog_open() {
        ui_testing::ScriptedDialogs unexpected;  // any dialog not scripted fails the test
        MainWindow window;
        ui_testing::show_with_pages(window);
        gate_example(window);
        const std::string guard = uid_of("OPT", "Guard");
        ObjectBox* box = box_on(window, TabPage::Options, guard);
        // The tooltip edit is undone while a menu of the box is open: the
        // rebuild closes the menu, which is released; the box stays where it
        // is and shows its object as the undo left it. A command the menu
        // still delivers before that finds the object rebuilt by the undo.
        {
            ui_testing::ScriptedDialogs scripted;
            scripted.script().expect("Modify ToolTip Text", type_long_text("first"));
            // Sets the tooltip first, so there is an edit to undo.
            QVERIFY(ui_testing::choose_on(*window.canvas(), *box, "Edit tooltp text"));
        }
        // The box after that edit, held by QPointer since the undo may drop it.
        QPointer<ObjectBox> old_box = boxes_of(*window.canvas(), guard).front();
        QPointer<QMenu> menu = right_click(*window.canvas(), *old_box);
        QVERIFY(menu);
        QPointer<QAction> edit;
        // Keeps the menu's edit action to fire it after the undo.
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Edit tooltp text")) edit = action;
        QVERIFY(window.run_command(Command::Undo));
        QCoreApplication::processEvents();  // the rebuild; what it dropped is released later
        QCOMPARE(object(guard)->get_tooltip_txt(), GCC::default_ttt);
        // The menu is closed but not yet deleted, and both the action and the box still exist.
        QVERIFY(menu && !menu->isVisible() && edit && old_box);
        {
            ui_testing::ScriptedDialogs scripted;
            scripted.script().expect("Modify ToolTip Text", type_long_text("second"));
            // Fires the closed menu's action after the undo; it must edit the object as the undo
            // rebuilt it.
            ui_testing::trigger(*edit);
        }
        QCOMPARE(object(guard)->get_tooltip_txt(), std::string("second"));
        settle();
        // After settle the menu has been released.
        QVERIFY(!menu);
        QVERIFY(old_box);
        // The same box stays on the canvas and shows the new tooltip.
        QCOMPARE(boxes_of(*window.canvas(), guard), std::vector<ObjectBox*>{old_box.data()});
        QCOMPARE(old_box->face().tooltip, std::string("second"));

        // A redo while a dialog of a command is open: the object the command
        // started from is gone when the dialog closes, and nothing is done.
        const std::string evidence = uid_of("EVD");
        const std::string wood = uid_of("OPT", "Laminated Wood");
        box = box_on(window, TabPage::Validation, evidence, wood);
        // Deletes the evidence and then undoes that, so a redo would delete it again.
        QVERIFY(ui_testing::choose_on(*window.canvas(), *box, "Delete object"));
        settle();
        QVERIFY(window.run_command(Command::Undo));
        settle();
        QVERIFY(object(evidence));
        box = box_on(window, TabPage::Validation, evidence, wood);
        // The state count before the late edit, to show that the edit records nothing.
        const size_t states = GCC::RP->get_state_count();
        {
            ui_testing::ScriptedDialogs scripted;
            // The dialog's own event loop runs the rebuild the redo asks for.
            scripted.script().expect("Modify ToolTip Text", [&](QDialog& dialog) {
                // The redo deletes the evidence while the tooltip dialog for it is still open.
                window.run_command(Command::Redo);
                QCoreApplication::processEvents();
                return type_long_text("too late")(dialog);
            });
            QVERIFY(ui_testing::choose_on(*window.canvas(), *box, "Edit tooltp text"));
        }
        settle();
        QVERIFY(!object(evidence));
        // The evidence stays deleted and no state was added.
        QCOMPARE(GCC::RP->get_state_count(), states);
    }

    void deleting_an_object_that_other_boxes_show() {
        ui_testing::ScriptedDialogs unexpected;  // any dialog not scripted fails the test
        MainWindow window;
        ui_testing::show_with_pages(window);
        delete GCC::RP;
        testing_support::BuiltWithoutStates built_without_states;  // the undo states start at the fixture
        testing_support::SmallProject p;
        // A second story sharing the first one's verb and capability puts R in both rows.
        UserStory* twin = GCC::RP->add_user_story("close", "quickly", "gate", "", false);
        twin->set_verb_cap(p.story->get_verb_cap());
        window.adopt_new_project();
        settle_fixture(window);
        const std::string r = p.r->get_uid();
        window.activate_page(TabPage::Project);
        window.request_page_rebuild(false);
        settle();
        std::vector<ObjectBox*> shown = boxes_of(*window.canvas(), r);
        // R is drawn twice on the project page, once for each story.
        QCOMPARE(shown.size(), size_t{2});
        QPointer<ObjectBox> other = shown.back();
        {
            ui_testing::ScriptedDialogs scripted;
            scripted.script().answer("Warning", Answer::Ok);
            QVERIFY(ui_testing::choose_on(*window.canvas(), *shown.front(), "Delete object"));
        }
        // Before the rebuild runs, the other boxes of the object offer nothing.
        QVERIFY(other);
        // The surviving box knows its object is gone.
        QVERIFY(!other->is_alive());
        // Its context menu yields nothing, and its double click does nothing.
        QCOMPARE(other->open_context_menu(QPoint(10, 10)), nullptr);
        other->double_click();
        settle();
        // Once settled, no box of R is left.
        QVERIFY(boxes_of(*window.canvas(), r).empty());
    }

    void reference_rows_of_the_kinds_edit_dialogs() {
        ui_testing::ScriptedDialogs unexpected;  // any dialog not scripted fails the test
        MainWindow window;
        ui_testing::show_with_pages(window);
        references_project(window);
        Node* motor = object(uid_of("OPT", "motor"));
        std::vector<std::string> prompts{"p"}, defaults{"d"};
        std::vector<std::vector<std::string>> choices{{}};
        // For motor's one reference, add_reference_inputs appends rows and returns that reference;
        // the lists grow from one row to five.
        Reference* reference = boxes::add_reference_inputs(*motor, prompts, defaults, choices);
        QVERIFY(reference);
        QCOMPARE(prompts.size(), size_t{5});
        // The new row 1 holds the reference's name, Drawing, as its default.
        QCOMPARE(defaults[1], std::string("Drawing"));
        // The last new row offers the reference types.
        QCOMPARE(choices[4], Reference::possible_types());
        // Two references: no rows.
        QVERIFY(!boxes::add_reference_inputs(*object(uid_of("EVD")), prompts, defaults, choices));
        QCOMPARE(prompts.size(), size_t{5});

        // Filling in the reference's current values records nothing and keeps the project saved.
        boxes::fill_reference_inputs(*motor, reference, reference->name(), reference->description(),
                                     reference->link(), reference->type());
        QCOMPARE(recorded_states(), size_t{0});
        QVERIFY(window.is_saved());
        // A new name, description and link record one state and clear the saved flag.
        boxes::fill_reference_inputs(*motor, reference, "Plan", "", "plan.pdf", reference->type());
        QCOMPARE(recorded_states(), size_t{1});
        QVERIFY(!window.is_saved());
        QCOMPARE(reference->link(), std::string("plan.pdf"));
    }
};

QTEST_MAIN(ObjectBoxesTest)
#include "test_object_boxes.moc"
