#include "ui/files/posix_file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "ui/files/descriptor_io.h"
#include "ui/files/file_itself_lock.h"
#include "ui/files/found_lock_file.h"

namespace file_commands {
namespace {

std::string system_message(int error) { return std::generic_category().message(error); }

class PosixHeldLock : public HeldLock {
public:
    PosixHeldLock(std::filesystem::path project_file, std::filesystem::path lock_file, int fd)
        : project_file_(std::move(project_file)), lock_file_(std::move(lock_file)), fd_(fd) {}
    PosixHeldLock(const PosixHeldLock&) = delete;
    PosixHeldLock& operator=(const PosixHeldLock&) = delete;

    ~PosixHeldLock() override {
        // Remove the lock file only while it is still ours: a stale-lock
        // takeover elsewhere may have replaced it.
        struct stat at_path {};
        struct stat held {};
        if (::stat(lock_file_.c_str(), &at_path) == 0 && ::fstat(fd_, &held) == 0 && at_path.st_dev == held.st_dev &&
            at_path.st_ino == held.st_ino)
            ::unlink(lock_file_.c_str());
        ::close(fd_);
    }

    const std::filesystem::path& project_file() const override { return project_file_; }

private:
    std::filesystem::path project_file_;
    std::filesystem::path lock_file_;
    int fd_;
};

bool lock_exclusively(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

// Creates the lock file, written and locked, or returns -1 with the errno in
// error (EEXIST when a lock file is there). The content is written under a
// temporary name and linked to the lock file's name, which fails when that
// exists, so no other process ever sees the lock file incomplete.
int create_lock_file(const std::filesystem::path& lock_file, const std::string& content, int& error) {
    std::string temporary = lock_file.string() + ".XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (::fchmod(fd, 0644) != 0 || !write_all(fd, content) || !lock_exclusively(fd)) {
        error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return -1;
    }
    const int linked = ::link(temporary.c_str(), lock_file.c_str());
    const int link_error = errno;
    ::unlink(temporary.c_str());
    if (linked == 0) return fd;
    ::close(fd);
    if (link_error != EPERM && link_error != EOPNOTSUPP && link_error != ENOTSUP) {
        error = link_error;
        return -1;
    }
    // A file system without hard links: create the name exclusively instead.
    fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (!lock_exclusively(fd) || !write_all(fd, content)) {
        error = errno;
        ::unlink(lock_file.c_str());
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string executable_name() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("morvanta") : exe.filename().string();
}

}  // namespace

PosixFileLocks::PosixFileLocks(std::string program) {
    self_.pid = ::getpid();
    self_.program = program.empty() ? executable_name() : std::move(program);
    self_.host = this_host();
}

LockAttempt PosixFileLocks::take(const std::filesystem::path& project_file) {
    const std::filesystem::path lock_file = lock_file_path(project_file);
    // A stale lock is removed and the creation tried again; a process that
    // wins the race for the freed name holds the lock.
    for (int round = 0; round < 3; ++round) {
        int error = 0;
        const int fd = create_lock_file(lock_file, lock_file_content(self_), error);
        if (fd >= 0) {
            LockAttempt attempt;
            attempt.outcome = LockAttempt::Outcome::Taken;
            attempt.lock = std::make_unique<PosixHeldLock>(project_file, lock_file, fd);
            return hold_file_itself(std::move(attempt), project_file);
        }
        if (error != EEXIST) {
            LockAttempt attempt;
            attempt.outcome = LockAttempt::Outcome::NotPossible;
            attempt.reason = "Cannot create " + lock_file.string() + ": " + system_message(error);
            return attempt;
        }
        if (std::optional<LockAttempt> settled = settle_found_lock_file(project_file, lock_file))
            return std::move(*settled);
    }
    LockAttempt raced;
    raced.outcome = LockAttempt::Outcome::HeldElsewhere;
    return raced;
}

}  // namespace file_commands
