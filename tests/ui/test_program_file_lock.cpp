// The program's file lock, the one the main window takes, against a second
// process that holds it (also under another name of the file, and one whose
// process this one cannot see), a lock left by a killed process, lock files
// nobody holds, an instance that stalls while it takes a lock, an earlier
// version's lock file while it is being made, and the main window opening a
// file another Morvanta holds.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "core/constants/gcc.h"
#include "core/model/project.h"
#include "tests/support/process_numbers.h"
#include "tests/support/shared_folder_locks.h"
#include "tests/ui/support/dialog_script.h"
#include "tests/ui/support/ui_test_environment.h"
#include "ui/files/lock_file_judgement.h"
#include "ui/main_window/main_window.h"

using file_commands::LockAttempt;
using Outcome = LockAttempt::Outcome;
namespace fs = std::filesystem;

namespace {

// The next call of flock, whoever makes it (the lock being taken too), runs
// straddled: the test's set-up runs before it, and the tear-down the set-up
// returns runs after it.
std::function<std::function<void()>()> straddle_next_flock;

}  // namespace

// Defined in this program, it stands for the C library's for every caller.
extern "C" int flock(int fd, int operation) noexcept {
    const auto set_up = std::exchange(straddle_next_flock, nullptr);
    const std::function<void()> tear_down = set_up ? set_up() : nullptr;
    const int result = static_cast<int>(::syscall(SYS_flock, fd, operation));
    const int error = errno;
    if (tear_down) tear_down();
    errno = error;
    return result;
}

namespace {

std::string decimal(int64_t value) { return std::to_string(value); }

// Another Morvanta holding the lock of one project file; run by root, it may
// act as another user.
class LockHolder {
public:
    explicit LockHolder(const fs::path& project_file, std::optional<uid_t> user = std::nullopt) {
        QStringList arguments{QString::fromStdString(project_file.string())};
        if (user) arguments << QString::fromStdString(decimal(*user));
        process_.start(QStringLiteral(MORVANTA_LOCK_HOLDER), arguments);
        if (process_.waitForReadyRead(30000)) answer_ = process_.readLine().trimmed().toStdString();
    }
    ~LockHolder() {
        process_.kill();
        process_.waitForFinished();
    }
    bool taken() const { return answer_ == "taken"; }
    // "taken", or "refused: " and the holder it was told.
    const std::string& answer() const { return answer_; }
    int64_t pid() const { return process_.processId(); }
    // Its lock follows a save that put a new file in the project file's place.
    bool follow_save() {
        process_.write("saved\n");
        return process_.waitForReadyRead(30000) && process_.readLine().trimmed() == "followed";
    }
    void release() {
        process_.write("release\n");
        process_.waitForFinished(30000);
    }
    void kill() {
        process_.kill();
        process_.waitForFinished(30000);
    }

private:
    QProcess process_;
    std::string answer_;
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ino_t inode_of(const fs::path& file) {
    struct stat found {};
    return ::stat(file.c_str(), &found) == 0 ? found.st_ino : 0;
}

void age(const fs::path& file, int seconds) {
    QFile handle(QString::fromStdString(file.string()));
    QVERIFY(handle.open(QIODevice::ReadWrite));
    QVERIFY(handle.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-seconds), QFileDevice::FileModificationTime));
}

}  // namespace

class ProgramFileLockTest : public QObject {
    Q_OBJECT
    ui_testing::UiTestEnvironment environment;

