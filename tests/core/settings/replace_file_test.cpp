// Replacing a file: what it refuses and why, and what an interruption leaves.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/replace_file.h"
#include "core/settings/temporary_files.h"
#include "core/settings/unfinished_write.h"
#include "tests/support/fake_platform.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;

class ReplaceFile : public testing_support::PlatformTest {
protected:
    ReplaceFile() { fs::create_directories(folder()); }
    fs::path folder() { return fs::path(fake().documents) / "files"; }
    fs::path at(const std::string& name) { return folder() / name; }
    std::vector<std::string> names() {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder())) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
};

// Runs body in a child process and returns what it wrote to its pipe, and how
// the child ended.
struct ChildOutcome {
    std::string text;
    int status = 0;
};
template <class Body>
ChildOutcome in_child(Body body) {
    int result[2];
    if (::pipe(result) != 0) return {"no pipe", 0};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(result[0]);
        const std::string text = body();
        (void)!::write(result[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(result[1]);
    ChildOutcome outcome;
    char buffer[4096];
    for (ssize_t n; (n = ::read(result[0], buffer, sizeof buffer)) > 0;)
        outcome.text.append(buffer, static_cast<size_t>(n));
    ::close(result[0]);
    ::waitpid(child, &outcome.status, 0);
    return outcome;
}

// In a child process: a tmpfs (options as mount takes them) mounted at
// mount_point in a mount namespace of its own; false where there is none.
bool mount_tmpfs(const fs::path& mount_point, const char* options) {
    const int namespaces = ::geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
    return ::unshare(namespaces) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, options) == 0;
}

// A target that cannot be reached is refused with the system's reason and
// left as it is: nothing is made beside it.
TEST_F(ReplaceFile, RefusesWhatItCannotReachWithTheSystemsReason) {
    fs::create_symlink("loop_b.xml", at("loop_a.xml"));
    fs::create_symlink("loop_a.xml", at("loop_b.xml"));
    fs::create_symlink("self.xml", at("self.xml"));
    fs::create_directory(at("folder"));
    fs::create_symlink("folder", at("to_folder.xml"));
    std::ofstream(at("plain")) << "a file";
    const std::vector<std::string> before = names();
    const struct {
        const char* target;
        const char* reason;
    } cases[] = {
        {"loop_a.xml", "Too many levels of symbolic links"},
        {"self.xml", "Too many levels of symbolic links"},
        {"to_folder.xml", "Is a directory"},
        {"plain/inside.xml", "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string failure = settings_io::replace_file(at(c.target), "content");
        EXPECT_NE(failure.find(std::string(": ") + c.reason), std::string::npos) << failure;
    }
    EXPECT_EQ(names(), before);
    EXPECT_TRUE(fs::is_symlink(at("loop_a.xml")));
    EXPECT_TRUE(fs::is_symlink(at("self.xml")));
    EXPECT_EQ(read_file(at("plain").string()), "a file");
}

// Over an existing file on a read-only file system the system's reason is
// named, not a permission the user lacks. The file system is mounted in a
// mount namespace of a child process of its own.
TEST_F(ReplaceFile, NamesAReadOnlyFileSystem) {
    const fs::path mount_point = at("mounted");
    fs::create_directory(mount_point);
    const ChildOutcome outcome = in_child([&]() -> std::string {
        if (!mount_tmpfs(mount_point, nullptr)) return "skip: no mount namespace here";
        std::ofstream(mount_point / "plan.xml") << "the previous version";
        if (::mount(nullptr, mount_point.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return "skip: cannot remount read-only";
        const std::string failure = settings_io::replace_file(mount_point / "plan.xml", "new");
        return failure + "|" + read_file((mount_point / "plan.xml").string());
    });
    if (outcome.text.starts_with("skip: ")) GTEST_SKIP() << outcome.text;
    EXPECT_EQ(outcome.text,
              "Cannot write " + (mount_point / "plan.xml").string() + ": Read-only file system|the previous version");
}

// A file with several names (hard links) is written in place, so that every
// name keeps it. On a disk without room for the new content as well as the
// old (a small tmpfs), the save fails before a byte of the file changes and
// leaves nothing beside it; a file of someone's own under the name a copy
// would take stays as it is.
TEST_F(ReplaceFile, AWriteInPlaceWithoutRoomFailsBeforeTheFileChanges) {
    const fs::path mount_point = at("mounted");
    fs::create_directory(mount_point);
    const fs::path plan = mount_point / "plan.xml";
    const std::string old_content(8 << 10, 'o');
    const ChildOutcome outcome = in_child([&]() -> std::string {
        // 64 KiB: room for the old file and the new content once, not twice.
        if (!mount_tmpfs(mount_point, "size=64k")) return "skip: no mount namespace here";
        std::ofstream(plan) << old_content;
        fs::create_hard_link(plan, mount_point / "other name.xml");
        std::ofstream(mount_point / "plan (saved).xml") << "someone's own";
        std::string report = settings_io::replace_file(plan, std::string(40 << 10, 'n')) + "|";
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(mount_point)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        for (const std::string& name : found) report += name + ";";
        report += "|" + read_file((mount_point / "plan (saved).xml").string());
        report += read_file(plan.string()) == old_content ? "|unchanged" : "|changed";
        return report + (fs::equivalent(plan, mount_point / "other name.xml") ? "|one file" : "|two files");
    });
    if (outcome.text.starts_with("skip: ")) GTEST_SKIP() << outcome.text;
    EXPECT_EQ(outcome.text, "Cannot write " + plan.string() +
                                ": No space left on device|other name.xml;plan (saved).xml;plan.xml;|someone's "
                                "own|unchanged|one file");
}

// A save through a hard link killed at any step of the write in place leaves
// the whole previous content, the whole new one, or a file that says it is
// unfinished and names the copy that holds the whole new content; the copy
// stays through the next save.
TEST_F(ReplaceFile, AWriteInPlaceKilledAtAnyStepLeavesAWholeFileOrOneThatNamesItsWholeCopy) {
    using settings_io::InPlaceStep;
    auto lines = [](const char* word, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += std::string(word) + " line " + std::to_string(i) + "\n";
        return text;
    };
    const std::string old_content = lines("old", 5000);
    const std::string new_content = lines("new", 9000);
    // What both names hold.
    const std::string whole_old = "the whole old content", whole_new = "the whole new content",
                      marked = "a file marked unfinished", torn = "parts of both, unmarked";
    const struct {
        const char* name;
        InPlaceStep step;
        size_t bytes;      // killed once this many are written in place
        std::string file;  // what both names hold then
        bool copy;         // whether a whole copy of the new content is kept beside
    } cases[] = {
        {"room reserved", InPlaceStep::RoomReserved, 0, whole_old, false},
        {"copy kept", InPlaceStep::CopyKept, 0, whole_old, true},
        {"marked", InPlaceStep::Marked, 0, marked, true},
        {"first part written", InPlaceStep::WritingInPlace, 1, marked, true},
        {"last part written, not flushed", InPlaceStep::WritingInPlace, new_content.size(), marked, true},
        {"written and flushed", InPlaceStep::WrittenInPlace, 0, whole_new, true},
    };
    const fs::path plan = at("plan.xml");
    const fs::path other_name = at("other name.xml");
    const fs::path copy = at("plan (saved).xml");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder());
        fs::create_directories(folder());
        std::ofstream(plan) << old_content;
        fs::create_hard_link(plan, other_name);
        const ChildOutcome outcome = in_child([&]() -> std::string {
            return settings_io::replace_file(plan, new_content, [&](InPlaceStep step, size_t bytes) {
                if (step == c.step && bytes >= c.bytes) ::raise(SIGKILL);
            });
        });
        ASSERT_TRUE(WIFSIGNALED(outcome.status) && WTERMSIG(outcome.status) == SIGKILL) << outcome.text;

        const std::string held = read_file(plan.string());
        EXPECT_TRUE(fs::equivalent(plan, other_name));
        const settings_io::UnfinishedWrite unfinished = settings_io::unfinished_write(held);
        EXPECT_EQ(held == old_content     ? whole_old
                  : held == new_content   ? whole_new
                  : unfinished.unfinished ? marked
                                          : torn,
                  c.file);
        if (unfinished.unfinished) {
            EXPECT_EQ(unfinished.copy, copy);
        }
        ASSERT_EQ(fs::exists(copy), c.copy);
        if (c.copy) {
            EXPECT_EQ(read_file(copy.string()), new_content);
        }
        // Every other name left is a temporary file, which the next save removes.
        for (const std::string& name : names())
            EXPECT_TRUE(name == "plan.xml" || name == "other name.xml" || name == "plan (saved).xml" ||
                        settings_io::is_temporary_of(name, "plan.xml"))
                << name;

        // The next save writes both names whole and leaves the copy alone.
        EXPECT_EQ(settings_io::replace_file(plan, "newer"), "");
        EXPECT_EQ(read_file(other_name.string()), "newer");
        EXPECT_EQ(fs::exists(copy), c.copy);
        if (c.copy) {
            EXPECT_EQ(read_file(copy.string()), new_content);
        }
    }
}

// A write in place writes only the file it checked: a name swapped between
// the check and the write (for a link to another file, for another file, for
// a pipe) fails the save, and every file stays as it was.
TEST_F(ReplaceFile, AWriteInPlaceThroughANameSwappedSinceTheCheckFailsAndWritesNothing) {
    const fs::path plan = at("plan.xml");
    const fs::path other_name = at("other name.xml");
    const fs::path elsewhere = at("elsewhere.xml");
    const struct {
        const char* name;
        std::function<void()> swap;
    } cases[] = {
        {"a link", [&] { fs::create_symlink(elsewhere, plan); }},
        {"another file", [&] { std::ofstream(plan) << "a file of its own"; }},
        {"a pipe", [&] { ::mkfifo(plan.c_str(), 0600); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder());
        fs::create_directories(folder());
        std::ofstream(plan) << "the previous version";
        fs::create_hard_link(plan, other_name);
        std::ofstream(elsewhere) << "another file of the user's";
        const std::string failure =
            settings_io::replace_file(plan, "the new version", [&](settings_io::InPlaceStep step, size_t) {
                if (step != settings_io::InPlaceStep::Opening) return;
                fs::remove(plan);
                c.swap();
            });
        EXPECT_EQ(failure, "Cannot write " + plan.string() +
                               ": another file or a link took its name while it was being saved; nothing was written.");
        EXPECT_EQ(read_file(other_name.string()), "the previous version");
        EXPECT_EQ(read_file(elsewhere.string()), "another file of the user's");
        if (fs::is_regular_file(fs::symlink_status(plan))) {
            EXPECT_EQ(read_file(plan.string()), "a file of its own");
        }
        EXPECT_EQ(names(), (std::vector<std::string>{"elsewhere.xml", "other name.xml", "plan.xml"}));
    }
}

// On a file system whose reservation does not hold (copy-on-write: btrfs,
// XFS files sharing blocks), a full disk can stop the write midway. Here the
// reserved room is taken away and the disk filled once the write has begun:
// the save fails naming the copy, and the file says it is unfinished and
// names the copy, which holds the whole new content.
TEST_F(ReplaceFile, AWriteInPlaceStoppedMidwayByAFullDiskLeavesAFileThatNamesItsWholeCopy) {
    const fs::path mount_point = at("mounted");
    fs::create_directory(mount_point);
    const fs::path plan = mount_point / "plan.xml";
    const fs::path copy = mount_point / "plan (saved).xml";
    const std::string new_content(300 << 10, 'n');
    const ChildOutcome outcome = in_child([&]() -> std::string {
        if (!mount_tmpfs(mount_point, "size=1m")) return "skip: no mount namespace here";
        std::ofstream(plan) << std::string(8 << 10, 'o');
        fs::create_hard_link(plan, mount_point / "other name.xml");
        bool filled = false;
        const std::string failure =
            settings_io::replace_file(plan, new_content, [&](settings_io::InPlaceStep step, size_t) {
                if (step != settings_io::InPlaceStep::WritingInPlace || filled) return;
                filled = true;
                const int fd = ::open(plan.c_str(), O_WRONLY | O_CLOEXEC);
                // The room not yet written, up to the trailer past the new content's end.
                ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 128 << 10,
                            static_cast<off_t>(new_content.size() - (128 << 10)));
                ::close(fd);
                std::ofstream filler(mount_point / "filler");
                const std::string block(4096, 'f');
                while (filler.write(block.data(), block.size())) {
                }
            });
        const settings_io::UnfinishedWrite unfinished = settings_io::unfinished_write(read_file(plan.string()));
        return failure + "|" +
               (unfinished.unfinished ? "unfinished, naming " + unfinished.copy.string() : "not marked") + "|" +
               (read_file(copy.string()) == new_content ? "whole copy" : "no whole copy");
    });
    if (outcome.text.starts_with("skip: ")) GTEST_SKIP() << outcome.text;
    EXPECT_EQ(outcome.text, "Cannot write " + plan.string() +
                                ": No space left on device\nIt holds only part of this save now and will not open as "
                                "it is; its whole new content is in " +
                                copy.string() + "|unfinished, naming " + copy.string() + "|whole copy");
}

// A request to end the process during a save waits until the temporary file
// is renamed or removed, then does what it would have done: end the process,
// or nothing where the process ignores it.
TEST_F(ReplaceFile, ARequestToEndTheProcessWaitsUntilNoTemporaryFileIsLeft) {
    const std::string content(64 << 20, 'x');
    for (bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "ignored" : "default");
        std::ofstream(at("plan.xml")) << "the previous version";
        const ChildOutcome outcome = in_child([&]() -> std::string {
            if (ignored) ::signal(SIGTERM, SIG_IGN);
            // As soon as the temporary file is there, the process is asked to end.
            std::thread asker([this] {
                for (;;) {
                    for (const auto& entry : fs::directory_iterator(folder()))
                        if (entry.path().filename().string().starts_with("plan.xml.tmp")) {
                            ::kill(::getpid(), SIGTERM);
                            return;
                        }
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                }
            });
            const std::string failure = settings_io::replace_file(at("plan.xml"), content);
            asker.join();
            return "lived on: " + failure;
        });
        EXPECT_EQ(names(), std::vector<std::string>{"plan.xml"});
        EXPECT_EQ(fs::file_size(at("plan.xml")), content.size());
        if (ignored) {
            EXPECT_EQ(outcome.text, "lived on: ");
        } else {
            EXPECT_TRUE(WIFSIGNALED(outcome.status) && WTERMSIG(outcome.status) == SIGTERM) << outcome.text;
        }
    }
}

}  // namespace
