#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/fake_platform.h"
#include "tests/support/process_numbers.h"
#include "tests/support/refused_system_calls.h"
#include "tests/support/shared_folder_locks.h"
#include "tests/support/system_call_faults.h"
#include "tests/ui_files/file_commands_support.h"
#include "ui/files/posix_file_lock.h"

namespace {

using file_commands::LockAttempt;
using file_commands::LockHolder;
using file_commands::lock_file_path;
using Outcome = LockAttempt::Outcome;
namespace fs = std::filesystem;

using file_testing::decimal;

ino_t inode_of(const fs::path& file) {
    struct stat found {};
    return ::stat(file.c_str(), &found) == 0 ? found.st_ino : 0;
}

std::string this_host() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// The names in a folder, in order.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using testing_support::Refusal;
using testing_support::Refused;

class FileLock : public testing_support::PlatformTest {
protected:
    fs::path project() { return fs::path(fake().documents) / "plan.xml"; }
    file_commands::PosixFileLocks locks{"morvanta"};
};

TEST_F(FileLock, ASecondProcessHoldsTheLockUntilItReleasesIt) {
    file_testing::LockHoldingProcess other(project());
    ASSERT_TRUE(other.holds());
    EXPECT_TRUE(fs::exists(lock_file_path(project())));

    LockAttempt refused = locks.take(project());
    EXPECT_EQ(refused.outcome, Outcome::HeldElsewhere);
    EXPECT_EQ(refused.lock, nullptr);
    EXPECT_EQ(refused.holder.pid, other.pid());
    EXPECT_EQ(describe_holder(refused.holder),
              "other-morvanta (process " + decimal(other.pid()) + ") on " + this_host());

    other.release();
    EXPECT_FALSE(fs::exists(lock_file_path(project())));
    LockAttempt taken = locks.take(project());
    ASSERT_EQ(taken.outcome, Outcome::Taken);
    EXPECT_EQ(taken.lock->project_file(), project());
    taken.lock.reset();
    EXPECT_FALSE(fs::exists(lock_file_path(project())));
}

TEST_F(FileLock, ALockLeftByACrashedProcessIsTakenOver) {
    file_testing::LockHoldingProcess other(project());
    ASSERT_TRUE(other.holds());
    other.crash();
    ASSERT_TRUE(fs::exists(lock_file_path(project())));

    LockAttempt taken = locks.take(project());
    ASSERT_EQ(taken.outcome, Outcome::Taken);
    EXPECT_EQ(file_commands::parse_lock_file_content(testing_support::read_file(lock_file_path(project()))).pid,
              ::getpid());
}

// A lock another user left in a shared folder, whatever runs under the
// number it records: where this user may not remove its lock file (a sticky
// folder lets only its owner), the taker holds the file through that lock
// file, kept locked, and the lock on the file itself. Whoever comes next is
// refused and told the live holder, never the process that is gone, also
// while the holder's save has put a new file in place that it has not yet
// locked.
TEST_F(FileLock, AnotherUsersStaleLockIsTakenOverWhereItsLockFileCannotBeRemoved) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as two other users needs root";
    using namespace shared_folder_locks;
    let_others_reach({fake().root, fake().documents});
    const process_numbers::SleepingProcess unrelated;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path shared = fs::path(fake().documents) / "shared";
        const fs::path plan = shared / "plan.xml";
        make_shared_folder(shared, plan, c);
        if (c.left == Left::EmptiedByAPowerFailure) {
            // Old by the time anyone opens the file again.
            std::ofstream(lock_file_path(plan)) << "";
            ASSERT_EQ(::chown(lock_file_path(plan).c_str(), left_by, left_by), 0);
            fs::last_write_time(lock_file_path(plan), fs::file_time_type::clock::now() - std::chrono::hours(1));
        } else {
            file_testing::LockHoldingProcess crashed(plan, left_by);
            ASSERT_TRUE(crashed.holds());
            crashed.crash();
        }
        if (c.left == Left::ByACrashWhoseNumberNowRunsAnother) {
            ASSERT_TRUE(process_numbers::record_process(lock_file_path(plan), unrelated.pid()));
        }
        ASSERT_TRUE(fs::exists(lock_file_path(plan)));

