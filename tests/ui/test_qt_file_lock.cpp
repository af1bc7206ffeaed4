// The program's file lock over QLockFile, against a second process that holds
// it (also under another name of the file), a lock left by a killed process,
// lock files nobody holds, and the main window opening a file another
// Morvanta holds.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/constants/gcc.h"
#include "core/model/project.h"
#include "tests/ui/support/dialog_script.h"
#include "tests/ui/support/ui_test_environment.h"
#include "ui/file_ports/qt_file_lock.h"
#include "ui/files/posix_file_lock.h"
#include "ui/main_window/main_window.h"

using file_commands::LockAttempt;
using Outcome = LockAttempt::Outcome;
namespace fs = std::filesystem;

namespace {

// Another Morvanta holding the lock of one project file.
class LockHolder {
public:
    // Starts the helper program named by MORVANTA_LOCK_HOLDER on the project path and waits up to
    // 30 seconds for its first line. If no line arrives, taken_ stays false, so the test's
    // QVERIFY(other.taken()) fails instead of hanging.
    explicit LockHolder(const fs::path& project_file) {
        process_.start(QStringLiteral(MORVANTA_LOCK_HOLDER), {QString::fromStdString(project_file.string())});
        if (process_.waitForReadyRead(30000)) taken_ = process_.readLine().trimmed() == "taken";
    }
    // Kills the helper in every case, so a failed check cannot leave a process holding the lock
    // into the next test. Killing first keeps waitForFinished from sitting out its default
    // 30-second timeout.
    ~LockHolder() {
        process_.kill();
        process_.waitForFinished();
    }
    bool taken() const { return taken_; }
    // The number Qt reports for the helper. A refusal must name exactly this process, read back
    // from the holder's lock file.
    int64_t pid() const { return process_.processId(); }
    // Asks the helper to give up its lock and waits for it to exit. Callers then expect its lock
    // file to be gone.
    void release() {
        process_.write("release\n");
        process_.waitForFinished(30000);
    }
    // Ends the helper without a release, as a crash would: its lock goes with the process, but its
    // lock file stays on disk.
    void kill() {
        process_.kill();
        process_.waitForFinished(30000);
    }

private:
    QProcess process_;
    // Stays false unless the helper's first line, trimmed, reads exactly "taken".
    bool taken_ = false;
};

std::string decimal(int64_t value) { return std::to_string(value); }

// Gives the whole file as one string; a file that cannot be opened yields an empty string.
std::string read_file(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Moves the modification time back by the given seconds; for example, 3600 makes the file look an
// hour old. A QVERIFY failing here returns only from this helper, so the calling test goes on
// after the failure is recorded.
void age(const fs::path& file, int seconds) {
    QFile handle(QString::fromStdString(file.string()));
    QVERIFY(handle.open(QIODevice::ReadWrite));
    QVERIFY(handle.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-seconds), QFileDevice::FileModificationTime));
}

// Gives a process number that no process runs under, until the system reuses it. The child exits
// at once, and waitpid reaps it so no zombie keeps the number alive.
int64_t ended_process() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

// Each private slot is one test. cleanup runs after each test and removes the lock file and the
// hard link, so a test's leftovers cannot look like a holder to the next test.
class QtFileLockTest : public QObject {
    Q_OBJECT
    ui_testing::UiTestEnvironment environment;

    fs::path project() const { return fs::path(environment.documents_folder().toStdString()) / "plan.xml"; }
    fs::path lock_file() const { return file_commands::lock_file_path(project()); }
    // Another name of the project file (a hard link), in another folder.
    fs::path other_name() const {
        return fs::path(environment.documents_folder().toStdString()) / "elsewhere" / "other name.xml";
    }
    // The hard link needs an existing target, so the project file is made first if missing.
    // create_hard_link throws if other_name already exists, which cleanup rules out.
    void give_project_a_second_name() {
        fs::create_directories(other_name().parent_path());
        if (!fs::exists(project())) std::ofstream(project()) << "plan";
        fs::create_hard_link(project(), other_name());
    }

private slots:
    void cleanup() {
        fs::remove(lock_file());
        fs::remove(other_name());
        ui_testing::UiTestEnvironment::reset();
    }

