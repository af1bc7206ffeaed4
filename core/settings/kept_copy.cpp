#include "core/settings/kept_copy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>

namespace settings_io {
namespace {

namespace fs = std::filesystem;

constexpr int most_copies = 100;

// The name of the number-th copy of file: "<stem> (saved)<extension>" for
// the first, "<stem> (saved 2)<extension>" and so on for the others.
std::string copy_name(const fs::path& file, int number) {
    char digits[12] = " ";
    const auto end = number == 1 ? digits : std::to_chars(digits + 1, digits + sizeof digits, number).ptr;
    return file.stem().string() + " (saved" + std::string(digits, end) + ")" + file.extension().string();
}

bool is_copy_of(const std::string& name, const fs::path& file) {
    for (int number = 1; number <= most_copies; ++number)
        if (name == copy_name(file, number)) return true;
    return false;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

std::string keep_as_copy(const fs::path& target, const std::string& temporary) {
    for (int number = 1; number <= most_copies; ++number) {
        const std::string name = (target.parent_path() / copy_name(target, number)).string();
        if (::link(temporary.c_str(), name.c_str()) == 0) {
            ::unlink(temporary.c_str());
            return name;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

std::vector<fs::path> kept_copies_beside(const fs::path& file) {
    struct stat opened {};
    // Only a file with other names is looked for under them.
    const bool other_names = ::stat(file.c_str(), &opened) == 0 && opened.st_nlink > 1;
    std::vector<fs::path> names{file};
    std::vector<fs::path> candidates;
    const fs::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().find(" (saved") != std::string::npos) candidates.push_back(it->path());
        struct stat entry {};
        if (other_names && it->path().filename() != file.filename() && ::stat(it->path().c_str(), &entry) == 0 &&
            same_file(entry, opened))
            names.push_back(it->path());
    }
    std::vector<fs::path> copies;
    for (const fs::path& candidate : candidates)
        if (std::any_of(names.begin(), names.end(),
                        [&](const fs::path& name) { return is_copy_of(candidate.filename().string(), name); }))
            copies.push_back(candidate);
    std::sort(copies.begin(), copies.end());
    return copies;
}

}  // namespace settings_io
