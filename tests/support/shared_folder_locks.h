#pragma once

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>

// The stale locks another user leaves in a folder two users share, as the
// lock tests with and without Qt meet them: who leaves and who takes them,
// how they are left, and the shared folder.
namespace shared_folder_locks {

inline constexpr uid_t left_by = 65534;  // nobody
inline constexpr uid_t taker_user = 1;   // daemon

enum class Left {
    ByACrash,
    ByACrashWhoseNumberNowRunsAnother,  // the lock file names an unrelated process that runs
    EmptiedByAPowerFailure,
};

struct Case {
    const char* name;
    std::filesystem::perms folder;
    Left left;
    bool file_exists;
};

inline constexpr std::filesystem::perms sticky = std::filesystem::perms::all | std::filesystem::perms::sticky_bit;

inline constexpr Case cases[] = {
    {"sticky folder", sticky, Left::ByACrash, true},
    {"folder open to all", std::filesystem::perms::all, Left::ByACrash, true},
    {"sticky folder, a new save target", sticky, Left::ByACrash, false},
    {"sticky folder, a lock file that names nobody", sticky, Left::EmptiedByAPowerFailure, true},
    {"sticky folder, the crashed holder's number now runs another process", sticky,
     Left::ByACrashWhoseNumberNowRunsAnother, true},
};

// Lets the two users reach what lies below these folders.
inline void let_others_reach(std::initializer_list<std::filesystem::path> folders) {
    namespace fs = std::filesystem;
    for (const fs::path& folder : folders)
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
}

// The shared folder as the case has it, holding plan (which every user may
// write) when the case's file exists.
inline void make_shared_folder(const std::filesystem::path& folder, const std::filesystem::path& plan, const Case& c) {
    namespace fs = std::filesystem;
    fs::create_directory(folder);
    fs::permissions(folder, c.folder);
    if (!c.file_exists) return;
    std::ofstream(plan) << "plan";
    fs::permissions(plan, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
}

}  // namespace shared_folder_locks
