/*
 * Tests the recovery copy a project writes of itself. The Recovery fixture builds the success
 * message from the copy's path. Its reopened_recovery loads that copy into a fresh Project and
 * dumps it, so a test can compare the result with a dump taken before saving. The first two tests
 * check the copy's content: one for a project built in memory, one for a project just opened from
 * disk. The third walks a table of cases through name clashes and folders that cannot be written,
 * checking which folder and which name the copy gets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/core/io/io_test.h"
#include "tests/core/io/rich_project.h"
#include "tests/support/core/built_without_states.h"
#include "tests/support/core/model_dump.h"

namespace {

using testing_support::dump_difference;
using testing_support::dump_project;
namespace fs = std::filesystem;

class Recovery : public io_testing::IoTest {
protected:
    // The name the copy takes whenever its folder is free and the name unused; the table in the
    // third test expects it in each of the three folders.
    const std::string recovery_name = "2024_03_07_14_05_recover_Morvanta_project.xml";
    // Exact text save_recovery_file returns on success: the copy's full path followed by two
    // newlines. reopened_recovery reads the same name from documents(), so both must point at one
    // file.
    std::string saved_text() {
        return "An unexpected error occurred.\nThe Project has been saved in:\n" + path_of(recovery_name) + "\n\n";
    }
    // What a new project reads from the recovery file.
    std::string reopened_recovery() {
        delete GCC::RP;
        // The dump comes from a fresh Project that only read the recovery file, so whatever
        // matches the earlier dump came through the file.
        auto* project = new Project("MyProject", "ProjectDescription");
        // An empty string from add_from_file is what these tests take for a read without error.
        EXPECT_EQ(project->add_from_file(documents(), recovery_name), "");
        return dump_project(*project);
    }
};

TEST_F(Recovery, WritesTheCurrentStateUnderAPrefixedName) {
    testing_support::BuiltWithoutStates built_without_states;
    io_testing::build_rich_project();
    const std::string current = dump_project(*GCC::RP);
    // Both calls must report the same path, so a second save in the same test does not move to a
    // numbered name.
    EXPECT_EQ(GCC::RP->save_recovery_file(), saved_text());
    EXPECT_EQ(GCC::RP->save_recovery_attempt(), saved_text());
    // dump_difference returns "" when the two dumps match, that is, when the copy held everything
    // the live project did.
    EXPECT_EQ(dump_difference(current, reopened_recovery()), "");
}

TEST_F(Recovery, RightAfterOpeningHoldsTheOpenedProject) {
    testing_support::BuiltWithoutStates built_without_states;
    io_testing::build_rich_project();
    // A real save and reopen, so that the recovery copy is made from a project that came from a
    // file.
    ASSERT_EQ(GCC::RP->write("", "rich.xml"), "");
    delete GCC::RP;
    auto* opened = new Project("MyProject", "ProjectDescription");
    ASSERT_EQ(opened->add_from_file(documents(), "rich.xml"), "");
    opened->add_full_state();
    // The name set here is the one recovery_name ends with, after its prefix.
    opened->set_filename("Morvanta_project.xml");
    const std::string current = dump_project(*opened);
    EXPECT_EQ(opened->save_recovery_file(), saved_text());
    EXPECT_EQ(dump_difference(current, reopened_recovery()), "");
}

// The copy takes a file of its own: a file under its name (another
// instance's copy, a crashed session's the user was told of) stays as it was,
// and a folder that cannot take the copy passes it on to the Documents folder,
// then the program's configuration folder.
TEST_F(Recovery, TheCopyNeverReplacesAFileAndGoesToTheFirstFolderThatTakesIt) {
    // One row per situation; name_taken and refusing set the folders up, while taking and expected
    // predict where the copy lands.
    struct Case {
        const char* name;
        bool name_taken;
        int refusing;  // of the project's folder, Documents and the program's folder
        int taking;    // the folder that takes the copy; -1 for none
        std::string expected;
    };
    // What the copy is called when recovery_name is already taken in the project's folder.
    const std::string numbered = "2024_03_07_14_05_recover_Morvanta_project_2.xml";
    const std::vector<Case> cases{
        {"the name is free", false, 0, 0, recovery_name},
        {"another copy has the name", true, 0, 0, numbered},
        {"the project's folder cannot take it", false, 1, 1, recovery_name},
        {"nor the Documents folder", false, 2, 2, recovery_name},
        {"no folder can", false, 3, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left, so that every row starts alike.
        reset_process_state();
        // The order matters: the copy is tried in these folders in turn, so an index in refusing
        // or taking means the entry at that position here.
        const std::vector<fs::path> folders{fs::path(fake().root) / "projects", fake().documents,
                                            fs::path(fake().config) / "Morvanta"};
        for (const fs::path& folder : folders) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        if (c.name_taken) std::ofstream(folders[0] / recovery_name) << "another instance's copy";
        // A file where a folder should be: nothing can be written into it.
        for (int i = 0; i < c.refusing; ++i) {
            // With refusing at 2, folders 0 and 1 become plain files and the copy is expected in
            // folders[2], as in the row for the Documents folder.
            fs::remove_all(folders[static_cast<size_t>(i)]);
            std::ofstream(folders[static_cast<size_t>(i)]) << "not a folder";
        }
        auto* project = new Project("MyProject", "ProjectDescription");
        // Points the project at folders[0], which makes it the first folder tried.
        project->set_directory(folders[0].string());
        project->add_user_story("open", "remotely", "kept gate", "", false);
        const std::string work = dump_project(*project);

        const std::string text = project->save_recovery_file();
        // Only the row where all three folders refuse has taking below zero.
        if (c.taking < 0) {
            EXPECT_TRUE(text.starts_with("An unexpected error occurred.\nThe Project could not be saved in:\n"))
                << text;
            // Each folder with its own reason.
            for (const fs::path& folder : folders)
                EXPECT_NE(text.find((folder / recovery_name).string() + ": Not a directory\n"), std::string::npos)
                    << text;
            // The last fallback must not have received a copy either.
            EXPECT_FALSE(fs::exists(fs::path(fake().config) / "Morvanta" / recovery_name));
            continue;
        }
        const std::string copy = (folders[static_cast<size_t>(c.taking)] / c.expected).string();
        EXPECT_EQ(text, "An unexpected error occurred.\nThe Project has been saved in:\n" + copy + "\n\n");
        // The other instance's file is unchanged, so the copy took the numbered name rather than
        // overwriting it.
        if (c.name_taken) {
            EXPECT_EQ(testing_support::read_file((folders[0] / recovery_name).string()), "another instance's copy");
        }
        delete GCC::RP;
        auto* reopened = new Project("MyProject", "ProjectDescription");
        // Reopens from wherever the copy landed, splitting its path into folder and file name.
        EXPECT_EQ(reopened->add_from_file(fs::path(copy).parent_path().string(), fs::path(copy).filename().string()),
                  "");
        EXPECT_EQ(dump_difference(work, dump_project(*reopened)), "");
    }
}

}  // namespace
