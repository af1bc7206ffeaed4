#pragma once

#include <string>
#include <vector>

#include "ui/files/file_dialogs.h"

// The file commands' own texts and file choosers.
namespace file_commands::texts {

inline const std::string save_question = "Do you want to save the existing Project?";
inline const std::string save_question_title = "save";
inline const std::string nothing_to_save = "No Project exists that can be saved.";
inline const std::string target_in_use = "The file is already in use by another user.\nThe file could not be saved.";
inline const std::string opened_read_only =
    "This file is already in use by another user.\nThe file has been opened read-only.";
// A lock file that an instance run by owner left behind when it ended
// without closing the file, which this user may neither read nor remove.
inline std::string left_lock_file(const std::string& owner, const std::string& lock_file) {
    return "A Morvanta run by " + owner + " had this file open and ended without closing it. Its lock file\n" +
           lock_file + "\nis still there, and you may not remove it.";
}
inline std::string left_lock_file_what_to_do(const std::string& owner, const std::string& again) {
    return "\n\nYou can save the project under another name, or ask " + owner +
           " (or whoever manages the folder) to open and close the file in Morvanta, or to remove that lock file, "
           "and then " +
           again + ".";
}
// A lock file this user may not read, which a Morvanta run by owner may hold
// where this one cannot see it.
inline std::string unseen_lock_file(const std::string& owner, const std::string& lock_file) {
    return "This Morvanta cannot tell whether a Morvanta run by " + owner +
           " still has this file open: its lock file\n" + lock_file +
           "\nmay not be read by you, and this Morvanta runs where it cannot see the processes that may hold it.";
}
inline std::string unseen_lock_file_what_to_do(const std::string& owner, const std::string& again) {
    return "\n\nYou can save the project under another name, or ask " + owner +
           " to close the file in Morvanta (or, where no Morvanta of theirs has it open, to remove that lock file), "
           "and then " +
           again + ". A Morvanta that does not run in a sandbox can tell whether the file is still open.";
}
// The file opened read-only, or not saved (outcome, and what to try again),
// past a lock file this user may not read: one left behind, or one that a
// Morvanta this one cannot see may hold.
inline std::string past_unreadable_lock_file(bool may_be_held, const std::string& owner, const std::string& lock_file,
                                             const std::string& outcome, const std::string& again) {
    return (may_be_held ? unseen_lock_file(owner, lock_file) : left_lock_file(owner, lock_file)) + "\n" + outcome +
           (may_be_held ? unseen_lock_file_what_to_do(owner, again) : left_lock_file_what_to_do(owner, again));
}
inline std::string opened_past_unreadable_lock_file(bool may_be_held, const std::string& owner,
                                                    const std::string& lock_file) {
    return past_unreadable_lock_file(may_be_held, owner, lock_file, "The file has been opened read-only.",
                                     "open it again");
}
inline std::string not_saved_past_unreadable_lock_file(bool may_be_held, const std::string& owner,
                                                       const std::string& lock_file) {
    return past_unreadable_lock_file(may_be_held, owner, lock_file, "The file could not be saved.",
                                     "save it there again");
}
inline const std::string source_unreadable = "Failed to open the file.\nPlease check your access right.";
// No folder could take the copy (none could make it, or hold it whole);
// refusals holds a line per folder tried, with the reason.
inline std::string copy_not_created(const std::string& refusals) {
    return "The file could not be copied to be read: no folder could take the copy." + refusals;
}
inline const std::string no_project_for_pdf = "No Project available that can be exported.";
inline const std::string no_project_for_exchange = "No Project exists that can be exported.";

// Where the system refuses to write the lock file: the folder or the file is
// not writable.
inline const std::string opened_without_write_access =
    "You may not write to this file or its folder.\nThe file has been opened read-only.";
// Where the lock file cannot be made for another reason (a full disk, a name
// too long): reason gives the system's and the lock file's path.
inline std::string opened_without_lock_file(const std::string& reason) {
    return "The file has been opened read-only: its lock file could not be made.\n" + reason;
}
inline const std::string not_saved_here = "The file could not be saved.\n";
inline const std::string export_unavailable = "This export is not available.";
inline const std::string recent_files_title = "Recent files";

inline std::string missing_file(const std::string& path) { return "The file\n" + path + "\ndoes not exist."; }
inline std::string not_a_file(const std::string& path) {
    return "The path\n" + path + "\nis a folder or a device, not a file.";
}
inline std::string missing_recent_file(const std::string& path) {
    return missing_file(path) + "\n\nRemove it from the recent files?";
}
// A lock message with the holder, when known, on a line of its own.
inline std::string with_holder(const std::string& text, const std::string& holder) {
    return holder.empty() ? text : text + "\n\nIt is held by " + holder + ".";
}

inline const std::vector<FileFilter> project_filters = {{"Morvanta xml files (*.xml)", "*.xml"},
                                                        {"All files (*.*)", "*.*"}};
inline const FileChooser open_chooser{"Open Morvanta file", project_filters, "xml"};
inline const FileChooser save_chooser{"Save Morvanta file", project_filters, "xml"};
inline const FileChooser reqif_chooser{"Export ReqIF file", {{"ReqIF files (*.reqif)", "*.reqif"}}, "reqif"};
inline const FileChooser sysml_chooser{"Export SysML XMI file", {{"SysML XMI files (*.xmi)", "*.xmi"}}, "xmi"};
inline const FileChooser pdf_chooser{"Export pdf document", {{"pdf files (*.pdf)", "*.pdf"}}, "pdf"};

}  // namespace file_commands::texts
