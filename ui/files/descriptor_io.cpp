/*
 * Loops over write and pread until every byte is handled, and compares device and inode numbers to
 * tell whether a path still names an open file.
 */
#include "ui/files/descriptor_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace file_commands {

bool write_all(int fd, const std::string& content) {
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes also counts as failure, so the loop cannot spin.
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

std::string read_all(int fd) {
    std::string content;
    char buffer[4096];
    ssize_t n = 0;
    // pread reads from offset 0 without moving the file position; a return of 0 (end) or -1 ends
    // the loop.
    for (off_t offset = 0; (n = ::pread(fd, buffer, sizeof buffer, offset)) > 0; offset += n)
        content.append(buffer, static_cast<size_t>(n));
    return content;
}

bool still_at(int fd, const std::filesystem::path& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

}  // namespace file_commands