        file_testing::LockHoldingProcess taker(plan, taker_user);
        ASSERT_TRUE(taker.holds());
        const auto expect_refused = [&](const char* when) {
            // Another instance of the taker's user, the stale lock file's owner, root.
            for (const uid_t next : {taker_user, left_by, uid_t{0}}) {
                const std::string told = file_testing::run_as(next, [&] {
                    const LockAttempt attempt = file_commands::PosixFileLocks("morvanta").take(plan);
                    return decimal(static_cast<int>(attempt.outcome)) + " " + decimal(attempt.holder.pid);
                });
                EXPECT_EQ(told, decimal(static_cast<int>(Outcome::HeldElsewhere)) + " " + decimal(taker.pid()))
                    << when << ", taken by user " << next;
            }
        };
        // Its save puts a new file in place (or makes it).
        std::ofstream(shared / "plan.xml.new") << "saved plan";
        fs::rename(shared / "plan.xml.new", plan);
        expect_refused("during its save");
        taker.follow_save();
        expect_refused("after its save");
        taker.release();
        fs::remove_all(shared);
    }
}

// A lock file this user may not read (an earlier version under umask 077
// made it for its owner alone) is judged by the system's table of locks:
// held while its holder runs, left behind once it crashed. A taker removes a
// left-behind one where it may; where it may not (a sticky folder), it cannot
// hold the file through it either, and tells whose lock file is in the way.
// A taker in a process namespace of its own (a sandbox) finds no other
// process's locks in that table: it neither removes such a lock file nor
// tells it as left behind, and its holder keeps the file.
TEST_F(FileLock, ALockFileThisUserMayNotReadIsJudgedByTheLockTable) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as two other users needs root";
    using namespace shared_folder_locks;
    let_others_reach({fake().root, fake().documents});
    const fs::path shared = fs::path(fake().documents) / "shared";
    const fs::path plan = shared / "plan.xml";
    enum class Taker { Here, InASandbox };
    const struct {
        Case folder;
        bool crashed;
        Taker taker;
        Outcome outcome;
    } cases[] = {
        {{"sticky folder", sticky, Left::ByACrash, true}, true, Taker::Here, Outcome::LeftBehind},
        {{"folder open to all", fs::perms::all, Left::ByACrash, true}, true, Taker::Here, Outcome::Taken},
        {{"sticky folder, a live holder", sticky, Left::ByACrash, true}, false, Taker::Here, Outcome::HeldElsewhere},
        {{"sticky folder, a live holder, a taker in a sandbox", sticky, Left::ByACrash, true},
         false,
         Taker::InASandbox,
         Outcome::MayBeHeldUnseen},
        {{"folder open to all, a new save target, a live holder, a taker in a sandbox", fs::perms::all, Left::ByACrash,
          false},
         false,
         Taker::InASandbox,
         Outcome::MayBeHeldUnseen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.name);
        make_shared_folder(shared, plan, c.folder);
        file_testing::LockHoldingProcess holder(plan, left_by);
        ASSERT_TRUE(holder.holds());
        if (c.crashed) holder.crash();
        // For its owner alone, and made long ago.
        fs::permissions(lock_file_path(plan), fs::perms::owner_read | fs::perms::owner_write);
        fs::last_write_time(lock_file_path(plan), fs::file_time_type::clock::now() - std::chrono::hours(1));
        const ino_t holders_lock_file = inode_of(lock_file_path(plan));

        const auto take = [&] {
            const LockAttempt attempt = file_commands::PosixFileLocks("morvanta").take(plan);
            return decimal(static_cast<int>(attempt.outcome)) + " " + decimal(attempt.holder.pid) + " " +
                   attempt.unreadable.owner + " " + attempt.unreadable.path.string();
        };
        std::string told;
        if (c.taker == Taker::Here) {
            told = file_testing::run_as(taker_user, take);
        } else {
            const file_testing::SandboxedRun run = file_testing::run_as_in_a_sandbox(taker_user, take);
            if (!run.ran) GTEST_SKIP() << "no process namespace of its own can be made here: " << run.text;
            told = run.text;
        }
        const std::string holder_told = c.outcome == Outcome::HeldElsewhere ? decimal(holder.pid()) : "0";
        const bool unreadable_told = c.outcome == Outcome::LeftBehind || c.outcome == Outcome::MayBeHeldUnseen;
        const std::string unreadable = unreadable_told ? "nobody " + lock_file_path(plan).string() : " ";
        EXPECT_EQ(told, decimal(static_cast<int>(c.outcome)) + " " + holder_told + " " + unreadable);
        if (!c.crashed) {
            // Its lock file stays where it was, and its holder keeps the file.
            EXPECT_EQ(inode_of(lock_file_path(plan)), holders_lock_file);
            const LockAttempt next = file_commands::PosixFileLocks("morvanta").take(plan);
            EXPECT_EQ(next.outcome, Outcome::HeldElsewhere);
            EXPECT_EQ(next.holder.pid, holder.pid());
        }
        holder.release();
        fs::remove_all(shared);
    }
}