    void a_second_process_holds_the_lock_until_it_releases_it() {
        std::ofstream(project()) << "plan";
        LockHolder other(project());
        QVERIFY(other.taken());
        // A name the file gets after the holder took its lock.
        give_project_a_second_name();
        // One QtFileLocks is reused for every attempt; a refused take hands back no lock, so each
        // later call meets the same holder.
        QtFileLocks locks;
        const auto expect_held = [&] {
            const LockAttempt refused = locks.take(project());
            QCOMPARE(refused.outcome, Outcome::HeldElsewhere);
            QVERIFY(refused.lock == nullptr);
            QCOMPARE(refused.holder.pid, other.pid());
            QCOMPARE(refused.holder.program, std::string("ui_lock_holder"));
            QCOMPARE(refused.holder.host, QSysInfo::machineHostName().toStdString());
        };
        expect_held();
        // However long it is held: a lock does not go stale by age.
        age(lock_file(), 3600);
        expect_held();
        // The lock-file implementation of the Qt-free tests sees it too.
        QCOMPARE(file_commands::PosixFileLocks().take(project()).outcome, Outcome::HeldElsewhere);
        // The lock is the file's, whatever path leads to it.
        const fs::path link = project().parent_path() / "link.xml";
        fs::create_symlink(project().filename(), link);
        QCOMPARE(locks.take(link).outcome, Outcome::HeldElsewhere);
        fs::remove(link);
        // Another name of the file has its own lock file; the holder's lock on
        // the file itself keeps it out, for either implementation, and names
        // the holder.
        const LockAttempt other_name_refused = locks.take(other_name());
        QCOMPARE(other_name_refused.outcome, Outcome::HeldElsewhere);
        QCOMPARE(other_name_refused.holder.pid, other.pid());
        QCOMPARE(other_name_refused.holder.program, std::string("ui_lock_holder"));
        QCOMPARE(file_commands::PosixFileLocks().take(other_name()).outcome, Outcome::HeldElsewhere);

        other.release();
        // The helper's release removed its lock file, so the take below starts from no file at
        // all, not from a stale one.
        QVERIFY(!fs::exists(lock_file()));
        LockAttempt taken = locks.take(project());
        QCOMPARE(taken.outcome, Outcome::Taken);
        QCOMPARE(taken.lock->project_file(), project());
        // The lock file records the taker's process number first; the Posix attempts below report
        // it as the holder.
        QCOMPARE(file_commands::parse_lock_file_content(read_file(lock_file())).pid, int64_t{::getpid()});
        // A lock held by this same process still counts as held elsewhere for a second taker,
        // under either name of the file.
        QCOMPARE(file_commands::PosixFileLocks().take(project()).outcome, Outcome::HeldElsewhere);
        const LockAttempt own_file_elsewhere = file_commands::PosixFileLocks().take(other_name());
        QCOMPARE(own_file_elsewhere.outcome, Outcome::HeldElsewhere);
        QCOMPARE(own_file_elsewhere.holder.pid, int64_t{::getpid()});
        // Dropping the lock object removes its lock file.
        taken.lock.reset();
        QVERIFY(!fs::exists(lock_file()));
    }

    void a_lock_left_by_a_killed_process_is_taken_over() {
        LockHolder other(project());
        QVERIFY(other.taken());
        other.kill();
        // The killed holder's lock file names a process that no longer runs.
        QVERIFY(fs::exists(lock_file()));
        const LockAttempt taken = QtFileLocks().take(project());
        QCOMPARE(taken.outcome, Outcome::Taken);
        QCOMPARE(file_commands::parse_lock_file_content(read_file(lock_file())).pid, int64_t{::getpid()});
    }

