#include "ui/files/lock_file_judgement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

#include "ui/files/descriptor_io.h"
#include "ui/files/flock_holder.h"
#include "ui/files/lock_table_visibility.h"
#include "ui/files/unlocked_file_evidence.h"

namespace file_commands {
namespace {

bool of_this_host(const LockHolder& holder) { return holder.pid > 0 && holder.host == this_host(); }

// Whom to tell holds a lock file somebody keeps locked: never a process that
// no longer runs.
LockHolder locking_holder(int fd, const LockHolder& recorded) {
    struct stat file {};
    const LockHolder locker = ::fstat(fd, &file) == 0 ? flock_holder(file.st_dev, file.st_ino) : LockHolder{};
    if (locker.pid > 0) return locker.pid == recorded.pid && locker.host == recorded.host ? recorded : locker;
    return recorded.pid > 0 && (!of_this_host(recorded) || runs_here(recorded.pid)) ? recorded : LockHolder{};
}

// Another user's stale lock file, held open (and so locked) but not removed.
class KeptLockFile : public HeldLock {
public:
    KeptLockFile(std::filesystem::path project_file, int fd) : project_file_(std::move(project_file)), fd_(fd) {}
    KeptLockFile(const KeptLockFile&) = delete;
    KeptLockFile& operator=(const KeptLockFile&) = delete;
    ~KeptLockFile() override { ::close(fd_); }
    const std::filesystem::path& project_file() const override { return project_file_; }

private:
    std::filesystem::path project_file_;
    int fd_;
};

}  // namespace

LockFileJudgement::LockFileJudgement(std::filesystem::path lock_file) : lock_file_(std::move(lock_file)) {
    fd_ = ::open(lock_file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ >= 0) {
        judge_readable();
        // Only a stale lock file stays open, to be kept.
        if (verdict_ == Verdict::Held) {
            ::close(fd_);
            fd_ = -1;
        }
    } else if (errno == EACCES || errno == EPERM) {
        judge_unreadable();
    } else if (errno == ENOENT) {
        verdict_ = Verdict::Vanished;
    }
    // Otherwise it cannot be examined: held by somebody unknown.
}

void LockFileJudgement::judge_readable() {
    std::array<char, 1024> buffer{};
    const ssize_t n = ::pread(fd_, buffer.data(), buffer.size(), 0);
    const bool examined = ::fstat(fd_, &found_) == 0;
    if (n == 0 && examined && just_made(found_)) {
        // Earlier versions made their lock file empty and locked it before
        // they wrote it: this may be one an earlier version is making, whose
        // lock a lock taken here now would make fail.
        holder_ = flock_holder(found_.st_dev, found_.st_ino);
        return;
    }
    // Read before locking: a maker locks its lock file before it names
    // itself there, so one that names a holder was locked by it.
    const LockHolder recorded = parse_lock_file_content(std::string(buffer.data(), n > 0 ? static_cast<size_t>(n) : 0));
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        if (recorded.pid <= 0) {
            verdict_ = Verdict::NamesNobody;
        } else if (recorded.host == this_host()) {
            verdict_ = Verdict::HolderGone;
        } else {
            holder_ = recorded;
        }
    } else if (errno == EWOULDBLOCK) {
        holder_ = locking_holder(fd_, recorded);
    } else if (of_this_host(recorded) && !runs_here(recorded.pid)) {
        // A file system without flock: whether the recorded process runs is
        // the only evidence there is.
        verdict_ = Verdict::HolderGone;
    } else if (recorded.pid <= 0 && examined && !just_made(found_)) {
        // Without flock, and past the moments of its making: nobody's (a
        // taker killed before it wrote it, a power failure).
        verdict_ = Verdict::NamesNobody;
    } else {
        holder_ = recorded;
    }
}

void LockFileJudgement::judge_unreadable() {
    if (::lstat(lock_file_.c_str(), &found_) != 0) {
        if (errno == ENOENT) verdict_ = Verdict::Vanished;
        return;
    }
    // Only the system's table of locks tells of it: a holder that shows
    // there holds it, and one made in the last few seconds may be one an
    // earlier version is making (it made its lock file readable by all once
    // it held it; earlier still, under a strict umask, never).
    holder_ = flock_holder(found_.st_dev, found_.st_ino);
    if (holder_.pid > 0 || just_made(found_)) return;
    // A table that leaves out processes this one cannot see tells nothing by
    // its silence.
    verdict_ = lock_table_shows_every_process() ? Verdict::Unreadable : Verdict::MayBeHeldUnseen;
}

LockFileJudgement::~LockFileJudgement() {
    if (fd_ >= 0) ::close(fd_);
}

bool LockFileJudgement::remove() { return !still_there() || ::unlink(lock_file_.c_str()) == 0 || errno == ENOENT; }

bool LockFileJudgement::still_there() const {
    if (fd_ >= 0) return still_at(fd_, lock_file_);
    struct stat now {};
    return verdict_ == Verdict::Unreadable && ::lstat(lock_file_.c_str(), &now) == 0 && now.st_dev == found_.st_dev &&
           now.st_ino == found_.st_ino;
}

std::unique_ptr<HeldLock> LockFileJudgement::keep(const std::filesystem::path& project_file) {
    auto kept = std::make_unique<KeptLockFile>(project_file, fd_);
    fd_ = -1;
    return kept;
}

}  // namespace file_commands
