// A save cut by a power failure at any moment: the save's calls on files are
// recorded once, then replayed into every state the disk may be left in
// (power_cut_states.h), and each is read with the program's own reader.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/io/project_reader.h"
#include "core/io/project_writer.h"
#include "core/settings/replace_file.h"
#include "core/settings/unfinished_write.h"
#include "tests/core/io/io_test.h"
#include "tests/support/power_cut_states.h"
#include "tests/support/system_call_faults.h"

namespace {

namespace fs = std::filesystem;

class PowerCut : public io_testing::IoTest {
protected:
    PowerCut() {
        fs::create_directories(fs::path(documents()) / "cut");
        folder = fs::canonical(fs::path(documents()) / "cut");
    }
    // The file afresh, holding content, with a second name where asked.
    void holding(const std::string& content, bool two_names) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / "plan.xml", std::ios::binary) << content;
        if (two_names) fs::create_hard_link(folder / "plan.xml", folder / "other name.xml");
    }
    // A project's file text of exactly length bytes, its description of fill.
    static std::string project_text(const std::string& name, char fill, size_t length) {
        Project project(name, "");
        const size_t bare = project_file::project_file_text(project).size();
        project.set_description(std::string(length - bare, fill));
        return project_file::project_file_text(project);
    }
    // What the program reads from content: the project as it would save it,
    // "" when it does not open; what the file tells of a save.
    static std::pair<std::string, settings_io::UnfinishedWrite> read(const std::string& content) {
        Project project("", "");
        const project_file::ReadOutcome outcome =
            project_file::read_project_buffer(project, content.data(), content.size(), "plan.xml");
        return {outcome.opened ? project_file::project_file_text(project) : "", outcome.unfinished};
    }
    // How a name of the file opens in a state a power cut left: "old" or
    // "new" where it opens as the previous or the new project, "not opened"
    // where it does not; with ", naming its whole copy" where it names this
    // save's copy and the copy holds the whole new project.
    std::string opens(const testing_support::FilesHeld& held, const fs::path& name, const std::string& old_text,
                      const std::string& new_text) {
        const auto file = held.find(name);
        if (file == held.end()) return "gone";
        // Many states leave this file as another state did: each content is read once.
        auto known = reads.find(file->second);
        if (known == reads.end()) known = reads.emplace(file->second, read(file->second)).first;
        const auto& [project, write] = known->second;
        std::string outcome = project.empty()       ? "not opened"
                              : project == old_text ? "old"
                              : project == new_text ? "new"
                                                    : "another project";
        if (write.copy.empty()) return outcome;
        const auto copy = held.find(write.copy);
        if (write.copy != folder / "plan (saved).xml") return outcome + ", naming another copy";
        if (copy == held.end() || copy->second != new_text) return outcome + ", naming a copy that is not whole";
        return outcome + ", naming its whole copy";
    }
    // Replays the recorded save into every state a power cut may leave and
    // collects how each name opens in each.
    std::set<std::string> outcomes(const testing_support::PowerCutStates& model,
                                   const std::vector<testing_support::FileCall>& calls,
                                   const std::vector<fs::path>& names, const std::string& old_text,
                                   const std::string& new_text, std::set<std::string>& wrong) {
        std::set<std::string> seen;
        const std::string unmodelled = model.each_state(calls, [&](const testing_support::FilesHeld& held) {
            for (const fs::path& name : names) seen.insert(opens(held, name, old_text, new_text));
        });
        EXPECT_EQ(unmodelled, "");
        for (const std::string& outcome : seen)
            if (outcome != "old" && outcome != "new" && !outcome.ends_with(", naming its whole copy"))
                wrong.insert(outcome);
        return seen;
    }

    fs::path folder;
    std::map<std::string, std::pair<std::string, settings_io::UnfinishedWrite>> reads;
};

// In UTF-16, big-endian without a byte-order mark: its first byte is a NUL.
std::string in_utf16(std::string text) {
    text.replace(text.find("UTF-8"), 5, "UTF-16");
    std::string big_endian;
    for (const char byte : text) big_endian += std::string{'\0', byte};
    return big_endian;
}

