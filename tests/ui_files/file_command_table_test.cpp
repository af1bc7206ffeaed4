// The file commands as a table: a start state, a command with the user's
// answers and a condition of the file system give the file state, the lock,
// the files on disk, the saved flag and the messages shown. File contents are
// checked against the project's saved text.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/gcc.h"
#include "core/io/project_writer.h"
#include "core/model/project.h"
#include "core/settings/project_settings.h"
#include "tests/support/core/core_test.h"
#include "tests/ui_files/file_commands_support.h"
#include "ui/files/file_controller.h"
#include "ui/files/posix_file_lock.h"

namespace {

using file_commands::Answer;
using file_commands::FileState;
namespace fs = std::filesystem;

using file_testing::decimal;

// Start states built by run_case before the command runs. NewSaved does nothing. NewEdited adds a
// story and clears the saved flag. NewWithFile saves start_file and then makes a new project.
// BoundSaved saves start_file. BoundEdited saves start_file and then edits again. ReadOnlyCopy
// saves start_file, makes a new project, has another process hold start_file, and then opens it.
enum class Start { NewSaved, NewEdited, NewWithFile, BoundSaved, BoundEdited, ReadOnlyCopy };
// Each command maps to one FileController call in run_case. Only Save, SaveAs and Exit give a
// result that can be checked.
enum class Command { Save, SaveAs, New, Open, Exit, GateExample };
// SecondName: the start file gets a second name (a hard link), condition_file;
// HeldUnderSecondName: so, and another process holds the start file.
enum class Condition { None, HeldElsewhere, DiskFull, ReadOnlyFolder, NotXml, SecondName, HeldUnderSecondName };
// What a file holds afterwards: what it held before the command, the current
// project's saved text, or the saved text the project had before the command.
enum class Content { Before, Project, OldProject };

// One row of the table. The fields before "Afterwards" set up the run, and the fields after it are
// compared with what the run gives. Designated initializers must keep the order in which the
// fields are declared here.
struct Case {
    // Used as the gtest test name by case_name and PrintTo, so it must be a valid identifier and
    // unique within its suite.
    const char* name;
    Start start;
    // Paths here and in choices and condition_file are relative to the Documents folder, for
    // example "ro/a.xml".
    const char* start_file = "a.xml";  // saved or opened by the start state
    // Given before any answers or choices because designated initializers follow the order of
    // declaration.
    Command command;
    // Consumed in order by the scripted question dialogs, and every answer must be used up by the
    // end.
    std::vector<Answer> answers = {};
    // One entry per file chooser the command shows, in order. The start state's own save queues
    // its choice separately before these are added.
    std::vector<const char*> choices = {};  // nullptr: the chooser is cancelled
    Condition condition = Condition::None;
    // Also the second name for SecondName and HeldUnderSecondName, which is linked to start_file.
    const char* condition_file = "";  // held elsewhere, not XML, or a second name
    // The configuration folder cannot be written; TMPDIR names a folder that can.
    bool read_only_configuration = false;
    // Afterwards:
    FileState state;
    // Compared with status().file. "" stands for the empty path, not for the Documents folder.
    const char* file = "";  // the project's file; "" while new
    // Checked by probing every listed file. Only the names equivalent to file must be held by this
    // process.
    bool lock = false;      // this instance holds the file's lock
    // No default, so every row must state whether the project ends saved.
    bool saved;
    // "{docs}" stands for the Documents folder; a trailing "*" matches any rest.
    std::vector<std::string> messages = {};
    // Every project file under the Documents folder.
    std::vector<std::pair<const char*, Content>> files = {};
    // nullopt skips the check. New, Open and GateExample return nothing to compare.
    std::optional<bool> result = std::nullopt;  // of Save, Save as and Exit
};

// gtest finds this overload by argument-dependent lookup and prints the case name in failure
// output instead of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Expected before New, Open and Exit whenever the project has unsaved edits.
const std::string save_question = "question: Do you want to save the existing Project?";
// The trailing "*" lets any error detail follow the first line.
const std::string not_saved = "error: The project was not saved.\n*";

// Each row runs from a fresh program start through run_case.
const Case cases[] = {
    // Saving
    {.name = "NewProjectSaveAsksForANameAndBinds", .start = Start::NewEdited, .command = Command::Save,
     .choices = {"a.xml"}, .state = FileState::Bound, .file = "a.xml", .lock = true, .saved = true,
     .files = {{"a.xml", Content::Project}}, .result = true},
    {.name = "NewProjectSaveCancelled", .start = Start::NewEdited, .command = Command::Save, .choices = {nullptr},
     .state = FileState::New, .saved = false, .result = false},
    {.name = "BoundSaveWritesInPlace", .start = Start::BoundEdited, .command = Command::Save,
     .state = FileState::Bound, .file = "a.xml", .lock = true, .saved = true,
     .files = {{"a.xml", Content::Project}}, .result = true},
    {.name = "SaveAsMovesTheLock", .start = Start::BoundEdited, .command = Command::SaveAs, .choices = {"b.xml"},
     .state = FileState::Bound, .file = "b.xml", .lock = true, .saved = true,
     .files = {{"a.xml", Content::Before}, {"b.xml", Content::Project}}, .result = true},
    {.name = "SaveAsAppendsXml", .start = Start::NewEdited, .command = Command::SaveAs, .choices = {"plan"},
     .state = FileState::Bound, .file = "plan.xml", .lock = true, .saved = true,
     .files = {{"plan.xml", Content::Project}}, .result = true},
    {.name = "SaveAsOntoAFileHeldElsewhere", .start = Start::BoundEdited, .command = Command::SaveAs,
     .choices = {"b.xml"}, .condition = Condition::HeldElsewhere, .condition_file = "b.xml",
     .state = FileState::Bound, .file = "a.xml", .lock = true, .saved = false,
     .messages = {"information: The file is already in use by another user.\nThe file could not be saved."
                  "\n\nIt is held by other-morvanta (process *"},
     .files = {{"a.xml", Content::Before}}, .result = false},
    {.name = "SaveOnAFullDisk", .start = Start::BoundEdited, .command = Command::Save,
     .condition = Condition::DiskFull, .state = FileState::Bound, .file = "a.xml", .lock = true, .saved = false,
     .messages = {not_saved}, .files = {{"a.xml", Content::Before}}, .result = false},
    {.name = "SaveAsOnAFullDiskLeavesNoFile", .start = Start::NewEdited, .command = Command::SaveAs,
     .choices = {"b.xml"}, .condition = Condition::DiskFull, .state = FileState::New, .saved = false,
     .messages = {not_saved}, .result = false},
    {.name = "SaveAsIntoAReadOnlyFolder", .start = Start::BoundEdited, .command = Command::SaveAs,
     .choices = {"ro/b.xml"}, .condition = Condition::ReadOnlyFolder, .state = FileState::Bound, .file = "a.xml",
     .lock = true, .saved = false,
     .messages = {"error: The file could not be saved.\nCannot create {docs}/ro/.b.xml.lock: Permission denied"},
     .files = {{"a.xml", Content::Before}}, .result = false},
    {.name = "ReadOnlyCopySaveAsksForAName", .start = Start::ReadOnlyCopy, .command = Command::Save,
     .choices = {"c.xml"}, .state = FileState::Bound, .file = "c.xml", .lock = true, .saved = true,
     .files = {{"a.xml", Content::Before}, {"c.xml", Content::Project}}, .result = true},
    // Opening
    {.name = "OpenBindsAndLocks", .start = Start::NewWithFile, .command = Command::Open, .choices = {"a.xml"},
     .state = FileState::Bound, .file = "a.xml", .lock = true, .saved = true,
     .files = {{"a.xml", Content::Project}}},
    {.name = "OpenAFileHeldElsewhereReadsACopy", .start = Start::NewWithFile, .command = Command::Open,
     .choices = {"a.xml"}, .condition = Condition::HeldElsewhere, .condition_file = "a.xml",
     .state = FileState::ReadOnly, .file = "a.xml", .saved = true,
     .messages = {"information: This file is already in use by another user.\nThe file has been opened read-only."
                  "\n\nIt is held by other-morvanta (process *"},
     .files = {{"a.xml", Content::Project}}},
    {.name = "OpenInAReadOnlyFolderReadsACopy", .start = Start::NewWithFile, .start_file = "ro/a.xml",
     .command = Command::Open, .choices = {"ro/a.xml"}, .condition = Condition::ReadOnlyFolder,
     .state = FileState::ReadOnly, .file = "ro/a.xml", .saved = true,
     .messages = {"information: You may not write to this file or its folder.\nThe file has been opened read-only."},
     .files = {{"ro/a.xml", Content::Project}}},
    {.name = "OpenAMissingFileReplacesNothing", .start = Start::BoundEdited, .command = Command::Open,
     .choices = {"gone.xml"}, .state = FileState::Bound, .file = "a.xml", .lock = true, .saved = false,
     .messages = {"error: The file\n{docs}/gone.xml\ndoes not exist."}, .files = {{"a.xml", Content::Before}}},
    {.name = "OpenAFolderReplacesNothing", .start = Start::BoundEdited, .command = Command::Open,
     .choices = {"ro"}, .state = FileState::Bound, .file = "a.xml", .lock = true, .saved = false,
     .messages = {"error: The path\n{docs}/ro\nis a folder or a device, not a file."},
     .files = {{"a.xml", Content::Before}}},
    {.name = "OpenAFileThatIsNotAProjectLeavesANewProject", .start = Start::BoundEdited, .command = Command::Open,
     .answers = {Answer::No}, .choices = {"junk.xml"}, .condition = Condition::NotXml, .condition_file = "junk.xml",
     .state = FileState::New, .saved = true,
     .messages = {save_question, "error: Parse error when reading file: {docs}/junk.xml*"},
     .files = {{"a.xml", Content::Before}, {"junk.xml", Content::Before}}},
    {.name = "OpenCancelledAtTheSaveQuestion", .start = Start::BoundEdited, .command = Command::Open,
     .answers = {Answer::Cancel}, .choices = {"a.xml"}, .state = FileState::Bound, .file = "a.xml", .lock = true,
     .saved = false, .messages = {save_question}, .files = {{"a.xml", Content::Before}}},
    {.name = "OpenWhenTheSaveDialogIsCancelled", .start = Start::BoundEdited, .command = Command::Open,
     .answers = {Answer::Yes}, .choices = {"a.xml", nullptr}, .state = FileState::Bound, .file = "a.xml",
     .lock = true, .saved = false, .messages = {save_question}, .files = {{"a.xml", Content::Before}}},
    {.name = "OpenWhenTheSaveFails", .start = Start::BoundEdited, .command = Command::Open,
     .answers = {Answer::Yes}, .choices = {"a.xml", "b.xml"}, .condition = Condition::DiskFull,
     .state = FileState::Bound, .file = "a.xml", .lock = true, .saved = false,
     .messages = {save_question, not_saved}, .files = {{"a.xml", Content::Before}}},
    // New, examples and exit
    {.name = "NewDropsChangesOnNo", .start = Start::BoundEdited, .command = Command::New, .answers = {Answer::No},
     .state = FileState::New, .saved = true, .messages = {save_question}, .files = {{"a.xml", Content::Before}}},
    {.name = "NewCancelledKeepsEverything", .start = Start::BoundEdited, .command = Command::New,
     .answers = {Answer::Cancel}, .state = FileState::Bound, .file = "a.xml", .lock = true, .saved = false,
     .messages = {save_question}, .files = {{"a.xml", Content::Before}}},
    {.name = "NewSavesOnYes", .start = Start::NewEdited, .command = Command::New, .answers = {Answer::Yes},
     .choices = {"b.xml"}, .state = FileState::New, .saved = true, .messages = {save_question},
     .files = {{"b.xml", Content::OldProject}}},
    {.name = "ExampleReleasesTheLock", .start = Start::BoundSaved, .command = Command::GateExample,
     .state = FileState::New, .saved = false, .files = {{"a.xml", Content::Before}}},
    {.name = "ExitWithNothingUnsavedAsksNothing", .start = Start::BoundSaved, .command = Command::Exit,
     .state = FileState::New, .saved = true, .files = {{"a.xml", Content::Before}}, .result = true},
    {.name = "ExitWhenTheSaveFailsStays", .start = Start::BoundEdited, .command = Command::Exit,
     .answers = {Answer::Yes}, .choices = {"b.xml"}, .condition = Condition::DiskFull, .state = FileState::Bound,
     .file = "a.xml", .lock = true, .saved = false, .messages = {save_question, not_saved},
     .files = {{"a.xml", Content::Before}}, .result = false},
};

// A file with two names (hard links): one lock, and saves that keep both names.
const Case two_name_cases[] = {
    {.name = "SaveAsOntoTheFilesOtherNameWritesTheFile",
     .start = Start::BoundEdited,
     .command = Command::SaveAs,
     .choices = {"h.xml"},
     .condition = Condition::SecondName,
     .condition_file = "h.xml",
     .state = FileState::Bound,
     .file = "a.xml",
     .lock = true,
     .saved = true,
     .files = {{"a.xml", Content::Project}, {"h.xml", Content::Project}},
     .result = true},
    {.name = "SaveOntoAnotherNameOfAFileHeldElsewhere",
     .start = Start::ReadOnlyCopy,
     .command = Command::Save,
     .choices = {"h.xml"},
     .condition = Condition::HeldUnderSecondName,
     .condition_file = "h.xml",
     .state = FileState::ReadOnly,
     .file = "a.xml",
     .saved = true,
     .messages = {"information: The file is already in use by another user.\nThe file could not be saved."
                  "\n\nIt is held by test_ui_files (process *"},
     .files = {{"a.xml", Content::Before}, {"h.xml", Content::Before}},
     .result = false},
    {.name = "OpenAnotherNameOfAFileHeldElsewhereReadsACopy",
     .start = Start::NewWithFile,
     .command = Command::Open,
     .choices = {"h.xml"},
     .condition = Condition::HeldUnderSecondName,
     .condition_file = "h.xml",
     .state = FileState::ReadOnly,
     .file = "h.xml",
     .saved = true,
     .messages = {"information: This file is already in use by another user.\nThe file has been opened read-only."
                  "\n\nIt is held by test_ui_files (process *"},
     .files = {{"a.xml", Content::Project}, {"h.xml", Content::Project}}},
};

// Opening a file held elsewhere while the configuration folder cannot be
// written: the private copy goes to the temporary folder.
const Case read_only_configuration_cases[] = {
    {.name = "OpenAFileHeldElsewhereCopiesItToTheTemporaryFolder",
     .start = Start::NewWithFile,
     .command = Command::Open,
     .choices = {"a.xml"},
     .condition = Condition::HeldElsewhere,
     .condition_file = "a.xml",
     .read_only_configuration = true,
     .state = FileState::ReadOnly,
     .file = "a.xml",
     .saved = true,
     .messages = {"information: This file is already in use by another user.\nThe file has been opened read-only."
                  "\n\nIt is held by other-morvanta (process *"},
     .files = {{"a.xml", Content::Project}}},
};

// Gives the text the project writer would produce for the current project. Both Content::Project
// and the old_project snapshot use it. When GCC::RP is null it gives a fixed placeholder, so
// comparisons still work without a project.
std::string project_text() { return GCC::RP ? project_file::project_file_text(*GCC::RP) : "(no project)"; }

// Every file under folder by its path relative to it, with its content; lock
// files are left out (the probe below checks them).
std::map<std::string, std::string> files_under(const fs::path& folder) {
    // A std::map keeps the names sorted, so the same folder always gives the same listing.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Skips folders such as "ro" and hidden lock files such as ".b.xml.lock". A file like
        // "b.xml" or "plan.xml" is kept.
        if (!entry.is_regular_file() || (name.front() == '.' && name.ends_with(".lock"))) continue;
        // The key is relative, for example "ro/a.xml", so it matches the names written in the
        // table.
        files[fs::relative(entry.path(), folder).string()] = testing_support::read_file(entry.path().string());
    }
    return files;
}

