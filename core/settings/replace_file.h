#pragma once

#include <filesystem>
#include <string>

namespace settings_io {

// Writes content to a new file beside target and renames it over target, so
// that a failed write never destroys the previous file and leaves no
// temporary file behind (a file-size limit and a request to end the process
// included); what an interrupted save to target left (a killed process) is
// removed first. A symbolic link is followed and kept, a loop of links is
// refused; a replaced file keeps its permissions and, where the process may,
// its owner; a file without write permission (read-only) is not replaced.
// A file with more than one name (hard links) is written in place instead,
// after the whole content was written and flushed beside it, so that every
// name keeps the file; when that write fails midway, the file may be left
// incomplete, and the whole content stays beside it under a name of its own,
// which the reason names.
// Returns "" on success, otherwise the reason (the system's, where it has one).
std::string replace_file(const std::filesystem::path& target, const std::string& content);

}  // namespace settings_io
