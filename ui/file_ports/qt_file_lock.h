#pragma once

#include "ui/files/file_lock.h"

// The program's file lock: QLockFile on the lock file beside the project
// (lock_file_path), taken only once its lock file is flocked by this process
// and made readable by all (ui/files/flocked_lock_file.h). Its age check is
// off (setStaleLockTime(0)): a project stays open for hours, and only a lock
// file of this host that nobody keeps locked is stale
// (ui/files/lock_file_judgement.h). One this user may not remove is kept
// locked. The file itself is locked too (ui/files/file_itself_lock.h).
class QtFileLocks : public file_commands::FileLocks {
public:
    file_commands::LockAttempt take(const std::filesystem::path& project_file) override;
};