// A trailing "*" turns the check into a prefix match. For example, not_saved matches any shown
// text that starts with "error: The project was not saved.\n". Without the star the texts must be
// equal.
bool message_matches(const std::string& expected, const std::string& shown) {
    if (!expected.empty() && expected.back() == '*') return shown.starts_with(expected.substr(0, expected.size() - 1));
    return shown == expected;
}

// Runs one case from program start; "" when everything is as expected,
// otherwise one line per difference.
std::string run_case(const Case& c, const fs::path& documents, const fs::path& config) {
    // The dialogs follow the case's script and record what they show, while the locks are real
    // POSIX locks. The holder process and the probe below can therefore contend with the
    // controller for them.
    file_testing::ScriptedDialogs dialogs;
    file_testing::RecordingWindow window;
    file_commands::PosixFileLocks locks;
    file_commands::FileController files(dialogs, window, locks);
    // Every name in the table resolves under the Documents folder through this.
    auto path = [&](const std::string& name) { return documents / name; };
    // Adding a story makes the project text differ from what was last saved. Clearing the saved
    // flag makes the commands ask the save question.
    auto edit = [&] {
        GCC::RP->add_user_story("open", "remotely", "gate", "", false);
        files.set_saved(false);
    };
    // Queues the chooser's answer first and then runs Save as, so setup never depends on the
    // case's own choices.
    auto save_as = [&](const char* name) {
        dialogs.choices.push_back(path(name));
        files.save_to_file(true);
    };
    // "ro" exists in every case. It is a folder, which is what OpenAFolderReplacesNothing opens,
    // and only ReadOnlyFolder takes away its write permission.
    fs::create_directory(path("ro"));
    // Started before any edit, so the start states work on the controller's initial project.
    files.start();

    // Another process that holds a file's lock. It is only started when a start state or condition
    // needs one, and emplacing again replaces the earlier holder.
    std::optional<file_testing::LockHoldingProcess> holder;
    switch (c.start) {
    case Start::NewSaved:
        break;
    case Start::NewEdited:
        edit();
        break;
    case Start::NewWithFile:
        edit();
        save_as(c.start_file);
        files.make_new_file();
        break;
    case Start::BoundSaved:
        edit();
        save_as(c.start_file);
        break;
    case Start::BoundEdited:
        edit();
        save_as(c.start_file);
        edit();
        break;
    case Start::ReadOnlyCopy:
        edit();
        save_as(c.start_file);
        files.make_new_file();
        // The holder takes start_file before it is opened, so the open finds the file held and
        // yields a read-only copy.
        holder.emplace(path(c.start_file));
        files.open_file_path(path(c.start_file));
        break;
    }
    switch (c.condition) {
    case Condition::HeldElsewhere:
        holder.emplace(path(c.condition_file));
        break;
    case Condition::SecondName:
    case Condition::HeldUnderSecondName:
        // Both names refer to one file, so a lock taken through either name covers the other.
        fs::create_hard_link(path(c.start_file), path(c.condition_file));
        // The holder takes the file under its first name, while the case works through the second
        // name.
        if (c.condition == Condition::HeldUnderSecondName) holder.emplace(path(c.start_file));
        break;
    case Condition::NotXml:
        // Gives a file whose text is not a project, so opening it fails while reading.
        std::ofstream(path(c.condition_file)) << "a letter, not a project\n";
        break;
    case Condition::ReadOnlyFolder:
        // Read and search rights only: files in "ro" can still be read, but nothing, lock files
        // included, can be created there.
        fs::permissions(path("ro"), fs::perms::owner_read | fs::perms::owner_exec);
        break;
    case Condition::None:
    case Condition::DiskFull:
        break;
    }

    // A sibling of the Documents folder. It stands in for the temporary folder and is searched
    // afterwards for leftover copies.
    const fs::path temporary = documents.parent_path() / "tmp";
    fs::create_directory(temporary);
    const char* tmpdir = std::getenv("TMPDIR");
    // The old value is copied before setenv, because setenv may overwrite the buffer that getenv
    // returned.
    const std::optional<std::string> previous_tmpdir = tmpdir ? std::optional<std::string>(tmpdir) : std::nullopt;
    if (c.read_only_configuration) {
        ::setenv("TMPDIR", temporary.c_str(), 1);
        // Without write access here, the private copy of a held file has to go to TMPDIR instead.
        fs::permissions(ProjectSettings::get_user_roaming_path(), fs::perms::owner_read | fs::perms::owner_exec);
    }

    // Collects one line per failed expectation, and run_case returns it as is.
    std::string problems;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) problems += what + "\n";
    };
    // Checked first so that a case cannot pass without the contention it is meant to test.
    if (holder) expect(holder->holds(), "the second process holds no lock");
    // Taken after setup and before the command. Content::Before compares against this snapshot.
    const std::map<std::string, std::string> before = files_under(documents);
    // Needed for OldProject. NewSavesOnYes saves the edited project as b.xml and then replaces it
    // with a new one, so b.xml must hold this old text.
    const std::string old_project = project_text();
    // Drops the messages and choosers left over from setup, so only the command's own dialogs are
    // compared.
    dialogs.shown.clear();
    dialogs.choosers.clear();
    // From here on the dialogs follow only the case's script.
    dialogs.answers.assign(c.answers.begin(), c.answers.end());
    for (const char* choice : c.choices)
        dialogs.choices.push_back(choice ? std::optional<fs::path>(path(choice)) : std::nullopt);

    std::optional<bool> result;
    {
        // The full disk lasts only for this block. The checks, the probe and the cleanup below run
        // with the disk usable again.
        std::optional<file_testing::DiskFull> full;
        if (c.condition == Condition::DiskFull) full.emplace();
        switch (c.command) {
        case Command::Save:
            result = files.save_to_file(false);
            break;
        case Command::SaveAs:
            result = files.save_to_file(true);
            break;
        case Command::New:
            files.make_new_file();
            break;
        case Command::Open:
            files.open_from_file();
            break;
        case Command::Exit:
            result = files.exit_application();
            break;
        case Command::GateExample:
            files.open_example(file_commands::Example::Gate);
            break;
        }
    }

    // On a mismatch the state is reported as its enum's integer value.
    expect(files.state() == c.state, "state " + decimal(static_cast<int>(files.state())));
    // An empty c.file means no file is expected, which compares with a default-constructed path.
    const fs::path expected_file = *c.file ? path(c.file) : fs::path();
    expect(files.status().file == expected_file, "file " + files.status().file.string());
    expect(files.is_saved() == c.saved, std::string("saved ") + (files.is_saved() ? "yes" : "no"));
    // Checked for every command except Exit.
    if (c.command != Command::Exit) expect(window.last_status == files.status(), "the window shows an old status");
    // Compared only when the row gives a result.
    if (c.result) expect(result == c.result, "the command's result");
    // Every scripted answer and choice must be used up, and no dialog outside the script may be
    // shown.
    expect(dialogs.unexpected.empty() && dialogs.answers.empty() && dialogs.choices.empty(),
           "the dialogs did not go as scripted");

    std::vector<std::string> expected_messages;
    for (std::string m : c.messages) {
        // Replaces the first "{docs}" only; 6 is the length of that marker.
        if (const size_t at = m.find("{docs}"); at != std::string::npos) m.replace(at, 6, documents.string());
        expected_messages.push_back(m);
    }
    // Count and order must both match. On any mismatch every shown message is listed, which makes
    // the actual dialog sequence visible.
    bool messages_match = expected_messages.size() == dialogs.shown.size();
    for (size_t i = 0; messages_match && i < expected_messages.size(); ++i)
        messages_match = message_matches(expected_messages[i], dialogs.shown[i]);
    if (!messages_match)
        for (const std::string& m : dialogs.shown) problems += "shown: " + m + "\n";

    const std::map<std::string, std::string> after = files_under(documents);
    // Together with the check that each listed file is present, an equal count means no file
    // appeared that the row does not list.
    expect(after.size() == c.files.size(), "files on disk: " + decimal(static_cast<int>(after.size())));
    for (const auto& [name, content] : c.files) {
        const auto found = after.find(name);
        if (found == after.end()) {
            problems += std::string("missing file ") + name + "\n";
            continue;
        }
        // For SaveAsMovesTheLock, a.xml is compared with its snapshot from before the command and
        // b.xml with the current project text. before.at throws if a Before file did not exist
        // before the command.
        const std::string& expected = content == Content::Project      ? project_text()
                                      : content == Content::OldProject ? old_project
                                                                       : before.at(name);
        expect(found->second == expected, std::string("content of ") + name);
    }

    // The lock, as another instance sees it: every name of the file held.
    file_commands::PosixFileLocks probe("probe");
    // Every listed name is probed, so a lock left on the wrong name or missing from the right one
    // is reported.
    for (const auto& [name, content] : c.files) {
        const file_commands::LockAttempt attempt = probe.take(path(name));
        // The holder is a separate process with its own pid, so a lock counts as this instance's
        // only when the pid is this process's.
        const bool ours = attempt.outcome == file_commands::LockAttempt::Outcome::HeldElsewhere &&
                          attempt.holder.pid == ::getpid();
        // With an error code, equivalent gives false instead of throwing when a name does not
        // exist.
        std::error_code no_file;
        // A lock is expected on every name of the bound file. In
        // SaveAsOntoTheFilesOtherNameWritesTheFile, both a.xml and h.xml must show this process as
        // holder.
        expect(ours == (c.lock && fs::equivalent(path(name), path(c.file), no_file)), std::string("lock of ") + name);
    }
    // No private copy of an opened file is left behind.
    for (const fs::path& folder : {config, temporary})
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            expect(entry.path().filename().string().find("copy") == std::string::npos,
                   "left behind: " + entry.path().string());

    // Restores the rights taken by ReadOnlyFolder. Doing this in every case costs nothing when
    // they were never taken.
    fs::permissions(path("ro"), fs::perms::owner_all);
    if (c.read_only_configuration) {
        fs::permissions(ProjectSettings::get_user_roaming_path(), fs::perms::owner_all);
        // Puts TMPDIR back exactly as it was, including unset, so later cases see the same
        // environment.
        if (previous_tmpdir)
            ::setenv("TMPDIR", previous_tmpdir->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    // Empty when every expectation held.
    return problems;
}

// CoreTest supplies fake(), with its documents, config and root folders, and each Case is one
// parameter.
class FileCommandTable : public testing_support::CoreTest, public ::testing::WithParamInterface<Case> {};

TEST_P(FileCommandTable, GivesTheStateFilesAndMessages) {
    const Case& c = GetParam();
    // Wrapped in a lambda so it can run either directly or under run_without_privileges.
    auto run = [&] { return run_case(c, fake().documents, fake().config); };
    // Permissions do not stop root: a read-only folder needs an ordinary user.
    const bool unprivileged = c.condition == Condition::ReadOnlyFolder || c.read_only_configuration;
    // Only cases that need permissions to bite drop privileges, and the rest run as the current
    // user.
    const std::string problems = unprivileged ? file_testing::run_without_privileges(fake().root, run) : run();
    // Comparing with "" makes the failure output list every problem line at once.
    EXPECT_EQ(problems, "");
}

// Names each instantiated test after its row, so a failure points to the row by name.
const auto case_name = [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); };
// The three tables become separate suites that share one test body.
INSTANTIATE_TEST_SUITE_P(FileCommands, FileCommandTable, ::testing::ValuesIn(cases), case_name);
INSTANTIATE_TEST_SUITE_P(FilesWithTwoNames, FileCommandTable, ::testing::ValuesIn(two_name_cases), case_name);
INSTANTIATE_TEST_SUITE_P(ReadOnlyConfiguration, FileCommandTable, ::testing::ValuesIn(read_only_configuration_cases),
                         case_name);

}  // namespace
