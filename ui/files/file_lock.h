#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// The lock that keeps a second Morvanta from writing a project file this one
// has open. Saving replaces the project file by renaming a new file over it,
// so the lock cannot live on the file alone: it is a lock file beside it,
// taken before the project is bound to the file and kept until released, and
// a lock on the file itself for its other names (file_itself_lock.h).
// It keeps out other Morvanta instances only; other programs may still write.
namespace file_commands {

// Who holds a lock, as its lock file names them; pid 0 when unknown.
struct LockHolder {
    int64_t pid = 0;
    std::string program;
    std::string host;
};

// A lock on one project file; released when destroyed.
class HeldLock {
public:
    virtual ~HeldLock() = default;
    virtual const std::filesystem::path& project_file() const = 0;
    // After a save: the file at project_file may be a new one.
    virtual void file_saved() {}
};

// A lock file this user may not read that is in the way of a lock.
struct UnreadableLockFile {
    std::string owner;  // the user who owns it: a user name, else "user <uid>"
    std::filesystem::path path;
};

struct LockAttempt {
    enum class Outcome {
        Taken,          // lock holds the file
        HeldElsewhere,  // another instance holds it; holder says who
        NotPossible,    // no lock file can be made there (read-only folder, full disk); reason and error say why
        LeftBehind,     // a stale lock file this user may neither read nor remove is in the way; unreadable says whose
        // A lock file this user may not read, which a process this one cannot
        // see may hold, is in the way; unreadable says whose.
        MayBeHeldUnseen,
    };
    Outcome outcome = Outcome::NotPossible;
    std::unique_ptr<HeldLock> lock;
    LockHolder holder;
    std::string reason;
    int error = 0;  // NotPossible: the system's error number
    UnreadableLockFile unreadable;
};

// Takes locks. A lock file of this host that no process keeps locked is
// stale and taken over, whatever process its recorded number now belongs to
// (lock_file_judgement.h); one of another host never is. A stale lock file
// this user may not remove (another user's, in a shared folder) is left where
// it is: the taker then holds the file through it, kept locked, and the lock
// on the file itself (file_itself_lock.h); one it may not read either cannot
// be kept open, and the file is not taken (LeftBehind). Where this process
// cannot see every process's locks (it runs in a process namespace of its
// own, as in a sandbox), a lock file it may not read is never taken for left
// behind, nor removed: the file is not taken (MayBeHeldUnseen). Lock files are
// readable by all (where the file system keeps modes), and a lock does not
// expire by age: a project stays open for hours. Where the file system has
// no flock, lock files are made all the same, unlocked, and judged by the
// process they record. The program's implementation is posix_file_lock.h.
class FileLocks {
public:
    virtual ~FileLocks() = default;
    virtual LockAttempt take(const std::filesystem::path& project_file) = 0;
};

// The lock file of a project file: a hidden file beside the file the path
// names, ".<name>.lock". Every path to one file (through symbolic links,
// "..", a relative path) gives the same lock file, so opening the file by
// another path is no way past another instance's lock. Each name of a file
// with several (hard links) has a lock file of its own: the lock on the file
// itself covers those (file_itself_lock.h).
std::filesystem::path lock_file_path(const std::filesystem::path& project_file);

// This host's name, as lock files record it; "" when the system tells none.
std::string this_host();

// "" for an unknown holder, else e.g. "morvanta (process 4711) on host".
std::string describe_holder(const LockHolder& holder);

// The lock file's content: process id, program name and host name, one a
// line, in the layout of the lock files earlier versions made through
// QLockFile, so that each recognises the other's locks.
std::string lock_file_content(const LockHolder& holder);
// Reads that content back; pid 0 when it names no process.
LockHolder parse_lock_file_content(const std::string& content);

}  // namespace file_commands
