#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/system_call_faults.h"

// What a power cut may leave of the files in a few folders while a piece of
// work changes them, replayed from the work's recorded calls on files
// (record_file_calls) in this process. A cut at any moment keeps:
// - every write to a file up to its last flush (fsync, fdatasync), and every
//   change of a name up to its folder's last flush;
// - of the writes after it, any subset, each whole or in part: its first
//   512-byte sectors (counted from the file's start), the rest either not
//   there or, where the write made the file longer, NULs;
// - of the changes of names after it, the first ones, in order, as a file
//   system's journal keeps them.
namespace testing_support {

// What each path holds; a path that names nothing has no entry.
using FilesHeld = std::map<std::filesystem::path, std::string>;

class PowerCutStates {
public:
    // What the folders hold now, before the work: their regular files, the
    // names of one file (hard links) sharing it.
    explicit PowerCutStates(std::vector<std::filesystem::path> folders);

    // Calls visit once with each state a power cut during the work may leave,
    // the work's own end among them. "" or what the calls did that this
    // model cannot replay (then nothing is visited).
    std::string each_state(const std::vector<FileCall>& calls,
                           const std::function<void(const FilesHeld&)>& visit) const;

private:
    std::vector<std::filesystem::path> folders_;
    // The files, and the file each name names.
    std::vector<std::string> contents_;
    std::map<std::filesystem::path, size_t> names_;
};

}  // namespace testing_support
