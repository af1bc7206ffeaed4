#include "ui/files/session_marker.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

#include "core/settings/temporary_files.h"
#include "ui/files/descriptor_io.h"

namespace recovery {
namespace {

namespace fs = std::filesystem;

constexpr const char* marker_prefix = "session_";
constexpr const char* marker_extension = ".marker";

// The lines after the owner's process id, up to an empty line or the end:
// the copies' paths. An unfinished last line names nothing.
std::vector<std::string> named_copies(int fd) {
    const std::string content = file_commands::read_all(fd);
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

}  // namespace

std::unique_ptr<SessionMarker> SessionMarker::create(const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
        if (folder.empty()) continue;
        std::error_code error;
        fs::create_directories(folder, error);
        const fs::path path = folder / (marker_prefix + std::to_string(::getpid()) + marker_extension);
        // Not cut on opening: a marker of this name that is held belongs to
        // another running instance (the same process number in another
        // namespace) and stays whole. Only a marker held here is written.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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
    std::string content = std::to_string(::getpid()) + "\n";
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

void take_crashed_sessions_in(const fs::path& folder, std::vector<std::string>& copies) {
    std::error_code error;
    if (folder.empty()) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(marker_prefix) || !name.ends_with(marker_extension)) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        // Held: a running instance's own marker.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && file_commands::still_at(fd, entry.path())) {
            const std::vector<std::string> named = named_copies(fd);
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
            // An empty copy was claimed but never written: nothing to tell;
            // a temporary file beside a copy is what a killed write left.
            for (const std::string& copy : named) {
                settings_io::remove_interrupted_temporaries(copy);
                if (!fs::is_regular_file(copy, ignored)) continue;
                if (fs::file_size(copy, ignored) > 0)
                    copies.push_back(copy);
                else
                    fs::remove(copy, ignored);
            }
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
