/*
 * Saves a project node to a file and reads a file into one, building the path from the node's own
 * folder and file name members. Both methods set those members first, because the path and
 * check_directory read them, and use FileLocation to put the old values back on every failure.
 * Only a success adds the path to the recent files and exports the settings. A failed
 * configuration export is appended to the returned text.
 */
#include "core/io/project_reader.h"
#include "core/io/project_writer.h"
#include "core/model/file_node.h"
#include "core/model/project.h"

// Saving and opening change the folder and the file name, the recent files and
// the user configuration only when they succeed.

namespace {

// The folders and the file name as they were before a save or an open.
struct FileLocation {
    std::string& directory;
    std::string& export_directory;
    std::string& filename;
    // The kept copies are taken as the object is built, after the three references are bound,
    // because members initialize in declaration order.
    const std::string kept_directory = directory;
    const std::string kept_export_directory = export_directory;
    const std::string kept_filename = filename;

    void restore() {
        directory = kept_directory;
        export_directory = kept_export_directory;
        filename = kept_filename;
    }
};

// An empty note leaves the text as it is; otherwise the note and a newline follow it.
std::string with_configuration_note(std::string text, const std::string& configuration_failure) {
    if (configuration_failure.empty()) return text;
    return text + configuration_failure + "\n";
}

}  // namespace

std::string FileNode::write(const std::string& dir, const std::string& name) {
    if (!is_prj()) return "Only a project can be saved.";
    FileLocation before{directory, export_directory, filename};
    set_directory(dir);
    set_filename(name);
    // A rejected folder is restored before anything is written.
    if (std::string failure = check_directory(); !failure.empty()) {
        before.restore();
        return failure;
    }
    const std::string path = directory + "/" + filename;
    if (std::string failure = project_file::save_project_file(static_cast<Project&>(*this), path); !failure.empty()) {
        before.restore();
        return project_file::save_failure(failure);
    }
    settings.add_recent_file(path);
    // A save that succeeds returns empty text unless exporting the configuration failed.
    return with_configuration_note("", settings.export_settings_to_config());
}

std::string FileNode::add_from_file(const std::string& dir, const std::string& name) {
    if (!is_prj()) return "Only a project can be read from a file.";
    FileLocation before{directory, export_directory, filename};
    set_directory(dir);
    set_filename(name);
    const std::string path = directory + "/" + filename;
    project_file::ReadOutcome outcome = project_file::read_project_file(static_cast<Project&>(*this), path);
    // When the file did not open, outcome.text holds the error; when it did, it holds the read
    // report, which is returned.
    if (!outcome.opened) {
        before.restore();
        return outcome.text;
    }
    settings.add_recent_file(path);
    return with_configuration_note(std::move(outcome.text), settings.export_settings_to_config());
}
