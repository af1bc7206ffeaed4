#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// Process numbers as a lock file may record them when they no longer tell its
// holder: one nothing here runs under (an ended process, as a holder in
// another process namespace shows), one an unrelated process runs under (a
// crashed holder's number, reused).
namespace process_numbers {

// The number of a process that has ended.
inline pid_t ended_process() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A process that runs, holding no lock, until destroyed.
class SleepingProcess {
public:
    SleepingProcess() : pid_(::fork()) {
        if (pid_ != 0) return;
        ::close_range(3, ~0U, 0);  // no lock of the parent's lives on here
        for (;;) ::pause();
    }
    SleepingProcess(const SleepingProcess&) = delete;
    SleepingProcess& operator=(const SleepingProcess&) = delete;
    ~SleepingProcess() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_;
};

// Has a lock file record another process number, rewriting it in place: its
// owner stays, and so does a lock a holder keeps on it. Opens without O_CREAT,
// which a sticky folder may refuse for another user's file.
inline bool record_process(const std::filesystem::path& lock_file, pid_t pid) {
    const int fd = ::open(lock_file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    std::string content(4096, '\0');
    const ssize_t n = ::pread(fd, content.data(), content.size(), 0);
    content.resize(n > 0 ? static_cast<size_t>(n) : 0);
    const size_t first_line_end = content.find('\n');
    bool written = false;
    if (first_line_end != std::string::npos) {
        const std::string rewritten = std::to_string(pid) + content.substr(first_line_end);
        written = ::ftruncate(fd, 0) == 0 &&
                  ::pwrite(fd, rewritten.data(), rewritten.size(), 0) == static_cast<ssize_t>(rewritten.size());
    }
    ::close(fd);
    return written;
}

}  // namespace process_numbers
