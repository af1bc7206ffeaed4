// A session killed at any moment while it keeps its recovery copy leaves no
// copy its marker does not name: the next start tells of each named copy
// that holds work, removes the claims that never got any and what a killed
// write of a copy left beside it, and the newest work that reached a copy is
// among those told.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fake_platform.h"
#include "tests/support/system_call_faults.h"
#include "ui/files/recovery_writer.h"
#include "ui/files/session_marker.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;

constexpr const char* copy_name = "2026_12_11_13_05_recover_plan.xml";

// What the session does in turn: write work (the project's folder refusing
// it when full), or, with no work, discard the copy.
struct Step {
    const char* work;
    bool project_folder_full;
};

class InterruptedRecoveryCopy : public testing_support::PlatformTest {
protected:
    std::vector<fs::path> folders() { return {fs::path(fake().root) / "project", fs::path(fake().documents)}; }
    fs::path sessions() { return fs::path(fake().config) / "sessions"; }

    // The files in the folders that hold or may hold work: with ".xml" the
    // copies, else the temporaries a write goes through.
    std::vector<std::string> files_left(bool copies) {
        std::vector<std::string> found;
        for (const fs::path& folder : folders())
            for (const fs::directory_entry& entry : fs::directory_iterator(folder))
                if ((entry.path().extension() == ".xml") == copies) found.push_back(entry.path().string());
        return found;
    }
    std::vector<std::string> copies() { return files_left(true); }

    // Runs the steps as a session does, with its marker and writer; both are
    // left as a kill leaves them, their clean-up never run.
    std::string run_session(const std::vector<Step>& steps) {
        auto* marker = recovery::SessionMarker::create({sessions()}).release();
        if (!marker) return "no marker";
        auto* full = new std::atomic<bool>(false);
        const fs::path project_folder = folders()[0];
        auto* writer = new recovery::RecoveryWriter(
            [marker](const std::vector<std::string>& copies) { marker->name_copies(copies); },
            [](const std::vector<std::string>&) {},
            [full, project_folder](const std::string& path, const std::string& text) {
                if (*full && fs::path(path).parent_path() == project_folder) return path + ": No space left on device";
                return recovery::RecoveryWriter::replace_file(path, text);
            });
        for (const Step& step : steps) {
            *full = step.project_folder_full;
            if (step.work)
                writer->write(folders(), copy_name, step.work);
            else
                writer->remove();
            writer->wait_idle();
        }
        return "ended";
    }

    // The newest of the steps' work that some copy holds ("" for none).
    std::string newest_work_kept(const std::vector<Step>& steps) {
        std::string newest;
        const std::vector<std::string> kept = copies();
        for (const Step& step : steps)
            if (step.work && std::any_of(kept.begin(), kept.end(),
                                         [&](const std::string& copy) { return read_file(copy) == step.work; }))
                newest = step.work;
        return newest;
    }
};

// The session writes a first copy into the project's folder; the folder,
// full, refuses the next, which goes to the Documents folder; then the copy
// is discarded. It is killed before each of its system calls on a file in
// turn (the others change nothing a kill leaves).
TEST_F(InterruptedRecoveryCopy, AKillAtAnyCallLeavesOnlyNamedCopiesAndTheNewestWorkTold) {
    const std::vector<Step> steps{{"one", false}, {"two", true}, {nullptr, true}};
    const auto prepare = [&] {
        for (const fs::path& folder : folders()) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        fs::remove_all(sessions());
    };
    const auto check = [&](long call, const testing_support::StruckRun& run) {
        SCOPED_TRACE("killed before call " + std::to_string(call));
        if (!run.struck) {
            EXPECT_EQ(run.text, "ended");
        }
        const std::string newest = newest_work_kept(steps);
        const std::vector<std::string> told = recovery::take_crashed_sessions({sessions()});
        for (const std::string& copy : copies()) EXPECT_THAT(told, testing::Contains(copy)) << "left unnamed";
        for (const std::string& copy : told) EXPECT_NE(read_file(copy), "") << copy;
        EXPECT_THAT(files_left(false), testing::IsEmpty());
        if (!newest.empty()) {
            EXPECT_TRUE(std::any_of(told.begin(), told.end(),
                                    [&](const std::string& copy) { return read_file(copy) == newest; }))
                << newest << " is lost";
        }
    };
    std::string why_not;
    const long calls = testing_support::sweep_system_calls(
        {testing_support::Fault::Kind::Kill}, testing_support::Calls::FileCalls, prepare,
        [&] { return run_session(steps); }, check, why_not);
    if (calls < 0) GTEST_SKIP() << why_not;
}

}  // namespace