    fs::path project() const { return fs::path(environment.documents_folder().toStdString()) / "plan.xml"; }
    fs::path lock_file() const { return file_commands::lock_file_path(project()); }
    // Another name of the project file (a hard link), in another folder.
    fs::path other_name() const {
        return fs::path(environment.documents_folder().toStdString()) / "elsewhere" / "other name.xml";
    }
    void give_project_a_second_name() {
        fs::create_directories(other_name().parent_path());
        if (!fs::exists(project())) std::ofstream(project()) << "plan";
        fs::create_hard_link(project(), other_name());
    }
    // The project file not made yet, as for a save's new target: only its
    // lock file keeps other instances out, with no lock on the file itself.
    void without_the_project_file() { fs::remove(project()); }
    // A folder other users share.
    fs::path shared_folder() const { return fs::path(environment.documents_folder().toStdString()) / "shared"; }

private slots:
    void cleanup() {
        fs::remove_all(shared_folder());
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
        MainWindow::FileLocks locks;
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
        // The lock is the file's, whatever path leads to it.
        const fs::path link = project().parent_path() / "link.xml";
        fs::create_symlink(project().filename(), link);
        QCOMPARE(locks.take(link).outcome, Outcome::HeldElsewhere);
        fs::remove(link);
        // Another name of the file has its own lock file; the holder's lock on
        // the file itself keeps it out, and names the holder.
        const LockAttempt other_name_refused = locks.take(other_name());
        QCOMPARE(other_name_refused.outcome, Outcome::HeldElsewhere);
        QCOMPARE(other_name_refused.holder.pid, other.pid());
        QCOMPARE(other_name_refused.holder.program, std::string("ui_lock_holder"));

        other.release();
        QVERIFY(!fs::exists(lock_file()));
        LockAttempt taken = locks.take(project());
        QCOMPARE(taken.outcome, Outcome::Taken);
        QCOMPARE(taken.lock->project_file(), project());
        QCOMPARE(file_commands::parse_lock_file_content(read_file(lock_file())).pid, int64_t{::getpid()});
        QCOMPARE(MainWindow::FileLocks().take(project()).outcome, Outcome::HeldElsewhere);
        const LockAttempt own_file_elsewhere = MainWindow::FileLocks().take(other_name());
        QCOMPARE(own_file_elsewhere.outcome, Outcome::HeldElsewhere);
        QCOMPARE(own_file_elsewhere.holder.pid, int64_t{::getpid()});
        taken.lock.reset();
        QVERIFY(!fs::exists(lock_file()));
    }

    void a_lock_left_by_a_killed_process_is_taken_over() {
        LockHolder other(project());
        QVERIFY(other.taken());
        other.kill();
        QVERIFY(fs::exists(lock_file()));
        const LockAttempt taken = MainWindow::FileLocks().take(project());
        QCOMPARE(taken.outcome, Outcome::Taken);
        QCOMPARE(file_commands::parse_lock_file_content(read_file(lock_file())).pid, int64_t{::getpid()});
    }

    // A lock another user left in a shared folder, whatever runs under the
    // number it records: where this user may not remove its lock file (a
    // sticky folder lets only its owner), the taker holds the file through
    // that lock file, kept locked, and the lock on the file itself. Whoever
    // comes next is refused and told the live holder, never the process that
    // is gone, also while the holder's save has put a new file in place that
    // it has not yet locked.
    void another_users_stale_lock_is_taken_over_where_its_lock_file_cannot_be_removed() {
        if (::geteuid() != 0) QSKIP("acting as two other users needs root");
        using namespace shared_folder_locks;
        let_others_reach({environment.home().toStdString(), environment.documents_folder().toStdString()});
        const fs::path plan = shared_folder() / "plan.xml";
        const process_numbers::SleepingProcess unrelated;
        for (const Case& c : cases) {
            make_shared_folder(shared_folder(), plan, c);
            const fs::path stale = file_commands::lock_file_path(plan);
            if (c.left == Left::EmptiedByAPowerFailure) {
                std::ofstream(stale) << "";
                QCOMPARE(::chown(stale.c_str(), left_by, left_by), 0);
                age(stale, 3600);
            } else {
                LockHolder killed(plan, left_by);
                QVERIFY2(killed.taken(), c.name);
                killed.kill();
            }
            if (c.left == Left::ByACrashWhoseNumberNowRunsAnother) {
                QVERIFY2(process_numbers::record_process(stale, unrelated.pid()), c.name);
            }
            QVERIFY2(fs::exists(stale), c.name);

            LockHolder taker(plan, taker_user);
            QVERIFY2(taker.taken(), (c.name + std::string(": ") + taker.answer()).c_str());
            const std::string holder = file_commands::describe_holder(
                {taker.pid(), "ui_lock_holder", QSysInfo::machineHostName().toStdString()});
            const auto expect_refused = [&](const char* when) {
                const std::string context = c.name + std::string(", ") + when + ": ";
                // Another instance of the taker's user, the stale lock file's owner, root.
                for (const uid_t next : {taker_user, left_by}) {
                    const LockHolder refused(plan, next);
                    QVERIFY2(refused.answer() == "refused: " + holder, (context + refused.answer()).c_str());
                }
                const LockAttempt by_root = MainWindow::FileLocks().take(plan);
                QVERIFY2(by_root.outcome == Outcome::HeldElsewhere, context.c_str());
                QCOMPARE(file_commands::describe_holder(by_root.holder), holder);
            };
            // Its save puts a new file in place (or makes it).
            std::ofstream(shared_folder() / "plan.xml.new") << "saved plan";
            fs::rename(shared_folder() / "plan.xml.new", plan);
            expect_refused("during its save");
            QVERIFY2(taker.follow_save(), c.name);
            expect_refused("after its save");
            taker.release();
            fs::remove_all(shared_folder());
        }
    }