// A live holder whose process this instance cannot see: one in another
// process namespace on a host of the same name records a number nothing here
// runs under. Its lock holds, also while its save has put a new file in place
// that it has not yet locked, and a taker is told the process that holds it.
TEST_F(FileLock, AHolderWhoseProcessCannotBeSeenKeepsTheFileThroughItsSave) {
    std::ofstream(project()) << "plan";
    file_testing::LockHoldingProcess other(project());
    ASSERT_TRUE(other.holds());
    ASSERT_TRUE(process_numbers::record_process(lock_file_path(project()), process_numbers::ended_process()));
    const auto expect_refused = [&](const char* when) {
        const LockAttempt refused = locks.take(project());
        EXPECT_EQ(refused.outcome, Outcome::HeldElsewhere) << when;
        EXPECT_EQ(refused.holder.pid, other.pid()) << when;
    };
    std::ofstream(project().string() + ".new") << "saved plan";
    fs::rename(project().string() + ".new", project());
    expect_refused("during its save");
    other.follow_save();
    expect_refused("after its save");
}

// Each name of a file with several (hard links) has a lock file of its own;
// the holder's lock on the file itself keeps the other names, also in
// another folder, out for as long as it runs: names made after it took the
// lock too, a save that put a new file in its place, another user with a
// configuration of their own, and whatever state the configuration folder is in.
TEST_F(FileLock, AnotherNameOfAHeldFileIsHeldWhileItsHolderRuns) {
    const fs::path other_name = fs::path(fake().documents) / "elsewhere" / "other name.xml";
    fs::create_directory(other_name.parent_path());
    enum class Holder { Runs, Released, Crashed, RunsAfterASaveReplacedItsFile };
    enum class Taker { SameUser, LinkMadeLater, AnotherUser, ConfigurationFolderIsAFile };
    const struct {
        const char* name;
        Holder holder;
        Taker taker;
        Outcome outcome;
    } cases[] = {
        {"runs", Holder::Runs, Taker::SameUser, Outcome::HeldElsewhere},
        {"released", Holder::Released, Taker::SameUser, Outcome::Taken},
        {"crashed", Holder::Crashed, Taker::SameUser, Outcome::Taken},
        {"runs after a save replaced its file", Holder::RunsAfterASaveReplacedItsFile, Taker::SameUser,
         Outcome::HeldElsewhere},
        {"runs, the name made after it took the lock", Holder::Runs, Taker::LinkMadeLater, Outcome::HeldElsewhere},
        {"runs, taken by another user", Holder::Runs, Taker::AnotherUser, Outcome::HeldElsewhere},
        {"runs, a file stands for the configuration folder", Holder::Runs, Taker::ConfigurationFolderIsAFile,
         Outcome::HeldElsewhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(project()) << "plan";
        if (c.taker != Taker::LinkMadeLater) fs::create_hard_link(project(), other_name);
        if (c.taker == Taker::ConfigurationFolderIsAFile) {
            fs::remove_all(fake().config);
            std::ofstream(fake().config) << "";
        }
        {
            file_testing::LockHoldingProcess other(project());
            ASSERT_TRUE(other.holds());
            if (c.holder == Holder::Released) other.release();
            if (c.holder == Holder::Crashed) other.crash();
            if (c.holder == Holder::RunsAfterASaveReplacedItsFile) {
                // A save renames a new file over a file that has one name left.
                fs::remove(other_name);
                std::ofstream(project().string() + ".new") << "saved plan";
                fs::rename(project().string() + ".new", project());
                other.follow_save();
                fs::create_hard_link(project(), other_name);
            }
            if (c.taker == Taker::LinkMadeLater) fs::create_hard_link(project(), other_name);

            auto take = [&] {
                file_commands::PosixFileLocks taker("morvanta");
                LockAttempt attempt = taker.take(other_name);
                return decimal(static_cast<int>(attempt.outcome)) + " " + decimal(attempt.holder.pid);
            };
            // Another user, with a home and configuration of their own.
            const std::string taken =
                c.taker == Taker::AnotherUser ? file_testing::run_without_privileges(fake().root, take) : take();
            const int64_t holder = c.outcome == Outcome::HeldElsewhere ? other.pid() : 0;
            EXPECT_EQ(taken, decimal(static_cast<int>(c.outcome)) + " " + decimal(holder));
            if (c.outcome == Outcome::HeldElsewhere) {
                EXPECT_FALSE(fs::exists(lock_file_path(other_name)));
            }
        }
        if (c.taker == Taker::ConfigurationFolderIsAFile) {
            fs::remove(fake().config);
            fs::create_directories(fake().config);
        }
        fs::remove(other_name);
        fs::remove(lock_file_path(project()));
    }
}

// Where the file system gives no flock (an NFS mount whose lock manager
// cannot be reached, others) or refuses a mode change, the lock file is made
// all the same and holds the file: a second taker, which cannot lock it
// either, judges it by the process it records. Its holder's release leaves
// nothing beside the project, and a crashed holder's lock file is taken over,
// as is one that names nobody.
TEST_F(FileLock, WhereTheFileSystemGivesNoFlockOrKeepsNoModesTheLockFileStillHolds) {
    if (!file_testing::calls_can_be_refused()) GTEST_SKIP() << "the system here refuses no calls on request";
    const struct {
        const char* name;
        std::vector<Refusal> refused;
    } file_systems[] = {
        {"no flock (ENOLCK)", {{Refused::Flock, ENOLCK}}},
        {"no flock (EOPNOTSUPP)", {{Refused::Flock, EOPNOTSUPP}}},
        {"no mode change (EPERM)", {{Refused::ModeChange, EPERM}}},
    };
    const fs::path folder = fs::path(fake().documents) / "mount";
    const fs::path plan = folder / "plan.xml";
    for (const auto& c : file_systems) {
        for (const bool exists : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (exists ? ", an existing project" : ", a new save target"));
            fs::remove_all(folder);
            fs::create_directory(folder);
            if (exists) std::ofstream(plan) << "plan";
            const std::vector<std::string> only_the_project = names_in(folder);
            const auto take_there = [&] {
                return file_testing::run_refused(c.refused, [&] {
                    const LockAttempt attempt = file_commands::PosixFileLocks("morvanta").take(plan);
                    return decimal(static_cast<int>(attempt.outcome)) + " " + decimal(attempt.holder.pid);
                });
            };
            {
                file_testing::LockHoldingProcess holder(plan, std::nullopt, c.refused);
                ASSERT_TRUE(holder.holds());
                EXPECT_EQ(take_there(),
                          decimal(static_cast<int>(Outcome::HeldElsewhere)) + " " + decimal(holder.pid()));
                holder.release();
            }
            EXPECT_EQ(names_in(folder), only_the_project);

            file_testing::LockHoldingProcess crashed(plan, std::nullopt, c.refused);
            ASSERT_TRUE(crashed.holds());
            crashed.crash();
            EXPECT_EQ(take_there(), decimal(static_cast<int>(Outcome::Taken)) + " 0");
            EXPECT_EQ(names_in(folder), only_the_project);

            // Emptied by a power failure long ago: it names nobody.
            std::ofstream(lock_file_path(plan)).close();
            fs::last_write_time(lock_file_path(plan), fs::file_time_type::clock::now() - std::chrono::hours(1));
            EXPECT_EQ(take_there(), decimal(static_cast<int>(Outcome::Taken)) + " 0");
            EXPECT_EQ(names_in(folder), only_the_project);
        }
    }
}

