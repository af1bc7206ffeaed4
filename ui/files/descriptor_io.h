#pragma once

#include <filesystem>
#include <string>

// Whole reads and writes on an open file, and whether it is still the file
// at its path, as the lock files, records and session markers need them.
namespace file_commands {

// Writes all of content at the file's position; false when a write fails.
bool write_all(int fd, const std::string& content);

// Everything the file holds, from its start; what was read before a failure.
std::string read_all(int fd);

// Whether fd is still the file at path: one removed (or replaced) by another
// process between our open and our lock is not.
bool still_at(int fd, const std::filesystem::path& path);

}  // namespace file_commands