    // A live holder whose process this instance cannot see: one in another
    // process namespace on a host of the same name records a number nothing
    // here runs under. Its lock holds, also while its save has put a new file
    // in place that it has not yet locked, and a taker is told the process
    // that holds it.
    void a_holder_whose_process_cannot_be_seen_keeps_the_file_through_its_save() {
        std::ofstream(project()) << "plan";
        LockHolder other(project());
        QVERIFY(other.taken());
        QVERIFY(process_numbers::record_process(lock_file(), process_numbers::ended_process()));
        const auto expect_refused = [&](const char* when) {
            const LockAttempt refused = MainWindow::FileLocks().take(project());
            QVERIFY2(refused.outcome == Outcome::HeldElsewhere, when);
            QCOMPARE(refused.holder.pid, other.pid());
        };
        std::ofstream(project().string() + ".new") << "saved plan";
        fs::rename(project().string() + ".new", project());
        expect_refused("during its save");
        QVERIFY(other.follow_save());
        expect_refused("after its save");
    }

    // Lock files nobody keeps locked, as a crash, a power failure or an
    // earlier version leaves them: stale whatever process runs under the
    // number they record, but for one of another host, whose locks cannot be
    // seen from here.
    void lock_files_nobody_holds() {
        const std::string host = QSysInfo::machineHostName().toStdString();
        const std::string this_program = fs::read_symlink("/proc/self/exe").filename().string();
        const std::string ended = decimal(process_numbers::ended_process());
        const struct {
            const char* name;
            std::string content;
            int age_seconds;
            Outcome outcome;
        } cases[] = {
            {"ended process", ended + "\nmorvanta\n" + host + "\n", 0, Outcome::Taken},
            {"ended process of another host", ended + "\nmorvanta\n" + "another-host\n", 3600, Outcome::HeldElsewhere},
            {"a number since given to a process of this program that runs, holding no lock",
             decimal(::getpid()) + "\n" + this_program + "\n" + host + "\n", 0, Outcome::Taken},
            {"empty, an hour old", "", 3600, Outcome::Taken},
            {"empty, just made (may be being written)", "", 0, Outcome::HeldElsewhere},
            {"names nobody, an hour old", "not a lock file", 3600, Outcome::Taken},
        };
        for (const auto& c : cases) {
            std::ofstream(lock_file()) << c.content;
            if (c.age_seconds > 0) age(lock_file(), c.age_seconds);
            LockAttempt attempt = MainWindow::FileLocks().take(project());
            QVERIFY2(attempt.outcome == c.outcome, c.name);
            attempt.lock.reset();
            fs::remove(lock_file());
        }
    }

