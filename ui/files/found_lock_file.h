#pragma once

#include <filesystem>
#include <optional>

#include "ui/files/file_lock.h"

namespace file_commands {

// What a taker makes of a lock file it found where it meant to make its own
// (lock_file_judgement.h): refused while
// somebody holds it; a stale one removed, and nothing returned: try again;
// one this user may not remove held through (hold_file_itself_alone), or,
// where this user may not read it either, not taken (LeftBehind); one this
// user may not read that a process this one cannot see may hold, neither
// removed nor taken (MayBeHeldUnseen).
std::optional<LockAttempt> settle_found_lock_file(const std::filesystem::path& project_file,
                                                  const std::filesystem::path& lock_file);

}  // namespace file_commands
