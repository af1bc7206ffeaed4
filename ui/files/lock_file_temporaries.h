#pragma once

#include <filesystem>

namespace file_commands {

// Removes the temporary files (".<name>.lock.XXXXXX") that takers killed
// while they made the lock file left beside it, where the file system has no
// unnamed files: those nobody keeps locked, or, where the file system has no
// flock, those whose recorded process of this host no longer runs, or that
// record none. A taker still making one it removes finds it gone and makes
// another.
void remove_abandoned_temporaries(const std::filesystem::path& lock_file);

}  // namespace file_commands
