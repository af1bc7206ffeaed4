#include "ui/app/recovery_keeper.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>

#include "core/constants/gcc.h"
#include "core/io/project_writer.h"
#include "core/io/recovery_copy.h"
#include "core/model/project.h"
#include "core/platform/platform.h"
#include "core/settings/project_settings.h"
#include "core/text/number_format.h"
#include "ui/app/crash_handler.h"
#include "ui/glue/text_conversion.h"
#include "ui/main_window/main_window.h"
#include "ui/toolkit/message_box.h"

namespace {

using namespace std::chrono_literals;

// A copy a second and a half after the last change, and at least every five
// seconds while changes go on.
constexpr recovery::RecoveryCadence::Time quiet = 1500ms;
constexpr recovery::RecoveryCadence::Time longest = 5000ms;

// Each refusal names the file a folder did not take and the system's reason
// (no space left, no permission, ...), as the crash handler's box does.
std::string no_copy_possible(const std::vector<std::string>& refusals) {
    std::string text = "No recovery copy of the unsaved work can be kept: no folder could take it.\n";
    for (const std::string& refusal : refusals) text += refusal + "\n";
    return text + "\nSave the project where there is room and you may write; until then a crash loses the work.";
}

recovery::RecoveryCadence::Time now() {
    return std::chrono::duration_cast<recovery::RecoveryCadence::Time>(
        std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(MainWindow& window, const std::vector<std::filesystem::path>& session_folders,
                               recovery::RecoveryWriter::FileWriter write_file)
    : cadence_(quiet, longest),
      crashed_copies_(recovery::take_crashed_sessions(session_folders)),
      marker_(recovery::SessionMarker::create(session_folders)),
      writer_(
          [this](const std::vector<std::string>& copies) {
              if (marker_) marker_->name_copies(copies);
          },
          [this](const std::vector<std::string>& refusals) {
              QMetaObject::invokeMethod(
                  this, [this, refusals] { tell_no_copy(refusals); }, Qt::QueuedConnection);
          },
          std::move(write_file)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::take_copy);
    connect(&window, &MainWindow::savedStateShown, this, &RecoveryKeeper::saved_state_shown);
    connect(&window, &MainWindow::closing, this, &RecoveryKeeper::discard_copy);
    crash::set_after_report([this] { forget_session(); });
}

RecoveryKeeper::~RecoveryKeeper() {
    crash::set_after_report({});
    timer_.stop();
    discard_copy();
    writer_.wait_idle();
}

void RecoveryKeeper::tell_about_crashed_sessions() {
    for (const std::string& copy : crashed_copies_)
        toolkit::show_error(glue::to_ui("An unexpected error occurred.\nThe Project has been saved in:\n" + copy +
                                        "\n\nUnknown native exception."));
    crashed_copies_.clear();
}

void RecoveryKeeper::forget_session() {
    // The crash handler's copy, in a file of its own, holds the work: this
    // instance's copy goes, and then the marker. Not waiting long: a writer
    // held up by a failing disk must not keep the process from ending, and
    // the marker then still names what is left.
    timer_.stop();
    writer_.remove();
    if (writer_.wait_idle_for(std::chrono::seconds(2)) && marker_) marker_->remove();
}

void RecoveryKeeper::saved_state_shown(bool saved) {
    if (saved) {
        discard_copy();
        return;
    }
    cadence_.changed(now());
    schedule();
}

void RecoveryKeeper::schedule() {
    const auto due = cadence_.due();
    if (!due) return;
    const auto wait = std::max(recovery::RecoveryCadence::Time{0}, *due - now());
    // A change restarts the wait, but never past the latest moment.
    timer_.start(std::chrono::milliseconds(wait));
}

void RecoveryKeeper::take_copy() {
    Project* project = GCC::RP;
    if (!project || !cadence_.due()) return;
    if (time_prefix_.empty()) time_prefix_ = MyStrF::_get_time_prefix();
    const std::string name = time_prefix_ + "recover_" + project->get_filename();
    const std::string folder = project->get_directory();
    const std::string named = folder + "/" + name;
    // Another project or file: its own copy replaces the old one.
    if (!named_.empty() && named != named_) writer_.remove();
    named_ = named;
    writer_.write(recovery::copy_folders(folder), name, project_file::project_file_text(*project));
    cadence_.copied();
}

void RecoveryKeeper::tell_no_copy(const std::vector<std::string>& refusals) {
    // Once: the writer goes on trying at later changes.
    if (told_no_copy_) return;
    told_no_copy_ = true;
    toolkit::show_error(glue::to_ui(no_copy_possible(refusals)));
}

void RecoveryKeeper::discard_copy() {
    timer_.stop();
    cadence_.discard();
    writer_.remove();
    named_.clear();
    time_prefix_.clear();
}

namespace recovery {

std::vector<std::filesystem::path> session_folders() {
    std::vector<std::filesystem::path> folders;
    if (const std::filesystem::path program = ProjectSettings::program_config_folder(); !program.empty())
        folders.push_back(program / "sessions");
    if (const std::string documents = platform::services().documents_folder(); !documents.empty())
        folders.push_back(std::filesystem::path(documents) / ".Morvanta sessions");
    return folders;
}

std::unique_ptr<RecoveryKeeper> keep_recovery_copies(MainWindow& window) {
    auto keeper = std::make_unique<RecoveryKeeper>(window, session_folders());
    QTimer::singleShot(0, keeper.get(), &RecoveryKeeper::tell_about_crashed_sessions);
    return keeper;
}

}  // namespace recovery