// A taker killed at any of its calls on files leaves nothing beside the
// project that the next take and its release do not remove, where the
// file system has files without a name as where it has none (an NFS mount,
// with or without flock). In a folder two users share, where only its owner
// may remove a file (mode 1777), the killed user's lock file may stay: a
// whole one, which the next taker holds the file through.
TEST_F(FileLock, ATakerKilledAtAnyMomentLeavesNothingButItsWholeLockFile) {
    if (!file_testing::calls_can_be_refused()) GTEST_SKIP() << "the system here refuses no calls on request";
    using namespace shared_folder_locks;
    const bool root = ::geteuid() == 0;
    if (root) let_others_reach({fake().root, fake().documents});
    const struct {
        const char* name;
        std::vector<Refusal> refused;
        bool shared;  // the killed taker and the next are other users, in a 1777 folder
    } cases[] = {
        {"a local disk", {}, false},
        {"no files without a name", {{Refused::UnnamedFile, EOPNOTSUPP}}, false},
        {"no files without a name, no flock", {{Refused::UnnamedFile, EOPNOTSUPP}, {Refused::Flock, ENOLCK}}, false},
        {"a folder two users share", {}, true},
    };
    const fs::path folder = fs::path(fake().documents) / "shared";
    const fs::path plan = folder / "plan.xml";
    const std::string taken = decimal(static_cast<int>(Outcome::Taken));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.shared && !root) continue;  // acting as two other users needs root
        const auto take_and_release = [&] {
            const LockAttempt attempt = file_commands::PosixFileLocks("morvanta").take(plan);
            return decimal(static_cast<int>(attempt.outcome));
        };
        std::string why_not;
        const long struck = testing_support::sweep_system_calls(
            {testing_support::Fault::Kind::Kill}, testing_support::Calls::FileCalls,
            [&] {
                fs::remove_all(folder);
                make_shared_folder(folder, plan, {"", c.shared ? sticky : fs::perms::all, Left::ByACrash, true});
            },
            [&] {
                if (c.shared && !file_testing::become(left_by)) return std::string("could not become nobody");
                if (!testing_support::refuse_system_calls(c.refused)) return std::string("not refused");
                return take_and_release();
            },
            [&](long call, const testing_support::StruckRun& run) {
                SCOPED_TRACE("killed before system call " + std::to_string(call));
                if (!run.struck) {
                    EXPECT_EQ(run.text, taken);
                }
                const std::string next = c.shared ? file_testing::run_as(taker_user, take_and_release)
                                                  : file_testing::run_refused(c.refused, take_and_release);
                EXPECT_EQ(next, taken);
                std::vector<std::string> left = names_in(folder);
                const fs::path lock_file = lock_file_path(plan);
                if (c.shared && fs::exists(lock_file)) {
                    const LockHolder recorded =
                        file_commands::parse_lock_file_content(testing_support::read_file(lock_file));
                    EXPECT_GT(recorded.pid, 0);
                    EXPECT_EQ(recorded.program, "morvanta");
                    std::erase(left, lock_file.filename().string());
                }
                EXPECT_EQ(left, std::vector<std::string>{"plan.xml"});
            },
            why_not);
        if (struck < 0) GTEST_SKIP() << why_not;
    }
}

