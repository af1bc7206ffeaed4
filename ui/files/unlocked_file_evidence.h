#pragma once

#include <sys/stat.h>

#include <cstdint>

// What tells whether a lock file or a session marker that cannot be judged by
// its lock (nobody keeps it locked, or the file system has no flock) still
// belongs to somebody.
namespace file_commands {

// Whether some process runs under this number here; one of another user
// counts as running.
bool runs_here(int64_t pid);

// Whether a file was modified within a few seconds of now, either way (the
// clocks of a network file system's hosts differ a little): one being made
// may not have its content yet.
bool just_made(const struct stat& file);

}  // namespace file_commands
