#include "ui/files/session_marker.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <system_error>

#include "core/settings/temporary_files.h"
#include "ui/files/descriptor_io.h"
#include "ui/files/file_lock.h"
#include "ui/files/unlocked_file_evidence.h"

namespace recovery {
namespace {

namespace fs = std::filesystem;

constexpr const char* marker_prefix = "session_";
constexpr const char* marker_extension = ".marker";

// The lines after the owner's line, up to an empty line or the end: the
// copies' paths. An unfinished last line names nothing.
std::vector<std::string> named_copies(const std::string& content) {
    std::vector<std::string> copies;
    size_t line = content.find('\n');
    while (line != std::string::npos) {
        const size_t end = content.find('\n', ++line);
        if (end == std::string::npos || end == line) break;
        copies.push_back(content.substr(line, end - line));
        line = end;
    }
    return copies;
}

// The owner's line: its process number and host, as they judge a marker
// where the file system has no flock.
std::string owner_line() { return std::to_string(::getpid()) + " " + file_commands::this_host() + "\n"; }

// Whether a marker nobody can lock (the file system has no flock) was left
// by a session that ended: one that names no owner, past the moments of its
// making (it is written as soon as it is made), or one whose process, of
// this host, no longer runs. One of another host, or of an earlier version,
// which named no host, may belong to a session that runs.
bool left_without_locks(int fd, const std::string& content) {
    if (content.empty()) {
        struct stat made {};
        return ::fstat(fd, &made) == 0 && !file_commands::just_made(made);
    }
    const size_t space = content.find(' ');
    const size_t end = content.find('\n');
    if (space == std::string::npos || end == std::string::npos || space > end) return false;
    int64_t pid = 0;
    const auto [stop, error] = std::from_chars(content.data(), content.data() + space, pid);
    return error == std::errc() && stop == content.data() + space && pid > 0 &&
           content.substr(space + 1, end - space - 1) == file_commands::this_host() && !file_commands::runs_here(pid);
}

}  // namespace

std::unique_ptr<SessionMarker> SessionMarker::create(const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
        if (folder.empty()) continue;
        std::error_code error;
        fs::create_directories(folder, error);
        const fs::path path = folder / (marker_prefix + std::to_string(::getpid()) + marker_extension);
        // Made afresh where no marker of this name is there. One that is
        // there is taken only where it can be locked (a crashed session's,
        // once of this process number): one that is held, or one that cannot
        // be locked (a file system without flock), may belong to another
        // running instance (the same process number in another namespace),
        // and stays whole. A marker made here is kept where it cannot be
        // locked: it is then judged by the process it records.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        const bool made = fd >= 0;
        if (!made && errno == EEXIST) fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || !made)) {
            ::close(fd);
            continue;
        }
        auto marker = std::unique_ptr<SessionMarker>(new SessionMarker(fd, path));
        marker->name_copies({});
        return marker;
    }
    return nullptr;
}

SessionMarker::~SessionMarker() {
    remove();
    ::close(fd_);
}

void SessionMarker::name_copies(const std::vector<std::string>& copies) {
    // Written over the old content before it is cut to length, and ended by
    // an empty line: a crash in between leaves a whole list, and what is left
    // of the old content after it is not read.
    std::string content = owner_line();
    for (const std::string& copy : copies) content += copy + "\n";
    content += "\n";
    if (::pwrite(fd_, content.data(), content.size(), 0) == static_cast<ssize_t>(content.size())) {
        [[maybe_unused]] const int cut = ::ftruncate(fd_, static_cast<off_t>(content.size()));
    }
}

void SessionMarker::remove() {
    std::error_code ignored;
    fs::remove(path_, ignored);
}

namespace {

// The copies a marker taken over names that hold work, added to copies.
void tell_named_copies(const std::string& content, std::vector<std::string>& copies) {
    // An empty copy was claimed but never written: nothing to tell; a
    // temporary file beside a copy is what a killed write left.
    std::error_code ignored;
    for (const std::string& copy : named_copies(content)) {
        settings_io::remove_interrupted_temporaries(copy);
        if (!fs::is_regular_file(copy, ignored)) continue;
        if (fs::file_size(copy, ignored) > 0)
            copies.push_back(copy);
        else
            fs::remove(copy, ignored);
    }
}

void take_crashed_sessions_in(const fs::path& folder, std::vector<std::string>& copies) {
    std::error_code error;
    if (folder.empty()) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(marker_prefix) || !name.ends_with(marker_extension)) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        // Held: a running instance's own marker. Where the file system has no
        // flock, the marker itself tells.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (file_commands::still_at(fd, entry.path())) {
                const std::string content = file_commands::read_all(fd);
                std::error_code ignored;
                fs::remove(entry.path(), ignored);
                tell_named_copies(content, copies);
            }
        } else if (errno != EWOULDBLOCK) {
            // Without the lock, removing the marker is what takes it: of two
            // instances starting together, only one does.
            const std::string content = file_commands::read_all(fd);
            if (left_without_locks(fd, content) && file_commands::still_at(fd, entry.path()) &&
                ::unlink(entry.path().c_str()) == 0)
                tell_named_copies(content, copies);
        }
        ::close(fd);
    }
}

}  // namespace

std::vector<std::string> take_crashed_sessions(const std::vector<fs::path>& folders) {
    std::vector<std::string> copies;
    for (const fs::path& folder : folders) take_crashed_sessions_in(folder, copies);
    return copies;
}

}  // namespace recovery
