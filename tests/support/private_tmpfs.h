#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>

namespace testing_support {

// In a child process: a tmpfs (options as mount takes them) mounted at
// mount_point in a mount namespace of its own; false where there is none.
inline bool mount_tmpfs(const std::filesystem::path& mount_point, const char* options) {
    const int namespaces = ::geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
    return ::unshare(namespaces) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, options) == 0;
}

}  // namespace testing_support
