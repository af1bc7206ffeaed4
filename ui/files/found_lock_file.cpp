#include "ui/files/found_lock_file.h"

#include "ui/files/file_itself_lock.h"
#include "ui/files/lock_file_judgement.h"

namespace file_commands {

std::optional<LockAttempt> settle_found_lock_file(const std::filesystem::path& project_file,
                                                  const std::filesystem::path& lock_file) {
    LockFileJudgement judged(lock_file);
    if (judged.verdict() == LockFileJudgement::Verdict::Held) {
        LockAttempt refused;
        refused.outcome = LockAttempt::Outcome::HeldElsewhere;
        refused.holder = judged.holder();
        return refused;
    }
    if (judged.remove()) return std::nullopt;
    return hold_file_itself_alone(project_file, judged.keep(project_file));
}

}  // namespace file_commands
