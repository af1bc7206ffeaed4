#include <filesystem>
#include <system_error>
#include <vector>

#include "core/io/project_writer.h"
#include "core/io/recovery_copy.h"
#include "core/model/file_node.h"
#include "core/model/memento_mixin.h"
#include "core/model/project.h"
#include "core/text/number_format.h"

namespace {

// Objects abandoned by a crash recovery. They may be broken, so they are never
// deleted (the process ends after the recovery); the list keeps them reachable.
std::vector<Node*>& abandoned_objects() {
    static auto* objects = new std::vector<Node*>();
    return *objects;
}

void remove_file(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

std::string FileNode::save_recovery_file() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            return save_recovery_attempt();
        } catch (...) {
            // One more attempt, from a fresh rebuild.
        }
    }
    // A file claimed and never written holds nothing.
    std::error_code error;
    if (!recovery_copy.empty() && std::filesystem::is_empty(recovery_copy, error) && !error) remove_file(recovery_copy);
    return "Fatal error during crash recovery.\n\n";
}

std::string FileNode::save_recovery_attempt() {
    if (!is_prj()) return "Fatal error during crash recovery.\n\n";
    // The objects in memory cannot be trusted after a crash: they are left
    // alone, and the project is rebuilt from its current undo state, which
    // holds the last recorded edit.
    for (const auto& [key, node] : nd_map)
        if (node != this) abandoned_objects().push_back(node);
    nd_map.clear();
    nd_map.insert(this);
    children.clear();
    static_cast<MementoMixin&>(*this).restore_current_state();

    if (!recovery_named) {
        filename = MyStrF::_get_time_prefix() + "recover_" + filename;
        recovery_named = true;
    }
    // The copy gets a file of its own, as the copies kept while the program
    // ran do: it never replaces another instance's copy, nor one the user was
    // told of after an earlier crash.
    const auto write = [&](const std::string& path) {
        // Noted before the write: an attempt that fails half-way leaves the
        // file it claimed to the next one.
        recovery_copy = path;
        return project_file::save_project_file(static_cast<Project&>(*this), path);
    };
    const std::vector<std::filesystem::path> folders = recovery::copy_folders(get_directory());
    std::string path;
    recovery::NewCopy written;
    if (!recovery_copy.empty() && write(recovery_copy).empty()) {
        path = recovery_copy;
    } else {
        if (!recovery_copy.empty()) remove_file(recovery_copy);
        written = recovery::write_new_copy(folders, filename, write);
        path = written.path;
    }
    recovery_copy = path;
    if (path.empty()) {
        // Each folder with its own reason: a full disk is not a permission.
        std::string text = "An unexpected error occurred.\nThe Project could not be saved in:\n";
        for (const std::string& refusal : written.refusals) text += refusal + "\n";
        return text + "\n";
    }
    settings.add_recent_file(path);
    settings.export_settings_to_config();
    return "An unexpected error occurred.\nThe Project has been saved in:\n" + path + "\n\n";
}
