#include "core/settings/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

#include "core/settings/named_file.h"
#include "core/settings/temporary_files.h"
#include "core/settings/write_signals.h"

namespace settings_io {
namespace {

namespace fs = std::filesystem;

std::string system_message(int error) { return std::generic_category().message(error); }

// Makes the file open as fd hold exactly content, flushed to the disk; the
// errno of the failure or 0.
int write_all(int fd, const std::string& content) {
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::pwrite(fd, content.data() + written, content.size() - written, static_cast<off_t>(written));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        written += static_cast<size_t>(n);
    }
    if (::ftruncate(fd, static_cast<off_t>(content.size())) != 0) return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Gives the temporary file a name of its own beside target, one that no
// save takes for a leftover temporary file: "<stem> (saved)<extension>", or
// with a number where that is taken. Nothing is replaced. The name the whole
// content is under afterwards (the temporary one when no other could be made).
std::string keep_under_own_name(const fs::path& target, const std::string& temporary) {
    const std::string stem = (target.parent_path() / target.stem()).string();
    const std::string extension = target.extension().string();
    for (int number = 1; number <= 100; ++number) {
        char digits[12] = " ";
        const auto end = number == 1 ? digits : std::to_chars(digits + 1, digits + sizeof digits, number).ptr;
        const std::string name = stem + " (saved" + std::string(digits, end) + ")" + extension;
        if (::link(temporary.c_str(), name.c_str()) == 0) {
            ::unlink(temporary.c_str());
            return name;
        }
        if (errno != EEXIST) break;
    }
    return temporary;
}

// Writes content over target itself, so that every name of the file shows it.
// A failure once writing has begun may leave target incomplete: the whole
// content, in the temporary file, is then kept, and kept names it.
int write_in_place(const fs::path& target, const std::string& temporary, const std::string& content,
                   std::string& kept) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = write_all(fd, content);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) kept = keep_under_own_name(target, temporary);
    return error;
}

void flush_folder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string replace_file(const fs::path& path, const std::string& content) {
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
    // file renamed over it would leave them the old one; the temporary file
    // holds the whole content until that is done.
    const bool in_place = exists && existing.st_nlink > 1;
    std::string kept;
    if (error == 0 && in_place)
        error = write_in_place(target, temporary, content, kept);
    else if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (kept.empty() && (error != 0 || in_place)) ::unlink(temporary.c_str());
    if (lock_keeper >= 0) ::close(lock_keeper);
    if (error != 0 && !kept.empty())
        return cannot_write + system_message(error) + "\nIt may be incomplete now; its whole new content is in " + kept;
    if (error != 0) return cannot_write + system_message(error);
    flush_folder(target.parent_path());
    return {};
}

}  // namespace settings_io
