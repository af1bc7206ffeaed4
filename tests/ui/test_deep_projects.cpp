// Projects whose chains of sub-options or of derived requirements run
// thousands of levels deep, through the main window on a small main-thread
// stack: opened with the file commands, every tab page, the secondary
// windows on the deepest objects, the pictures, the exports, and the
// selection and expansion of deep items. Any walk that recursed once per
// level would overflow the stack.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidgetItem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/constants/gcc.h"
#include "core/model/project.h"
#include "tests/support/core/deep_chain.h"
#include "tests/ui/support/canvas_driver.h"
#include "tests/ui/support/dialog_script.h"
#include "tests/ui/support/ui_driving.h"
#include "tests/ui/support/ui_test_environment.h"
#include "ui/app/assembly.h"
#include "ui/boxes/object_box.h"
#include "ui/dialogs/input_dialog.h"
#include "ui/main_window/canvas_view.h"
#include "ui/main_window/main_window.h"
#include "ui/pages/connector_item.h"
#include "ui/picture/picture_commands.h"
#include "ui/toolkit/app_label.h"
#include "ui/toolkit/app_text_box.h"
#include "ui/tree/object_tree.h"
#include "ui/windows/box_view.h"
#include "ui/windows/origin_tree_window.h"
#include "ui/windows/related_objects_window.h"
#include "ui/windows/review_windows.h"
#include "ui/windows/search_results_window.h"

using testing_support::DeepChain;
using ui_testing::settle;

Q_DECLARE_METATYPE(DeepChain)

namespace {

// The main thread's stack: a walk that takes a few hundred bytes of it per
// level of a chain this deep overflows it; the window's own work fits it.
constexpr rlim_t small_stack = 256 * 1024;
constexpr int levels = 1200;

// Starts the program again with the small stack unless it has it: the main
// thread's stack is sized when the program starts.
void run_with_small_stack() {
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == small_stack) return;
    limit.rlim_cur = small_stack;
    if (setrlimit(RLIMIT_STACK, &limit) != 0) return;
    std::ifstream command_line("/proc/self/cmdline", std::ios::binary);
    const std::string joined{std::istreambuf_iterator<char>(command_line), {}};
    std::vector<std::string> words;
    for (size_t start = 0; start < joined.size();) {
        const size_t end = joined.find('\0', start);
        words.push_back(joined.substr(start, end - start));
        start = end == std::string::npos ? joined.size() : end + 1;
    }
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    execv("/proc/self/exe", arguments.data());
}

ui_testing::DialogScript::Response choose_file(const QString& path) {
    return [path](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(path);
        dialog.accept();
        return dialog.result();
    };
}

// The objects of a kind made last and first: the deepest and the top of the chain.
std::string deepest(bool (Node::*is_kind)() const) {
    std::string last;
    for (const auto& [uid, node] : GCC::RP->get_nd_map())
        if ((node->*is_kind)() && uid > last) last = uid;
    return last;
}

std::string first(bool (Node::*is_kind)() const) {
    std::string found;
    for (const auto& [uid, node] : GCC::RP->get_nd_map())
        if ((node->*is_kind)() && (found.empty() || uid < found)) found = uid;
    return found;
}

int depth_of(const QTreeWidgetItem* item) {
    int depth = 0;
    for (; item; item = item->parent()) ++depth;
    return depth;
}

bool in_view(const QTreeWidgetItem* item) {
    for (item = item->parent(); item; item = item->parent())
        if (!item->isExpanded()) return false;
    return true;
}

