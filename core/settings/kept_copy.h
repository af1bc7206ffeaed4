#pragma once

#include <filesystem>
#include <string>
#include <vector>

// While a file with several names (hard links) is written over, the whole new
// content stays beside it under a name a user sees and no save takes away:
// "<stem> (saved)<extension>", or "(saved 2)", ... where that is taken.
namespace settings_io {

// Gives the file temporary holds (written and flushed) such a name beside
// target, replacing nothing; the temporary name goes. The new name, or "" with
// errno set when none could be given.
std::string keep_as_copy(const std::filesystem::path& target, const std::string& temporary);

// The copies that may hold what an unfinished write in place of file was
// writing (unfinished_write.h), as far as they can be found: named (the one
// the file's trailer names) alone, when it is there; else, newest first, the
// copies beside the file under any of its names in the folder of the path
// and in that of the file the path finally names (through symbolic links).
// The file itself, under a copy's name, is none of them.
std::vector<std::filesystem::path> copies_kept_for(const std::filesystem::path& file,
                                                   const std::filesystem::path& named);

}  // namespace settings_io
