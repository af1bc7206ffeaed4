#include "ui/files/flocked_lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "ui/files/flock_holder.h"

namespace file_commands {
namespace {

// Another process holds an flock on it for as long as it judges it; waiting
// this long lets such a judgement end.
constexpr int tries = 200;
constexpr std::chrono::milliseconds pause_between_tries{10};

}  // namespace

FlockedLockFile::FlockedLockFile(const std::filesystem::path& lock_file) {
    const int fd = ::open(lock_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    // Readable by all; where that fails, others judge it by the lock table.
    (void)::fchmod(fd, 0644);
    for (int tried = 1;; ++tried) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The library's flock failed: this one holds the lock file.
            fd_ = fd;
            return;
        }
        // Any other failure: a file system without flock.
        if (errno != EWOULDBLOCK) break;
        struct stat file {};
        const LockHolder locker = ::fstat(fd, &file) == 0 ? flock_holder(file.st_dev, file.st_ino) : LockHolder{};
        // This process (the library's flock), or one this process cannot see.
        if (locker.pid <= 0 || locker.pid == ::getpid()) break;
        if (tried == tries) {
            keeper_ = locker;
            break;
        }
        std::this_thread::sleep_for(pause_between_tries);
    }
    ::close(fd);
}

FlockedLockFile::~FlockedLockFile() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace file_commands
