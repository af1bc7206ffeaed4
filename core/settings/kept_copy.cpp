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

// " (saved)" for the first copy, " (saved 2)" and so on for the others.
std::string copy_suffix(int number) {
    char digits[12] = " ";
    const auto end = number == 1 ? digits : std::to_chars(digits + 1, digits + sizeof digits, number).ptr;
    return " (saved" + std::string(digits, end) + ")";
}

bool is_copy_of(const std::string& name, const fs::path& file) {
    const std::string stem = file.stem().string();
    const std::string extension = file.extension().string();
    for (int number = 1; number <= most_copies; ++number)
        if (name == stem + copy_suffix(number) + extension) return true;
    return false;
}

}  // namespace

std::string keep_as_copy(const fs::path& target, const std::string& temporary) {
    const std::string stem = (target.parent_path() / target.stem()).string();
    const std::string extension = target.extension().string();
    for (int number = 1; number <= most_copies; ++number) {
        const std::string name = stem + copy_suffix(number) + extension;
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
    const bool exists = ::stat(file.c_str(), &opened) == 0;
    std::vector<fs::path> names{file};
    std::vector<fs::path> entries;
    const fs::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(it->path());
        // The file's other names in this folder: a copy may carry any of them.
        struct stat entry {};
        if (exists && it->path().filename() != file.filename() && ::stat(it->path().c_str(), &entry) == 0 &&
            entry.st_dev == opened.st_dev && entry.st_ino == opened.st_ino)
            names.push_back(it->path());
    }
    std::vector<fs::path> copies;
    for (const fs::path& entry : entries)
        if (std::any_of(names.begin(), names.end(),
                        [&](const fs::path& name) { return is_copy_of(entry.filename().string(), name); }))
            copies.push_back(entry);
    std::sort(copies.begin(), copies.end());
    return copies;
}

}  // namespace settings_io
