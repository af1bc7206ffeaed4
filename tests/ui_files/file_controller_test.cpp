#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <pugixml.hpp>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/model/user_story.h"
#include "core/quantity/parameter.h"
#include "core/settings/project_settings.h"
#include "core/settings/replace_file.h"
#include "core/settings/unfinished_write.h"
#include "tests/support/private_tmpfs.h"
#include "tests/support/system_call_faults.h"
#include "tests/ui_files/file_commands_test.h"
#include "ui/files/file_texts.h"

namespace {

using file_commands::Answer;
using file_commands::FileState;
using file_testing::FileCommandsTest;
using testing_support::read_file;
namespace fs = std::filesystem;

class FileController : public FileCommandsTest {
protected:
    std::string config_text() { return read_file(fake().config + "/Morvanta/Morvanta_config.xml"); }
    // The project's text under another name, long enough to be written in parts.
    static std::string project_text_named(const std::string& name) {
        GCC::RP->set_name(name);
        GCC::RP->set_description(std::string(200 << 10, 'x'));
        return project_text();
    }
};

TEST_F(FileController, StartUpCarriesTheConfigurationIntoTheFirstProjectAndItsHistory) {
    ProjectSettings configured;
    configured.colors_to_dark();
    configured.font_size = 20;
    configured.recent_files = {path("plans/x.xml").string(), path("y.xml").string()};
    ASSERT_EQ(configured.export_settings_to_config(), "");

    window.replaced.clear();
    files.start();
    Project& project = *GCC::RP;
    EXPECT_EQ(project.get_name(), "MyProject");
    EXPECT_EQ(project.get_settings(), configured);
    EXPECT_EQ(project.get_directory(), path("plans").string());
    EXPECT_EQ(project.get_state_count(), 1u);
    EXPECT_EQ(window.recent_files, configured.recent_files);
    EXPECT_EQ(window.replaced, std::vector<bool>{false});
    EXPECT_EQ(window.last_status, (file_commands::FileStatus{FileState::New, {}, true, false}));

    // Undoing the first edit keeps the carried-over appearance.
    edit();
    GCC::RP->goto_previous_state();
    EXPECT_EQ(GCC::RP->get_settings(), configured);
    EXPECT_TRUE(GCC::RP->get_child_user_stories().empty());
}

// The opened project is the floor of its history: undo right after opening
// (from a file or a recent one, bound or as a read-only copy) changes
// nothing, so a save cannot write the empty project it replaced over the file.
TEST_F(FileController, UndoAfterOpenKeepsTheOpenedProjectAndSaveLeavesTheFileAsItWas) {
    edit();
    edit();
    ASSERT_TRUE(save_as("a.xml"));
    const std::string opened = read_file(path("a.xml").string());
    for (bool held_elsewhere : {false, true}) {
        SCOPED_TRACE(held_elsewhere ? "read-only copy" : "bound");
        files.make_new_file();
        std::optional<file_testing::LockHoldingProcess> other;
        if (held_elsewhere) other.emplace(path("a.xml"));
        dialogs.shown.clear();
        files.open_file_path(path("a.xml"));
        ASSERT_EQ(files.state(), held_elsewhere ? FileState::ReadOnly : FileState::Bound);
        ASSERT_EQ(project_text(), opened);

        GCC::RP->goto_previous_state();
        EXPECT_EQ(GCC::RP->get_current_state(), 0u);
        EXPECT_EQ(project_text(), opened);
        if (held_elsewhere) {
            other.reset();
            dialogs.choices.push_back(path("a.xml"));
        }
        files.set_saved(false);
        ASSERT_TRUE(files.save_to_file(false));
        EXPECT_EQ(read_file(path("a.xml").string()), opened);
    }
    EXPECT_TRUE(dialogs.unexpected.empty());
}

// A new project's own steps (an example's construction) stay undoable: they
// belong to no file.
TEST_F(FileController, ExampleConstructionStaysUndoable) {
    files.open_example(file_commands::Example::Gate);
    const size_t built = GCC::RP->get_nd_map().size();
    while (GCC::RP->get_current_state() > 0) GCC::RP->goto_previous_state();
    EXPECT_LT(GCC::RP->get_nd_map().size(), built);
}

// Custom quantity types belong to one project: replacing it starts the new
// one, and its whole history, from the standard types.
TEST_F(FileController, ReplacingTheProjectNeverBringsBackCustomQuantityTypes) {
    edit();
    ASSERT_TRUE(save_as("a.xml"));
    const struct {
        const char* command;
        std::function<void()> run;
    } replacements[] = {
        {"New", [&] { files.make_new_file(); }},
        {"Open", [&] { files.open_file_path(path("a.xml")); }},
        {"Explain example", [&] { files.open_example(file_commands::Example::ExplainObjects); }},
    };
    for (const auto& replacement : replacements) {
        SCOPED_TRACE(replacement.command);
        files.set_saved(true);  // the last round's edit is not wanted
        files.open_example(file_commands::Example::Gate);
        ASSERT_FALSE(Parameter::get_custom_poss_parameters().empty());
        dialogs.answers.push_back(Answer::No);
        replacement.run();
        EXPECT_TRUE(dialogs.answers.empty());
        EXPECT_TRUE(Parameter::get_custom_poss_parameters().empty());
        edit();
        for (size_t i = GCC::RP->get_current_state(); i > 0; --i) GCC::RP->goto_previous_state();
        EXPECT_TRUE(Parameter::get_custom_poss_parameters().empty());
        EXPECT_EQ(project_text().find("<PPN>"), std::string::npos);
    }
}

// The file a project belongs to is not part of its history.
TEST_F(FileController, SaveAfterSaveAsAndUndoWritesTheNewFile) {
    edit();
    ASSERT_TRUE(save_as("a.xml"));
    edit();
    ASSERT_TRUE(save_as("b.xml"));
    const std::string a = read_file(path("a.xml").string());
    GCC::RP->goto_previous_state();
    files.set_saved(false);
    dialogs.choosers.clear();

    EXPECT_TRUE(files.save_to_file(false));
    EXPECT_TRUE(dialogs.choosers.empty());
    EXPECT_EQ(read_file(path("b.xml").string()), project_text());
    EXPECT_EQ(read_file(path("a.xml").string()), a);
    EXPECT_EQ(files.status().file, path("b.xml"));
}

// A first save creates the missing Documents folder, as the exports do; a
// folder that cannot be made is told and nothing is bound.
TEST_F(FileController, FirstSaveCreatesTheMissingFolder) {
    fs::remove_all(fake().documents);
    edit();
    dialogs.choices.push_back(path("Gate C.xml"));
    ASSERT_TRUE(files.save_to_file(false));
    EXPECT_EQ(read_file(path("Gate C.xml").string()), project_text());
    EXPECT_EQ(files.status().file, path("Gate C.xml"));
    EXPECT_TRUE(dialogs.shown.empty());

    edit();
    const fs::path unreachable = path("missing/deeper/b.xml");
    dialogs.choices.push_back(unreachable);
    EXPECT_FALSE(files.save_to_file(true));
    const std::string told = "error: The file could not be saved.\nFailed to create directory: ";
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{told + unreachable.parent_path().string()});
    EXPECT_EQ(files.status().file, path("Gate C.xml"));
    EXPECT_FALSE(files.is_saved());
}