TEST_F(FileLock, TwoInstancesInOneProcessExcludeEachOther) {
    LockAttempt first = locks.take(project());
    ASSERT_EQ(first.outcome, Outcome::Taken);
    file_commands::PosixFileLocks second_instance;
    EXPECT_EQ(second_instance.take(project()).outcome, Outcome::HeldElsewhere);
}

// Lock files nobody keeps locked, as a crash or an earlier version leaves
// them: stale whatever process runs under the number they record, but for
// one of another host, whose locks cannot be seen from here.
TEST_F(FileLock, UnlockedLockFilesAreStaleUnlessOfAnotherHost) {
    const std::string ended = decimal(process_numbers::ended_process());
    const struct {
        std::string content;
        Outcome outcome;
    } cases[] = {
        {ended + "\nmorvanta\n" + this_host() + "\n", Outcome::Taken},
        {ended + "\nmorvanta\nanother-host\n", Outcome::HeldElsewhere},
        // A number since given to a process that runs (this one), holding no lock.
        {decimal(::getpid()) + "\nmorvanta\n" + this_host() + "\n", Outcome::Taken},
        {"not a lock file", Outcome::Taken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        std::ofstream(lock_file_path(project())) << c.content;
        LockAttempt attempt = locks.take(project());
        EXPECT_EQ(attempt.outcome, c.outcome);
        attempt.lock.reset();
        fs::remove(lock_file_path(project()));
    }
}

TEST_F(FileLock, NoLockFileInAMissingFolder) {
    const LockAttempt attempt = locks.take(fs::path(fake().documents) / "missing" / "plan.xml");
    EXPECT_EQ(attempt.outcome, Outcome::NotPossible);
    EXPECT_NE(attempt.reason.find("No such file or directory"), std::string::npos) << attempt.reason;
}

TEST(LockFileContent, ReadsWhatThisAndEarlierVersionsWrite) {
    const LockHolder holder{4711, "morvanta", "desk"};
    const LockHolder read = file_commands::parse_lock_file_content(file_commands::lock_file_content(holder));
    EXPECT_EQ(read.pid, 4711);
    EXPECT_EQ(read.program, "morvanta");
    EXPECT_EQ(read.host, "desk");
    // Later lines, as earlier versions wrote them, are ignored.
    EXPECT_EQ(file_commands::parse_lock_file_content("12\napp\nhost\nmachine-id\n99\n").host, "host");
    for (const char* unreadable : {"", "12\napp\nhost", "0\napp\nhost\n", "-3\napp\nhost\n", "12a\napp\nhost\n",
                                   " 12\napp\nhost\n"})
        EXPECT_EQ(file_commands::parse_lock_file_content(unreadable).pid, 0) << unreadable;
    EXPECT_EQ(file_commands::describe_holder({}), "");
}

}  // namespace