    // An instance that stalls between starting to take the lock of a new
    // project and holding it (a loaded machine, a slow home folder), while a
    // second instance takes the same project: one of them holds it, neither
    // removes the other's lock file, and a third finds it held.
    void an_instance_that_stalls_while_taking_a_lock_removes_no_other_lock() {
        without_the_project_file();
        std::unique_ptr<LockHolder> second;
        ino_t seconds_lock_file = 0;
        straddle_next_flock = [&] {
            // Longer than a lock file may look as one being made.
            std::this_thread::sleep_for(std::chrono::milliseconds(3500));
            second = std::make_unique<LockHolder>(project());
            seconds_lock_file = inode_of(lock_file());
            return [] {};
        };
        LockAttempt first = MainWindow::FileLocks().take(project());
        QVERIFY(second);
        QVERIFY2(second->taken(), second->answer().c_str());
        QVERIFY(first.lock == nullptr);
        first.lock.reset();
        const ino_t at_path = inode_of(lock_file());

        const LockHolder third(project());
        const std::string second_holds = file_commands::describe_holder(
            {second->pid(), "ui_lock_holder", QSysInfo::machineHostName().toStdString()});
        QVERIFY2(third.answer() == "refused: " + second_holds, third.answer().c_str());
        QCOMPARE(at_path, seconds_lock_file);
    }

    // An earlier version made its lock file empty and locked it afterwards:
    // a judgement between the two takes no lock on it, so that its maker's
    // flock holds, and the program's lock finds the file held meanwhile.
    void a_judgement_never_breaks_an_earlier_versions_lock_being_made() {
        without_the_project_file();
        const int made = ::open(lock_file().c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        QVERIFY(made >= 0);
        straddle_next_flock = [this] {
            auto judgement = std::make_shared<file_commands::LockFileJudgement>(lock_file());
            return [judgement]() mutable { judgement.reset(); };
        };
        const int locked = ::flock(made, LOCK_EX | LOCK_NB);
        const LockAttempt meanwhile = MainWindow::FileLocks().take(project());
        ::close(made);
        QCOMPARE(locked, 0);
        QCOMPARE(meanwhile.outcome, Outcome::HeldElsewhere);
        QCOMPARE(meanwhile.holder.pid, int64_t{::getpid()});
    }

    // Others may read the lock file whatever the umask: one they may not
    // read they can judge by the system's table of locks alone.
    void lock_files_are_readable_by_all() {
        const mode_t previous = ::umask(077);
        const LockAttempt taken = MainWindow::FileLocks().take(project());
        ::umask(previous);
        QCOMPARE(taken.outcome, Outcome::Taken);
        struct stat made {};
        QCOMPARE(::stat(lock_file().c_str(), &made), 0);
        QCOMPARE(made.st_mode & 0777, mode_t{0644});
    }

    void no_lock_file_in_a_missing_folder() {
        const LockAttempt attempt = MainWindow::FileLocks().take(project().parent_path() / "missing" / "plan.xml");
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
            script->answer(QStringLiteral("Information"), toolkit::Answer::Ok);
            QVERIFY(window.run_command(Command::Open));
            QCOMPARE(GCC::RP->get_name(), std::string("Held plan"));
            QCOMPARE(window.files().state(), file_commands::FileState::ReadOnly);
            QCOMPARE(window.files().status().file, opened);
            QVERIFY(script->messages()
                        .value(script->messages().size() - 1)
                        .contains(QStringLiteral("held by ui_lock_holder (process %1)").arg(other.pid())));
        }

        // Save is greyed in a read-only copy; its key still asks for a name.
        QVERIFY(!window.menu_action(Command::Save)->isEnabled());
        window.show();
        QApplication::setActiveWindow(&window);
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

QTEST_MAIN(ProgramFileLockTest)
#include "test_program_file_lock.moc"
