#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "ui/files/file_lock.h"

namespace file_commands {

// A lock file found beside a project file, judged by the lock (flock) its
// holder keeps on it for as long as it holds the file, not by the process
// number it records: a number may since belong to another process, and a
// holder in another process namespace has a number nothing here runs under.
// Lock files of earlier versions are judged the same way.
class LockFileJudgement {
public:
    enum class Verdict {
        // Somebody holds it; or its holder is of another host, whose locks
        // may not be visible here; or it may be one an earlier version is
        // making (empty, or one this user may not read, and made in the last
        // few seconds); or it cannot be told (a file system without flock and
        // a holder that runs, or a file that cannot be examined).
        Held,
        // Nobody holds it and the holder it names, of this host, is gone,
        // whatever runs under its number now.
        HolderGone,
        // Nobody holds it and it names no holder (emptied by a power failure,
        // or written by something else; where the file system has no flock,
        // one past the few seconds of its making): stale.
        NamesNobody,
        // Nobody holds it, as the system's table of locks tells, and this
        // user may not read it: stale, but it cannot be kept open either.
        Unreadable,
        // This user may not read it, made long ago, and no holder shows in
        // the system's table of locks, which does not show every process's
        // locks to this process (lock_table_visibility.h): a process this
        // one cannot see may hold it. It is never removed.
        MayBeHeldUnseen,
        // It was removed meanwhile: try again.
        Vanished,
    };

    // Judges the lock file now. While the judgement lives, a lock file judged
    // HolderGone or NamesNobody is open, and locked by it where the file
    // system has flock. A lock file that may be one being made is never
    // locked: that would make its maker's lock fail.
    explicit LockFileJudgement(std::filesystem::path lock_file);
    LockFileJudgement(const LockFileJudgement&) = delete;
    LockFileJudgement& operator=(const LockFileJudgement&) = delete;
    ~LockFileJudgement();

    Verdict verdict() const { return verdict_; }
    // Whom a taker it refuses is told holds the file: the live process that
    // locks the lock file, else the holder it records where that may run
    // (seen to run here, or of another host); unknown otherwise.
    const LockHolder& holder() const { return holder_; }
    // The user who owns a lock file judged Unreadable or MayBeHeldUnseen.
    uid_t owner() const { return found_.st_uid; }

    // Removes a lock file judged stale; true also when it was removed or
    // replaced meanwhile (try again), false when this user may not remove it.
    bool remove();

    // A stale lock file this user may not remove (HolderGone or NamesNobody),
    // kept open and locked for as long as the returned lock lives: it then
    // keeps out other instances that find it, also while the file itself has
    // a new inode after a save.
    std::unique_ptr<HeldLock> keep(const std::filesystem::path& project_file);

private:
    void judge_readable();
    void judge_unreadable();
    // Whether the lock file judged is still the one at its path.
    bool still_there() const;

    std::filesystem::path lock_file_;
    int fd_ = -1;
    // The lock file judged, as found.
    struct stat found_ {};
    Verdict verdict_ = Verdict::Held;
    LockHolder holder_;
};

}  // namespace file_commands
