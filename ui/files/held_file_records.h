#pragma once

#include <filesystem>

#include "ui/files/file_lock.h"

// A file with more than one name (hard links) has a lock file beside each
// name, so the lock files alone let a second instance in through another
// name. A lock on such a file therefore also keeps a record in a folder of
// the user's own (beside the session markers), naming the file and its
// holder and kept locked (flock) for as long as the lock is held. The system
// drops that flock however the holder ends, so a record nobody keeps locked
// was left by a crash and goes. Records are read and made under a lock on
// the folder, so two instances taking two names at once never both win.
namespace file_commands {

// Completes a lock just taken on project_file's lock file (taken.outcome is
// Taken); the record names the holder that lock file names. A file with one name, or no
// records folder (empty, or one that cannot be made or written), leaves the
// attempt as it is. Otherwise: HeldElsewhere, naming the holder, when a live
// record names a file that is now the same file (same device and inode),
// the lock just taken being released; else the lock keeps a record of its own.
LockAttempt guard_other_names(LockAttempt taken, const std::filesystem::path& project_file,
                              const std::filesystem::path& records_folder);

}  // namespace file_commands
