// Replacing a file: what it refuses and why, and what an interruption leaves.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <grp.h>
#include <pwd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "core/settings/replace_file.h"
#include "core/settings/temporary_files.h"
#include "core/settings/unfinished_write.h"
#include "tests/support/fake_platform.h"
#include "tests/support/private_tmpfs.h"
#include "tests/support/system_call_faults.h"

namespace {

namespace fs = std::filesystem;
using testing_support::mount_tmpfs;
using testing_support::read_file;

class ReplaceFile : public testing_support::PlatformTest {
protected:
    ReplaceFile() { fs::create_directories(folder()); }
    fs::path folder() { return fs::path(fake().documents) / "files"; }
    fs::path at(const std::string& name) { return folder() / name; }
    // Afresh, the folder holding only plan.xml with content, and its second name "other name.xml".
    void two_names_holding(const std::string& content) {
        fs::remove_all(folder());
        fs::create_directories(folder());
        std::ofstream(at("plan.xml")) << content;
        fs::create_hard_link(at("plan.xml"), at("other name.xml"));
    }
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

// Runs body in a child process as the given user, with that user's own group
// alone (root only); what body returned, or why it did not run.
template <class Body>
ChildOutcome as_user(uid_t user, Body body) {
    return in_child([&]() -> std::string {
        const passwd* entry = ::getpwuid(user);
        if (!entry || ::setgroups(0, nullptr) != 0 || ::setgid(entry->pw_gid) != 0 || ::setuid(user) != 0)
            return "could not become user " + std::to_string(user);
        return body();
    });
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

// An XML file of count lines of word, as a project file is: another reader
// must take what a whole file holds for a document.
std::string xml_lines(const char* word, int count) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>\n";
    for (int i = 0; i < count; ++i) text += std::string("\t<line>") + word + " " + std::to_string(i) + "</line>\n";
    return text + "</ROOT>\n";
}

// An XML file of exactly length bytes, its root holding fill characters.
std::string xml_of_length(char fill, size_t length) {
    const std::string start = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>";
    const std::string end = "</ROOT>\n";
    return start + std::string(length - start.size() - end.size(), fill) + end;
}

// Whether xmllint takes the file for a well-formed document.
bool well_formed(const fs::path& file) {
    return std::system(("xmllint --noout --huge '" + file.string() + "' 2>/dev/null").c_str()) == 0;
}

// The document a text holds, as an XML reader sees it (comments and the
// blanks around the root passed over); "" when it holds none.
std::string document_of(const std::string& text) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) return {};
    std::ostringstream written;
    document.save(written, "", pugi::format_raw | pugi::format_no_declaration);
    return written.str();
}

// What a file with another name holds, while or after the other name was
// written over in place from old_content to new_content, keeping copy:
// "old" or "new" when it holds one of them whole; "unfinished" when it is
// marked and names copy; "old, naming its copy" or "new, naming its copy"
// when it holds one whole, still well-formed, and names copy; else what is
// wrong with it. Naming copy is only right when copy holds new_content whole.
std::string held_in(const fs::path& file, const std::string& old_content, const std::string& new_content,
                    const fs::path& copy) {
    using settings_io::UnfinishedWrite;
    const std::string held = read_file(file.string());
    if (held == old_content) return "old";
    if (held == new_content) return "new";
    const UnfinishedWrite write = settings_io::unfinished_write(held);
    if (write.state == UnfinishedWrite::State::None) return "parts of both, naming nothing";
    if (write.state == UnfinishedWrite::State::Torn) return "marked, naming no copy";
    if (write.copy != copy) return "naming another copy: " + write.copy.string();
    if (read_file(copy.string()) != new_content) return "naming a copy that is not whole";
    if (write.state == UnfinishedWrite::State::Unfinished) return "unfinished";
    const std::string document = document_of(held);
    const std::string whole = document.empty()                       ? ""
                              : document == document_of(old_content) ? "old"
                              : document == document_of(new_content) ? "new"
                                                                     : "";
    if (whole.empty()) return "naming its copy after parts of both";
    if (!well_formed(file)) return whole + ", naming its copy, rejected by another reader";
    return whole + ", naming its copy";
}

