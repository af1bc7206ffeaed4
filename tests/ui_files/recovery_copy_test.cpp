#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/io/recovery_copy.h"
#include "tests/support/fake_platform.h"
#include "tests/ui_files/file_commands_support.h"
#include "ui/files/recovery_cadence.h"
#include "ui/files/recovery_writer.h"
#include "ui/files/session_marker.h"

namespace {

namespace fs = std::filesystem;
using recovery::RecoveryCadence;
using std::chrono::milliseconds;
using testing_support::read_file;

// ---- When a copy is due ----

struct CadenceCase {
    const char* name;
    // 'c': the work changed at the time; 'w': a copy was taken then; 'd': saved or closed.
    std::vector<std::pair<char, int>> events;
    std::optional<int> due;
};

TEST(RecoveryCadence, ACopyFollowsQuietOrAtTheLatestTheLongestWait) {
    const std::vector<CadenceCase> cases{
        {"nothing changed", {}, std::nullopt},
        {"one change", {{'c', 100}}, 1600},
        {"a later change restarts the quiet wait", {{'c', 0}, {'c', 1000}}, 2500},
        {"changes that go on are copied at the latest wait",
         {{'c', 0}, {'c', 1000}, {'c', 2000}, {'c', 3000}, {'c', 4000}},
         5000},
        {"a copy holds every change", {{'c', 0}, {'w', 1500}}, std::nullopt},
        {"the next change after a copy starts anew", {{'c', 0}, {'c', 4000}, {'w', 5000}, {'c', 5200}}, 6700},
        {"saved work leaves nothing to copy", {{'c', 0}, {'d', 700}}, std::nullopt},
    };
    for (const CadenceCase& c : cases) {
        RecoveryCadence cadence(milliseconds(1500), milliseconds(5000));
        for (const auto& [kind, at] : c.events) {
            if (kind == 'c') cadence.changed(milliseconds(at));
            if (kind == 'w') cadence.copied();
            if (kind == 'd') cadence.discard();
        }
        const std::optional<milliseconds> due = cadence.due();
        EXPECT_EQ(due.has_value(), c.due.has_value()) << c.name;
        if (due && c.due) {
            EXPECT_EQ(due->count(), *c.due) << c.name;
        }
    }
}

// ---- The writer ----

class RecoveryWriterTest : public testing_support::PlatformTest {
protected:
    fs::path folder() { return fs::path(fake().documents); }

    std::vector<std::vector<std::string>> named() {
        std::lock_guard lock(mutex_);
        return named_;
    }
    void note(const std::vector<std::string>& copies) {
        std::lock_guard lock(mutex_);
        named_.push_back(copies);
    }
    static void nothing_refused(const std::vector<std::string>&) { ADD_FAILURE() << "a folder refused the copy"; }

private:
    std::mutex mutex_;
    std::vector<std::vector<std::string>> named_;
};

TEST_F(RecoveryWriterTest, AMovedCopyIsUnnamedAndRemovedBeforeTheNewOneIsWrittenAndNamed) {
    fs::create_directories(folder());
    const std::string first = (folder() / "first.xml").string();
    const std::string second = (folder() / "second.xml").string();
    recovery::RecoveryWriter writer([this](const std::vector<std::string>& copies) { note(copies); }, nothing_refused);
    writer.write({folder()}, "first.xml", "one");
    writer.wait_idle();
    writer.remove();
    writer.write({folder()}, "second.xml", "two");
    writer.wait_idle();
    EXPECT_EQ(named(), (std::vector<std::vector<std::string>>{{first}, {}, {second}}));
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(read_file(second), "two");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);  // no temporary left
}

TEST_F(RecoveryWriterTest, OnlyTheLatestOfTheCopiesWaitingIsWrittenIntoTheCopyAlreadyThere) {
    fs::create_directories(folder());
    const std::string copy = (folder() / "copy.xml").string();
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    recovery::RecoveryWriter writer(
        [&, this](const std::vector<std::string>& copies) {
            // The first copy holds the writer until the newer ones are waiting.
            if (named().empty()) {
                started.set_value();
                released.wait();
            }
            note(copies);
        },
        nothing_refused);
    writer.write({folder()}, "copy.xml", "first");
    started.get_future().wait();
    writer.write({folder()}, "copy.xml", "second");
    writer.write({folder()}, "copy.xml", "third");
    release.set_value();
    writer.wait_idle();
    EXPECT_EQ(named(), std::vector<std::vector<std::string>>{{copy}});
    EXPECT_EQ(read_file(copy), "third");
}

