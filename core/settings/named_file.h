#pragma once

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

}  // namespace settings_io
