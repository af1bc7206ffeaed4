#include "core/settings/extended_attributes.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace settings_io {
namespace {

// What a call that fills a buffer gives, asked first for its size and again
// when it grew meanwhile; nothing, with errno set, when it fails.
std::optional<std::string> filled(const std::function<ssize_t(char* buffer, size_t size)>& fill) {
    for (;;) {
        const ssize_t size = fill(nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string buffer(static_cast<size_t>(size), '\0');
        const ssize_t n = fill(buffer.data(), buffer.size());
        if (n >= 0) {
            buffer.resize(static_cast<size_t>(n));
            return buffer;
        }
        if (errno != ERANGE) return std::nullopt;
    }
}

// The names a listing holds, each ended by a NUL; none on a file system
// without extended attributes.
std::optional<std::vector<std::string>> names_in(const std::function<ssize_t(char*, size_t)>& list) {
    const std::optional<std::string> listing = filled(list);
    if (!listing) {
        if (errno == ENOTSUP) return std::vector<std::string>{};
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (size_t start = 0; start < listing->size();) {
        const size_t end = listing->find('\0', start);
        names.push_back(listing->substr(start, end - start));
        start = end == std::string::npos ? listing->size() : end + 1;
    }
    return names;
}

}  // namespace

bool copy_extended_attributes(const std::filesystem::path& path, int fd) {
    const auto wanted = names_in([&](char* buffer, size_t size) { return ::llistxattr(path.c_str(), buffer, size); });
    const auto had = names_in([&](char* buffer, size_t size) { return ::flistxattr(fd, buffer, size); });
    if (!wanted || !had) return false;
    for (const std::string& name : *had)
        if (std::find(wanted->begin(), wanted->end(), name) == wanted->end() && ::fremovexattr(fd, name.c_str()) != 0)
            return false;
    for (const std::string& name : *wanted) {
        const std::optional<std::string> value =
            filled([&](char* buffer, size_t size) { return ::lgetxattr(path.c_str(), name.c_str(), buffer, size); });
        if (!value || ::fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0) return false;
    }
    return true;
}

}  // namespace settings_io