// Named before its file is claimed, so that no moment leaves a claimed file
// unnamed; another's file under the copy's name is never named.
TEST_F(RecoveryWriterTest, ACopyIsNamedBeforeItsFileIsClaimed) {
    fs::create_directories(folder());
    std::ofstream(folder() / "copy.xml") << "another instance's";
    const std::string copy = (folder() / "copy_2.xml").string();
    std::vector<bool> there_when_named;
    recovery::RecoveryWriter writer(
        [&, this](const std::vector<std::string>& copies) {
            note(copies);
            for (const std::string& path : copies) there_when_named.push_back(fs::exists(path));
        },
        nothing_refused);
    writer.write({folder()}, "copy.xml", "work");
    writer.wait_idle();
    EXPECT_EQ(named(), std::vector<std::vector<std::string>>{{copy}});
    EXPECT_EQ(there_when_named, std::vector<bool>{false});
    EXPECT_EQ(read_file(copy), "work");
}

// A folder that took the claim but cannot take the copy (it has no room
// left, a quota, an I/O error) passes it on like a folder that refuses the
// claim; a copy written before stays, and stays named, until a newer one is
// written elsewhere; when no folder takes the copy, the writer says so, with
// each folder's own reason, in the order the folders were tried.
TEST_F(RecoveryWriterTest, AFolderThatCannotHoldTheCopyPassesItOnAndTheEarlierCopyStaysUntilANewerIsWritten) {
    struct Step {
        std::map<int, int> failing;  // folders whose writes fail, with the error
        const char* work;
        int holder;                 // the folder holding the one copy, -1 for none
        const char* held;           // what the copy holds
        std::vector<int> refusing;  // when no folder took the copy: the folders, in the order tried
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases{
        {"the first copy meets a full project folder", {{{{0, ENOSPC}}, "one", 1, "one", {}}}},
        {"the project folder fills up later",
         {{{}, "one", 0, "one", {}}, {{{0, ENOSPC}}, "two", 1, "two", {}}, {{}, "three", 1, "three", {}}}},
        {"the Documents folder is full too",
         {{{}, "one", 0, "one", {}}, {{{0, ENOSPC}, {1, EDQUOT}}, "two", 2, "two", {}}}},
        {"no folder takes the first copy",
         {{{{0, ENOSPC}, {1, EACCES}, {2, ENOSPC}}, "one", -1, "", {0, 1, 2}}, {{}, "two", 0, "two", {}}}},
        {"no folder takes the copy any more",
         {{{}, "one", 0, "one", {}},
          {{{0, ENOSPC}, {1, EACCES}, {2, EIO}}, "two", 0, "one", {0, 1, 2}},
          {{}, "three", 0, "three", {}}}},
        {"the copy's own folder is tried first",
         {{{{0, EACCES}}, "one", 1, "one", {}}, {{{0, EACCES}, {1, ENOSPC}, {2, EDQUOT}}, "two", 1, "one", {1, 0, 2}}}},
    };
    const std::vector<fs::path> folders{fs::path(fake().root) / "project", folder(), fs::path(fake().config)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& f : folders) {
            fs::remove_all(f);
            fs::create_directories(f);
        }
        std::mutex mutex;
        std::map<int, int> failing;
        std::vector<std::vector<std::string>> refusals;
        std::vector<std::vector<std::string>> names;
        // The reason a folder's write fails, naming the file; "" for none.
        const auto reason = [&](const fs::path& path) -> std::string {
            for (const auto& [i, error] : failing)
                if (path.parent_path() == folders[static_cast<size_t>(i)])
                    return path.string() + ": " + std::generic_category().message(error);
            return {};
        };
        recovery::RecoveryWriter writer(
            [&](const std::vector<std::string>& copies) {
                std::lock_guard lock(mutex);
                names.push_back(copies);
            },
            [&](const std::vector<std::string>& reasons) {
                std::lock_guard lock(mutex);
                refusals.push_back(reasons);
            },
            [&](const std::string& path, const std::string& text) {
                std::unique_lock lock(mutex);
                const std::string failure = reason(path);
                lock.unlock();
                return failure.empty() ? recovery::RecoveryWriter::replace_file(path, text) : failure;
            });
        std::vector<std::vector<std::string>> expected_refusals;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.work);
            {
                std::lock_guard lock(mutex);
                failing = step.failing;
                if (!step.refusing.empty()) {
                    std::vector<std::string> reasons;
                    for (const int i : step.refusing)
                        reasons.push_back(reason(folders[static_cast<size_t>(i)] / "copy.xml"));
                    expected_refusals.push_back(reasons);
                }
            }
            writer.write(folders, "copy.xml", step.work);
            writer.wait_idle();
            std::lock_guard lock(mutex);
            EXPECT_EQ(refusals, expected_refusals);
            for (size_t i = 0; i < folders.size(); ++i) {
                std::vector<std::string> files;
                for (const fs::directory_entry& entry : fs::directory_iterator(folders[i]))
                    files.push_back(entry.path().string());
                if (static_cast<int>(i) != step.holder) {
                    EXPECT_EQ(files, std::vector<std::string>{}) << "folder " << i;
                    continue;
                }
                ASSERT_EQ(files.size(), 1u) << "folder " << i;
                EXPECT_EQ(read_file(files[0]), step.held);
                EXPECT_EQ(names.back(), std::vector<std::string>{files[0]});
            }
            if (step.holder < 0) {
                EXPECT_EQ(names.back(), std::vector<std::string>{});
            }
        }
    }
}

