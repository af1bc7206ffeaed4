#include "core/settings/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/settings/extended_attributes.h"
#include "core/settings/kept_copy.h"
#include "core/settings/named_file.h"
#include "core/settings/temporary_files.h"
#include "core/settings/unfinished_write.h"
#include "core/settings/write_signals.h"

namespace settings_io {
namespace {

namespace fs = std::filesystem;

std::string system_message(int error) { return std::generic_category().message(error); }

// Writes the bytes at offset, what the system took only in part again, so
// that a failure is told with its own reason (a full disk, a file-size
// limit); the errno of the failure or 0.
int write_at(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        bytes.remove_prefix(static_cast<size_t>(n));
        offset += n;
    }
    return 0;
}

// Writes content[from, end) at its own offsets in the file open as fd, a
// part at a time so that progress can be told; the errno of the failure or 0.
int write_from(int fd, const std::string& content, size_t from, const InPlaceSteps& steps = {}) {
    constexpr size_t part = 64 << 10;
    for (size_t written = from; written < content.size();) {
        const size_t length = std::min(part, content.size() - written);
        if (const int error = write_at(fd, {content.data() + written, length}, static_cast<off_t>(written)); error != 0)
            return error;
        written += length;
        if (steps) steps(InPlaceStep::WritingInPlace, written);
    }
    return 0;
}

// Makes the file open as fd hold exactly content, flushed to the disk; the
// errno of the failure or 0.
int write_all(int fd, const std::string& content) {
    if (const int error = write_from(fd, content, 0); error != 0) return error;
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

// Opens target for writing in place, only as the file that was checked: a
// name swapped since for a symbolic link or another file is not followed nor
// written. For reading too where this user may, so that its first byte can be
// told. The descriptor (opened tells what it is), or -1 with the reason in
// failure.
int open_checked(const fs::path& target, const struct stat& checked, struct stat& opened,
                 const std::string& cannot_write, std::string& failure) {
    // Not blocking on a FIFO put in its place.
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(target.c_str(), O_RDWR | flags);
    if (fd < 0 && errno == EACCES) fd = ::open(target.c_str(), O_WRONLY | flags);
    int error = errno;
    bool swapped = false;
    if (fd >= 0) {
        error = ::fstat(fd, &opened) == 0 ? 0 : errno;
        if (error == 0 && S_ISREG(opened.st_mode) && same_file(opened, checked)) return fd;
        swapped = error == 0;
        ::close(fd);
    } else {
        struct stat named {};
        swapped = !(::lstat(target.c_str(), &named) == 0 && same_file(named, checked));
    }
    failure = cannot_write + (swapped ? "another file or a link took its name while it was being saved; nothing "
                                        "was written."
                                      : system_message(error));
    return -1;
}

// Said by a failure after the file holds the new content.
constexpr std::string_view unconfirmed =
    "\nThe system could not confirm that the file reached the disk; its whole new content is kept in ";

// How far a write in place got, for what a failure leaves.
enum class InPlace {
    Untouched,  // the file holds the previous content
    Named,      // it holds the previous content and names the copy
    Marked,     // it holds part of the new content, marked and naming the copy
    Written,    // it holds the new content, not known to be on the disk
};

// The first byte of the file open as fd; nothing when it has none or this
// user may not read it.
std::optional<char> first_byte(int fd) {
    char byte = 0;
    if (::pread(fd, &byte, 1, 0) == 1) return byte;
    return std::nullopt;
}

// Writes content over target itself, so that every name of the file shows it.
// The temporary file (the whole content, flushed) is first given a visible
// name of its own, which stays until the file is whole again, and the file
// names it from before its first byte changes until it is whole and flushed
// (unfinished_write.h): the trailer's text stands past both the previous and
// the new content, where no write of the content reaches, and only its
// opening follows the content. "" or the failure.
std::string write_in_place(const fs::path& target, const struct stat& checked, const std::string& temporary,
                           const std::string& content, const std::string& cannot_write, const InPlaceSteps& steps) {
    steps(InPlaceStep::Opening, 0);
    std::string failure;
    struct stat opened {};
    const int fd = open_checked(target, checked, opened, cannot_write, failure);
    if (fd < 0) {
        ::unlink(temporary.c_str());
        return failure;
    }
    // The previous content ends at old_end; an empty file's trailer stands
    // past a first byte, so that the mark does not fall on it.
    const auto old_end = static_cast<size_t>(std::max(opened.st_size, off_t{1}));
    const size_t new_end = content.size();
    const size_t text_at = std::max(old_end, new_end) + UnfinishedTrailer::shortest_opening;
    const char mark = content.empty()
                          ? unfinished_mark
                          : mark_between(opened.st_size > 0 ? first_byte(fd) : std::nullopt, content.front());
    std::error_code ignored;
    // The trailer names the copy, whose name is the file's with " (saved N)" added.
    const size_t trailer_end =
        UnfinishedTrailer(fs::absolute(target, ignored).string() + " (saved 100)", mark, text_at).end();
    int error = content.empty() ? 0 : reserve_room(fd, trailer_end);
    std::string kept;
    if (error == 0) {
        kept = keep_as_copy(target, temporary);
        if (kept.empty()) error = errno;
    }
    // The copy's name outlasts a power cut before the file is touched.
    if (error == 0) flush_folder(target.parent_path());
    InPlace reached = InPlace::Untouched;
    const UnfinishedTrailer trailer(fs::absolute(kept, ignored), mark, text_at);
    if (error == 0 && !content.empty()) {
        // Named first, flushed, then marked: the previous content stays whole
        // until the mark stands, and the trailer is on the disk before it.
        error = write_at(fd, trailer.after(old_end), static_cast<off_t>(old_end));
        if (error == 0 && ::fdatasync(fd) != 0) error = errno;
        if (error == 0) error = write_at(fd, std::string_view(&mark, 1), 0);
        if (error == 0) {
            reached = InPlace::Marked;
            error = ::fdatasync(fd) == 0 ? 0 : errno;
        } else if (::ftruncate(fd, opened.st_size) != 0) {
            reached = InPlace::Named;
        }
    }
    if (error == 0) {
        // The trailer's opening first, where the new content will end, then
        // everything but the first byte, flushed; then the first byte, which
        // makes the file whole; then the trailer goes.
        const bool marked = reached == InPlace::Marked;
        if (marked) error = write_at(fd, trailer.opening_after(new_end), static_cast<off_t>(new_end));
        if (error == 0) error = write_from(fd, content, marked ? 1 : 0, steps);
        if (error == 0 && ::fsync(fd) != 0) error = errno;
        if (error == 0 && marked) {
            error = write_at(fd, std::string_view(content.data(), 1), 0);
            if (error == 0) reached = InPlace::Written;
        }
        if (error == 0 && ::fsync(fd) != 0) error = errno;
        if (error == 0 && ::ftruncate(fd, static_cast<off_t>(new_end)) != 0) error = errno;
        if (error == 0 && ::fsync(fd) != 0) error = errno;
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) {
        ::unlink(kept.c_str());
        return {};
    }
    switch (reached) {
    case InPlace::Untouched:
        // The file holds what it held: a copy would only mislead.
        ::unlink((kept.empty() ? temporary : kept).c_str());
        return cannot_write + system_message(error);
    case InPlace::Named:
        // The trailer could not be cut off again: the copy it names stays.
        return cannot_write + system_message(error) + "\nIt still holds what it held; its whole new content is in " +
               kept;
    case InPlace::Marked:
        return cannot_write + system_message(error) +
               "\nIt holds only part of this save now and will not open as it is; its whole new content is in " + kept;
    case InPlace::Written: break;
    }
    return cannot_write + system_message(error) + std::string(unconfirmed) + kept;
}

}  // namespace

std::string replace_file(const fs::path& path, const std::string& content) {
    return replace_file(path, content, [](InPlaceStep, size_t) {});
}

bool written_unconfirmed(std::string_view failure) { return failure.find(unconfirmed) != std::string_view::npos; }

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
    bool kept_whole = true;
    if (exists) {
        // The new file takes the place of the old one with its owner, group,
        // permissions, ACL entries and extended attributes, where the process
        // may give it them; where it may not, the file is written in place.
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
            (void)::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
            struct stat made {};
            kept_whole = ::fstat(fd, &made) == 0 && made.st_uid == existing.st_uid && made.st_gid == existing.st_gid;
        }
        if (::fchmod(fd, existing.st_mode & 07777) != 0) error = errno;
        if (error == 0 && kept_whole) kept_whole = copy_extended_attributes(target, fd);
    }
    if (error == 0) error = write_all(fd, content);
    if (::close(fd) != 0 && error == 0) error = errno;
    // A file with other names (hard links) is written in place, for a new
    // file renamed over it would leave them the old one; so is a file whose
    // owner, group, ACL or attributes a new file could not have, for it would
    // take from others what they may do with it (another user's file, which
    // in a folder with the sticky bit, as shared folders have, the rename
    // would not even be allowed; a group the owner is not in).
    const bool in_place = exists && (existing.st_nlink > 1 || !kept_whole);
    std::string failure;
    if (error == 0 && in_place) {
        failure = write_in_place(target, existing, temporary, content, cannot_write, steps);
    } else if (error != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) {
        if (error == 0) error = errno;
        ::unlink(temporary.c_str());
        failure = cannot_write + system_message(error);
    }
    if (lock_keeper >= 0) ::close(lock_keeper);
    if (!failure.empty()) return failure;
    flush_folder(target.parent_path());
    return {};
}

}  // namespace settings_io
