// The private copy read in place of a file another instance holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/settings/project_settings.h"
#include "tests/support/core/core_test.h"
#include "tests/support/file_size_limit.h"
#include "tests/ui_files/file_commands_support.h"
#include "ui/files/project_files.h"

namespace {

namespace fs = std::filesystem;
using file_commands::copy_for_reading;
using testing_support::read_file;

class ReadOnlyCopy : public testing_support::CoreTest {};

// Two instances may open copies of the same file at once: each copy has a
// name of its own in the configuration folder, never beside the program.
TEST_F(ReadOnlyCopy, EachCopyHasItsOwnNameInTheConfigurationFolder) {
    const fs::path source = fs::path(fake().documents) / "a.xml";
    std::ofstream(source) << "<Project>gate</Project>\n";
    const fs::path folder = ProjectSettings::get_user_roaming_path();
    // An empty working folder of its own shows whether anything lands there.
    const fs::path working_folder = fs::path(fake().root) / "working";
    fs::create_directory(working_folder);
    const fs::path previous_working_folder = fs::current_path();
    fs::current_path(working_folder);

    const file_commands::CopyOutcome first = copy_for_reading(source);
    const file_commands::CopyOutcome second = copy_for_reading(source);
    ASSERT_EQ(first.failure, "");
    ASSERT_EQ(second.failure, "");
    EXPECT_NE(first.copy, second.copy);
    for (const fs::path& copy : {first.copy, second.copy}) {
        EXPECT_EQ(copy.parent_path(), folder);
        EXPECT_EQ(copy.extension(), ".xml");
        EXPECT_NE(copy.filename(), "tempfile.xml");
        EXPECT_EQ(read_file(copy.string()), read_file(source.string()));
    }
    fs::current_path(previous_working_folder);
    EXPECT_TRUE(fs::is_empty(working_folder));
}

// A configuration folder that cannot take the copy passes it on to the
// system's temporary folder (TMPDIR, else /tmp); when that cannot take it
// either, the failure names each folder with the system's reason.
TEST_F(ReadOnlyCopy, AConfigurationFolderThatCannotTakeTheCopyPassesItOn) {
    const fs::path source = fs::path(fake().documents) / "a.xml";
    std::ofstream(source) << "<Project>gate</Project>\n";
    const fs::path config = ProjectSettings::get_user_roaming_path();
    const fs::path temporary = fs::path(fake().root) / "tmp";
    const fs::path read_only = fs::path(fake().root) / "tmp-ro";
    fs::create_directory(temporary);
    fs::create_directory(read_only);
    const fs::perms read_and_enter = fs::perms::owner_read | fs::perms::owner_exec;
    fs::permissions(config, read_and_enter);
    fs::permissions(read_only, read_and_enter);
    struct Case {
        const char* name;
        std::optional<std::string> tmpdir;  // nothing: unset
        std::string outcome;                // the copy's folder, or the failure
    };
    const Case cases[] = {
        {"TMPDIR", temporary.string(), temporary.string()},
        {"no TMPDIR", std::nullopt, "/tmp"},
        {"an empty TMPDIR", "", "/tmp"},
        {"neither folder", read_only.string(),
         "The file could not be copied to be read: no folder could take the copy.\n" + config.string() +
             ": Permission denied\n" + read_only.string() + ": Permission denied"},
    };
    const char* tmpdir = std::getenv("TMPDIR");
    const std::optional<std::string> previous_tmpdir = tmpdir ? std::optional<std::string>(tmpdir) : std::nullopt;
    for (const Case& c : cases) {
        // Permissions do not stop root: the copy is made as an ordinary user.
        const std::string outcome = file_testing::run_without_privileges(fake().root, [&] {
            if (c.tmpdir)
                ::setenv("TMPDIR", c.tmpdir->c_str(), 1);
            else
                ::unsetenv("TMPDIR");
            const file_commands::CopyOutcome copy = copy_for_reading(source);
            if (copy.copy.empty()) return copy.failure;
            const bool same = read_file(copy.copy.string()) == read_file(source.string());
            std::error_code ignored;
            fs::remove(copy.copy, ignored);
            return copy.failure + copy.copy.parent_path().string() + (same ? "" : " (another content)");
        });
        EXPECT_EQ(outcome, c.outcome) << c.name;
    }
    if (previous_tmpdir)
        ::setenv("TMPDIR", previous_tmpdir->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    for (const fs::path& folder : {config, temporary, read_only}) EXPECT_TRUE(fs::is_empty(folder)) << folder;
    fs::permissions(config, fs::perms::owner_all);
    fs::permissions(read_only, fs::perms::owner_all);
}

// A folder that cannot hold the whole copy (here: over the file-size limit,
// as a full disk refuses it) passes it on too; the failure names each folder
// with the reason, and nothing is left of the copies begun.
TEST_F(ReadOnlyCopy, ACopyNoFolderCanHoldWholeIsNamedWithTheReason) {
    const fs::path source = fs::path(fake().documents) / "a.xml";
    std::ofstream(source) << std::string(64 * 1024, 'x');
    const fs::path config = ProjectSettings::get_user_roaming_path();
    const fs::path temporary = fs::path(fake().root) / "tmp";
    fs::create_directory(temporary);
    const char* tmpdir = std::getenv("TMPDIR");
    const std::optional<std::string> previous_tmpdir = tmpdir ? std::optional<std::string>(tmpdir) : std::nullopt;
    ::setenv("TMPDIR", temporary.c_str(), 1);
    file_commands::CopyOutcome outcome;
    {
        const testing_support::FileSizeLimit limit(16 * 1024);
        outcome = copy_for_reading(source);
    }
    if (previous_tmpdir)
        ::setenv("TMPDIR", previous_tmpdir->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(outcome.failure, "The file could not be copied to be read: no folder could take the copy.\n" +
                                   config.string() + ": File too large\n" + temporary.string() + ": File too large");
    EXPECT_TRUE(outcome.copy.empty());
    for (const fs::path& folder : {config, temporary})
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find("read_only_copy"), std::string::npos) << entry.path();
}

TEST_F(ReadOnlyCopy, AnUnreadableSourceLeavesNoCopy) {
    const fs::path folder = ProjectSettings::get_user_roaming_path();
    const file_commands::CopyOutcome outcome = copy_for_reading(fs::path(fake().documents) / "missing.xml");
    EXPECT_NE(outcome.failure, "");
    EXPECT_TRUE(outcome.copy.empty());
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("copy"), std::string::npos) << entry.path();
}

}  // namespace
