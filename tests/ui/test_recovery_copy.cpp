// The recovery copy kept while the work is unsaved: it holds the current
// state, and saving, replacing the project or a normal end removes it; each
// instance has its own, where a folder can take it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTime>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/constants/gcc.h"
#include "core/io/project_writer.h"
#include "core/model/project.h"
#include "core/settings/project_settings.h"
#include "tests/support/file_size_limit.h"
#include "tests/ui/support/dialog_script.h"
#include "tests/ui/support/ui_test_environment.h"
#include "ui/app/recovery_keeper.h"
#include "ui/files/file_texts.h"
#include "ui/main_window/main_window.h"

class RecoveryCopyTest : public QObject {
    Q_OBJECT
    ui_testing::UiTestEnvironment environment;

    QString folder() const { return environment.home() + QStringLiteral("/projects"); }
    QString sessions() const { return environment.home() + QStringLiteral("/sessions"); }
    std::vector<std::filesystem::path> marker_folders() const { return {sessions().toStdString()}; }
    QStringList copies() const { return QDir(folder()).entryList({QStringLiteral("*_recover_plan.xml")}, QDir::Files); }
    static QString file_text(const QString& path) {
        if (path.isEmpty()) return {};
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The copy the one marker in a session folder names ("" without one).
    static QString marked_copy(const QString& session_folder) {
        const QStringList markers = QDir(session_folder).entryList(QDir::Files);
        if (markers.size() != 1) return {};
        const QStringList lines = file_text(session_folder + '/' + markers.first()).split('\n');
        return lines.size() > 1 ? lines[1] : QString();
    }
    static QString work() { return QString::fromStdString(project_file::project_file_text(*GCC::RP)); }
    static void change_work(MainWindow& window, const char* subject) {
        GCC::RP->add_user_story("open", "remotely", subject, "", false);
        window.set_saved(false);
    }
    // A folder that nothing can be written into: a file stands in its place.
    static void block(const QString& folder) {
        QDir(folder).removeRecursively();
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    void unblock() {
        for (const QString& folder :
             {environment.documents_folder(), environment.config_folder() + QStringLiteral("/Morvanta")}) {
            if (QFileInfo(folder).isFile()) QFile::remove(folder);
            QDir().mkpath(folder);
        }
    }

private slots:
    void cleanup() {
        unblock();
        QDir(sessions()).removeRecursively();
        ui_testing::UiTestEnvironment::reset();
    }

    void saving_replacing_or_a_normal_end_removes_the_copy_of_the_current_work_data() {
        QTest::addColumn<QString>("end");
        QTest::newRow("save") << QStringLiteral("save");
        QTest::newRow("new project") << QStringLiteral("new");
        QTest::newRow("normal end") << QStringLiteral("end");
    }
    void saving_replacing_or_a_normal_end_removes_the_copy_of_the_current_work() {
        QFETCH(QString, end);
        QVERIFY(QDir().mkpath(folder()));
        const QString file = folder() + QStringLiteral("/plan.xml");
        {
            Project plan("plan", "ProjectDescription", "", "");
            QVERIFY(project_file::save_project_file(plan, file.toStdString()).empty());
        }
        ui_testing::ScriptedDialogs dialogs;
        MainWindow window;
        auto keeper = std::make_unique<RecoveryKeeper>(window, marker_folders());
        window.files().open_file_path(file.toStdString());
        QVERIFY(copies().isEmpty());

        GCC::RP->add_user_story("open", "remotely", "kept gate", "", false);
        window.set_saved(false);
        GCC::RP->add_user_story("close", "quickly", "second gate", "", false);
        window.set_saved(false);
        // The latest state, not one step back.
        const QString work = QString::fromStdString(project_file::project_file_text(*GCC::RP));
        QTRY_VERIFY_WITH_TIMEOUT(copies().size() == 1 && file_text(folder() + '/' + copies().first()) == work, 10000);
        const QStringList markers = QDir(sessions()).entryList(QDir::Files);
        QCOMPARE(markers.size(), 1);
        QVERIFY(file_text(sessions() + '/' + markers.first()).contains(copies().first()));

        if (end == QStringLiteral("save")) {
            QVERIFY(window.run_command(Command::Save));
            QVERIFY(file_text(file).contains(QStringLiteral("second gate")));
        } else if (end == QStringLiteral("new")) {
            dialogs.script().answer(QString::fromStdString(file_commands::texts::save_question_title),
                                    toolkit::Answer::No);
            QVERIFY(window.run_command(Command::New));
        } else {
            keeper.reset();
            QVERIFY(QDir(sessions()).isEmpty());
        }
        QTRY_VERIFY(copies().isEmpty());
        // Nothing unsaved is left to copy: the copy does not come back.
        QTest::qWait(2000);
        QVERIFY(copies().isEmpty());
    }

    // Instances whose copies come due together each claim a file of their own
    // at once, so no two ever write one file, and each normal end removes
    // only its own copy.
    void instances_never_share_a_copy() {
        ui_testing::ScriptedDialogs dialogs;
        MainWindow window;
        std::vector<std::unique_ptr<RecoveryKeeper>> keepers;
        for (const char* instance : {"a", "b", "c"})
            keepers.push_back(std::make_unique<RecoveryKeeper>(
                window, std::vector<std::filesystem::path>{(sessions() + '/' + instance).toStdString()}));
        change_work(window, "kept gate");
        const QString expected = work();
        const auto named = [this] {
            QStringList copies;
            for (const char* instance : {"a", "b", "c"}) copies << marked_copy(sessions() + '/' + instance);
            return copies;
        };
        const auto all_hold_the_work = [&] {
            const QStringList copies = named();
            for (const QString& copy : copies)
                if (copy.isEmpty() || copies.count(copy) != 1 || file_text(copy) != expected) return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(all_hold_the_work(), 10000);
        // The crash handler's name, with a number only where it was taken.
        QStringList copies = named();
        QStringList names;
        for (const QString& copy : copies) names << QFileInfo(copy).fileName();
        names.sort();
        const QRegularExpression form(QStringLiteral("^\\d{4}(_\\d\\d){4}_recover_Morvanta_project(_2|_3)?\\.xml$"));
        for (const QString& name : names) QVERIFY2(form.match(name).hasMatch(), qPrintable(name));
        QCOMPARE(names[1], QString(names[0]).replace(QStringLiteral(".xml"), QStringLiteral("_2.xml")));
        QCOMPARE(names[2], QString(names[0]).replace(QStringLiteral(".xml"), QStringLiteral("_3.xml")));

        keepers.front().reset();
        QVERIFY(!QFile::exists(copies[0]));
        QCOMPARE(file_text(copies[1]), expected);
        QCOMPARE(file_text(copies[2]), expected);
    }

    // When the project's folder cannot take the copy, the Documents folder
    // does, else the program's configuration folder, and the marker names
    // it; when none can, the user is told once.
    void a_folder_that_cannot_take_the_copy_passes_it_on_data() {
        QTest::addColumn<int>("blocked");  // how many of the three places refuse
        QTest::newRow("the project's folder") << 1;
        QTest::newRow("and the Documents folder") << 2;
        QTest::newRow("every folder") << 3;
    }
    void a_folder_that_cannot_take_the_copy_passes_it_on() {
        QFETCH(int, blocked);
        const QString project_folder = environment.home() + QStringLiteral("/shared");
        const QStringList places{project_folder, environment.documents_folder(),
                                 environment.config_folder() + QStringLiteral("/Morvanta")};
        ui_testing::ScriptedDialogs dialogs;
        MainWindow window;
        RecoveryKeeper keeper(window, marker_folders());
        GCC::RP->set_directory(project_folder.toStdString());
        for (int i = 0; i < blocked; ++i) block(places[i]);
        if (blocked == 3) dialogs.script().answer(QStringLiteral("Error"), toolkit::Answer::Ok);

        change_work(window, "kept gate");
        if (blocked < 3) {
            const QString expected = work();
            QTRY_VERIFY_WITH_TIMEOUT(file_text(marked_copy(sessions())) == expected, 10000);
            QCOMPARE(QFileInfo(marked_copy(sessions())).absolutePath(), places[blocked]);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.script().pending(), 0, 10000);
        QVERIFY(dialogs.script().messages().first().contains(QStringLiteral("No recovery copy")));
        // Told once: the next copy that cannot be made says nothing.
        change_work(window, "second gate");
        QTest::qWait(2500);
        QCOMPARE(dialogs.script().messages().size(), 1);
        QCOMPARE(marked_copy(sessions()), QString());
    }

    // A copy that cannot be written anywhere (here: over the file-size limit,
    // as a full disk refuses it) is told of once, each folder with its own
    // reason; a copy written before stays whole and named, and nothing is
    // left of the new one.
    void a_copy_no_folder_can_hold_is_told_once_and_an_earlier_copy_stays_data() {
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<bool>("config_blocked");  // a file stands in the configuration folder's place
        QTest::newRow("no copy yet") << false << false;
        QTest::newRow("an earlier copy") << true << false;
        QTest::newRow("the configuration folder is a file") << false << true;
    }
    void a_copy_no_folder_can_hold_is_told_once_and_an_earlier_copy_stays() {
        QFETCH(bool, earlier);
        QFETCH(bool, config_blocked);
        const QString config = environment.config_folder() + QStringLiteral("/Morvanta");
        ui_testing::ScriptedDialogs dialogs;
        MainWindow window;
        RecoveryKeeper keeper(window, marker_folders());
        QString earlier_copy;
        QString earlier_work;
        if (earlier) {
            change_work(window, "kept gate");
            earlier_work = work();
            QTRY_VERIFY_WITH_TIMEOUT(file_text(marked_copy(sessions())) == earlier_work, 10000);
            earlier_copy = marked_copy(sessions());
        }
        if (config_blocked) block(config);
        dialogs.script().answer(QStringLiteral("Error"), toolkit::Answer::Ok);
        {
            const testing_support::FileSizeLimit limit(static_cast<rlim_t>(work().size()) + 100);
            change_work(window, QString(4000, QLatin1Char('x')).toUtf8().constData());
            QTRY_COMPARE_WITH_TIMEOUT(dialogs.script().pending(), 0, 10000);
            const QString told = dialogs.script().messages().first();
            QVERIFY(told.contains(QStringLiteral("No recovery copy")));
            // A line per folder, naming the copy's file there and the reason.
            const auto gives = [&](const QString& folder, const char* reason) {
                return QRegularExpression(QStringLiteral("^[^\\n]* ") + QRegularExpression::escape(folder) +
                                              QStringLiteral("/[^/\\n]*_recover_[^/\\n]*\\.xml: ") + reason + '$',
                                          QRegularExpression::MultilineOption)
                    .match(told)
                    .hasMatch();
            };
            QVERIFY2(gives(environment.documents_folder(), "File too large"), qPrintable(told));
            QVERIFY2(gives(config, config_blocked ? "Not a directory" : "File too large"), qPrintable(told));
            // Nothing here is about permissions.
            QVERIFY2(!told.contains(QStringLiteral("write to")) && !told.contains(QStringLiteral("written to")),
                     qPrintable(told));
            // Told once: the next copy that cannot be written says nothing.
            change_work(window, QString(4000, QLatin1Char('y')).toUtf8().constData());
            QTest::qWait(2500);
        }
        QCOMPARE(dialogs.script().messages().size(), 1);
        QCOMPARE(marked_copy(sessions()), earlier_copy);
        QCOMPARE(file_text(earlier_copy), earlier_work);
        const QStringList left = QDir(environment.documents_folder()).entryList({QStringLiteral("*recover_*")});
        QCOMPARE(left.size(), earlier ? 1 : 0);
    }

    // Another instance that fails with an exception writes the crash
    // handler's copy into a file of its own, though its name is this
    // instance's copy's (same project name, same minute); and this
    // instance's normal end removes its own copy only.
    void an_exception_in_another_instance_leaves_this_instance_s_copy_alone() {
        // Both copies bear the minute in their names: start early in one.
        const int second = QTime::currentTime().second();
        if (second > 40) QTest::qWait((61 - second) * 1000);
        ui_testing::ScriptedDialogs dialogs;
        MainWindow window;
        auto keeper = std::make_unique<RecoveryKeeper>(window, marker_folders());
        change_work(window, "this instance's gate");
        const QString own_work = work();
        QTRY_VERIFY_WITH_TIMEOUT(file_text(marked_copy(sessions())) == own_work, 10000);
        const QString own = marked_copy(sessions());

        // The crash probe shares the home: its new project is in the same
        // folder under the same name.
        QProcess other;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The handler abandons the broken objects on purpose; the process ends at once.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        other.setProcessEnvironment(environment);
        other.start(QStringLiteral(MORVANTA_CRASH_PROBE), {QStringLiteral("throw")});
        QVERIFY(other.waitForFinished(60000));
        QCOMPARE(other.exitCode(), 70);
        const QRegularExpressionMatch reported =
            QRegularExpression(QStringLiteral("The Project has been saved in:\n([^\n]*)\n"))
                .match(QString::fromUtf8(other.readAllStandardOutput()));
        QVERIFY(reported.hasMatch());
        const QString crash_copy = reported.captured(1);
        QCOMPARE(QFileInfo(crash_copy).absolutePath(), QFileInfo(own).absolutePath());
        QVERIFY2(crash_copy != own, qPrintable(crash_copy));
        QVERIFY(file_text(crash_copy).contains(QStringLiteral("probe gate")));
        QCOMPARE(file_text(own), own_work);

        change_work(window, "second gate");
        const QString later_work = work();
        QTRY_VERIFY_WITH_TIMEOUT(file_text(own) == later_work, 10000);
        keeper.reset();
        QVERIFY(!QFile::exists(own));
        QVERIFY(file_text(crash_copy).contains(QStringLiteral("probe gate")));
    }

    // The session markers live in the program's own configuration folder,
    // beside its configuration file, else in a hidden folder of the
    // Documents folder.
    void session_markers_live_in_the_program_s_configuration_folder_else_in_the_documents_folder() {
        const std::vector<std::filesystem::path> folders = recovery::session_folders();
        QCOMPARE(folders.size(), size_t{2});
        QCOMPARE(folders[0], ProjectSettings::get_user_roaming_path() / "sessions");
        QCOMPARE(QString::fromStdString(folders[0].string()),
                 environment.config_folder() + QStringLiteral("/Morvanta/sessions"));
        QCOMPARE(QString::fromStdString(folders[1].string()),
                 environment.documents_folder() + QStringLiteral("/.Morvanta sessions"));
    }
};

QTEST_MAIN(RecoveryCopyTest)
#include "test_recovery_copy.moc"
