// A failure in a command reaches the one crash handler, which writes the
// recovery copy of the current state, tells the user where it is and ends.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <csignal>
#include <functional>

#include "core/io/project_writer.h"
#include "core/model/project.h"

namespace {

struct Outcome {
    int exit_code = -1;
    QString out;
    QString err;
    QStringList recovery_files;
    QString recovery_text;
};

}  // namespace

class CrashPathTest : public QObject {
    Q_OBJECT

    static QProcessEnvironment probe_environment(const QString& home) {
        QDir(home).mkpath(QStringLiteral("Documents"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The handler abandons the broken objects on purpose; the process ends at once.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        return environment;
    }

    // Waits until the probe printed a line holding end; all it printed so far.
    static QString read_until(QProcess& probe, const QString& end) {
        QString out;
        probe.waitForStarted();
        QElapsedTimer waiting;
        waiting.start();
        while (!out.contains(end) && waiting.elapsed() < 60000 && probe.state() == QProcess::Running) {
            probe.waitForReadyRead(500);
            out += QString::fromUtf8(probe.readAllStandardOutput());
        }
        return out;
    }

    static QString file_text(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // A saved project "plan.xml" in the home's folder "projects"; its path.
    static QString plan_in(const QString& home) {
        const QString folder = home + QStringLiteral("/projects");
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/plan.xml");
        Project plan("plan", "ProjectDescription", "", "");
        return project_file::save_project_file(plan, file.toStdString()).empty() ? file : QString();
    }

    // The saved text of the work a session printed ("" when none).
    static QString printed_work(const QString& printed) {
        return QRegularExpression(QStringLiteral("<work>(.*)</work>"), QRegularExpression::DotMatchesEverythingOption)
            .match(printed)
            .captured(1);
    }

    // The recovery copy of plan.xml in folder, when it holds work ("" otherwise).
    static QString copy_holding(const QString& folder, const QString& work) {
        const QStringList copies = QDir(folder).entryList({QStringLiteral("*_recover_plan.xml")}, QDir::Files);
        const QString copy = copies.isEmpty() ? QString() : folder + QLatin1Char('/') + copies.first();
        return !copy.isEmpty() && file_text(copy) == work ? copy : QString();
    }

    // How many boxes were shown, but for those saying that the configuration
    // folder cannot be made or its file written.
    static qsizetype boxes_besides_the_configuration_s(const QString& printed) {
        return printed.count(QStringLiteral("<box")) -
               printed.count(QStringLiteral("<box title=\"Directory Error\">")) -
               printed.count(QStringLiteral("The user configuration file was not written"));
    }

    // prepare may change the home before the probe starts.
    Outcome run_probe(const QStringList& arguments, const std::function<void(const QString&)>& prepare = {}) {
        QTemporaryDir home;
        QProcess probe;
        probe.setProcessEnvironment(probe_environment(home.path()));
        if (prepare) prepare(home.path());
        probe.start(QStringLiteral(MORVANTA_CRASH_PROBE), arguments);
        Outcome outcome;
        if (!probe.waitForFinished(60000)) return outcome;
        outcome.exit_code = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -2;
        outcome.out = QString::fromUtf8(probe.readAllStandardOutput());
        outcome.err = QString::fromUtf8(probe.readAllStandardError());
        const QDir documents(home.path() + QStringLiteral("/Documents"));
        outcome.recovery_files = documents.entryList({QStringLiteral("*recover_*.xml")}, QDir::Files);
        if (!outcome.recovery_files.isEmpty()) {
            QFile file(documents.filePath(outcome.recovery_files.first()));
            if (file.open(QIODevice::ReadOnly)) outcome.recovery_text = QString::fromUtf8(file.readAll());
        }
        return outcome;
    }

private slots:
    void a_failing_command_leaves_a_recovery_copy() {
        const Outcome outcome = run_probe({QStringLiteral("throw")});
        QCOMPARE(outcome.exit_code, 70);
        QCOMPARE(outcome.recovery_files.size(), 1);
        QVERIFY(outcome.recovery_text.contains(QStringLiteral("probe gate")));  // the recorded edit
        QVERIFY2(outcome.out.contains(QStringLiteral("<box title=\"Error\">An unexpected error occurred.\n"
                                                     "The Project has been saved in:\n")),
                 qPrintable(outcome.out));
        QVERIFY(outcome.out.contains(outcome.recovery_files.first()));
        QVERIFY(outcome.out.contains(QStringLiteral("std::runtime_error: probe failure</box>")));
        QCOMPARE(outcome.out.count(QStringLiteral("<box")), 1);
        QVERIFY(!outcome.out.contains(QStringLiteral("without a crash")));
        QVERIFY(outcome.err.contains(QStringLiteral("probe failure")));
    }

    void terminate_reaches_the_same_handler() {
        const Outcome outcome = run_probe({QStringLiteral("terminate")});
        QCOMPARE(outcome.exit_code, 70);
        QCOMPARE(outcome.recovery_files.size(), 1);
        QVERIFY2(outcome.out.contains(QStringLiteral("std::terminate called.\nprobe terminate</box>")),
                 qPrintable(outcome.out));
    }

    void a_second_failure_while_the_box_is_open_ends_at_once() {
        const Outcome outcome = run_probe({QStringLiteral("second")});
        QCOMPARE(outcome.exit_code, 70);
        QCOMPARE(outcome.out.count(QStringLiteral("<box")), 1);
        QVERIFY2(outcome.err.contains(QStringLiteral("Crash recovery failed.")), qPrintable(outcome.err));
    }

    // A project folder that cannot take the copy passes it on to the
    // Documents folder, then the program's configuration folder; when none
    // can, the box says so.
    void a_recovery_copy_goes_where_a_folder_takes_it_or_is_reported_as_not_saved_data() {
        QTest::addColumn<bool>("every_folder");
        QTest::newRow("the project's folder refuses") << false;
        QTest::newRow("every folder refuses") << true;
    }
    void a_recovery_copy_goes_where_a_folder_takes_it_or_is_reported_as_not_saved() {
        QFETCH(bool, every_folder);
        QTemporaryDir blocked;
        QFile file(blocked.filePath(QStringLiteral("a_file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A file where a folder should be: nothing can be written into it.
        const auto block = [](const QString& folder) {
            QDir(folder).removeRecursively();
            QFile in_place(folder);
            QVERIFY(in_place.open(QIODevice::WriteOnly));
        };
        const Outcome outcome = run_probe({QStringLiteral("unwritable"), file.fileName() + QStringLiteral("/sub")},
                                          [&](const QString& home) {
                                              if (!every_folder) return;
                                              block(home + QStringLiteral("/Documents"));
                                              QDir(home).mkpath(QStringLiteral("config"));
                                              block(home + QStringLiteral("/config/Morvanta"));
                                          });
        QCOMPARE(outcome.exit_code, 70);
        if (every_folder) {
            QVERIFY2(outcome.out.contains(QStringLiteral("could not be saved")), qPrintable(outcome.out));
            QVERIFY(!outcome.out.contains(QStringLiteral("has been saved")));
            return;
        }
        QCOMPARE(outcome.recovery_files.size(), 1);
        QVERIFY(outcome.recovery_text.contains(QStringLiteral("probe gate")));
        QVERIFY2(outcome.out.contains(QStringLiteral("The Project has been saved in:\n")), qPrintable(outcome.out));
        QVERIFY(outcome.out.contains(QStringLiteral("/Documents/") + outcome.recovery_files.first()));
    }

    void without_a_project_nothing_is_saved() {
        const Outcome outcome = run_probe({QStringLiteral("no-project")});
        QCOMPARE(outcome.exit_code, 70);
        QVERIFY2(outcome.out.contains(QStringLiteral("An unexpected error occurred.\nNo objects exist to save.\n\n")),
                 qPrintable(outcome.out));
        QVERIFY(outcome.recovery_files.isEmpty());
    }

    // The crash handler told of its own copy: the next start has nothing to
    // add, and takes over the lock left behind.
    void after_a_reported_failure_the_next_start_tells_nothing_more() {
        QTemporaryDir home;
        const QProcessEnvironment environment = probe_environment(home.path());
        const QString file = home.path() + QStringLiteral("/Documents/plan.xml");
        {
            Project plan("plan", "ProjectDescription", "", "");
            QVERIFY(project_file::save_project_file(plan, file.toStdString()).empty());
        }
        QProcess session;
        session.setProcessEnvironment(environment);
        session.start(QStringLiteral(MORVANTA_CRASH_PROBE), {QStringLiteral("session"), file, QStringLiteral("throw")});
        QVERIFY(session.waitForFinished(60000));
        QCOMPARE(session.exitCode(), 70);
        const QString reported = QString::fromUtf8(session.readAllStandardOutput());
        QVERIFY2(reported.contains(QStringLiteral("The Project has been saved in:\n")), qPrintable(reported));
        // The copy kept before the failure is gone: the crash handler's holds the work.
        const QStringList copies =
            QDir(home.path() + QStringLiteral("/Documents")).entryList({QStringLiteral("*_recover_plan*.xml")});
        QCOMPARE(copies.size(), 1);
        QVERIFY(reported.contains(copies.first()));

        QProcess restart;
        restart.setProcessEnvironment(environment);
        restart.start(QStringLiteral(MORVANTA_CRASH_PROBE), {QStringLiteral("restart"), file});
        QVERIFY(restart.waitForFinished(60000));
        const QString told = QString::fromUtf8(restart.readAllStandardOutput());
        QVERIFY2(!told.contains(QStringLiteral("<box")), qPrintable(told));
        QVERIFY(told.contains(QStringLiteral("<state>bound</state>")));
    }

    // A session killed after its copy was written; the next one, told of that
    // copy, fails in a command in the same minute: the crash handler's copy
    // takes a file of its own, though its name is the killed session's.
    void a_crash_copy_leaves_a_killed_session_s_copy_alone() {
        const int second = QTime::currentTime().second();
        if (second > 35) QTest::qWait((61 - second) * 1000);
        QTemporaryDir home;
        const QProcessEnvironment environment = probe_environment(home.path());
        const QString file = plan_in(home.path());
        QVERIFY(!file.isEmpty());

        QProcess killed;
        killed.setProcessEnvironment(environment);
        killed.start(QStringLiteral(MORVANTA_CRASH_PROBE), {QStringLiteral("session"), file});
        const QString killed_work = printed_work(read_until(killed, QStringLiteral("</work>")));
        QVERIFY(!killed_work.isEmpty());
        QString copy;
        QTRY_VERIFY_WITH_TIMEOUT(!(copy = copy_holding(QFileInfo(file).absolutePath(), killed_work)).isEmpty(), 20000);
        ::kill(static_cast<pid_t>(killed.processId()), SIGKILL);
        QVERIFY(killed.waitForFinished(30000));

        QProcess failing;
        failing.setProcessEnvironment(environment);
        failing.start(QStringLiteral(MORVANTA_CRASH_PROBE), {QStringLiteral("session"), file, QStringLiteral("throw")});
        QVERIFY(failing.waitForFinished(60000));
        QCOMPARE(failing.exitCode(), 70);
        const QString out = QString::fromUtf8(failing.readAllStandardOutput());
        QCOMPARE(out.count(QStringLiteral("<box")), 2);
        QVERIFY2(out.contains(QStringLiteral("The Project has been saved in:\n") + copy +
                              QStringLiteral("\n\nUnknown native exception.</box>")),
                 qPrintable(out));
        const QRegularExpressionMatch crash_copy =
            QRegularExpression(QStringLiteral("The Project has been saved in:\n([^\n]*)\n\nstd::runtime_error"))
                .match(out);
        QVERIFY2(crash_copy.hasMatch(), qPrintable(out));
        QVERIFY(crash_copy.captured(1) != copy);
        QCOMPARE(file_text(crash_copy.captured(1)), printed_work(out));
        QCOMPARE(file_text(copy), killed_work);
    }

    // A crash no handler survives: the copy kept before it holds the work,
    // and the next start names it, also when a file stands where the
    // configuration folder should be; the lock left behind is taken over.
    void a_native_crash_leaves_the_work_in_a_copy_the_next_start_names_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("file_for_folder");  // relative to the home; "" for none
        QTest::newRow("segmentation fault") << SIGSEGV << QString();
        QTest::newRow("abort") << SIGABRT << QString();
        QTest::newRow("kill") << SIGKILL << QString();
        QTest::newRow("kill, the program's configuration folder a file")
            << SIGKILL << QStringLiteral("config/Morvanta");
        QTest::newRow("kill, the configuration folder a file") << SIGKILL << QStringLiteral("config");
    }
    void a_native_crash_leaves_the_work_in_a_copy_the_next_start_names() {
        QFETCH(int, signal);
        QFETCH(QString, file_for_folder);
        QTemporaryDir home;
        const QProcessEnvironment environment = probe_environment(home.path());
        const QString file = plan_in(home.path());
        QVERIFY(!file.isEmpty());
        if (!file_for_folder.isEmpty()) {
            QDir(home.path()).mkpath(QFileInfo(file_for_folder).path());
            QFile in_place(home.filePath(file_for_folder));
            QVERIFY(in_place.open(QIODevice::WriteOnly));
        }

        QProcess session;
        session.setProcessEnvironment(environment);
        session.start(QStringLiteral(MORVANTA_CRASH_PROBE), {QStringLiteral("session"), file});
        const QString printed = read_until(session, QStringLiteral("</work>"));
        const QString work = printed_work(printed);
        QVERIFY2(work.contains(QStringLiteral("probe gate")), qPrintable(printed));
        // The copy is written shortly after the edit, while the program runs on.
        QString copy;
        QTRY_VERIFY_WITH_TIMEOUT(!(copy = copy_holding(QFileInfo(file).absolutePath(), work)).isEmpty(), 20000);
        QCOMPARE(session.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(session.processId()), signal);
        QVERIFY(session.waitForFinished(30000));
        // Ended by the signal, or by a memory checker's handler that the program's chains to.
        QVERIFY(session.exitStatus() == QProcess::CrashExit || session.exitCode() != 0);
        if (signal != SIGKILL)
            QVERIFY(QString::fromUtf8(session.readAllStandardError()).contains(QStringLiteral("fatal signal")));

        QProcess restart;
        restart.setProcessEnvironment(environment);
        restart.start(QStringLiteral(MORVANTA_CRASH_PROBE), {QStringLiteral("restart"), file});
        QVERIFY(restart.waitForFinished(60000));
        QCOMPARE(restart.exitCode(), 0);
        const QString told = QString::fromUtf8(restart.readAllStandardOutput());
        QVERIFY2(boxes_besides_the_configuration_s(told) == 1, qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("<box title=\"Error\">An unexpected error occurred.\n"
                                              "The Project has been saved in:\n") +
                               copy + QStringLiteral("\n\nUnknown native exception.</box>")),
                 qPrintable(told));
        QCOMPARE(file_text(copy), work);
        QVERIFY2(told.contains(QStringLiteral("<state>bound</state>")), qPrintable(told));  // the stale lock taken over

        // That start ended normally: the next one has nothing to tell.
        QProcess again;
        again.setProcessEnvironment(environment);
        again.start(QStringLiteral(MORVANTA_CRASH_PROBE), {QStringLiteral("restart"), file});
        QVERIFY(again.waitForFinished(60000));
        const QString quiet = QString::fromUtf8(again.readAllStandardOutput());
        QVERIFY2(boxes_besides_the_configuration_s(quiet) == 0, qPrintable(quiet));
        QVERIFY(quiet.contains(QStringLiteral("<state>bound</state>")));
    }
};

QTEST_MAIN(CrashPathTest)
#include "test_crash_path.moc"
