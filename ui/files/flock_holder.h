#pragma once

#include <sys/types.h>

#include "ui/files/file_lock.h"

namespace file_commands {

// Who holds an flock on the file with this device and inode, as the system's
// table of locks (/proc/locks) names the process; pid 0 when it tells nobody,
// as for a process this one cannot see (another process namespace).
LockHolder flock_holder(dev_t device, ino_t inode);

}  // namespace file_commands
