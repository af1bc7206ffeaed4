#include "ui/files/lock_file_temporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "ui/files/descriptor_io.h"
#include "ui/files/file_lock.h"
#include "ui/files/flock_holder.h"
#include "ui/files/lock_table_visibility.h"
#include "ui/files/unlocked_file_evidence.h"

namespace file_commands {
namespace {

namespace fs = std::filesystem;

// Whether the temporary file open as fd is one no taker is making: its maker
// locks it before it writes it. Locked by this judgement when so.
bool abandoned(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EWOULDBLOCK) return false;
    const LockHolder recorded = parse_lock_file_content(read_all(fd));
    return recorded.pid <= 0 || (recorded.host == this_host() && !runs_here(recorded.pid));
}

void remove_if_abandoned(const fs::path& temporary) {
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        if (abandoned(fd) && still_at(fd, temporary)) ::unlink(temporary.c_str());
        ::close(fd);
        return;
    }
    // Another user's, made for its owner alone: only the system's table of
    // locks tells of its maker, and only where it shows every process.
    struct stat found {};
    if ((errno != EACCES && errno != EPERM) || ::lstat(temporary.c_str(), &found) != 0) return;
    if (flock_holder(found.st_dev, found.st_ino).pid > 0 || !lock_table_shows_every_process()) return;
    struct stat now {};
    if (::lstat(temporary.c_str(), &now) == 0 && now.st_dev == found.st_dev && now.st_ino == found.st_ino)
        ::unlink(temporary.c_str());
}

}  // namespace

void remove_abandoned_temporaries(const fs::path& lock_file) {
    const std::string prefix = lock_file.filename().string() + ".";
    std::error_code error;
    for (fs::directory_iterator entry(lock_file.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code unknown;
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
            fs::is_regular_file(entry->symlink_status(unknown)))
            remove_if_abandoned(entry->path());
    }
}

}  // namespace file_commands
