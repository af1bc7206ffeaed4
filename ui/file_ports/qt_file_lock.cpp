#include "ui/file_ports/qt_file_lock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cstdlib>
#include <system_error>

#include "ui/files/file_itself_lock.h"
#include "ui/files/lock_file_judgement.h"

namespace {

using file_commands::LockAttempt;
using file_commands::LockFileJudgement;

class QtHeldLock : public file_commands::HeldLock {
public:
    QtHeldLock(std::filesystem::path project_file, std::unique_ptr<QLockFile> lock)
        : project_file_(std::move(project_file)), lock_(std::move(lock)) {}
    const std::filesystem::path& project_file() const override { return project_file_; }

private:
    std::filesystem::path project_file_;
    std::unique_ptr<QLockFile> lock_;  // unlocks and removes the lock file when destroyed
};

QString native(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

// Whether a lock file found is left behind. One that names no holder (emptied
// by a power failure, or written by something else) may be one QLockFile has
// just made and not yet written or locked: it is left behind once older than
// a few seconds.
bool left_behind(const LockFileJudgement& judged, const std::filesystem::path& lock_file) {
    switch (judged.verdict()) {
    case LockFileJudgement::Verdict::Held: return false;
    case LockFileJudgement::Verdict::HolderGone:
    case LockFileJudgement::Verdict::Vanished: return true;
    case LockFileJudgement::Verdict::NamesNobody: break;
    }
    const QFileInfo info(native(lock_file));
    return std::abs(info.lastModified().msecsTo(QDateTime::currentDateTimeUtc())) >= 3000;
}

std::string cannot_create(const std::filesystem::path& lock_file, std::errc error) {
    return "Cannot create " + lock_file.string() + ": " + std::make_error_code(error).message();
}

}  // namespace

LockAttempt QtFileLocks::take(const std::filesystem::path& project_file) {
    const std::filesystem::path lock_file = file_commands::lock_file_path(project_file);
    LockAttempt attempt;
    for (int round = 0; round < 2; ++round) {
        auto lock = std::make_unique<QLockFile>(native(lock_file));
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            attempt.outcome = LockAttempt::Outcome::Taken;
            attempt.lock = std::make_unique<QtHeldLock>(project_file, std::move(lock));
            return file_commands::hold_file_itself(std::move(attempt), project_file);
        }
        switch (lock->error()) {
        case QLockFile::LockFailedError: {
            // QLockFile removes a lock file it finds stale by its process
            // number alone when nobody holds it; the rest is judged here.
            LockFileJudgement judged(lock_file);
            attempt.outcome = LockAttempt::Outcome::HeldElsewhere;
            attempt.holder = judged.holder();
            if (!left_behind(judged, lock_file)) return attempt;
            if (!judged.remove()) return file_commands::hold_file_itself_alone(project_file, judged.keep(project_file));
            break;  // removed: try again
        }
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
    return attempt;
}
