/*
 * Checks whether an unlocked marker may still be in use, from the process table and a file's
 * modification time.
 */
#include "ui/files/unlocked_file_evidence.h"

#include <signal.h>

#include <cerrno>
#include <chrono>

namespace file_commands {

// Signal 0 only probes for the process; any failure but ESRCH, such as EPERM, counts as running.
bool runs_here(int64_t pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

bool just_made(const struct stat& file) {
    const auto modified = std::chrono::seconds(file.st_mtim.tv_sec) + std::chrono::nanoseconds(file.st_mtim.tv_nsec);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::abs(now - modified) < std::chrono::seconds(3);
}

}  // namespace file_commands
