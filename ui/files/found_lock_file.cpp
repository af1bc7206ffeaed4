/*
 * Decides what to do with a lock file found where a taker meant to make its own, by judging it
 * through LockFileJudgement. If someone holds it, or an unseen process may, the taker is refused;
 * a stale one is removed, and the empty result tells the caller to try again. Otherwise the
 * project file is held through the kept stale lock file, or refused with the owner named when it
 * is unreadable.
 */
#include "ui/files/found_lock_file.h"

#include <pwd.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ui/files/file_itself_lock.h"
#include "ui/files/lock_file_judgement.h"

namespace file_commands {
namespace {

// The user's name, else "user <uid>".
std::string user_name(uid_t user) {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it suggests no size, so 16384 bytes are used instead.
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found) return found->pw_name;
    // getpwuid_r returns 0 with found left null when no entry exists, giving for example "user
    // 1000".
    return "user " + std::to_string(user);
}

// Not taken for a lock file this user may not read: whose it is, and where.
LockAttempt refused_by_unreadable(LockAttempt::Outcome outcome, const LockFileJudgement& judged,
                                  const std::filesystem::path& lock_file) {
    LockAttempt refused;
    refused.outcome = outcome;
    refused.unreadable = {user_name(judged.owner()), lock_file};
    return refused;
}

}  // namespace

std::optional<LockAttempt> settle_found_lock_file(const std::filesystem::path& project_file,
                                                  const std::filesystem::path& lock_file) {
    using Verdict = LockFileJudgement::Verdict;
    LockFileJudgement judged(lock_file);
    if (judged.verdict() == Verdict::Held) {
        LockAttempt refused;
        refused.outcome = LockAttempt::Outcome::HeldElsewhere;
        refused.holder = judged.holder();
        return refused;
    }
    if (judged.verdict() == Verdict::MayBeHeldUnseen)
        return refused_by_unreadable(LockAttempt::Outcome::MayBeHeldUnseen, judged, lock_file);
    // Held and MayBeHeldUnseen return first, so neither is ever removed. Vanished counts as
    // removed here, because still_there is false without a descriptor.
    if (judged.remove()) return std::nullopt;
    // Only HolderGone and NamesNobody reach keep, and those are the verdicts whose descriptor
    // stays open to be kept.
    if (judged.verdict() != Verdict::Unreadable) return hold_file_itself_alone(project_file, judged.keep(project_file));
    return refused_by_unreadable(LockAttempt::Outcome::LeftBehind, judged, lock_file);
}

}  // namespace file_commands
