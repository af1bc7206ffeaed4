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
#include "ui/files/lock_file_temporaries.h"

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

// What making the lock file came to: made (fd holds it), a lock file is
// already there, try again, or failed with error.
struct MadeLockFile {
    enum class Outcome { Made, Exists, Again, Failed };
    Outcome outcome = Outcome::Failed;
    int fd = -1;
    int error = 0;
};

MadeLockFile failed(int error) { return {MadeLockFile::Outcome::Failed, -1, error}; }

// Readies a new lock file, before it has its name: readable by all, locked,
// then written, so that a lock file with content is locked where there are
// locks. The mode only lets others read who holds the file, and a mount that
// keeps no modes refuses it; a file system without flock leaves the file
// unlocked, to be judged by the process it records. Made, or closed.
MadeLockFile ready(int fd, const std::string& content) {
    (void)::fchmod(fd, 0644);
    // Another taker locks a named temporary only where it judged it
    // abandoned, and removes it: begin again.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return {MadeLockFile::Outcome::Again};
    }
    if (!write_all(fd, content)) {
        const int error = errno;
        ::close(fd);
        return failed(error);
    }
    return {MadeLockFile::Outcome::Made, fd};
}

// Makes the lock file as a file without a name (O_TMPFILE) and links it to
// its name, which fails when that exists: a taker killed at any moment leaves
// nothing but, at most, the whole lock file. Nothing where the file system
// has no such files or they cannot be named (no /proc).
std::optional<MadeLockFile> make_unnamed(const std::filesystem::path& lock_file, const std::string& content) {
    const int unnamed = ::open(lock_file.parent_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
    if (unnamed < 0) return std::nullopt;
    const MadeLockFile made = ready(unnamed, content);
    if (made.outcome != MadeLockFile::Outcome::Made) return made;
    const std::string reached = "/proc/self/fd/" + std::to_string(made.fd);
    if (::linkat(AT_FDCWD, reached.c_str(), AT_FDCWD, lock_file.c_str(), AT_SYMLINK_FOLLOW) == 0) return made;
    const int error = errno;
    ::close(made.fd);
    if (error == EEXIST) return MadeLockFile{MadeLockFile::Outcome::Exists};
    return std::nullopt;
}

// Makes the lock file under a temporary name beside it and links it to its
// name. A taker killed meanwhile leaves the temporary file, which the next
// taker removes (lock_file_temporaries.h). Where the file system has no
// hard links, the name is made exclusively instead.
MadeLockFile make_named(const std::filesystem::path& lock_file, const std::string& content) {
    std::string temporary = lock_file.string() + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return failed(errno);
    const MadeLockFile made = ready(fd, content);
    if (made.outcome != MadeLockFile::Outcome::Made) {
        ::unlink(temporary.c_str());
        return made;
    }
    const int linked = ::link(temporary.c_str(), lock_file.c_str());
    const int link_error = errno;
    ::unlink(temporary.c_str());
    if (linked == 0) return made;
    ::close(made.fd);
    if (link_error == EEXIST) return {MadeLockFile::Outcome::Exists};
    // Removed meanwhile by a taker that judged it abandoned.
    if (link_error == ENOENT) return {MadeLockFile::Outcome::Again};
    if (link_error != EPERM && link_error != EOPNOTSUPP && link_error != ENOTSUP) return failed(link_error);
    const int named = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (named < 0) return errno == EEXIST ? MadeLockFile{MadeLockFile::Outcome::Exists} : failed(errno);
    const MadeLockFile made_named = ready(named, content);
    if (made_named.outcome != MadeLockFile::Outcome::Made) ::unlink(lock_file.c_str());
    return made_named;
}

// Creates the lock file, written and locked where the file system has locks,
// so that no other process ever sees it incomplete.
MadeLockFile make_lock_file(const std::filesystem::path& lock_file, const std::string& content) {
    if (std::optional<MadeLockFile> made = make_unnamed(lock_file, content)) return *made;
    // Only here can takers killed meanwhile have left temporary files.
    remove_abandoned_temporaries(lock_file);
    return make_named(lock_file, content);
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
        const MadeLockFile made = make_lock_file(lock_file, lock_file_content(self_));
        switch (made.outcome) {
        case MadeLockFile::Outcome::Made: {
            LockAttempt attempt;
            attempt.outcome = LockAttempt::Outcome::Taken;
            attempt.lock = std::make_unique<PosixHeldLock>(project_file, lock_file, made.fd);
            return hold_file_itself(std::move(attempt), project_file);
        }
        case MadeLockFile::Outcome::Failed: {
            LockAttempt attempt;
            attempt.outcome = LockAttempt::Outcome::NotPossible;
            attempt.error = made.error;
            attempt.reason = "Cannot create " + lock_file.string() + ": " + system_message(made.error);
            return attempt;
        }
        case MadeLockFile::Outcome::Exists:
            if (std::optional<LockAttempt> settled = settle_found_lock_file(project_file, lock_file))
                return std::move(*settled);
            break;
        case MadeLockFile::Outcome::Again: break;
        }
    }
    LockAttempt raced;
    raced.outcome = LockAttempt::Outcome::HeldElsewhere;
    return raced;
}

}  // namespace file_commands
