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

// The copies kept beside file under any of its names in its folder, in name
// order: what a save that did not end left there.
std::vector<std::filesystem::path> kept_copies_beside(const std::filesystem::path& file);

}  // namespace settings_io
