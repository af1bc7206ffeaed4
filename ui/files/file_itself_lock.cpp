#include "ui/files/file_itself_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

#include "ui/files/descriptor_io.h"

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

// The lock file's lock, if any, together with the lock on the file itself.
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
        // The new file: nobody else can have it yet where the lock file keeps
        // other instances out of this name. Without a lock file of our own,
        // one that locked it first holds it.
        struct stat now {};
        const int fd = lock_file_itself(project_file(), now);
        if (fd < 0) return;
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    fs::path project_file_;
    std::unique_ptr<HeldLock> lock_file_lock_;  // none when the file itself is all that is held
    int fd_;
};

std::string program_of(int64_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// Reads a number in the given base from the whole of text.
template <class Number>
bool number_of(std::string_view text, int base, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    return error == std::errc() && stop == end;
}

// Who holds an flock on the file with this device and inode, as the system's
// table of locks names the process; pid 0 when it tells nobody.
LockHolder flock_holder(dev_t device, ino_t inode) {
    // Lines as "1: FLOCK  ADVISORY  WRITE 4711 08:01:1234 0 EOF"; a waiting
    // lock has "->" before its kind.
    std::ifstream table("/proc/locks");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid_text, file;
        fields >> number >> kind >> mode >> access >> pid_text >> file;
        if (kind != "FLOCK") continue;
        const size_t first = file.find(':');
        const size_t second = file.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string_view text(file);
        unsigned major_number = 0;
        unsigned minor_number = 0;
        unsigned long long inode_number = 0;
        int64_t pid = 0;
        if (!number_of(text.substr(0, first), 16, major_number) ||
            !number_of(text.substr(first + 1, second - first - 1), 16, minor_number) ||
            !number_of(text.substr(second + 1), 10, inode_number) || !number_of(pid_text, 10, pid))
            continue;
        if (pid > 0 && inode_number == inode && ::makedev(major_number, minor_number) == device)
            return {pid, program_of(pid), this_host()};
    }
    return {};
}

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

LockAttempt hold_file_itself_alone(const fs::path& project_file) {
    LockAttempt taken;
    taken.outcome = LockAttempt::Outcome::Taken;
    return hold_file_itself(std::move(taken), project_file);
}

}  // namespace file_commands