// A save through a hard link killed before any system call it makes on a
// file (the others change nothing a kill leaves, and their number varies from
// run to run under the sanitizers) leaves the whole previous content, the
// whole new one, or a file that names the copy holding the whole new content:
// unfinished (marked) while it holds parts of both, whole and well-formed for
// any reader just before it is marked and just after its first byte is back.
// The copy stays through the next save, which writes both names whole. New
// content longer, shorter and as long as the old.
TEST_F(ReplaceFile, AWriteInPlaceKilledBeforeAnySystemCallLeavesAWholeFileOrOneThatNamesItsWholeCopy) {
    const fs::path plan = at("plan.xml");
    const fs::path other_name = at("other name.xml");
    const fs::path copy = at("plan (saved).xml");
    const struct {
        const char* name;
        std::string old_content, new_content;
    } cases[] = {
        {"longer", xml_lines("old", 4000), xml_lines("new", 9000)},
        {"shorter", xml_lines("old", 9000), xml_lines("new", 4000)},
        {"as long", xml_lines("old", 6000), xml_lines("new", 6000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::string> seen;
        std::string why_not;
        const long struck = testing_support::sweep_system_calls(
            {testing_support::Fault::Kind::Kill}, testing_support::Calls::FileCalls,
            [&] { two_names_holding(c.old_content); }, [&] { return settings_io::replace_file(plan, c.new_content); },
            [&](long call, const testing_support::StruckRun& run) {
                SCOPED_TRACE("killed before system call " + std::to_string(call));
                EXPECT_TRUE(run.struck || run.text.empty()) << run.text;
                ASSERT_TRUE(fs::equivalent(plan, other_name));
                const std::string held = held_in(plan, c.old_content, c.new_content, copy);
                seen.insert(held);
                EXPECT_TRUE(held == "old" || held == "new" || held == "unfinished" || held == "old, naming its copy" ||
                            held == "new, naming its copy")
                    << held;
                // Every other name left is a temporary file, which the next save removes.
                for (const std::string& name : names())
                    EXPECT_TRUE(name == "plan.xml" || name == "other name.xml" || name == "plan (saved).xml" ||
                                settings_io::is_temporary_of(name, "plan.xml"))
                        << name;
                const bool copy_kept = fs::exists(copy);
                const std::string kept = copy_kept ? read_file(copy.string()) : "";
                EXPECT_EQ(settings_io::replace_file(plan, "newer"), "");
                EXPECT_EQ(read_file(other_name.string()), "newer");
                EXPECT_EQ(fs::exists(copy), copy_kept);
                if (copy_kept) {
                    EXPECT_EQ(read_file(copy.string()), kept);
                }
                const std::vector<std::string> after = names();
                EXPECT_TRUE(std::none_of(after.begin(), after.end(), [](const std::string& name) {
                    return settings_io::is_temporary_of(name, "plan.xml");
                }));
            },
            why_not);
        if (struck < 0) GTEST_SKIP() << why_not;
        // The sweep met every moment of the write.
        EXPECT_EQ(seen,
                  (std::set<std::string>{"old", "old, naming its copy", "unfinished", "new, naming its copy", "new"}));
    }
}

// A write in place whose system calls fail, each in turn (an I/O error),
// reports what the file then holds: nothing when it holds the new content
// whole; a file that holds part of the save and will not open, named by the
// message and naming the copy itself; a file written but not known to be on
// the disk, opening as the new content; or, with no more than the failure,
// the previous content whole.
TEST_F(ReplaceFile, AWriteInPlaceFailingAtAnySystemCallSaysWhatTheFileHolds) {
    const fs::path plan = at("plan.xml");
    const fs::path other_name = at("other name.xml");
    const fs::path copy = at("plan (saved).xml");
    const std::string old_content = xml_lines("old", 4000);
    const std::string new_content = xml_lines("new", 9000);
    std::set<std::string> told;
    std::string why_not;
    const long struck = testing_support::sweep_system_calls(
        {testing_support::Fault::Kind::Fail, EIO}, testing_support::Calls::FileCalls,
        [&] { two_names_holding(old_content); }, [&] { return settings_io::replace_file(plan, new_content); },
        [&](long call, const testing_support::StruckRun& run) {
            SCOPED_TRACE("system call " + std::to_string(call) + " failed: " + run.text);
            ASSERT_TRUE(run.returned);
            ASSERT_TRUE(fs::equivalent(plan, other_name));
            const std::string held = held_in(plan, old_content, new_content, copy);
            const std::string copy_named = "; its whole new content is in " + copy.string();
            if (run.text.empty()) {
                told.insert("saved");
                EXPECT_EQ(held, "new");
            } else if (run.text.ends_with("\nIt holds only part of this save now and will not open as it is" +
                                          copy_named)) {
                told.insert("part");
                EXPECT_EQ(held, "unfinished");
            } else if (run.text.ends_with("\nThe system could not confirm that the file reached the disk; its whole "
                                          "new content is kept in " +
                                          copy.string())) {
                told.insert("not confirmed");
                EXPECT_TRUE(held == "new" || held == "new, naming its copy") << held;
            } else {
                told.insert("failed");
                EXPECT_EQ(run.text.find('\n'), std::string::npos);
                EXPECT_EQ(held, "old");
            }
        },
        why_not);
    if (struck < 0) GTEST_SKIP() << why_not;
    EXPECT_EQ(told, (std::set<std::string>{"saved", "part", "not confirmed", "failed"}));
}

// What a write in place said of the file it left (held_in): nothing when it
// holds the new content; that it holds part of the save and names the copy;
// that the new content is written but not confirmed on the disk; that it
// still holds the previous content, naming the copy it could not take back;
// or only the failure, when it holds the previous content as it was.
std::string told_of(const std::string& told, const fs::path& copy) {
    if (told.empty()) return "new";
    const std::string kept_in = "its whole new content is in " + copy.string();
    if (told.ends_with("\nIt holds only part of this save now and will not open as it is; " + kept_in))
        return "unfinished";
    if (told.ends_with("\nThe system could not confirm that the file reached the disk; its whole new content is "
                       "kept in " +
                       copy.string()))
        return "new, perhaps naming its copy";
    if (told.ends_with("\nIt still holds what it held; " + kept_in)) return "old, naming its copy";
    return told.find('\n') == std::string::npos ? "old" : "told something else: " + told;
}

// A write in place whose new content is as long as the old, or longer or
// shorter by a byte, a few bytes or about the trailer's own length, is killed
// before each system call it makes on a file, sees each of them fail, or sees
// each of its writes taken only in part and the next refused, as at a
// file-size limit. Whatever stops it, the file holds the whole previous
// content, the whole new one, or names the copy that holds the whole new
// content; what the write says matches, with the system's own reason.
TEST_F(ReplaceFile, AWriteInPlaceOfAnyLengthLeavesAndTellsAWholeFileOrOneThatNamesItsWholeCopy) {
    using testing_support::Fault;
    const fs::path plan = at("plan.xml");
    const fs::path other_name = at("other name.xml");
    const fs::path copy = at("plan (saved).xml");
    const std::string old_content = xml_of_length('o', 1000);
    const auto trailer = static_cast<long>(settings_io::unfinished_trailer(copy).size());
    const struct {
        const char* name;
        Fault fault;
    } faults[] = {
        {"killed", {Fault::Kind::Kill}},
        {"an I/O error", {Fault::Kind::Fail, EIO}},
        {"a write taken in part, the next too large", {Fault::Kind::Short, EFBIG}},
    };
    for (const long longer :
         {0L, 1L, -1L, 3L, -3L, trailer - 1, 1 - trailer, trailer, -trailer, trailer + 1, -1 - trailer}) {
        const std::string new_content = xml_of_length('n', static_cast<size_t>(1000 + longer));
        for (const auto& f : faults) {
            SCOPED_TRACE(std::string(f.name) + ", new content longer by " + std::to_string(longer));
            std::set<std::string> seen;
            std::string why_not;
            const long struck = testing_support::sweep_system_calls(
                f.fault, testing_support::Calls::FileCalls, [&] { two_names_holding(old_content); },
                [&] { return settings_io::replace_file(plan, new_content); },
                [&](long call, const testing_support::StruckRun& run) {
                    SCOPED_TRACE("struck at call " + std::to_string(call) + ": " + run.text);
                    ASSERT_TRUE(fs::equivalent(plan, other_name));
                    const std::string held = held_in(plan, old_content, new_content, copy);
                    seen.insert(held);
                    EXPECT_TRUE(held == "old" || held == "new" || held == "unfinished" ||
                                held == "old, naming its copy" || held == "new, naming its copy")
                        << held;
                    if (!run.returned) return;
                    const std::string told = told_of(run.text, copy);
                    EXPECT_TRUE(told == held || (told == "new, perhaps naming its copy" && held.starts_with("new")))
                        << "told " << told << ", holds " << held;
                    if (f.fault.kind == Fault::Kind::Short && !run.text.empty()) {
                        EXPECT_NE(run.text.find(": File too large"), std::string::npos);
                    }
                },
                why_not);
            if (struck < 0) GTEST_SKIP() << why_not;
            if (f.fault.kind == Fault::Kind::Kill) {
                EXPECT_EQ(seen, (std::set<std::string>{"old", "old, naming its copy", "unfinished",
                                                       "new, naming its copy", "new"}));
            }
        }
    }
}

// Another user's file, writable by all, in a folder all may write: with the
// sticky bit, as shared folders have it, a new file may not be renamed over
// it; without, the rename would give it to the saving user. It is written in
// place: the save succeeds, and the file keeps its owner, its permissions and
// its one name, with nothing left beside it.
TEST_F(ReplaceFile, AnotherUsersFileIsWrittenInPlaceAndKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as two other users needs root";
    constexpr uid_t owner = 65534;  // nobody
    constexpr uid_t saver = 1;      // daemon
    fs::permissions(fake().root, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(fake().documents, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const fs::path shared = at("shared");
    const fs::path plan = shared / "plan.xml";
    for (const fs::perms mode : {fs::perms::all | fs::perms::sticky_bit, fs::perms::all}) {
        SCOPED_TRACE((mode & fs::perms::sticky_bit) == fs::perms::none ? "open to all" : "sticky");
        fs::remove_all(shared);
        fs::create_directory(shared);
        fs::permissions(shared, mode);
        std::ofstream(plan) << xml_lines("old", 10);
        fs::permissions(plan, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
        ASSERT_EQ(::chown(plan.c_str(), owner, owner), 0);
        const ChildOutcome outcome =
            as_user(saver, [&] { return settings_io::replace_file(plan, xml_lines("new", 10)); });
        EXPECT_EQ(outcome.text, "");
        EXPECT_EQ(read_file(plan.string()), xml_lines("new", 10));
        struct stat after {};
        ASSERT_EQ(::stat(plan.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, owner);
        EXPECT_EQ(after.st_mode & 07777, 0666u);
        EXPECT_EQ(after.st_nlink, 1u);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(shared)) left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"plan.xml"});
    }
}

// The value of a file's extended attribute; "" when it has none.
std::string attribute(const fs::path& file, const char* name) {
    std::string value(4096, '\0');
    const ssize_t n = ::getxattr(file.c_str(), name, value.data(), value.size());
    return n < 0 ? std::string() : value.substr(0, static_cast<size_t>(n));
}

// An access ACL as the system keeps it: the owner, the owning group and others
// as the mode says, and user may read and write.
std::string acl_letting_write(uid_t user) {
    std::string acl;
    const auto add = [&acl](uint32_t value, size_t bytes) {
        for (size_t i = 0; i < bytes; ++i) acl += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    constexpr uint32_t anyone = 0xffffffff;
    add(2, 4);  // the format's version
    const struct {
        uint16_t tag, permissions;
        uint32_t id;
    } entries[] = {{0x01, 6, anyone}, {0x02, 6, user}, {0x04, 4, anyone}, {0x10, 6, anyone}, {0x20, 4, anyone}};
    for (const auto& entry : entries) {
        add(entry.tag, 2);
        add(entry.permissions, 2);
        add(entry.id, 4);
    }
    return acl;
}

// Saved by its owner, a file keeps who may use it: an ACL entry that lets
// another user write it, its extended attributes, and the group its owner is
// not in (no new file of the owner's could have it, so the file is written in
// place), with its mode.
TEST_F(ReplaceFile, AReplacedFileKeepsItsGroupACLAndAttributes) {
    constexpr uid_t collaborator = 1;  // daemon
    const fs::path plan = at("plan.xml");
    std::ofstream(plan) << xml_lines("old", 10);
    const std::string acl = acl_letting_write(collaborator);
    if (::setxattr(plan.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
        ::setxattr(plan.c_str(), "user.reviewed", "by Ann", 6, 0) != 0)
        GTEST_SKIP() << "this file system keeps no ACL or attributes of users";
    struct stat before {};
    ASSERT_EQ(::stat(plan.c_str(), &before), 0);
    EXPECT_EQ(settings_io::replace_file(plan, xml_lines("new", 10)), "");
    EXPECT_EQ(read_file(plan.string()), xml_lines("new", 10));
    EXPECT_EQ(attribute(plan, "system.posix_acl_access"), acl);
    EXPECT_EQ(attribute(plan, "user.reviewed"), "by Ann");
    struct stat after {};
    ASSERT_EQ(::stat(plan.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(names(), std::vector<std::string>{"plan.xml"});

    if (::geteuid() != 0) GTEST_SKIP() << "a group its owner is not in needs root";
    constexpr uid_t owner = 65534;  // nobody, not in the group daemon
    constexpr gid_t group = 1;      // daemon
    const fs::path shared = at("shared");
    fs::create_directory(shared);
    for (const fs::path& folder : {fs::path(fake().root), fs::path(fake().documents), folder()})
        fs::permissions(folder, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    ASSERT_EQ(::chown(shared.c_str(), owner, owner), 0);
    const fs::path grouped = shared / "plan.xml";
    std::ofstream(grouped) << xml_lines("old", 10);
    ASSERT_EQ(::chown(grouped.c_str(), owner, group), 0);
    fs::permissions(grouped,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
    const ChildOutcome outcome =
        as_user(owner, [&] { return settings_io::replace_file(grouped, xml_lines("new", 10)); });
    EXPECT_EQ(outcome.text, "");
    EXPECT_EQ(read_file(grouped.string()), xml_lines("new", 10));
    struct stat grouped_after {};
    ASSERT_EQ(::stat(grouped.c_str(), &grouped_after), 0);
    EXPECT_EQ(grouped_after.st_uid, owner);
    EXPECT_EQ(grouped_after.st_gid, group);
    EXPECT_EQ(grouped_after.st_mode & 07777, 0660u);
    // The collaborator of the first file may still write it.
    const ChildOutcome written = as_user(
        collaborator, [&] { return std::string(::access(plan.c_str(), W_OK) == 0 ? "may write" : "may not write"); });
    EXPECT_EQ(written.text, "may write");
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
               (unfinished.state == settings_io::UnfinishedWrite::State::Unfinished
                    ? "unfinished, naming " + unfinished.copy.string()
                    : "not marked") +
               "|" + (read_file(copy.string()) == new_content ? "whole copy" : "no whole copy");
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