    // Lock files nobody keeps locked, as a crash, a power failure or the other
    // implementation leaves them.
    void lock_files_nobody_holds() {
        // Contents are three lines (process number, program, host). The host and program name here
        // match this machine, so only the process number decides the first and third cases.
        const std::string host = QSysInfo::machineHostName().toStdString();
        const std::string this_program = fs::read_symlink("/proc/self/exe").filename().string();
        const std::string ended = decimal(ended_process());
        const struct {
            const char* name;
            std::string content;
            int age_seconds;
            Outcome outcome;
        } cases[] = {
            {"ended process", ended + "\nmorvanta\n" + host + "\n", 0, Outcome::Taken},
            {"ended process of another host", ended + "\nmorvanta\n" + "another-host\n", 3600, Outcome::HeldElsewhere},
            {"running process, an hour old", decimal(::getpid()) + "\n" + this_program + "\n" + host + "\n", 3600,
             Outcome::HeldElsewhere},
            {"empty, an hour old", "", 3600, Outcome::Taken},
            {"empty, just made (may be being written)", "", 0, Outcome::HeldElsewhere},
            {"names nobody, an hour old", "not a lock file", 3600, Outcome::Taken},
        };
        for (const auto& c : cases) {
            std::ofstream(lock_file()) << c.content;
            // Fresh cases keep the current modification time.
            if (c.age_seconds > 0) age(lock_file(), c.age_seconds);
            LockAttempt attempt = QtFileLocks().take(project());
            QVERIFY2(attempt.outcome == c.outcome, c.name);
            // Releasing any lock taken and removing the file makes every case start from exactly
            // the content it writes.
            attempt.lock.reset();
            fs::remove(lock_file());
        }
    }

    void no_lock_file_in_a_missing_folder() {
        // No lock file can be made in a folder that does not exist. The reason carries the
        // system's error text, which the test looks for.
        const LockAttempt attempt = QtFileLocks().take(project().parent_path() / "missing" / "plan.xml");
        QCOMPARE(attempt.outcome, Outcome::NotPossible);
        QVERIFY2(attempt.reason.find("No such file or directory") != std::string::npos, attempt.reason.c_str());
    }

    void the_program_opens_a_file_held_elsewhere_read_only() {
        {
            Project written("Held plan", "", "", "");
            QCOMPARE(written.write(project().parent_path().string(), project().filename().string()), std::string());
        }
        ui_testing::UiTestEnvironment::reset();
        give_project_a_second_name();
        LockHolder other(project());
        QVERIFY(other.taken());
        MainWindow window;
        ui_testing::DialogScript* script = nullptr;
        ui_testing::ScriptedDialogs dialogs;
        script = &dialogs.script();
        // By its own name and by another.
        for (const fs::path& opened : {project(), other_name()}) {
            script->expect(QStringLiteral("Open Morvanta file"), [opened](QDialog& dialog) {
                static_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(opened.string()));
                dialog.accept();
                return dialog.result();
            });
            // Answers the information box that reports the file is held.
            script->answer(QStringLiteral("Information"), toolkit::Answer::Ok);
            QVERIFY(window.run_command(Command::Open));
            QCOMPARE(GCC::RP->get_name(), std::string("Held plan"));
            QCOMPARE(window.files().state(), file_commands::FileState::ReadOnly);
            QCOMPARE(window.files().status().file, opened);
            // The last message shown must name the holder's program and process number.
            QVERIFY(script->messages()
                        .value(script->messages().size() - 1)
                        .contains(QStringLiteral("held by ui_lock_holder (process %1)").arg(other.pid())));
        }

        // Save is greyed in a read-only copy; its key still asks for a name.
        QVERIFY(!window.menu_action(Command::Save)->isEnabled());
        window.show();
        QApplication::setActiveWindow(&window);
        // Ctrl+S reaches the window only while it is active. pending() at 0 proves the save dialog
        // was asked for, and rejecting it leaves the copy read-only.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        script->expect(QStringLiteral("Save Morvanta file"), [](QDialog& dialog) {
            dialog.reject();
            return dialog.result();
        });
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(script->pending(), 0);
        QCOMPARE(window.files().state(), file_commands::FileState::ReadOnly);
    }
};

// QTEST_MAIN builds the QApplication and runs the slots. The moc include supplies the meta code
// for a Q_OBJECT class defined in this .cpp file.
QTEST_MAIN(QtFileLockTest)
#include "test_qt_file_lock.moc"