// ---- Claiming the copy's file ----

class RecoveryCopyClaim : public testing_support::PlatformTest {
protected:
    // A claim alone: the copy "written" leaves the claimed file as it is.
    static recovery::NewCopy claim(const std::vector<fs::path>& folders, const std::string& copy_name) {
        return recovery::write_new_copy(folders, copy_name, [](const std::string&) { return std::string(); });
    }
    static std::string cannot_create(const fs::path& file, const std::string& reason) {
        return "Cannot create " + file.string() + ": " + reason;
    }
    fs::path at(const std::string& name) { return fs::path(fake().root) / name; }
    static constexpr const char* name = "2026_12_11_13_05_recover_plan.xml";
};

// A claimed copy is a file at once, so the next claim, in this or any
// instance, takes another; a folder that cannot take it passes the copy on,
// and its reason is kept.
TEST_F(RecoveryCopyClaim, EachClaimIsAFileOfItsOwnInTheFirstFolderThatTakesIt) {
    std::ofstream(at("a file")) << "not a folder";
    const std::vector<fs::path> folders{at("a file"), at("docs")};
    const recovery::NewCopy first = claim(folders, name);
    EXPECT_EQ(first.path, (at("docs") / name).string());
    EXPECT_EQ(first.refusals, std::vector<std::string>{cannot_create(at("a file") / name, "Not a directory")});
    EXPECT_EQ(claim(folders, name).path, (at("docs") / "2026_12_11_13_05_recover_plan_2.xml").string());
    EXPECT_EQ(claim(folders, name).path, (at("docs") / "2026_12_11_13_05_recover_plan_3.xml").string());
    EXPECT_TRUE(fs::is_empty(at("docs") / name));
    const recovery::NewCopy none = claim({at("a file"), at("a file/below")}, name);
    EXPECT_EQ(none.path, "");
    EXPECT_EQ(none.refusals, (std::vector<std::string>{cannot_create(at("a file") / name, "Not a directory"),
                                                       cannot_create(at("a file/below") / name, "Not a directory")}));

    // Without write permission (as root, the claim runs as an ordinary user).
    fs::create_directory(at("ro"));
    fs::permissions(at("ro"), fs::perms::owner_read | fs::perms::owner_exec);
    const std::string claimed = file_testing::run_without_privileges(fake().root, [&] {
        const recovery::NewCopy copy = claim({at("ro"), at("docs")}, "other.xml");
        std::string outcome = copy.path;
        for (const std::string& refusal : copy.refusals) outcome += "\n" + refusal;
        return outcome;
    });
    EXPECT_EQ(claimed,
              (at("docs") / "other.xml").string() + "\n" + cannot_create(at("ro") / "other.xml", "Permission denied"));
}

TEST_F(RecoveryCopyClaim, ClaimsMadeAtTheSameTimeNeverShareAFile) {
    constexpr int claimers = 8;
    std::vector<std::string> claimed(claimers);
    std::vector<std::thread> threads;
    for (int i = 0; i < claimers; ++i)
        threads.emplace_back([&, i] { claimed[static_cast<size_t>(i)] = claim({at("docs")}, name).path; });
    for (std::thread& thread : threads) thread.join();
    std::sort(claimed.begin(), claimed.end());
    EXPECT_EQ(std::unique(claimed.begin(), claimed.end()), claimed.end());
    EXPECT_EQ(std::count(claimed.begin(), claimed.end(), ""), 0);
}

// ---- Session markers ----

class SessionMarkerTest : public testing_support::PlatformTest {
protected:
    fs::path sessions() { return fs::path(fake().documents) / "sessions"; }

