#pragma once

#include <string>

#include "ui/files/file_lock.h"

namespace file_commands {

// Lock files on a POSIX file system, for tools and tests (the desktop
// application uses QLockFile on the same lock file). The lock file appears
// complete and locked (flock) at once; a lock file nobody keeps locked is
// stale and taken over (lock_file_judgement.h; where it may not be removed,
// through it kept locked and the lock on the file itself). Locks recorded by
// another host are never taken over. The file itself is locked too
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
