#include "ui/file_ports/qt_file_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <optional>
#include <system_error>

#include "ui/files/file_itself_lock.h"
#include "ui/files/flocked_lock_file.h"
#include "ui/files/found_lock_file.h"

namespace {

using file_commands::FlockedLockFile;
using file_commands::LockAttempt;

class QtHeldLock : public file_commands::HeldLock {
public:
    QtHeldLock(std::filesystem::path project_file, std::unique_ptr<QLockFile> lock,
               std::unique_ptr<FlockedLockFile> flocked)
        : project_file_(std::move(project_file)), lock_(std::move(lock)), flocked_(std::move(flocked)) {}
    ~QtHeldLock() override {
        // The lock file goes while still locked: another instance that found
        // it unlocked would take it over, and QLockFile, which removes by
        // name, would then remove that instance's lock file.
        lock_.reset();
    }
    const std::filesystem::path& project_file() const override { return project_file_; }

private:
    std::filesystem::path project_file_;
    std::unique_ptr<QLockFile> lock_;  // unlocks and removes the lock file when destroyed
    std::unique_ptr<FlockedLockFile> flocked_;
};

QString native(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

std::string cannot_create(const std::filesystem::path& lock_file, std::errc error) {
    return "Cannot create " + lock_file.string() + ": " + std::make_error_code(error).message();
}

// A lock QLockFile reports taken, once its lock file is flocked by this process.
LockAttempt taken_once_flocked(const std::filesystem::path& project_file, const std::filesystem::path& lock_file,
                               std::unique_ptr<QLockFile> lock) {
    auto flocked = std::make_unique<FlockedLockFile>(lock_file);
    LockAttempt attempt;
    if (!flocked->held()) {
        // The process that keeps it locked holds it; releasing the QLockFile
        // removes the lock file made for this one.
        attempt.outcome = LockAttempt::Outcome::HeldElsewhere;
        attempt.holder = flocked->keeper();
        return attempt;
    }
    attempt.outcome = LockAttempt::Outcome::Taken;
    attempt.lock = std::make_unique<QtHeldLock>(project_file, std::move(lock), std::move(flocked));
    return file_commands::hold_file_itself(std::move(attempt), project_file);
}

}  // namespace

LockAttempt QtFileLocks::take(const std::filesystem::path& project_file) {
    const std::filesystem::path lock_file = file_commands::lock_file_path(project_file);
    for (int round = 0; round < 2; ++round) {
        auto lock = std::make_unique<QLockFile>(native(lock_file));
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) return taken_once_flocked(project_file, lock_file, std::move(lock));
        LockAttempt attempt;
        switch (lock->error()) {
        case QLockFile::LockFailedError:
            // QLockFile removes a lock file it finds stale by its process
            // number alone when nobody holds it; the rest is judged here.
            if (std::optional<LockAttempt> settled = file_commands::settle_found_lock_file(project_file, lock_file))
                return std::move(*settled);
            continue;  // removed: try again
        case QLockFile::PermissionError:
            attempt.outcome = LockAttempt::Outcome::NotPossible;
            attempt.reason = cannot_create(lock_file, std::errc::permission_denied);
            return attempt;
        case QLockFile::NoError:
        case QLockFile::UnknownError:
            attempt.outcome = LockAttempt::Outcome::NotPossible;
            attempt.reason = QFileInfo(native(lock_file.parent_path())).isDir()
                                 ? "Cannot create " + lock_file.string()
                                 : cannot_create(lock_file, std::errc::no_such_file_or_directory);
            return attempt;
        }
    }
    LockAttempt raced;
    raced.outcome = LockAttempt::Outcome::HeldElsewhere;
    return raced;
}