TEST_F(FileController, ChoosersStartAtTheProjectAndSaveAsksWhileTheNameIsTheDefault) {
    edit();
    dialogs.choices.push_back(std::nullopt);
    EXPECT_FALSE(files.save_to_file(false));
    ASSERT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_EQ(dialogs.choosers[0].title, "Save Morvanta file");
    EXPECT_EQ(dialogs.choosers[0].default_extension, "xml");
    EXPECT_EQ(dialogs.choosers[0].folder, fake().documents);
    EXPECT_EQ(dialogs.choosers[0].file_name, "MyProject");
    EXPECT_EQ(window.tree_expansions_stored, 1);

    // A file under the default name is saved through the chooser every time.
    for (int save = 0; save < 2; ++save) {
        edit();
        EXPECT_TRUE(save_as("Morvanta_project.xml"));
        EXPECT_EQ(read_file(path("Morvanta_project.xml").string()), project_text());
    }
    edit();
    dialogs.choices.push_back(path("Morvanta_project.xml"));
    EXPECT_TRUE(files.save_to_file(false));
    EXPECT_TRUE(dialogs.choices.empty());

    dialogs.choices.push_back(std::nullopt);
    files.open_from_file();
    EXPECT_EQ(dialogs.choosers.back().title, "Open Morvanta file");
    EXPECT_EQ(dialogs.choosers.back().folder, fake().documents);
    EXPECT_TRUE(dialogs.unexpected.empty());
}

// A recent file that no longer exists is told before anything is replaced,
// and the user may drop it from the list.
TEST_F(FileController, MissingRecentFileIsOfferedForRemoval) {
    for (Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        edit();
        ASSERT_TRUE(save_as("a.xml"));
        edit();
        fs::remove(path("a.xml"));
        const std::string before = project_text();
        dialogs.shown.clear();
        dialogs.answers.push_back(answer);

        files.open_file_path(path("a.xml"));
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{"question: The file\n" + path("a.xml").string() +
                                                          "\ndoes not exist.\n\nRemove it from the recent files?"});
        EXPECT_EQ(dialogs.question_titles.back(), "Recent files");
        EXPECT_EQ(project_text(), before);
        EXPECT_EQ(files.state(), FileState::Bound);
        EXPECT_FALSE(files.is_saved());
        const auto& recent = GCC::RP->get_settings().recent_files;
        const bool listed = std::find(recent.begin(), recent.end(), path("a.xml").string()) != recent.end();
        EXPECT_EQ(listed, answer == Answer::No);
        EXPECT_EQ(window.recent_files, recent);
        EXPECT_EQ(config_text().find(path("a.xml").string()) != std::string::npos, answer == Answer::No);
        files.set_saved(true);
    }
}

TEST_F(FileController, ReadOnlyCopyNamesTheOriginalFileAndKeepsSaveDisabled) {
    edit();
    ASSERT_TRUE(save_as("a.xml"));
    files.make_new_file();
    file_testing::LockHoldingProcess other(path("a.xml"));
    ASSERT_TRUE(other.holds());

    files.open_file_path(path("a.xml"));
    ASSERT_EQ(files.state(), FileState::ReadOnly);
    EXPECT_EQ(GCC::RP->get_directory(), fake().documents);
    EXPECT_EQ(GCC::RP->get_filename(), "a.xml");
    EXPECT_EQ(GCC::RP->get_settings().recent_files.front(), path("a.xml").string());
    EXPECT_EQ(window.recent_files.front(), path("a.xml").string());
    EXPECT_NE(config_text().find(path("a.xml").string()), std::string::npos);
    EXPECT_EQ(config_text().find("copy"), std::string::npos);

    edit();
    EXPECT_FALSE(window.last_status.save_enabled);
    EXPECT_FALSE(files.can_save());
}

