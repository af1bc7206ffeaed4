#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

// While a file is written over in place, the whole new content stays beside
// it under a name a user sees and no save takes away: "<stem>
// (saved)<extension>", or "(saved 2)", ... where that is taken.
namespace settings_io {

// Gives the file temporary holds (written and flushed) such a name beside
// target, replacing nothing; the temporary name goes. The new name, or "" with
// errno set when none could be given.
std::string keep_as_copy(const std::filesystem::path& target, const std::string& temporary);

// A file found beside another under a copy's name, with the time it was last
// written.
struct FoundCopy {
    std::filesystem::path path;
    std::time_t written = 0;
};

// What stands at the path a file's trailer names (unfinished_write.h), looked
// at without opening it or following a link: a project file comes from
// anywhere, and its trailer may name a pipe or a device.
enum class NamedCopy {
    Kept,      // a regular file, not the file itself: the copy
    Gone,      // nothing
    NotACopy,  // anything else: a pipe, a device, a folder, a link, the file itself
};
NamedCopy named_copy_at(const std::filesystem::path& named, const std::filesystem::path& file);

// Where the whole content of a write in place of file that did not end may
// be (unfinished_write.h).
struct KeptCopies {
    // What stands where the file names its copy (named): Kept, the copy.
    NamedCopy at_named = NamedCopy::Gone;
    // Else, newest first, the files beside the file under a copy's name of
    // any of its names, in the folder of the path and in that of the file the
    // path finally names (through symbolic links): copies of earlier writes
    // of the file, perhaps, or files of a user's own; nothing tells which
    // holds what the write was writing. The file itself, under a copy's
    // name, is none of them.
    std::vector<FoundCopy> found;
};
KeptCopies copies_kept_for(const std::filesystem::path& file, const std::filesystem::path& named);

// Whether the write in place that keeps copy is still going on: its writer
// holds a lock (flock) on the file until the write has ended. Only a regular
// file is opened to ask.
bool still_being_written(const std::filesystem::path& copy);

}  // namespace settings_io