    // A process that makes its marker naming copy and waits; it ends, without
    // removing the marker, when end() closes its pipe.
    struct Other {
        pid_t pid = -1;
        int release = -1;
        void end() {
            ::close(release);
            ::waitpid(pid, nullptr, 0);
        }
    };
    Other start_other(const std::string& copy) { return start_other(copy, {sessions()}); }
    Other start_other(const std::string& copy, const std::vector<fs::path>& folders) {
        return start_holding([&] {
            // Kept until the process ends, as a crash keeps it.
            recovery::SessionMarker* marker = recovery::SessionMarker::create(folders).release();
            if (marker && !copy.empty()) marker->name_copies({copy});
            return marker != nullptr;
        });
    }
    // A process that holds, locked, a marker at path with content, as an
    // instance in another namespace whose process number is this one's would.
    Other start_holding(const fs::path& path, const std::string& content) {
        return start_holding([&] {
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
            return fd >= 0 && ::flock(fd, LOCK_EX) == 0 &&
                   ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
        });
    }
    // A process that runs hold (true: it holds what it should) and waits.
    Other start_holding(const std::function<bool()>& hold) {
        int ready[2];
        int release[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(release), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            char byte = hold() ? '1' : '0';
            [[maybe_unused]] ssize_t n = ::write(ready[1], &byte, 1);
            n = ::read(release[0], &byte, 1);
            ::_exit(0);  // as a crash ends it: no clean-up, the marker stays
        }
        ::close(ready[1]);
        ::close(release[0]);
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1);
        EXPECT_EQ(byte, '1');
        ::close(ready[0]);
        return {pid, release[1]};
    }
    std::string make_copy(const std::string& name) {
        fs::create_directories(fake().documents);
        const std::string path = (fs::path(fake().documents) / name).string();
        std::ofstream(path) << "work";
        return path;
    }
};

TEST_F(SessionMarkerTest, OnlyTheMarkerOfASessionThatEndedWithoutRemovingItIsTakenAndOnlyOnce) {
    const std::string copy = make_copy("2026_12_11_13_05_recover_plan.xml");
    const auto own = recovery::SessionMarker::create({sessions()});
    ASSERT_TRUE(own);
    own->name_copies({make_copy("own copy.xml")});
    Other other = start_other(copy);
    EXPECT_TRUE(recovery::take_crashed_sessions({sessions()}).empty());  // both still run

    other.end();
    EXPECT_EQ(recovery::take_crashed_sessions({sessions()}), std::vector<std::string>{copy});
    EXPECT_TRUE(recovery::take_crashed_sessions({sessions()}).empty());
    EXPECT_TRUE(fs::exists(own->path()));
    EXPECT_TRUE(fs::exists(copy));  // the user's to open
}

// Another running instance's marker may bear this instance's name (the same
// process number in another namespace, the folder shared): it stays whole,
// still naming its copy, and this instance's marker goes to the next folder.
TEST_F(SessionMarkerTest, AMarkerAnotherInstanceHoldsUnderThisOnesNameStaysWhole) {
    const fs::path next = fs::path(fake().config) / "sessions";
    fs::path own_name;
    {
        const auto probe = recovery::SessionMarker::create({sessions()});
        ASSERT_TRUE(probe);
        own_name = probe->path();
    }
    const std::string copy = make_copy("theirs.xml");
    const std::string theirs = "4242\n" + copy + "\n";
    Other holder = start_holding(own_name, theirs);

    const auto own = recovery::SessionMarker::create({sessions(), next});
    ASSERT_TRUE(own);
    EXPECT_EQ(own->path().parent_path(), next);
    EXPECT_EQ(read_file(own_name), theirs);
    holder.end();
    EXPECT_EQ(recovery::take_crashed_sessions({sessions()}), std::vector<std::string>{copy});
}

TEST_F(SessionMarkerTest, NothingIsToldOfAnEndedSessionWithoutACopyOrOfANormalEnd) {
    Other without_copy = start_other("");
    without_copy.end();
    // Ended after claiming its copy and before writing it.
    const std::string claimed = make_copy("claimed.xml");
    std::ofstream(claimed, std::ios::trunc).close();
    Other claim_only = start_other(claimed);
    claim_only.end();
    Other copy_gone = start_other((fs::path(fake().documents) / "gone.xml").string());
    copy_gone.end();
    fs::path normal_marker;
    {
        const auto normal = recovery::SessionMarker::create({sessions()});
        ASSERT_TRUE(normal);
        normal->name_copies({make_copy("kept.xml")});
        normal_marker = normal->path();
    }
    EXPECT_FALSE(fs::exists(normal_marker));
    EXPECT_TRUE(recovery::take_crashed_sessions({sessions()}).empty());
    EXPECT_TRUE(fs::is_empty(sessions()));  // the ended sessions' markers are gone too
    EXPECT_FALSE(fs::exists(claimed));
}

