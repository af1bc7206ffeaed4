// A second Morvanta for the lock tests: takes the program's lock on the
// project file named by its first argument and says "taken", or "refused: "
// and who holds it. With a second argument, a user id, it first becomes that
// user (when run by root). A line "saved" then has the lock follow a save that
// put a new file in its place (it answers "followed"); "release" releases the
// lock and ends it; anything else ends it at once, leaving the lock file
// behind as a crash would.
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "ui/main_window/main_window.h"

namespace {

bool become(const char* user_id) {
    uid_t user = 0;
    const char* end = user_id + std::strlen(user_id);
    const auto [stop, error] = std::from_chars(user_id, end, user);
    const passwd* entry = error == std::errc() && stop == end ? ::getpwuid(user) : nullptr;
    return entry && ::setgroups(0, nullptr) == 0 && ::setgid(entry->pw_gid) == 0 && ::setuid(user) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) return 2;
    if (argc == 3 && !become(argv[2])) return 2;
    MainWindow::FileLocks locks;
    file_commands::LockAttempt attempt = locks.take(argv[1]);
    std::cout << (attempt.lock ? std::string("taken") : "refused: " + describe_holder(attempt.holder)) << std::endl;
    std::string line;
    while (std::getline(std::cin, line) && line == "saved" && attempt.lock) {
        attempt.lock->file_saved();
        std::cout << "followed" << std::endl;
    }
    if (line != "release") std::_Exit(0);
    attempt.lock.reset();
    return 0;
}
