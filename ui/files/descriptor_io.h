#pragma once

#include <string>

// Whole reads and writes on an open file, as the lock files, records and
// session markers need them.
namespace file_commands {

// Writes all of content at the file's position; false when a write fails.
bool write_all(int fd, const std::string& content);

// Everything the file holds, from its start; what was read before a failure.
std::string read_all(int fd);

}  // namespace file_commands
