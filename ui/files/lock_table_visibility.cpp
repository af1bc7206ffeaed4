#include "ui/files/lock_table_visibility.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

namespace file_commands {
namespace {

// The inode of the initial process namespace, fixed by the kernel
// (PROC_PID_INIT_INO).
constexpr ino_t initial_process_namespace = 0xEFFFFFFCU;

// How many numbers this process has, one in each process namespace from that
// of its /proc down to its own (the NSpid line of its status); 0 when it
// cannot be read.
int numbers_of_this_process() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("NSpid:", 0) != 0) continue;
        std::istringstream numbers(line.substr(6));
        int count = 0;
        for (long number = 0; numbers >> number;) ++count;
        return count;
    }
    return 0;
}

}  // namespace

bool lock_table_shows_every_process() {
    // One number: the /proc is of this process's own namespace. Where either
    // cannot be read, it cannot be told, and it counts as not: a lock file
    // then opens read-only rather than a running holder's being taken for
    // left behind.
    struct stat own_namespace {};
    return numbers_of_this_process() == 1 && ::stat("/proc/self/ns/pid", &own_namespace) == 0 &&
           own_namespace.st_ino == initial_process_namespace;
}

}  // namespace file_commands
