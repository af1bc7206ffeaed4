#include "core/settings/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "core/settings/kept_copy.h"
#include "core/settings/named_file.h"
#include "core/settings/temporary_files.h"
#include "core/settings/write_signals.h"

namespace settings_io {
namespace {

namespace fs = std::filesystem;

std::string system_message(int error) { return std::generic_category().message(error); }

// Makes the file open as fd hold exactly content, flushed to the disk, telling
// steps how far the write has come; the errno of the failure or 0.
int write_all(int fd, const std::string& content, const InPlaceSteps& steps = {}) {
    // A part at a time, so that progress can be told.
    constexpr size_t part = 64 << 10;
    size_t written = 0;
    while (written < content.size()) {
        const size_t length = std::min(part, content.size() - written);
        const ssize_t n = ::pwrite(fd, content.data() + written, length, static_cast<off_t>(written));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        written += static_cast<size_t>(n);
        if (steps) steps(InPlaceStep::WritingInPlace, written);
    }
    if (::ftruncate(fd, static_cast<off_t>(content.size())) != 0) return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

void flush_folder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Reserves the room length bytes need in the file open as fd, without
// changing what it holds, so that a disk without that room fails now; the
// errno, or 0. A file system that cannot reserve leaves it to the write.
int reserve_room(int fd, size_t length) {
    if (length == 0) return 0;
    int result = 0;
    while ((result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length))) != 0 && errno == EINTR) {
    }
    if (result == 0 || errno == EOPNOTSUPP || errno == ENOSYS) return 0;
    return errno;
}

// Writes content over target itself, so that every name of the file shows it,
// and takes the temporary file (the whole content, flushed) away. Until the
// write is complete and flushed, the temporary file stays under a visible
// name of its own, which kept names while it is left.
int write_in_place(const fs::path& target, const std::string& temporary, const std::string& content, std::string& kept,
                   const InPlaceSteps& steps) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    int error = fd < 0 ? errno : reserve_room(fd, content.size());
    if (error == 0) {
        steps(InPlaceStep::RoomReserved, 0);
        kept = keep_as_copy(target, temporary);
        if (kept.empty()) error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
    } else {
        // The copy's name outlasts a power cut before the file is touched.
        flush_folder(target.parent_path());
        steps(InPlaceStep::CopyKept, 0);
        error = write_all(fd, content, steps);
    }
    if (fd >= 0 && ::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) {
        steps(InPlaceStep::WrittenInPlace, content.size());
        ::unlink(kept.c_str());
        kept.clear();
    }
    return error;
}

}  // namespace

std::string replace_file(const fs::path& path, const std::string& content) {
    return replace_file(path, content, [](InPlaceStep, size_t) {});
}

std::string replace_file(const fs::path& path, const std::string& content, const InPlaceSteps& steps) {
    const fs::path target = final_target(path);
    const std::string cannot_write = "Cannot write " + target.string() + ": ";
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // Only a target that is not there yet is made; any other reason not to
    // reach it (a loop of links, a file standing for a folder) is refused.
    if (!exists && errno != ENOENT) return cannot_write + system_message(errno);
    if (exists) {
        if (S_ISDIR(existing.st_mode)) return cannot_write + system_message(EISDIR);
        if (!S_ISREG(existing.st_mode)) return cannot_write + "it is not a regular file.";
        // The system's reason first (a read-only file system); a file kept
        // read-only is not replaced, not even by a user who could.
        if (::access(target.c_str(), W_OK) != 0) return cannot_write + system_message(errno);
        if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return cannot_write + system_message(EACCES);
    }

    // From the first temporary file to the last, an interrupted save leaves
    // none: a request to end the process waits until this one is gone.
    WriteSignalsHeld signals_wait;
    remove_interrupted_temporaries(target);
    std::string temporary;
    const int fd = create_temporary_beside(target, exists ? S_IRUSR | S_IWUSR : 0666, temporary);
    if (fd < 0) return "Cannot create a temporary file beside " + target.string() + ": " + system_message(errno);
    // The lock on the temporary file lasts until it is renamed or removed,
    // beyond the close that reports the last write errors.
    const int lock_keeper = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    int error = 0;
    if (exists) {
        // The new file takes the place of the old one with its permissions and,
        // where the process may, its owner (else at least its group).
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
        if (::fchmod(fd, existing.st_mode & 07777) != 0) error = errno;
    }
    if (error == 0) error = write_all(fd, content);
    if (::close(fd) != 0 && error == 0) error = errno;
    // A file with other names (hard links) is written in place, for a new
    // file renamed over it would leave them the old one.
    const bool in_place = exists && existing.st_nlink > 1;
    std::string kept;
    if (error == 0 && in_place) {
        error = write_in_place(target, temporary, content, kept, steps);
    } else if (error != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) {
        if (error == 0) error = errno;
        ::unlink(temporary.c_str());
    }
    if (lock_keeper >= 0) ::close(lock_keeper);
    if (error != 0 && !kept.empty())
        return cannot_write + system_message(error) + "\nIt may be incomplete now; its whole new content is in " + kept;
    if (error != 0) return cannot_write + system_message(error);
    flush_folder(target.parent_path());
    return {};
}

}  // namespace settings_io
