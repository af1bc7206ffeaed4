/*
 * Test doubles and process helpers for the file-command tests. ScriptedDialogs answers each dialog
 * from queues the test fills and records every call. LockHoldingProcess forks a child that takes a
 * project file's lock and obeys one-byte commands over two pipes. in_child runs a function in a
 * forked child and collects the string it returns through a pipe; run_as, run_refused,
 * run_without_privileges and run_as_in_a_sandbox wrap it with a user switch, refused calls or new
 * namespaces. DiskFull lowers the file-size soft limit while it lives.
 */
#include "tests/ui_files/file_commands_support.h"

#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "ui/files/posix_file_lock.h"

namespace file_testing {

// The question is recorded in shown and question_titles before the queue is checked, so an
// unscripted question is still visible. With no answer left it answers Cancel and is also listed
// in unexpected.
file_commands::Answer ScriptedDialogs::question(const std::string& text, const std::string& title) {
    shown.push_back("question: " + text);
    question_titles.push_back(title);
    if (answers.empty()) {
        unexpected.push_back("question: " + text);
        return file_commands::Answer::Cancel;
    }
    const file_commands::Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

// The call is recorded before the queue is read. An empty queue gives nullopt, as a cancelled
// chooser would, and is logged as unexpected; a queued nullopt is a scripted cancel and is not
// logged.
std::optional<std::filesystem::path> ScriptedDialogs::next_choice(const file_commands::FileChooser& chooser,
                                                                  const std::filesystem::path& folder,
                                                                  const std::string& name) {
    choosers.push_back({chooser.title, chooser.default_extension, folder, name});
    if (choices.empty()) {
        unexpected.push_back("chooser: " + chooser.title);
        return std::nullopt;
    }
    std::optional<std::filesystem::path> choice = choices.front();
    choices.pop_front();
    return choice;
}

std::optional<std::filesystem::path> ScriptedDialogs::choose_file_to_open(const file_commands::FileChooser& chooser,
                                                                          const std::filesystem::path& folder) {
    // Opening has no suggested name, so the recorded file_name is empty.
    return next_choice(chooser, folder, "");
}

std::optional<std::filesystem::path> ScriptedDialogs::choose_file_to_save(const file_commands::FileChooser& chooser,
                                                                          const std::filesystem::path& folder,
                                                                          const std::string& file_name) {
    return next_choice(chooser, folder, file_name);
}

// ---- A second process ----

namespace {

// Descriptors are gathered first and closed afterwards, so that the iterator's own descriptor on
// /proc/self/fd is not closed mid-walk. Descriptors 0 to 2 always stay; a name that does not parse
// leaves fd at -1 and is skipped.
void close_descriptors_but(std::initializer_list<int> kept) {
    std::vector<int> open;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const std::string name = entry.path().filename().string();
        int fd = -1;
        std::from_chars(name.data(), name.data() + name.size(), fd);
        if (fd > 2 && std::find(kept.begin(), kept.end(), fd) == kept.end()) open.push_back(fd);
    }
    for (const int fd : open) ::close(fd);
}

}  // namespace

bool become(uid_t user) {
    const passwd* entry = ::getpwuid(user);
    // Supplementary groups and the group are set before setuid, because an ordinary user can no
    // longer change them. A uid with no passwd entry fails.
    return entry && ::setgroups(0, nullptr) == 0 && ::setgid(entry->pw_gid) == 0 && ::setuid(user) == 0;
}

LockHoldingProcess::LockHoldingProcess(const std::filesystem::path& project_file, std::optional<uid_t> user,
                                       const std::vector<testing_support::Refusal>& refused) {
    // ready carries bytes from child to parent; command carries bytes from parent to child.
    int ready[2];
    int command[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(command) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        // The parent's descriptors go, so that no lock of the parent's lives
        // on in this process after the parent released it.
        close_descriptors_but({ready[1], command[0]});
        // Exiting with 1 closes ready[1] unwritten, so the parent's read gets end of file and
        // holds_ stays false.
        if ((user && !become(*user)) || (!refused.empty() && !testing_support::refuse_system_calls(refused)))
            ::_exit(1);
        file_commands::PosixFileLocks locks("other-morvanta");
        file_commands::LockAttempt attempt = locks.take(project_file);
        const char taken = attempt.lock ? 't' : 'n';
        (void)!::write(ready[1], &taken, 1);
        char how = 'r';
        // Each 's' makes the lock follow a save and is echoed back. Any other byte, or end of
        // file, ends the loop with how holding the last byte read, so end of file before any
        // command counts as 'r'.
        while (::read(command[0], &how, 1) == 1 && how == 's') {
            if (attempt.lock) attempt.lock->file_saved();
            (void)!::write(ready[1], &how, 1);
        }
        if (how == 'r') attempt.lock.reset();
        ::_exit(0);  // no clean-up: a crash leaves the lock file behind
    }
    ::close(ready[1]);
    ::close(command[0]);
    command_ = command[1];
    answer_ = ready[0];
    char taken = 'n';
    // The parent blocks here until the child reports whether it took the lock.
    if (pid_ > 0 && ::read(answer_, &taken, 1) == 1) holds_ = taken == 't';
}

// finish does nothing once command_ is -1, so an earlier release() or crash() is not repeated.
LockHoldingProcess::~LockHoldingProcess() { finish('r'); }

void LockHoldingProcess::follow_save() {
    char done = 's';
    // Waiting for the echo means the child's file_saved has run before follow_save returns.
    if (command_ < 0 || ::write(command_, &done, 1) != 1) return;
    (void)!::read(answer_, &done, 1);
}

void LockHoldingProcess::finish(char how) {
    if (command_ < 0) return;
    (void)!::write(command_, &how, 1);
    ::close(command_);
    ::close(answer_);
    command_ = -1;
    int status = 0;
    // Reaps the child so that it is gone when finish returns.
    if (pid_ > 0) ::waitpid(pid_, &status, 0);
}

// ---- Without privileges ----

namespace {

struct ChildOutcome {
    std::string text;
    bool ended_normally = false;
};

// Runs body in a child process; what it returned, and whether the child
// ended normally.
ChildOutcome in_child(const std::function<std::string()>& body) {
    int result[2];
    if (::pipe(result) != 0) return {"no pipe", false};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(result[0]);
        // write may take only part of the string, so the loop resumes at the offset written.
        const std::string outcome = body();
        for (size_t written = 0; written < outcome.size();) {
            const ssize_t n = ::write(result[1], outcome.data() + written, outcome.size() - written);
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(result[1]);
    ChildOutcome outcome;
    char buffer[4096];
    // Reading ends at end of file, which comes only after the child exits, because the parent
    // closed its own write end.
    for (ssize_t n; (n = ::read(result[0], buffer, sizeof buffer)) > 0;)
        outcome.text.append(buffer, static_cast<size_t>(n));
    ::close(result[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A signal or a nonzero exit gives false; text still holds whatever the child wrote before
    // ending.
    outcome.ended_normally = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
}

}  // namespace

std::string run_without_privileges(const std::filesystem::path& root, const std::function<std::string()>& body) {
    // A process that is not root already lacks the right to override permissions, so body runs
    // here.
    if (::geteuid() != 0) return body();
    const ChildOutcome outcome = in_child([&] {
        const uid_t nobody = 65534;
        (void)!::chown(root.c_str(), nobody, nobody);
        // lchown changes the owner of links themselves, not of the files they name.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            (void)!::lchown(entry.path().c_str(), nobody, nobody);
        return become(nobody) ? body() : std::string("could not become an ordinary user");
    });
    return outcome.ended_normally ? outcome.text : "the unprivileged child failed: " + outcome.text;
}

std::string run_as(uid_t user, const std::function<std::string()>& body) {
    // The child's exit state is dropped; only the text is returned.
    return in_child([&] { return become(user) ? body() : "could not become user " + decimal(user); }).text;
}

std::string run_in_child(const std::function<std::string()>& body) { return in_child(body).text; }

bool calls_can_be_refused() {
    // The answer is "refused" only if the child could install the refusal of flock before body
    // ran.
    return run_refused({{testing_support::Refused::Flock, ENOLCK}}, [] { return std::string("refused"); }) == "refused";
}

std::string run_refused(const std::vector<testing_support::Refusal>& refused,
                        const std::function<std::string()>& body) {
    return in_child([&] {
               return testing_support::refuse_system_calls(refused) ? body() : "the calls could not be refused";
           })
        .text;
}

namespace {

// The leading '-' tells run_as_in_a_sandbox that no sandbox was made.
std::string failed(const char* step) { return "-" + std::string(step) + ": " + std::strerror(errno); }

// Makes a process namespace of its own, and a mount namespace whose mounts
// stay its own, where its first process mounts that namespace's /proc and
// runs body as user. Answers "+" and what ran, or "-" and why no sandbox
// could be made.
std::string sandboxed(uid_t user, const std::function<std::string()>& body) {
    // A new PID namespace applies only to children made afterwards, so body runs in a further
    // child.
    if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) return failed("unshare");
    // Recursively private mounts keep the /proc mount below from reaching the parent's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return failed("private mounts");
    // The first process made after unshare is the new namespace's first.
    const auto first_process = [&]() -> std::string {
        if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
            return failed("mount /proc");
        // '+' means the sandbox was made, even if the user switch then failed.
        return "+" + (become(user) ? body() : "could not become user " + decimal(user));
    };
    return in_child(first_process).text;
}

}  // namespace

SandboxedRun run_as_in_a_sandbox(uid_t user, const std::function<std::string()>& body) {
    // unshare runs in an outer child, so the test process keeps its own namespaces.
    const std::string answer = in_child([&] { return sandboxed(user, body); }).text;
    // An empty answer means that neither child wrote anything, for example after a crash.
    if (answer.empty()) return {false, "the sandbox's process failed"};
    return {answer.front() == '+', answer.substr(1)};
}

// ---- A full disk ----

DiskFull::DiskFull() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    soft_limit_ = limit.rlim_cur;
    // SIGXFSZ is ignored first, so a write past the limit fails with EFBIG instead of ending the
    // process.
    previous_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops to 512 bytes; the hard limit stays, so the destructor may raise it
    // again.
    limit.rlim_cur = 512;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

DiskFull::~DiskFull() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // The saved soft limit is restored; the hard limit was never changed.
    limit.rlim_cur = soft_limit_;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, previous_handler_);
}

}  // namespace file_testing
