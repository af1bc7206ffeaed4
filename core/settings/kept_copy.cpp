/*
 * Keeps a written file under a numbered copy name beside its target, and finds such copies again.
 * keep_as_copy hard-links the temporary under the first free name, so an existing copy is never
 * replaced. copies_kept_for checks the named copy first and scans folders only when that is not a
 * kept copy, listing matches newest first. still_being_written asks whether another process holds
 * an exclusive flock on a copy.
 */
#include "core/settings/kept_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>

#include "core/settings/named_file.h"

namespace settings_io {
namespace {

namespace fs = std::filesystem;

// Bounds both the numbers tried when naming a copy and those matched when recognising one.
constexpr int most_copies = 100;

// The name of the number-th copy of file: "<stem> (saved)<extension>" for
// the first, "<stem> (saved 2)<extension>" and so on for the others.
std::string copy_name(const fs::path& file, int number) {
    // Only the leading space is set: for 1, end stays at digits and "a.xml" gives "a (saved).xml";
    // for 2, to_chars writes after the space, giving "a (saved 2).xml".
    char digits[12] = " ";
    const auto end = number == 1 ? digits : std::to_chars(digits + 1, digits + sizeof digits, number).ptr;
    return file.stem().string() + " (saved" + std::string(digits, end) + ")" + file.extension().string();
}

bool is_copy_of(const std::string& name, const fs::path& file) {
    for (int number = 1; number <= most_copies; ++number)
        if (name == copy_name(file, number)) return true;
    return false;
}

// Adds the copies in folder of the file's names there: the given ones, and
// any other entry that is the file (known when stat could tell it).
void add_copies_in(const fs::path& folder, std::vector<std::string> names, const struct stat& file, bool file_known,
                   std::vector<FoundCopy>& copies) {
    std::vector<FoundCopy> candidates;
    std::error_code error;
    // A listing error ends the scan silently, keeping what was found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        struct stat entry {};
        const bool known = ::stat(it->path().c_str(), &entry) == 0;
        // A hard link to the file gives it another name whose copies also count; such an entry is
        // never itself a candidate.
        if (file_known && known && same_file(entry, file))
            names.push_back(name);
        else if (known && S_ISREG(entry.st_mode) && name.find(" (saved") != std::string::npos)
            candidates.push_back({it->path(), entry.st_mtime});
    }
    // Matching waits until the folder is fully read, since a name of the file found late may be
    // the one a candidate was copied from.
    for (const FoundCopy& candidate : candidates)
        if (std::any_of(names.begin(), names.end(),
                        [&](const std::string& name) { return is_copy_of(candidate.path.filename().string(), name); }))
            copies.push_back(candidate);
}

fs::path folder_of(const fs::path& file) { return file.parent_path().empty() ? fs::path(".") : file.parent_path(); }

}  // namespace

std::string keep_as_copy(const fs::path& target, const std::string& temporary) {
    for (int number = 1; number <= most_copies; ++number) {
        const std::string name = (target.parent_path() / copy_name(target, number)).string();
        // link fails with EEXIST instead of replacing an entry, so the next number is tried; any
        // other failure gives "" and leaves the temporary in place.
        if (::link(temporary.c_str(), name.c_str()) == 0) {
            ::unlink(temporary.c_str());
            return name;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

NamedCopy named_copy_at(const fs::path& named, const fs::path& file) {
    struct stat copy {};
    // With lstat, a symbolic link at the named path is judged itself, as NotACopy, not by its
    // target.
    if (named.empty() || ::lstat(named.c_str(), &copy) != 0) return NamedCopy::Gone;
    struct stat opened {};
    const bool itself = ::stat(file.c_str(), &opened) == 0 && same_file(copy, opened);
    return S_ISREG(copy.st_mode) && !itself ? NamedCopy::Kept : NamedCopy::NotACopy;
}

KeptCopies copies_kept_for(const fs::path& file, const fs::path& named) {
    KeptCopies kept;
    kept.at_named = named_copy_at(named, file);
    if (kept.at_named == NamedCopy::Kept) return kept;
    struct stat opened {};
    const bool file_known = ::stat(file.c_str(), &opened) == 0;
    const fs::path target = final_target(file);
    std::vector<FoundCopy>& found = kept.found;
    add_copies_in(folder_of(file), {file.filename().string()}, opened, file_known, found);
    if (target != file) add_copies_in(folder_of(target), {target.filename().string()}, opened, file_known, found);
    const auto by_path = [](const FoundCopy& a, const FoundCopy& b) { return a.path < b.path; };
    std::sort(found.begin(), found.end(), by_path);
    // Two scanned folders can be the same folder; sorting by path lets unique drop the repeated
    // copies.
    found.erase(std::unique(found.begin(), found.end(),
                            [](const FoundCopy& a, const FoundCopy& b) { return a.path == b.path; }),
                found.end());
    // Stable, so copies with the same modification second stay in path order.
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundCopy& a, const FoundCopy& b) { return a.written > b.written; });
    return kept;
}

bool still_being_written(const fs::path& copy) {
    struct stat named {};
    if (::lstat(copy.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return false;
    const int fd = ::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    // Swapped for something else since it was looked at: not asked.
    struct stat opened {};
    // A shared non-blocking lock fails with EWOULDBLOCK only while another open file holds an
    // exclusive lock; a lock taken here is released by close.
    const bool held = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && same_file(opened, named) &&
                      ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}  // namespace settings_io