// The notice a page shows in place of a drawing too deep, or "".
QString notice_on(const QGraphicsView& view) {
    for (QGraphicsItem* item : view.scene()->items())
        if (item->type() == LabelItem::Type) {
            const QString text = QString::fromStdString(static_cast<LabelItem*>(item)->label().text);
            if (text.startsWith(QStringLiteral("This drawing is not shown"))) return text;
        }
    return {};
}

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class DeepProjectsTest : public QObject {
    Q_OBJECT
    ui_testing::UiTestEnvironment environment;

    // A file in a folder of the running case's own.
    QString in_documents(const char* name) const {
        const QString folder = environment.documents_folder() + '/' + QString::fromLatin1(QTest::currentDataTag());
        QDir().mkpath(folder);
        return folder + '/' + QString::fromLatin1(name);
    }

public:
    static void initMain() { run_with_small_stack(); }

private slots:
    void cleanup() { ui_testing::UiTestEnvironment::reset(); }

    void a_deep_chain_works_through_the_window_data() {
        QTest::addColumn<DeepChain>("kind");
        QTest::newRow("sub-options") << DeepChain::SubOptions;
        QTest::newRow("derived requirements") << DeepChain::DerivedRequirements;
    }

    void a_deep_chain_works_through_the_window() {
        QFETCH(DeepChain, kind);
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_STACK, &limit), 0);
        QCOMPARE(limit.rlim_cur, small_stack);

        const QString file = in_documents("deep.xml");
        std::ofstream(file.toStdString()) << testing_support::deep_chain_file(kind, levels);
        MainWindow window;
        assemble_main_window(window);
        window.resize(1400, 900);
        window.show();
        settle();
        auto* tree = window.tree_area()->findChild<ObjectTree*>();
        ui_testing::ScriptedDialogs dialogs;
        // The file has no colours: the defaults are taken, and the user is told.
        dialogs.script()
            .expect(QStringLiteral("Open Morvanta file"), choose_file(file))
            .answer(QStringLiteral("Error"), toolkit::Answer::Ok);
        QVERIFY(window.run_command(Command::Open));
        settle();
        QCOMPARE(GCC::RP->get_nd_map().size(), testing_support::deep_chain_objects(kind, levels));
        const std::string option = deepest(&Node::is_opt);
        const std::string requirement = deepest(&Node::is_req);

        // The tree: every option reachable, nested a few dozen levels at most
        // however deep the chain, the deepest one marked with its depth; a
        // click selects it.
        QVERIFY(tree->shows(option));
        QTreeWidgetItem* item = tree->items_of(option).front();
        QVERIFY(depth_of(item) <= 40);
        QVERIFY(item->text(0).startsWith(QStringLiteral("(depth %1) ").arg(levels)));
        QVERIFY(in_view(item));
        window.activate_page(TabPage::Options);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        QCOMPARE(window.selected_uids(), std::vector<std::string>{option});
        settle();
        QVERIFY(!ui_testing::boxes_of(*window.canvas(), option).empty());

        // Collapsed and expanded again, as the user would; rebuilds keep it.
        QTreeWidgetItem* options = tree->top_item(ObjectTree::Top::Options);
        tree->collapseItem(options);
        window.request_tree_rebuild();
        settle();
        QVERIFY(!in_view(item));
        tree->expandItem(options);
        window.request_tree_rebuild();
        settle();
        QVERIFY(in_view(tree->items_of(option).front()));

        // Every tab page from the project: a drawing deeper than a page may be
        // gives way to the notice, the others are drawn.
        const bool sub_options = kind == DeepChain::SubOptions;
        const struct {
            TabPage page;
            std::string shown;  // "" for the notice
        } pages[] = {{TabPage::Project, GCC::RP->get_uid()},
                     {TabPage::Problems, sub_options ? deepest(&Node::is_dpr) : ""},
                     {TabPage::Options, ""},
                     {TabPage::Validation, sub_options ? "" : first(&Node::is_opt)},
                     {TabPage::Requirements, sub_options ? first(&Node::is_req) : ""},
                     {TabPage::VDiagram, sub_options ? option : ""}};
        for (const auto& page : pages) {
            window.set_selection({});
            window.activate_page(page.page);
            settle();
            const std::vector<ObjectBox*> boxes = ui_testing::boxes_on(*window.canvas());
            if (page.shown.empty()) {
                QVERIFY(notice_on(*window.canvas()).startsWith(QStringLiteral("This drawing is not shown")));
                QVERIFY(boxes.empty());
            } else {
                QVERIFY(notice_on(*window.canvas()).isEmpty());
                QVERIFY2(!ui_testing::boxes_of(*window.canvas(), page.shown).empty(), page.shown.c_str());
            }
        }

        // Show Why on the deepest requirement: the origin of an integration
        // requirement reaches the user story; that of the deepest derived one
        // is a chain too deep to draw, and the window says so.
        window.select_uid(requirement);
        window.activate_page(TabPage::Requirements);
        settle();
        const std::vector<ObjectBox*> requirement_boxes = ui_testing::boxes_of(*window.canvas(), requirement);
        QVERIFY(!requirement_boxes.empty());
        const std::string story = first(&Node::is_usy);
        bool reaches_story = false;
        QString origin_notice;
        dialogs.script().expect(
            QStringLiteral("Origin of ") + QString::fromStdString(requirement), [&](QDialog& dialog) {
                const windows::BoxView& view = *static_cast<windows::OriginTreeWindow&>(dialog).view();
                for (const auto& box : view.page().boxes) reaches_story = reaches_story || box.uid == story;
                origin_notice = notice_on(view);
                dialog.reject();
                return dialog.result();
            });
        QVERIFY(ui_testing::choose_on(*window.canvas(), *requirement_boxes.front(), QStringLiteral("Show Why")));
        QCOMPARE(reaches_story, sub_options);
        QCOMPARE(origin_notice.isEmpty(), sub_options);

        // The related objects of the deepest option, from the tree's menu.
        tree->scrollToItem(tree->items_of(option).front());
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {},
                          tree->visualItemRect(tree->items_of(option).front()).center());
        QCOMPARE(tree->context_uid(), option);
        ui_testing::trigger(*tree->context_menu()->actions().front());
        tree->context_menu()->hide();
        auto* related = window.findChild<windows::RelatedObjectsWindow*>();
        QVERIFY(related);
        QCOMPARE(related->view()->page().boxes.front().uid, option);
        related->close();
        settle();

        // The reviews and the search results over the whole chain: every
        // option has the integration requirement it needs; the integration
        // requirements lack evidence, more than a row shows; nearly every
        // object has an "o", and all of them are selected, not only the
        // boxes the row shows.
        size_t reviewed = 0;
        size_t found_boxes = 0;
        QString found_header;
        dialogs.script()
            .answer(QStringLiteral("Information"), toolkit::Answer::Ok)
            .expect(QStringLiteral("Review the Evidence"),
                    [&](QDialog& dialog) {
                        reviewed = static_cast<windows::ReviewWindow&>(dialog).rows()->page().boxes.size();
                        dialog.reject();
                        return dialog.result();
                    })
            .expect(QStringLiteral("Find text"),
                    [](QDialog& dialog) {
                        auto& input = static_cast<dialogs::InputDialog&>(dialog);
                        input.text_box(0)->set_text(QStringLiteral("o"));
                        input.press_ok();
                        return dialog.result();
                    })
            .expect(QStringLiteral("Search Results"), [&](QDialog& dialog) {
                auto& results = static_cast<windows::SearchResultsWindow&>(dialog);
                found_boxes = results.objects()->page().boxes.size();
                found_header = results.header()->text();
                dialog.accept();
                return dialog.result();
            });
        QVERIFY(window.run_command(Command::ReviewIntReqs));
        QCOMPARE(dialogs.script().messages().size(), 2);
        QVERIFY(window.run_command(Command::ReviewEvidence));
        QCOMPARE(reviewed, sub_options ? size_t{1000} : size_t{1});
        QVERIFY(window.run_command(Command::Find));
        QCOMPARE(found_boxes, size_t{1000});
        QVERIFY(found_header.endsWith(QStringLiteral(" The first 1000 are shown.")));
        QVERIFY(window.selected_uids().size() > static_cast<size_t>(levels));
        settle();

        // The pictures of the Options page: the whole page as a PDF, an area as PNG.
        window.set_selection({});
        window.activate_page(TabPage::Options);
        settle();
        const auto save_as = [](int entry, const QString& name) {
            return [entry, name](QDialog& dialog) {
                auto& files = static_cast<QFileDialog&>(dialog);
                files.selectNameFilter(files.nameFilters().at(entry));
                files.selectFile(name);
                return int(QDialog::Accepted);
            };
        };
        const auto drag = [](QDialog& overlay) {
            const auto send = [&overlay](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
                QMouseEvent event(type, at, overlay.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
                QApplication::sendEvent(&overlay, &event);
            };
            send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
            send(QEvent::MouseMove, QPoint(400, 300), Qt::LeftButton);
            send(QEvent::MouseButtonRelease, QPoint(400, 300), Qt::NoButton);
            return overlay.result();
        };
        dialogs.script()
            .expect(QStringLiteral("Save Image"), save_as(6, in_documents("page")))
            .expect(QStringLiteral("Select Area"), drag)
            .expect(QStringLiteral("Save Image"), save_as(0, in_documents("area")));
        picture::save_page(window);
        QVERIFY(read(in_documents("page.pdf")).startsWith("%PDF"));
        picture::save_area(window);
        QVERIFY(read(in_documents("area.png")).startsWith("\x89PNG"));

        // The exports through the file commands, each holding the deepest option.
        const struct {
            Command command;
            const char* title;
            const char* name;
        } exports[] = {{Command::ExportReqIf, "Export ReqIF file", "deep.reqif"},
                       {Command::ExportSysml, "Export SysML XMI file", "deep.xmi"},
                       {Command::ExportPdf, "Export pdf document", "deep.pdf"},
                       {Command::ExportReqPdf, "Export pdf document", "deep_requirements.pdf"}};
        for (const auto& e : exports) {
            dialogs.script().expect(QString::fromLatin1(e.title), choose_file(in_documents(e.name)));
            QVERIFY(window.run_command(e.command));
            QVERIFY2(!read(in_documents(e.name)).isEmpty(), e.name);
        }

        // The top of the chain deleted from its box's menu: the warning names
        // the whole cascade, and undo brings the chain back.
        const std::string top = sub_options ? first(&Node::is_req) : first(&Node::is_opt);
        window.set_selection({});
        window.activate_page(sub_options ? TabPage::Requirements : TabPage::Validation);
        settle();
        const std::string before = ui_testing::saved_text();
        dialogs.script().answer(QStringLiteral("Warning"), toolkit::Answer::Ok);
        QVERIFY(ui_testing::choose_on(*window.canvas(), *ui_testing::boxes_of(*window.canvas(), top).front(),
                                      QStringLiteral("Delete object")));
        QCOMPARE(GCC::RP->get_nd_map().size(), sub_options ? size_t{3} : size_t{5});
        QVERIFY(dialogs.script().messages().last().contains(QStringLiteral(" more objects.")));
        settle();
        QVERIFY(window.run_command(Command::Undo));
        settle();
        QCOMPARE(ui_testing::saved_text(), before);

        // Another project replaces every item of the deep one.
        dialogs.script().answer(QStringLiteral("save"), toolkit::Answer::No);
        QVERIFY(window.run_command(Command::New));
        settle();
        QVERIFY(!tree->shows(option));
        QCOMPARE(dialogs.script().pending(), 0);
    }
};

QTEST_MAIN(DeepProjectsTest)
#include "test_deep_projects.moc"
