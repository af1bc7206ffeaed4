#pragma once

#include <sys/stat.h>

#include <filesystem>

namespace settings_io {

// The file a path finally names: symbolic links are followed, also to a file
// that does not exist yet, so that a write through a link reaches its target
// and the link itself stays. A chain that does not end (a loop) gives the
// path itself, which the system then refuses.
std::filesystem::path final_target(const std::filesystem::path& path);

// One spelling per file, for telling whether two paths name the same file:
// absolute, every link followed (in the folders too), "." and ".." resolved.
// The file itself need not exist.
std::filesystem::path resolved_file(const std::filesystem::path& path);

// Whether two stat results describe one file (any of its names).
inline bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace settings_io