// Where the configuration folder's file system gives no flock (a home on an
// NFS mount without its lock manager), a marker is made all the same and
// names its copies, and a start judges it by the process it records on this
// host: a running session's copy is not listed, a crashed one's is, once. No
// start leaves an empty marker behind, and one an earlier version left so
// goes; one that was just made, whose maker has yet to write it, stays.
TEST_F(SessionMarkerTest, WhereTheFileSystemGivesNoFlockAMarkerIsJudgedByTheProcessItRecords) {
    const std::vector<testing_support::Refusal> no_flock{{testing_support::Refused::Flock, ENOLCK}};
    if (!file_testing::calls_can_be_refused()) GTEST_SKIP() << "the system here refuses no calls on request";
    const auto start = [&] {
        return file_testing::run_refused(no_flock, [&] {
            std::string told;
            for (const std::string& copy : recovery::take_crashed_sessions({sessions()})) told += copy + "\n";
            return told;
        });
    };
    const auto markers = [&] {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(sessions())) names.insert(entry.path().filename().string());
        return names;
    };
    fs::create_directories(sessions());
    const fs::path left_empty = sessions() / "session_4000001.marker";
    std::ofstream(left_empty).close();
    fs::last_write_time(left_empty, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const fs::path being_made = sessions() / "session_4000002.marker";
    std::ofstream(being_made).close();

    const std::string copy = make_copy("2026_12_13_10_05_recover_plan.xml");
    Other running = start_holding([&] {
        if (!testing_support::refuse_system_calls(no_flock)) return false;
        recovery::SessionMarker* marker = recovery::SessionMarker::create({sessions()}).release();
        if (marker) marker->name_copies({copy});
        return marker != nullptr;
    });
    const fs::path marker = sessions() / ("session_" + std::to_string(running.pid) + ".marker");
    EXPECT_NE(read_file(marker).find("\n" + copy + "\n"), std::string::npos) << read_file(marker);
    EXPECT_EQ(start(), "");
    EXPECT_EQ(markers(), (std::set<std::string>{being_made.filename().string(), marker.filename().string()}));

    running.end();
    EXPECT_EQ(start(), copy + "\n");
    EXPECT_EQ(start(), "");
    EXPECT_EQ(markers(), std::set<std::string>{being_made.filename().string()});
    // A session that ends normally takes its marker with it.
    fs::remove(being_made);
    EXPECT_EQ(
        file_testing::run_refused(
            no_flock, [&] { return std::string(recovery::SessionMarker::create({sessions()}) ? "made" : "none"); }),
        "made");
    EXPECT_TRUE(markers().empty());
}

// A marker goes to the first folder that can hold it: here the first is
// below a file that stands where the configuration folder should be, until
// that file goes. The sessions that ended without removing their markers are
// taken from every folder, in the folders' order; a running one's from none.
TEST_F(SessionMarkerTest, AMarkerGoesToTheFirstFolderThatHoldsItAndEndedSessionsAreTakenFromEvery) {
    const fs::path in_place = fs::path(fake().config) / "Morvanta";
    const std::vector<fs::path> folders{in_place / "sessions", sessions()};
    const auto markers_in = [](const fs::path& folder) {
        std::error_code none;
        return std::distance(fs::directory_iterator(folder, none), fs::directory_iterator());
    };
    fs::create_directories(fake().config);
    std::ofstream(in_place) << "not a folder";
    const std::string first = make_copy("first.xml");
    Other ended_first = start_other(first, folders);
    ended_first.end();
    // A child keeps the pipes of those started before it open: each ends before any older one.
    const std::string kept = make_copy("running.xml");
    Other running = start_other(kept, folders);
    EXPECT_EQ(markers_in(sessions()), 2);

    fs::remove(in_place);
    const std::string second = make_copy("second.xml");
    Other ended_second = start_other(second, folders);
    ended_second.end();
    EXPECT_EQ(markers_in(folders[0]), 1);

    EXPECT_EQ(recovery::take_crashed_sessions(folders), (std::vector<std::string>{second, first}));
    EXPECT_EQ(markers_in(folders[0]), 0);
    EXPECT_EQ(markers_in(sessions()), 1);  // the running one's
    running.end();
    EXPECT_EQ(recovery::take_crashed_sessions(folders), std::vector<std::string>{kept});
}

}  // namespace
