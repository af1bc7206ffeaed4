#pragma once

#include <filesystem>
#include <memory>

#include "ui/files/file_lock.h"

// A lock file lies beside one name of a file, so a file with several names
// (hard links, made before or after it was opened) can be reached past it. A
// lock therefore also holds an advisory lock (flock) on the project file
// itself, on its inode, which every name and every user shares and which the
// system drops however the holder ends. A save that gives the file a new
// inode (a new file renamed over it) takes that lock again on the new one.
namespace file_commands {

// Completes a lock just taken on project_file's lock file (taken.outcome is
// Taken): HeldElsewhere, the lock just taken released, when another lock
// holds the file itself, naming its holder where this host tells it. A file
// that is not there yet (a new save target), or one that cannot be locked
// (a file system without such locks), leaves the lock file alone to hold.
LockAttempt hold_file_itself(LockAttempt taken, const std::filesystem::path& project_file);

// Takes a lock whose lock file is stale but may not be removed by this user
// (another user's, in a folder where only its owner may remove it) through
// that lock file, kept locked (kept_lock_file, LockFileJudgement::keep), and
// the lock on the file itself, as hold_file_itself does: the file is then
// held by whoever locked it first. A file that is not there yet is taken, and
// its lock follows the file a save makes (file_saved).
LockAttempt hold_file_itself_alone(const std::filesystem::path& project_file, std::unique_ptr<HeldLock> kept_lock_file);

}  // namespace file_commands
