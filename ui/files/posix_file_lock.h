#pragma once

#include <string>

#include "ui/files/file_lock.h"

namespace file_commands {

// The program's file locks, on a POSIX file system. The lock file gets its
// name only once it is complete and locked (flock), and its holder removes it
// only while it is still its own; a lock file nobody keeps locked is stale
// and taken over (lock_file_judgement.h; where it may not be removed, through
// it kept locked and the lock on the file itself). Locks recorded by another
// host are never taken over. The file itself is locked too
// (file_itself_lock.h).
class PosixFileLocks : public FileLocks {
public:
    // program: the name recorded in lock files; "" records this executable's file name.
    explicit PosixFileLocks(std::string program = {});
    LockAttempt take(const std::filesystem::path& project_file) override;

private:
    LockHolder self_;
};

}  // namespace file_commands
