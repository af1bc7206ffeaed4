#include "ui/files/file_itself_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ui/files/descriptor_io.h"
#include "ui/files/flock_holder.h"

namespace file_commands {
namespace {

namespace fs = std::filesystem;

// Opens path and locks it; the descriptor, -1 when the file is not there or
// cannot be locked, -2 when another lock holds it (then held names the file).
int lock_file_itself(const fs::path& path, struct stat& held) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? -2 : -1;
}

// The lock file's lock together with the lock on the file itself.
class FileItselfLock : public HeldLock {
public:
    FileItselfLock(fs::path project_file, std::unique_ptr<HeldLock> lock_file_lock, int fd)
        : project_file_(std::move(project_file)), lock_file_lock_(std::move(lock_file_lock)), fd_(fd) {}
    FileItselfLock(const FileItselfLock&) = delete;
    FileItselfLock& operator=(const FileItselfLock&) = delete;
    ~FileItselfLock() override {
        if (fd_ >= 0) ::close(fd_);
    }
    const fs::path& project_file() const override { return project_file_; }

    void file_saved() override {
        if (fd_ >= 0 && still_at(fd_, project_file())) return;
        // The new file: nobody else can have it yet, for the lock file (ours,
        // or a stale one kept locked) keeps other instances out of this name.
        struct stat now {};
        const int fd = lock_file_itself(project_file(), now);
        if (fd < 0) return;
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    fs::path project_file_;
    std::unique_ptr<HeldLock> lock_file_lock_;  // our lock file, or a stale one kept locked
    int fd_;
};

}  // namespace

LockAttempt hold_file_itself(LockAttempt taken, const fs::path& project_file) {
    struct stat held {};
    const int fd = lock_file_itself(project_file, held);
    if (fd == -2) {
        LockAttempt refused;
        refused.outcome = LockAttempt::Outcome::HeldElsewhere;
        refused.holder = flock_holder(held.st_dev, held.st_ino);
        return refused;
    }
    taken.lock = std::make_unique<FileItselfLock>(project_file, std::move(taken.lock), fd);
    return taken;
}

LockAttempt hold_file_itself_alone(const fs::path& project_file, std::unique_ptr<HeldLock> kept_lock_file) {
    LockAttempt taken;
    taken.outcome = LockAttempt::Outcome::Taken;
    taken.lock = std::move(kept_lock_file);
    return hold_file_itself(std::move(taken), project_file);
}

}  // namespace file_commands
