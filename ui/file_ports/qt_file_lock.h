#pragma once

#include "ui/files/file_lock.h"

// The program's file lock: QLockFile on the lock file beside the project
// (lock_file_path). Its age check is off (setStaleLockTime(0)): a project
// stays open for hours, and only a holder that no longer runs, or a lock file
// that names no holder and that nobody keeps locked, makes a lock stale.
// A file with more than one name is also guarded by records in
// records_folder (ui/files/held_file_records.h); none when it is empty.
class QtFileLocks : public file_commands::FileLocks {
public:
    explicit QtFileLocks(std::filesystem::path records_folder = {}) : records_folder_(std::move(records_folder)) {}
    file_commands::LockAttempt take(const std::filesystem::path& project_file) override;

private:
    std::filesystem::path records_folder_;
};
