/*
 * Finds which process holds an flock on a given device and inode by scanning the system's lock
 * table line by line. Each matching line's file field is split into major and minor device numbers
 * (hex) and an inode (decimal). The first FLOCK entry that matches and has a positive pid gives
 * the holder. Its program name is read from /proc, and the host is this one.
 */
#include "ui/files/flock_holder.h"

#include <sys/sysmacros.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace file_commands {
namespace {

std::string program_of(int64_t pid) {
    // getline drops the newline the comm file ends with; if the process is gone, the name stays
    // "".
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// Reads a number in the given base from the whole of text.
template <class Number>
bool number_of(std::string_view text, int base, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    return error == std::errc() && stop == end;
}

}  // namespace

LockHolder flock_holder(dev_t device, ino_t inode) {
    // Lines as "1: FLOCK  ADVISORY  WRITE 4711 08:01:1234 0 EOF"; a waiting
    // lock has "->" before its kind.
    std::ifstream table("/proc/locks");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid_text, file;
        fields >> number >> kind >> mode >> access >> pid_text >> file;
        // A waiting lock has "->" in this field, so it is skipped as well.
        if (kind != "FLOCK") continue;
        const size_t first = file.find(':');
        const size_t second = file.find(':', first + 1);
        // The field needs two colons, as in "08:01:1234".
        if (second == std::string::npos) continue;
        const std::string_view text(file);
        unsigned major_number = 0;
        unsigned minor_number = 0;
        unsigned long long inode_number = 0;
        int64_t pid = 0;
        // For example, "fd:00:1234" gives major 253, minor 0 and inode 1234; any field that is not
        // wholly a number skips the line.
        if (!number_of(text.substr(0, first), 16, major_number) ||
            !number_of(text.substr(first + 1, second - first - 1), 16, minor_number) ||
            !number_of(text.substr(second + 1), 10, inode_number) || !number_of(pid_text, 10, pid))
            continue;
        if (pid > 0 && inode_number == inode && ::makedev(major_number, minor_number) == device)
            return {pid, program_of(pid), this_host()};
    }
    // If the table is unreadable or has no match, the holder has pid 0 (unknown).
    return {};
}

}  // namespace file_commands