// The lock belongs to the file, not to the path it was opened by: through a
// link, a linked folder, ".." or a relative path, a file held elsewhere is
// opened read-only, and saving onto it is refused.
TEST_F(FileController, EveryPathToAFileHeldElsewhereMeetsItsLock) {
    edit();
    ASSERT_TRUE(save_as("p.xml"));
    const std::string saved = read_file(path("p.xml").string());
    files.make_new_file();
    fs::create_directory(path("sub"));
    fs::create_symlink("p.xml", path("link.xml"));
    fs::create_directory_symlink(fake().documents, path("linked folder"));
    const fs::path working_folder = fs::current_path();
    fs::current_path(path("sub"));
    file_testing::LockHoldingProcess other(path("p.xml"));
    ASSERT_TRUE(other.holds());

    for (const fs::path& other_path :
         {path("link.xml"), path("linked folder/p.xml"), path("sub/../p.xml"), fs::path("../p.xml")}) {
        SCOPED_TRACE(other_path.string());
        dialogs.shown.clear();
        files.open_file_path(other_path);
        EXPECT_EQ(files.state(), FileState::ReadOnly);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown.front().rfind("information: " + file_commands::texts::opened_read_only, 0), 0u)
            << dialogs.shown.front();

        edit();
        dialogs.shown.clear();
        dialogs.choices.push_back(other_path);
        EXPECT_FALSE(files.save_to_file(false));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown.front().rfind("information: " + file_commands::texts::target_in_use, 0), 0u)
            << dialogs.shown.front();
        files.set_saved(true);
    }
    fs::current_path(working_folder);
    EXPECT_EQ(read_file(path("p.xml").string()), saved);
    EXPECT_FALSE(fs::exists(path(".link.xml.lock")));

    // Bound through the link once the file is free: the save writes the file
    // the link names, and the link stays.
    other.release();
    files.open_file_path(path("link.xml"));
    ASSERT_EQ(files.state(), FileState::Bound);
    EXPECT_TRUE(fs::exists(path(".p.xml.lock")));
    edit();
    ASSERT_TRUE(files.save_to_file(false));
    EXPECT_TRUE(fs::is_symlink(path("link.xml")));
    EXPECT_EQ(read_file(path("p.xml").string()), project_text());
    EXPECT_TRUE(dialogs.unexpected.empty());
}

// Where a lock file that this user may not read is in the way, left behind
// where it cannot be removed, or perhaps held by a Morvanta that this one
// cannot see (it runs in a sandbox), the file opens read-only from a private
// copy and a save onto it is refused, each with a box that tells whose lock
// file it is, where it lies and what can be done.
TEST_F(FileController, AnUnreadableLockFileInTheWayIsToldOf) {
    using file_commands::LockAttempt;
    struct UnreadableLockFileInTheWay : file_commands::FileLocks {
        LockAttempt::Outcome outcome;
        explicit UnreadableLockFileInTheWay(LockAttempt::Outcome outcome) : outcome(outcome) {}
        LockAttempt take(const fs::path& project_file) override {
            LockAttempt refused;
            refused.outcome = outcome;
            refused.unreadable = {"nobody", file_commands::lock_file_path(project_file)};
            return refused;
        }
    };
    const std::string lock_file = path(".p.xml.lock").string();
    namespace texts = file_commands::texts;
    const struct {
        LockAttempt::Outcome outcome;
        std::string opened;
        std::string not_saved;
    } cases[] = {
        {LockAttempt::Outcome::LeftBehind, texts::opened_past_unreadable_lock_file(false, "nobody", lock_file),
         texts::not_saved_past_unreadable_lock_file(false, "nobody", lock_file)},
        {LockAttempt::Outcome::MayBeHeldUnseen, texts::opened_past_unreadable_lock_file(true, "nobody", lock_file),
         texts::not_saved_past_unreadable_lock_file(true, "nobody", lock_file)},
    };
    edit();
    ASSERT_TRUE(save_as("p.xml"));
    const std::string saved = read_file(path("p.xml").string());
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        UnreadableLockFileInTheWay in_the_way(c.outcome);
        file_commands::FileController past_lock_file(dialogs, window, in_the_way);
        dialogs.shown.clear();

        past_lock_file.open_file_path(path("p.xml"));
        EXPECT_EQ(past_lock_file.state(), FileState::ReadOnly);
        EXPECT_EQ(project_text(), saved);
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{"information: " + c.opened});

        dialogs.shown.clear();
        dialogs.choices.push_back(path("p.xml"));
        EXPECT_FALSE(past_lock_file.save_to_file(false));
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{"information: " + c.not_saved});
        EXPECT_EQ(read_file(path("p.xml").string()), saved);
    }
    EXPECT_TRUE(dialogs.unexpected.empty());
}