// Whatever moment a power cut falls on during a save, and whichever of its
// writes since the last flush reach the disk, whole or cut at a sector's
// end: each name of the file opens as the whole previous project or the
// whole new one, or names the copy that holds the whole new project (not
// opened while it holds part of the save). New projects as long as the old,
// longer and shorter by a few bytes, by about the trailer's own length and by
// 10 kB; an old project whose trailer crosses a sector's end; a file of one
// name (replaced by a rename); an old project in UTF-16.
TEST_F(PowerCut, EveryStateASaveMayLeaveOpensWholeOrNamesTheWholeCopy) {
    const auto trailer = static_cast<long>(settings_io::unfinished_trailer(folder / "plan (saved).xml").size());
    struct Case {
        std::string name;
        size_t old_length;
        long longer;
        bool two_names = true;
        bool old_in_utf16 = false;
    };
    std::vector<Case> cases;
    for (const long longer : {0L, 1L, -1L, 3L, -3L, trailer - 1, 1 - trailer, trailer, -trailer, trailer + 1,
                              -1 - trailer, 10240L, -10240L})
        cases.push_back({"longer by " + std::to_string(longer), 8250, longer});
    cases.push_back({"its trailer crossing a sector's end", 16300, 3});
    cases.push_back({"a file of one name", 8250, 3, false});
    cases.push_back({"the old project in UTF-16", 8250, -3, true, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t old_length = c.longer < 0 ? c.old_length - static_cast<size_t>(c.longer) : c.old_length;
        const std::string old_text = project_text("Lamp one", 'o', old_length);
        const std::string new_text =
            project_text("Lamp two", 'n', static_cast<size_t>(static_cast<long>(old_length) + c.longer));
        holding(c.old_in_utf16 ? in_utf16(old_text) : old_text, c.two_names);
        const testing_support::PowerCutStates model({folder});
        std::vector<testing_support::FileCall> calls;
        std::string why_not;
        if (!testing_support::record_file_calls(
                [&] { return settings_io::replace_file(folder / "plan.xml", new_text); }, calls, why_not))
            GTEST_SKIP() << why_not;
        std::vector<fs::path> names = {folder / "plan.xml"};
        if (c.two_names) names.push_back(folder / "other name.xml");
        std::set<std::string> wrong;
        const std::set<std::string> seen = outcomes(model, calls, names, old_text, new_text, wrong);
        EXPECT_EQ(wrong, std::set<std::string>{});
        // The replay met every moment of the save.
        if (c.two_names) {
            EXPECT_EQ(seen,
                      (std::set<std::string>{"old", "old, naming its whole copy", "not opened, naming its whole copy",
                                             "new, naming its whole copy", "new"}));
        } else {
            EXPECT_EQ(seen, (std::set<std::string>{"old", "new"}));
        }
    }
}

// The model finds what a power cut does to a save that writes a file in
// place with no flush and no copy: states that open as neither project.
TEST_F(PowerCut, AWriteInPlaceWithoutAFlushLeavesStatesThatOpenAsNeither) {
    const std::string old_text = project_text("Lamp one", 'o', 8000);
    const std::string new_text = project_text("Lamp two", 'n', 9000);
    holding(old_text, true);
    const testing_support::PowerCutStates model({folder});
    std::vector<testing_support::FileCall> calls;
    std::string why_not;
    if (!testing_support::record_file_calls(
            [&] {
                const int fd = ::open((folder / "plan.xml").c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
                const bool written =
                    ::pwrite(fd, new_text.data(), new_text.size(), 0) == static_cast<ssize_t>(new_text.size());
                ::close(fd);
                return std::string(written ? "" : "not written");
            },
            calls, why_not))
        GTEST_SKIP() << why_not;
    std::set<std::string> wrong;
    const std::set<std::string> seen =
        outcomes(model, calls, {folder / "plan.xml", folder / "other name.xml"}, old_text, new_text, wrong);
    EXPECT_EQ(wrong.count("not opened"), 1u);
    EXPECT_TRUE(seen.count("old") && seen.count("new"));
}

}  // namespace
