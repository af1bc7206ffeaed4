#pragma once

#include <filesystem>

#include "ui/files/file_lock.h"

namespace file_commands {

// A lock file this process has just made through a library that reports it
// locked even where its flock on it failed: QLockFile only warns when another
// process held one for a moment (an older judgement, another program). Every
// other instance takes a lock file nobody keeps locked for stale, so the lock
// counts as taken only once this process holds that flock: its own
// descriptor takes it where the library's failed. The lock file is made
// readable by all too, whatever the umask: what it records is no secret, and
// one others may not read is judged by the system's table of locks alone.
class FlockedLockFile {
public:
    // Checks now, and waits a little (about two seconds) while another
    // process holds an flock on it.
    explicit FlockedLockFile(const std::filesystem::path& lock_file);
    FlockedLockFile(const FlockedLockFile&) = delete;
    FlockedLockFile& operator=(const FlockedLockFile&) = delete;
    ~FlockedLockFile();

    // False when another process kept an flock on it: the lock is not held,
    // for that process holds it (keeper). True also where it cannot be told
    // (a file system without flock, a lock file that cannot be opened
    // again): the lock file alone holds then.
    bool held() const { return keeper_.pid <= 0; }
    const LockHolder& keeper() const { return keeper_; }

private:
    int fd_ = -1;  // ours, holding the flock, where the library's failed
    LockHolder keeper_;
};

}  // namespace file_commands
