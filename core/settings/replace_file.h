#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace settings_io {

// Writes content to a new file beside target and renames it over target, so
// that a failed write never destroys the previous file and leaves no
// temporary file behind (a file-size limit and a request to end the process
// included); what an interrupted save to target left (a killed process) is
// removed first. A symbolic link is followed and kept, a loop of links is
// refused; a replaced file keeps its owner, group, permissions, ACL entries
// and extended attributes; a file without write permission (read-only) is not
// replaced.
// A file with more than one name (hard links), and a file whose owner, group,
// ACL entries or attributes a new file of this user's could not have (another
// user's file, which a folder with the sticky bit does not even let this user
// replace; a group its owner is not in), are written in place instead, so
// that every name keeps the file and the file who may use it; only the file that
// was checked is written: a name swapped since for a link or another file
// fails the save, nothing written. The room for the new content is reserved
// first, so that on most file systems a disk without it fails the save
// before a byte changes (on a copy-on-write one, btrfs or XFS files sharing
// blocks, a full disk can still stop the write midway). The whole content,
// written and flushed, stays beside the file under a name of its own
// (kept_copy.h) until the write in place is complete and flushed; the file
// names that copy from before its first byte changes until it is whole, and
// is marked unfinished while it holds part of the write (unfinished_write.h).
// So a save interrupted at any moment (a kill, a power cut, an I/O error)
// leaves the whole previous content, the whole new one, or a file that says it
// is unfinished and names the whole copy; the reason of a write that failed
// midway says which, and names the copy.
// Returns "" on success, otherwise the reason (the system's, where it has one).
std::string replace_file(const std::filesystem::path& target, const std::string& content);

// Whether a failure replace_file returned says that the file holds the new
// content, but that the system could not confirm it reached the disk.
bool written_unconfirmed(std::string_view failure);

// The moments of a write in place that a test may act at.
enum class InPlaceStep {
    Opening,         // the file is checked and about to be opened
    WritingInPlace,  // bytes of the new content are over the file
};
using InPlaceSteps = std::function<void(InPlaceStep step, size_t bytes)>;

// replace_file, telling each step of a write in place as it is reached.
std::string replace_file(const std::filesystem::path& target, const std::string& content, const InPlaceSteps& steps);

}  // namespace settings_io