// A file whose lock file cannot be made opens read-only, and the box says
// why: where the system refuses the write (a read-only mount), that the user
// may not write there; otherwise (a full disk) the system's reason, with the
// lock file's path.
TEST_F(FileController, AFileWhoseLockFileCannotBeMadeOpensReadOnlySayingWhy) {
    edit();
    ASSERT_TRUE(save_as("p.xml"));
    const std::string saved = read_file(path("p.xml").string());
    const fs::path mount_point = path("mounted");
    fs::create_directory(mount_point);
    const fs::path plan = mount_point / "p.xml";
    namespace texts = file_commands::texts;
    const struct {
        const char* name;
        bool full;
        std::string told;
    } cases[] = {
        {"a full disk", true,
         texts::opened_without_lock_file("Cannot create " + (mount_point / ".p.xml.lock").string() +
                                         ": No space left on device")},
        {"a read-only mount", false, texts::opened_without_write_access},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string outcome = file_testing::run_in_child([&]() -> std::string {
            if (!testing_support::mount_tmpfs(mount_point, "size=256k")) return "skip";
            fs::copy_file(path("p.xml"), plan);
            if (c.full) {
                std::ofstream filler(mount_point / "filler", std::ios::binary);
                const std::string block(4096, 'x');
                while (filler.write(block.data(), block.size()).flush()) {
                }
            } else if (::mount(nullptr, mount_point.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
                return "skip";
            }
            dialogs.shown.clear();
            files.open_file_path(plan);
            std::string told = files.state() == FileState::ReadOnly ? "read-only" : "not read-only";
            if (project_text() != saved) told += ", another project";
            for (const std::string& shown : dialogs.shown) told += "|" + shown;
            return told;
        });
        if (outcome == "skip") GTEST_SKIP() << "no tmpfs of its own can be mounted here";
        EXPECT_EQ(outcome, "read-only|information: " + c.told);
    }
}

// A file with several names (hard links, here in two folders) stays one
// file through saves by either name: every name holds the saved project.
TEST_F(FileController, SavesThroughEitherNameKeepOneFile) {
    edit();
    ASSERT_TRUE(save_as("p.xml"));
    fs::create_directory(path("elsewhere"));
    fs::create_hard_link(path("p.xml"), path("elsewhere/hard.xml"));
    for (const fs::path& name : {path("elsewhere/hard.xml"), path("p.xml")}) {
        SCOPED_TRACE(name.string());
        files.open_file_path(name);
        ASSERT_EQ(files.state(), FileState::Bound);
        edit();
        ASSERT_TRUE(files.save_to_file(false));
        EXPECT_TRUE(fs::equivalent(path("p.xml"), path("elsewhere/hard.xml")));
        EXPECT_EQ(read_file(path("p.xml").string()), project_text());
        EXPECT_EQ(read_file(path("elsewhere/hard.xml").string()), project_text());
    }
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(dialogs.unexpected.empty());
}

// A save that renames a new file over the project's puts another file in its
// place; the lock holds that one, so a name it gets afterwards is held too.
TEST_F(FileController, TheLockFollowsTheFileEachSaveWrites) {
    edit();
    ASSERT_TRUE(save_as("p.xml"));
    edit();
    ASSERT_TRUE(files.save_to_file(false));
    fs::create_hard_link(path("p.xml"), path("later.xml"));
    const file_commands::LockAttempt attempt = file_commands::PosixFileLocks("another").take(path("later.xml"));
    EXPECT_EQ(attempt.outcome, file_commands::LockAttempt::Outcome::HeldElsewhere);
    EXPECT_EQ(attempt.holder.pid, ::getpid());
}

// A file's last write time, as the boxes tell it.
std::string written_at(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return "?";
    std::tm local{};
    ::localtime_r(&info.st_mtime, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// A save through a hard link that did not end leaves the file marked as
// unfinished, naming the copy that holds the whole project it was writing:
// such a file is never read, even where the part it holds parses, and
// opening it by any name or link names that copy. Where the copy is gone, or
// the file is torn without naming one (a file of NUL bytes, as a power failure
// can leave), files beside it under a copy's name are offered only as what
// they may be, each with its time. A file that is whole brings no such
// notice, whatever lies beside it.
TEST_F(FileController, OpeningAFileASaveDidNotFinishNamesItsCopyAndOffersFilesFoundOnlyAsPossibleCopies) {
    const std::string old_text = project_text_named("Lamp");
    // Four bytes longer: killed after its first part, the file holds the new
    // project's start and the old one's end, which join inside the run of x's.
    const std::string new_text = project_text_named("Lamp two");
    auto save_killed_midway = [&](const fs::path& through) {
        const pid_t child = ::fork();
        if (child == 0) {
            settings_io::replace_file(through, new_text, [](settings_io::InPlaceStep step, size_t bytes) {
                if (step == settings_io::InPlaceStep::WritingInPlace && bytes >= (64 << 10)) ::raise(SIGKILL);
            });
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status);
    };
    // A save through hard.xml, a second name of p.xml, killed midway.
    auto save_through_hard_link_killed = [&] {
        fs::create_hard_link(path("p.xml"), path("hard.xml"));
        save_killed_midway(path("hard.xml"));
    };
    auto not_opened = [&](const char* opened) {
        return "A save of this file did not end:\n" + path(opened).string() +
               "\nholds only part of that save, so it was not opened.\n\n";
    };
    auto named_copy = [&](const char* opened) {
        return not_opened(opened) + "The whole project that save was writing is in:\n" +
               path("hard (saved).xml").string() + "\nOpen it and save it under this file's name.";
    };
    const std::string copy_gone = "The whole project that save was writing was kept as:\n" +
                                  path("hard (saved).xml").string() +
                                  "\nwhich is no longer there: it may have been moved or removed.";
    auto possible_copies = [&](const std::vector<const char*>& names) {
        std::string text =
            "\n\nThese files lie beside this file under names such copies get, the newest first. Each may be a copy "
            "an earlier save of this file kept, or a file of someone's own: nothing tells whether one holds the work "
            "of the save that did not end.";
        for (const char* name : names)
            text += "\n" + path(name).string() + " (last written " + written_at(path(name)) + ")";
        return text + "\nOpen them to see what they hold before you save one under this file's name.";
    };
    const std::string torn = "This file cannot be read:\n" + path("p.xml").string() +
                             "\nbegins as a file a save did not finish, but names no copy of that save. It may be "
                             "damaged (a power failure can leave a file of NUL bytes), so it was not opened.";
    const fs::path other_folder = path("elsewhere");
    std::optional<file_testing::LockHoldingProcess> holder;
    const struct {
        const char* name;
        std::function<void()> leave;  // what lies in the folder, beside p.xml
        const char* opened;
        std::function<std::string()> told;  // the box; none for a whole file
    } cases[] = {
        {"whole, beside a project of the user's own named like a copy",
         [&] { std::ofstream(path("p (saved).xml")) << old_text; },
         "p.xml",
         {}},
        {"whole, one of its own names is like a copy's",
         [&] { fs::create_hard_link(path("p.xml"), path("p (saved).xml")); },
         "p.xml",
         {}},
        {"whole again after a clean save, copies of two saves that did not end beside",
         [&] {
             save_through_hard_link_killed();
             save_killed_midway(path("p.xml"));
             settings_io::replace_file(path("hard.xml"), old_text);
         },
         "p.xml",
         {}},
        {"unfinished, by the name it was saved by", save_through_hard_link_killed, "hard.xml",
         [&] { return named_copy("hard.xml"); }},
        {"unfinished, by the other name once that name is gone",
         [&] {
             save_through_hard_link_killed();
             fs::remove(path("hard.xml"));
         },
         "p.xml", [&] { return named_copy("p.xml"); }},
        {"unfinished, through a symbolic link in another folder",
         [&] {
             save_through_hard_link_killed();
             fs::create_symlink(path("p.xml"), other_folder / "link.xml");
         },
         "elsewhere/link.xml", [&] { return named_copy("elsewhere/link.xml"); }},
        {"unfinished, held by another instance: read from a private copy",
         [&] {
             save_through_hard_link_killed();
             holder.emplace(path("p.xml"));
             EXPECT_TRUE(holder->holds());
         },
         "p.xml", [&] { return named_copy("p.xml"); }},
        {"unfinished, the copy moved away",
         [&] {
             save_through_hard_link_killed();
             fs::rename(path("hard (saved).xml"), other_folder / "moved.xml");
         },
         "hard.xml", [&] { return not_opened("hard.xml") + copy_gone; }},
        {"unfinished, the copy it names gone, older copies of its names beside",
         [&] {
             save_through_hard_link_killed();
             fs::rename(path("hard (saved).xml"), path("hard (saved 2).xml"));
             std::ofstream(path("p (saved).xml")) << new_text;
             fs::last_write_time(path("p (saved).xml"),
                                 fs::last_write_time(path("hard (saved 2).xml")) - std::chrono::hours(1));
         },
         "p.xml",
         [&] {
             return not_opened("p.xml") + copy_gone + possible_copies({"hard (saved 2).xml", "p (saved).xml"});
         }},
        {"torn to NUL bytes, a project of the user's own named like a copy beside",
         [&] {
             std::ofstream(path("p.xml")) << std::string(old_text.size(), '\0');
             std::ofstream(path("p (saved).xml")) << old_text;
         },
         "p.xml", [&] { return torn + possible_copies({"p (saved).xml"}); }},
        {"torn to NUL bytes, nothing beside",
         [&] { std::ofstream(path("p.xml")) << std::string(old_text.size(), '\0'); }, "p.xml",
         [&] {
             return torn +
                    "\n\nWhere a save of a file did not end, the whole project it was writing was kept beside the name "
                    "it was saved by, as that name with \" (saved)\" added (e.g. \"plan (saved).xml\").";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files.make_new_file();
        holder.reset();
        for (const auto& entry : fs::directory_iterator(path("")))
            if (entry.path().extension() == ".xml") fs::remove(entry.path());
        fs::remove_all(other_folder);
        fs::create_directories(other_folder);
        std::ofstream(path("p.xml")) << old_text;
        c.leave();
        dialogs.shown.clear();
        files.open_file_path(path(c.opened));
        if (!c.told) {
            EXPECT_EQ(files.state(), FileState::Bound);
            EXPECT_EQ(dialogs.shown, std::vector<std::string>{});
            continue;
        }
        const std::string held = read_file(path(c.opened).string());
        if (settings_io::unfinished_write(held).state == settings_io::UnfinishedWrite::State::Unfinished) {
            // With its first byte as a whole file has it, the part it holds parses.
            std::string part = held;
            part.front() = '<';
            pugi::xml_document document;
            EXPECT_TRUE(document.load_buffer(part.data(), part.size()));
        }
        EXPECT_EQ(files.state(), FileState::New);
        EXPECT_EQ(GCC::RP->get_name(), "MyProject");
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{"error: " + c.told()});
        if (fs::exists(path("hard (saved).xml"))) {
            EXPECT_EQ(read_file(path("hard (saved).xml").string()), new_text);
        }
    }
}

// A save through a hard link in another folder, killed before each system
// call it makes on a file, with an older project of the user's own beside the
// other name under a copy's name: opening the file by either name, or through
// a link from a third folder, gives the whole old project, the whole new
// project, or a box that names this save's copy alone, which holds the whole
// new project; a file that holds the whole old project is never refused. The
// sweep meets every one of these, whether the new project is a little longer
// or a little shorter than the old, and where the old is in UTF-16 without a
// byte-order mark (its first byte is a NUL).
TEST_F(FileController, ASaveKilledAtAnyMomentOpensWholeOrNamesItsOwnCopyAlone) {
    const std::string older_text = project_text_named("Lamp zero");
    const struct {
        const char* name;
        std::string old_name, new_name;
        bool old_in_utf16;
    } cases[] = {
        {"a few bytes longer", "Lamp one", "Lamp two, brighter", false},
        {"a few bytes shorter", "Lamp one, dimmer", "Lamp two", false},
        {"a few bytes shorter, the old in UTF-16", "Lamp one, dimmer", "Lamp two", true},
    };
    const fs::path saved_by = path("a/hard.xml");
    const fs::path copy = path("a/hard (saved).xml");
    const std::vector<fs::path> opened = {saved_by, path("b/p.xml"), path("c/link.xml")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string old_text = project_text_named(c.old_name);
        if (c.old_in_utf16) {
            old_text.replace(old_text.find("UTF-8"), 5, "UTF-16");
            std::string big_endian;
            for (const char byte : old_text) big_endian += std::string{'\0', byte};
            old_text = big_endian;
        }
        const std::string new_text = project_text_named(c.new_name);
        files.make_new_file();
        std::set<std::string> seen;
        std::string why_not;
        const long struck = testing_support::sweep_system_calls(
            {testing_support::Fault::Kind::Kill}, testing_support::Calls::FileCalls,
            [&] {
                // Afresh: what a killed save leaves beside the file makes the next one's calls.
                for (const char* folder : {"a", "b", "c"}) {
                    fs::remove_all(path(folder));
                    fs::create_directories(path(folder));
                }
                std::ofstream(path("b/p.xml")) << old_text;
                std::ofstream(path("b/p (saved).xml")) << older_text;
                fs::create_hard_link(path("b/p.xml"), saved_by);
                fs::create_symlink(saved_by, path("c/link.xml"));
            },
            [&] { return settings_io::replace_file(saved_by, new_text); },
            [&](long call, const testing_support::StruckRun&) {
                SCOPED_TRACE("killed before system call " + std::to_string(call));
                for (const fs::path& file : opened) {
                    SCOPED_TRACE(file.string());
                    dialogs.shown.clear();
                    files.open_file_path(file);
                    std::string outcome = files.state() == FileState::Bound ? GCC::RP->get_name() : "not opened";
                    if (!dialogs.shown.empty()) {
                        outcome += ", a box naming its copy";
                        ASSERT_EQ(dialogs.shown.size(), 1u);
                        EXPECT_NE(dialogs.shown[0].find(copy.string()), std::string::npos) << dialogs.shown[0];
                        EXPECT_EQ(dialogs.shown[0].find("p (saved).xml"), std::string::npos) << dialogs.shown[0];
                        EXPECT_EQ(read_file(copy.string()), new_text);
                    }
                    if (files.state() != FileState::Bound) {
                        EXPECT_FALSE(read_file(file.string()).starts_with(old_text)) << "the whole old project";
                    }
                    EXPECT_TRUE(outcome == c.old_name || outcome == c.new_name ||
                                outcome == "not opened, a box naming its copy" ||
                                outcome == c.old_name + ", a box naming its copy" ||
                                outcome == c.new_name + ", a box naming its copy")
                        << outcome;
                    seen.insert(outcome);
                    files.make_new_file();
                }
                EXPECT_EQ(read_file(path("b/p (saved).xml").string()), older_text);
            },
            why_not);
        if (struck < 0) GTEST_SKIP() << why_not;
        EXPECT_EQ(seen, (std::set<std::string>{c.old_name, c.old_name + ", a box naming its copy",
                                               "not opened, a box naming its copy",
                                               c.new_name + ", a box naming its copy", c.new_name}));
    }
    EXPECT_TRUE(dialogs.unexpected.empty());
}

// A save through a hard link whose system calls on files fail, each in turn
// (an I/O error), tells what the file then holds: the project was not saved
// where the file holds the previous project, or part of the save (which will
// not open as it is); it may not have been saved where the file holds the
// new project but the disk did not confirm it. The project stays unsaved.
TEST_F(FileController, ASaveFailingAtAnySystemCallTellsWhatTheFileHolds) {
    const std::string old_text = project_text_named("Lamp one");
    std::ofstream(path("p.xml")) << old_text;
    fs::create_directories(path("b"));
    fs::create_hard_link(path("p.xml"), path("b/hard.xml"));
    files.open_file_path(path("b/hard.xml"));
    ASSERT_EQ(files.state(), FileState::Bound);
    edit();
    const std::string new_text = project_text();
    dialogs.shown.clear();
    std::set<std::string> told;
    std::string why_not;
    const long struck = testing_support::sweep_system_calls(
        {testing_support::Fault::Kind::Fail, EIO}, testing_support::Calls::FileCalls,
        [&] {
            // The same file, its previous project back; nothing beside it.
            std::ofstream(path("p.xml")) << old_text;
            for (const auto& entry : fs::directory_iterator(path("b")))
                if (entry.path().filename() != "hard.xml" && !entry.path().filename().string().starts_with("."))
                    fs::remove(entry.path());
        },
        [&] {
            const bool saved = files.save_to_file(false);
            return (saved && files.is_saved() ? "saved" : "unsaved") +
                   (dialogs.shown.empty() ? std::string() : "|" + dialogs.shown.back());
        },
        [&](long call, const testing_support::StruckRun& run) {
            SCOPED_TRACE("system call " + std::to_string(call) + " failed: " + run.text);
            ASSERT_TRUE(run.returned);
            const std::string held = read_file(path("p.xml").string());
            const std::string trailer = settings_io::unfinished_trailer(path("b/hard (saved).xml"));
            if (run.text.starts_with("saved")) {
                // A failure the save does not depend on (the configuration file).
                told.insert("saved");
                EXPECT_EQ(held, new_text);
            } else if (run.text.starts_with("unsaved|error: The project may not have been saved.\n")) {
                told.insert("may not have been saved");
                EXPECT_TRUE(held == new_text || held == new_text + trailer);
            } else if (run.text.find("will not open as it is") != std::string::npos) {
                told.insert("part of the save");
                EXPECT_TRUE(run.text.starts_with("unsaved|error: The project was not saved.\n"));
                EXPECT_EQ(settings_io::unfinished_write(held).state, settings_io::UnfinishedWrite::State::Unfinished);
            } else {
                told.insert("not saved");
                EXPECT_TRUE(run.text.starts_with("unsaved|error: The project was not saved.\n"));
                EXPECT_EQ(held, old_text);
            }
        },
        why_not);
    if (struck < 0) GTEST_SKIP() << why_not;
    EXPECT_EQ(told, (std::set<std::string>{"saved", "may not have been saved", "part of the save", "not saved"}));
}

// Another Morvanta's save of a file through one of its names, which holds
// the file's lock and stops once it is writing in place, until resumed.
class PausedSave {
public:
    PausedSave(const fs::path& through, const std::string& text) {
        if (::pipe(paused_) != 0 || ::pipe(resume_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            file_commands::LockAttempt lock = file_commands::PosixFileLocks("other-morvanta").take(through);
            bool stopped = false;
            settings_io::replace_file(through, text, [&](settings_io::InPlaceStep step, size_t) {
                if (step != settings_io::InPlaceStep::WritingInPlace || stopped) return;
                stopped = true;
                char byte = lock.lock ? 'h' : 'n';
                (void)!::write(paused_[1], &byte, 1);
                (void)!::read(resume_[0], &byte, 1);
            });
            ::_exit(0);
        }
        char byte = 0;
        holds_ = ::read(paused_[0], &byte, 1) == 1 && byte == 'h';
    }
    PausedSave(const PausedSave&) = delete;
    PausedSave& operator=(const PausedSave&) = delete;
    ~PausedSave() {
        finish();
        for (const int fd : {paused_[0], paused_[1], resume_[0], resume_[1]}) ::close(fd);
    }
    // Stopped while writing in place, holding the file's lock.
    bool holds() const { return holds_; }
    pid_t pid() const { return pid_; }
    // Lets the save end, and waits until it has.
    void finish() {
        if (pid_ <= 0) return;
        const char byte = 'r';
        (void)!::write(resume_[1], &byte, 1);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    int paused_[2] = {-1, -1};
    int resume_[2] = {-1, -1};
    pid_t pid_ = 0;
    bool holds_ = false;
};

// While the Morvanta that holds a file is saving it in place, another opening
// it is told so, and offered no copy: the save's copy goes once it ends. Once
// it has, the file opens whole.
TEST_F(FileController, OpeningAFileItsHolderIsSavingSaysSo) {
    const std::string old_text = project_text_named("Lamp");
    const std::string new_text = project_text_named("Lamp two");
    files.make_new_file();
    fs::create_directories(path("b"));
    std::ofstream(path("p.xml")) << old_text;
    fs::create_hard_link(path("p.xml"), path("b/hard.xml"));
    PausedSave save(path("b/hard.xml"), new_text);
    ASSERT_TRUE(save.holds());
    files.open_file_path(path("p.xml"));
    EXPECT_EQ(files.state(), FileState::New);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].substr(0, dialogs.shown[0].find("\n\nIt is held by ")),
              "error: This file is being saved by the Morvanta that holds it:\n" + path("p.xml").string() +
                  "\nholds only part of that save at this moment, so it was not opened. Open it again once that "
                  "save has ended.");
    EXPECT_NE(dialogs.shown[0].find("(process " + file_testing::decimal(save.pid()) + ")"), std::string::npos)
        << dialogs.shown[0];
    save.finish();
    dialogs.shown.clear();
    files.open_file_path(path("p.xml"));
    EXPECT_EQ(files.state(), FileState::Bound);
    EXPECT_EQ(GCC::RP->get_name(), "Lamp two");
    EXPECT_TRUE(dialogs.shown.empty());
}

// The holder's save ends at any moment of another Morvanta's opening of the
// file (just before each of the opening's system calls on a file): the file
// opens as the saved project, read-only while the holder held it, or the box
// says the holder is saving it; never that a save of it did not end, nor the
// project as it was before that save.
TEST_F(FileController, OpeningAFileWhileItsHoldersSaveEndsOpensWhatTheFileHolds) {
    const std::string old_text = project_text_named("Lamp");
    const std::string new_text = project_text_named("Lamp two");
    files.make_new_file();
    std::optional<PausedSave> save;
    std::set<std::string> seen;
    std::string why_not;
    testing_support::Fault save_ends{testing_support::Fault::Kind::Pause};
    save_ends.before = [&] { save->finish(); };
    const long struck = testing_support::sweep_system_calls(
        save_ends, testing_support::Calls::FileCalls,
        [&] {
            save.reset();
            for (const char* folder : {"a", "b"}) {
                fs::remove_all(path(folder));
                fs::create_directories(path(folder));
            }
            std::ofstream(path("a/p.xml")) << old_text;
            fs::create_hard_link(path("a/p.xml"), path("b/hard.xml"));
            save.emplace(path("b/hard.xml"), new_text);
        },
        [&] {
            files.open_file_path(path("a/p.xml"));
            std::string outcome = files.state() == FileState::Bound      ? "bound: " + GCC::RP->get_name()
                                  : files.state() == FileState::ReadOnly ? "read-only: " + GCC::RP->get_name()
                                                                         : "not opened";
            for (const std::string& shown : dialogs.shown) outcome += "|" + shown.substr(0, shown.find('\n'));
            return outcome;
        },
        [&](long call, const testing_support::StruckRun& run) {
            SCOPED_TRACE("the save ended before call " + std::to_string(call));
            ASSERT_TRUE(save->holds());
            save->finish();
            EXPECT_TRUE(run.text == "bound: Lamp two" ||
                        run.text == "read-only: Lamp two|information: This file is already in use by another user." ||
                        run.text == "not opened|error: This file is being saved by the Morvanta that holds it:")
                << run.text;
            seen.insert(run.text.substr(0, run.text.find(':')));
        },
        why_not);
    if (struck < 0) GTEST_SKIP() << why_not;
    EXPECT_EQ(seen, (std::set<std::string>{"bound", "read-only", "not opened|error"}));
}

// A project file comes from anywhere: where its trailer names a pipe, nothing
// is opened there (a writer waiting on it would be let go, a device would
// act), and the box says that what stands there is no copy.
TEST_F(FileController, ATrailerNamingAPipeOpensNothingThere) {
    const std::string old_text = project_text_named("Lamp");
    files.make_new_file();
    const fs::path pipe = path("pipe.xml");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string no_copy =
        "\nbut what stands there is no copy (it is not a regular file of its own: a pipe, a device, a folder, a link "
        "or this file itself), and it was left alone.";
    const struct {
        const char* name;
        bool marked;
        FileState state;
        std::string told;
    } cases[] = {
        {"marked", true, FileState::New,
         "error: A save of this file did not end:\n" + path("p.xml").string() +
             "\nholds only part of that save, so it was not opened.\n\nThe whole project that save was writing was "
             "kept as:\n" +
             pipe.string() + no_copy},
        {"whole", false, FileState::Bound,
         "error: A save of this file was stopped just before it changed the file, or just after it had written it "
         "whole:\n" +
             path("p.xml").string() +
             "\nholds a whole project, which was opened.\n\nThe whole project that save was writing was kept as:\n" +
             pipe.string() + no_copy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(path("p.xml")) << (c.marked ? std::string(1, '\0') + old_text.substr(1) : old_text) +
                                            settings_io::unfinished_trailer(pipe);
        // A writer waits until something opens the pipe to read it.
        const pid_t writer = ::fork();
        if (writer == 0) {
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
            ::_exit(fd >= 0 ? 0 : 1);
        }
        files.make_new_file();
        dialogs.shown.clear();
        files.open_file_path(path("p.xml"));
        EXPECT_EQ(files.state(), c.state);
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{c.told});
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(::waitpid(writer, nullptr, WNOHANG), 0) << "the writer was let go";
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
    }
}

// A whole file that still names the copy of a save that was stopped is read
// once while nothing changes it: only a save that ended meanwhile, which
// changed the file, makes the opening read it again.
TEST_F(FileController, AWholeFileThatNamesACopyIsReadOnce) {
    const std::string old_text = project_text_named("Lamp");
    files.make_new_file();
    std::ofstream(path("p (saved).xml")) << old_text;
    const std::string held = old_text + settings_io::unfinished_trailer(path("p (saved).xml"));
    std::ofstream(path("p.xml")) << held;
    std::vector<testing_support::FileCall> calls;
    std::string why_not;
    if (!testing_support::record_file_calls(
            [&] {
                files.open_file_path(path("p.xml"));
                return GCC::RP->get_name();
            },
            calls, why_not))
        GTEST_SKIP() << why_not;
    std::set<int> reading_the_file;
    long long bytes_read = 0;
    for (const testing_support::FileCall& call : calls) {
        using Kind = testing_support::FileCall::Kind;
        if (call.kind == Kind::Open && call.path == path("p.xml").string()) reading_the_file.insert(call.fd);
        if (call.kind == Kind::Close || (call.kind == Kind::Open && call.path != path("p.xml").string()))
            reading_the_file.erase(call.fd);
        if (call.kind == Kind::Read && reading_the_file.count(call.fd) != 0) bytes_read += call.length;
    }
    EXPECT_EQ(bytes_read, static_cast<long long>(held.size()));
}

// A project file comes from anywhere: a trailer no save could have written
// (a mark that is the project's own first byte, a copy named by a relative
// path) names nothing, and the file opens with no box; a path a box shows
// has its control bytes escaped, so that it cannot break the box's lines.
TEST_F(FileController, AFileFromAnywherePointsItsUserNowhere) {
    const std::string old_text = project_text_named("Lamp");
    files.make_new_file();
    const fs::path odd_copy = path("p\n(saved)\t.xml");
    std::ofstream(odd_copy) << "a file";
    const struct {
        const char* name;
        std::string trailer;
        std::string told;
    } cases[] = {
        {"a mark that is the project's first byte", settings_io::unfinished_trailer("/etc/passwd", '<'), ""},
        {"a copy named by a relative path", settings_io::unfinished_trailer("p (saved).xml"), ""},
        {"control bytes in the copy's path", settings_io::unfinished_trailer(odd_copy),
         "is in:\n" + path("p\\x0A(saved)\\x09.xml").string() + "\nIf the project opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(path("p.xml")) << old_text + c.trailer;
        files.make_new_file();
        dialogs.shown.clear();
        files.open_file_path(path("p.xml"));
        EXPECT_EQ(files.state(), FileState::Bound);
        EXPECT_EQ(GCC::RP->get_name(), "Lamp");
        if (c.told.empty()) {
            EXPECT_EQ(dialogs.shown, std::vector<std::string>{});
        } else {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_NE(dialogs.shown[0].find(c.told), std::string::npos) << dialogs.shown[0];
        }
    }
}

// Opening a whole file whose trailer names a copy that is gone looks at that
// copy alone: however many files its folder holds, the opening makes no more
// system calls on files.
TEST_F(FileController, OpeningAWholeFileWhoseCopyIsGoneLooksAtTheCopyAlone) {
    const std::string old_text = project_text_named("Lamp");
    files.make_new_file();
    fs::create_directories(path("folder"));
    std::ofstream(path("folder/p.xml")) << old_text + settings_io::unfinished_trailer(path("folder/p (saved).xml"));
    const auto calls_opening = [&] {
        const testing_support::StruckRun run = testing_support::run_striking(
            1 << 30, {testing_support::Fault::Kind::Kill}, testing_support::Calls::FileCalls, [&] {
                files.open_file_path(path("folder/p.xml"));
                return GCC::RP->get_name();
            });
        EXPECT_EQ(run.text, "Lamp");
        return run.calls;
    };
    const long alone = calls_opening();
    for (int i = 0; i < 1000; ++i) std::ofstream(path("folder/other " + std::to_string(i) + ".xml")) << "other";
    const long among_many = calls_opening();
    if (!alone && !among_many) GTEST_SKIP() << "no process can be traced here";
    EXPECT_LT(among_many - alone, 100);
}

TEST_F(FileController, ImportedCommentsAreShownAndLeaveTheProjectUnsaved) {
    edit();
    ASSERT_TRUE(save_as("a.xml"));
    GCC::RP->get_child_user_stories().front()->add_comment("Ann", "a remark");
    ASSERT_TRUE(save_as("b.xml"));
    files.open_file_path(path("a.xml"));
    ASSERT_EQ(GCC::RP->get_child_user_stories().front()->get_comments_size(), 0u);
    dialogs.shown.clear();

    dialogs.choices.push_back(path("b.xml"));
    files.import_comments();
    EXPECT_EQ(dialogs.choosers.back().title, "Open Morvanta file");
    EXPECT_EQ(dialogs.choosers.back().file_name, "");
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"information: 1 Comments have been added from the file."});
    EXPECT_EQ(GCC::RP->get_child_user_stories().front()->get_comments_size(), 1u);
    EXPECT_EQ(window.pages_redrawn, 1);
    EXPECT_FALSE(files.is_saved());
}

}  // namespace
