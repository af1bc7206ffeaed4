#include "tests/support/system_call_faults.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <map>

namespace testing_support {
namespace {

// The child tells where the work begins and ends by a call no work makes: an
// ioctl on no descriptor with a request of its own.
constexpr unsigned long marker_request = 0x4d565400;
enum Marker : unsigned long { WorkBegins = 1, WorkEnds = 2 };

void mark(Marker marker) { ::syscall(SYS_ioctl, -1, marker_request, static_cast<unsigned long>(marker)); }

bool is_marker(const __ptrace_syscall_info& info, unsigned long& which) {
    if (info.entry.nr != SYS_ioctl || static_cast<int>(info.entry.args[0]) != -1 ||
        info.entry.args[1] != marker_request)
        return false;
    which = info.entry.args[2];
    return true;
}

bool reaches_files(unsigned long long call) {
#if defined(__x86_64__)
    static constexpr std::array file_calls = {
        SYS_open,      SYS_openat,     SYS_creat,    SYS_close,    SYS_read,       SYS_pread64,   SYS_readv,
        SYS_write,     SYS_pwrite64,   SYS_writev,   SYS_fsync,    SYS_fdatasync,  SYS_ftruncate, SYS_truncate,
        SYS_fallocate, SYS_stat,       SYS_lstat,    SYS_fstat,    SYS_newfstatat, SYS_statx,     SYS_access,
        SYS_faccessat, SYS_faccessat2, SYS_link,     SYS_linkat,   SYS_unlink,     SYS_unlinkat,  SYS_rename,
        SYS_renameat,  SYS_renameat2,  SYS_mkdir,    SYS_mkdirat,  SYS_rmdir,      SYS_fchown,    SYS_fchmod,
        SYS_chown,     SYS_chmod,      SYS_fchownat, SYS_fchmodat, SYS_flock,      SYS_fcntl,     SYS_getdents64,
        SYS_readlink,  SYS_readlinkat, SYS_lseek,    SYS_dup,      SYS_dup2,       SYS_dup3,      SYS_symlink,
        SYS_symlinkat, SYS_mknod,      SYS_mknodat,
    };
    return std::find(file_calls.begin(), file_calls.end(), static_cast<long>(call)) != file_calls.end();
#else
    (void)call;
    return false;
#endif
}

// The sanitizers' runtimes probe memory by writing it to a pipe and expect
// only their own errors: a failed plain read or write there ends the runtime,
// not the work. Such calls are killed before, never failed.
bool may_fail(unsigned long long call) { return call != SYS_read && call != SYS_write; }

// A write at an offset, as files are written in place; no runtime makes one.
bool positional_write(unsigned long long call) {
#if defined(__x86_64__)
    return call == SYS_pwrite64;
#else
    (void)call;
    return false;
#endif
}

// Whether the call is one the fault counts.
bool counted_call(const Fault& fault, Calls counted, const __ptrace_syscall_info& info) {
    const unsigned long long call = info.entry.nr;
    if (fault.kind == Fault::Kind::Short) return positional_write(call) && info.entry.args[2] >= 2;
    return (counted == Calls::All || reaches_files(call)) && (fault.kind != Fault::Kind::Fail || may_fail(call));
}

// Makes the call the thread is entering not run (it then returns ENOSYS), or
// sets what the call it is leaving returns.
bool skip_call(pid_t thread) {
#if defined(__x86_64__)
    return ::ptrace(PTRACE_POKEUSER, thread, offsetof(struct user, regs.orig_rax), -1L) == 0;
#else
    (void)thread;
    return false;
#endif
}

// Makes the write the thread is entering take only length bytes.
bool set_length(pid_t thread, unsigned long long length) {
#if defined(__x86_64__)
    return ::ptrace(PTRACE_POKEUSER, thread, offsetof(struct user, regs.rdx), length) == 0;
#else
    (void)thread;
    (void)length;
    return false;
#endif
}

bool set_result(pid_t thread, long result) {
#if defined(__x86_64__)
    return ::ptrace(PTRACE_POKEUSER, thread, offsetof(struct user, regs.rax), result) == 0;
#else
    (void)thread;
    (void)result;
    return false;
#endif
}

// What a traced thread's memory holds at address: length bytes, fewer where
// it ends.
std::string memory_of(pid_t thread, unsigned long long address, size_t length) {
    std::string bytes(length, '\0');
    iovec local{bytes.data(), length};
    iovec remote{reinterpret_cast<void*>(address), length};
    const ssize_t n = ::process_vm_readv(thread, &local, 1, &remote, 1, 0);
    bytes.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return bytes;
}

// The NUL-ended string at address in a traced thread's memory.
std::string string_of(pid_t thread, unsigned long long address) {
    constexpr size_t page = 4096;
    std::string text;
    for (;;) {
        // A page at a time: the string may end just before memory does.
        const size_t to_page_end = page - address % page;
        const std::string part = memory_of(thread, address, to_page_end);
        const size_t end = part.find('\0');
        text += part.substr(0, end);
        if (end != std::string::npos || part.size() < to_page_end || text.size() > 16 * page) return text;
        address += to_page_end;
    }
}

// The absolute path a call of a traced thread reaches by the path at address,
// relative to the folder open as at (or the working folder).
std::string path_of(pid_t thread, unsigned long long at, unsigned long long address) {
    const std::string path = string_of(thread, address);
    if (path.starts_with('/')) return path;
    const int folder = static_cast<int>(at);
    const std::string proc = "/proc/" + std::to_string(thread);
    std::error_code ignored;
    const std::filesystem::path base = std::filesystem::read_symlink(
        folder == AT_FDCWD ? proc + "/cwd" : proc + "/fd/" + std::to_string(folder), ignored);
    return (base / path).lexically_normal().string();
}

// Records the calls on files a traced child makes: each call's entry is kept
// until it ends, and one that succeeded is recorded with what it reached,
// read from the child's memory.
class FileCallRecorder {
public:
    explicit FileCallRecorder(std::vector<FileCall>& calls) : calls_(calls) {}
    void entered(pid_t thread, const __ptrace_syscall_info& info) {
        entries_[thread] = {info.entry.nr,
                            {info.entry.args[0], info.entry.args[1], info.entry.args[2], info.entry.args[3],
                             info.entry.args[4], info.entry.args[5]}};
    }
    void left(pid_t thread, const __ptrace_syscall_info& info);

private:
    struct Entry {
        unsigned long long nr = 0;
        std::array<unsigned long long, 6> args{};
    };
    std::vector<FileCall>& calls_;
    std::map<pid_t, Entry> entries_;
};

void FileCallRecorder::left(pid_t thread, const __ptrace_syscall_info& info) {
    const auto found = entries_.find(thread);
    if (found == entries_.end()) return;
    const Entry entry = found->second;
    entries_.erase(found);
    if (info.exit.is_error) return;
    const auto result = static_cast<long long>(info.exit.rval);
    const std::array<unsigned long long, 6>& a = entry.args;
    using Kind = FileCall::Kind;
    FileCall call;
    call.fd = static_cast<int>(a[0]);
    switch (entry.nr) {
#if defined(__x86_64__)
    case SYS_open:
    case SYS_creat:
    case SYS_openat:
        call.kind = Kind::Open;
        call.fd = static_cast<int>(result);
        call.path = entry.nr == SYS_openat ? path_of(thread, a[0], a[1]) : path_of(thread, AT_FDCWD, a[0]);
        call.flags = entry.nr == SYS_creat  ? O_CREAT | O_WRONLY | O_TRUNC
                     : entry.nr == SYS_open ? static_cast<int>(a[1])
                                            : static_cast<int>(a[2]);
        break;
    case SYS_fcntl:
        if (a[1] != F_DUPFD && a[1] != F_DUPFD_CLOEXEC) return;
        [[fallthrough]];
    case SYS_dup:
    case SYS_dup2:
    case SYS_dup3:
        call.kind = Kind::Duplicate;
        call.fd = static_cast<int>(result);
        call.source = static_cast<int>(a[0]);
        break;
    case SYS_close: call.kind = Kind::Close; break;
    case SYS_write:
    case SYS_pwrite64:
        call.kind = Kind::Write;
        call.bytes = memory_of(thread, a[1], static_cast<size_t>(result));
        if (entry.nr == SYS_pwrite64) call.offset = static_cast<long long>(a[3]);
        break;
    case SYS_ftruncate:
        call.kind = Kind::Truncate;
        call.length = static_cast<long long>(a[1]);
        break;
    case SYS_fsync:
    case SYS_fdatasync: call.kind = Kind::Flush; break;
    case SYS_link:
    case SYS_rename:
        call.kind = entry.nr == SYS_link ? Kind::Link : Kind::Rename;
        call.path = path_of(thread, AT_FDCWD, a[0]);
        call.to = path_of(thread, AT_FDCWD, a[1]);
        break;
    case SYS_linkat:
    case SYS_renameat:
    case SYS_renameat2:
        call.kind = entry.nr == SYS_linkat ? Kind::Link : Kind::Rename;
        call.path = path_of(thread, a[0], a[1]);
        call.to = path_of(thread, a[2], a[3]);
        break;
    case SYS_unlink:
    case SYS_unlinkat:
        call.kind = Kind::Remove;
        call.path = entry.nr == SYS_unlink ? path_of(thread, AT_FDCWD, a[0]) : path_of(thread, a[0], a[1]);
        break;
    case SYS_read:
    case SYS_pread64:
        call.kind = Kind::Read;
        call.length = result;
        break;
#endif
    default: return;
    }
    calls_.push_back(std::move(call));
}

[[noreturn]] void run_traced_child(int out, const std::function<std::string()>& work) {
    // A group of its own, so that the tracer waits for no other child.
    ::setpgid(0, 0);
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
        const std::string why = std::string("untraceable: ") + std::strerror(errno);
        (void)!::write(out, why.data(), why.size());
        ::_exit(3);
    }
    ::raise(SIGSTOP);
    mark(WorkBegins);
    const std::string text = work();
    mark(WorkEnds);
    for (size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(out, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    ::_exit(0);
}

std::string read_all(int in) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(in, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    return text;
}

// Runs work in a traced child, striking its call-th counted call (none for
// 0); a recorder, where given, records every call on files it makes.
StruckRun run_traced(long call, Fault fault, Calls counted, const std::function<std::string()>& work,
                     FileCallRecorder* recorder) {
    StruckRun run;
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return run;
    ::fcntl(pipe_ends[1], F_SETPIPE_SZ, 1 << 20);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        run_traced_child(pipe_ends[1], work);
    }
    ::close(pipe_ends[1]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, __WALL) != child || !WIFSTOPPED(status)) {
        run.text = read_all(pipe_ends[0]);
        ::close(pipe_ends[0]);
        if (child > 0 && !WIFEXITED(status) && !WIFSIGNALED(status)) ::waitpid(child, &status, __WALL);
        return run;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE);
    ::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);

    bool counting = false;
    pid_t failing = 0;
    pid_t failing_next_write = 0;
    pid_t pausing = 0;
    for (;;) {
        const pid_t thread = ::waitpid(-child, &status, __WALL);
        if (thread < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (thread == child) break;
            continue;
        }
        if (!WIFSTOPPED(status)) continue;
        int deliver = WSTOPSIG(status);
        if (deliver == (SIGTRAP | 0x80)) {
            deliver = 0;
            __ptrace_syscall_info info{};
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, thread, sizeof info, &info) <= 0) {
            } else if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
                unsigned long which = 0;
                if (is_marker(info, which)) {
                    counting = which == WorkBegins;
                } else if (recorder) {
                    if (counting && reaches_files(info.entry.nr)) recorder->entered(thread, info);
                } else if (counting && thread == failing_next_write && positional_write(info.entry.nr)) {
                    // What the system did not take of a write, it refuses next.
                    failing_next_write = 0;
                    if (skip_call(thread)) failing = thread;
                } else if (counting && !run.struck && counted_call(fault, counted, info) && ++run.calls == call) {
                    run.struck = true;
                    switch (fault.kind) {
                    case Fault::Kind::Kill: ::kill(child, SIGKILL); break;
                    case Fault::Kind::Fail:
                        if (skip_call(thread)) failing = thread;
                        break;
                    case Fault::Kind::Short:
                        if (set_length(thread, info.entry.args[2] / 2) && fault.error != 0) failing_next_write = thread;
                        break;
                    case Fault::Kind::Pause:
                        if (fault.before) fault.before();
                        pausing = thread;
                        break;
                    }
                }
            } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && recorder) {
                recorder->left(thread, info);
            } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && thread == failing) {
                set_result(thread, -static_cast<long>(fault.error));
                failing = 0;
            } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && thread == pausing) {
                pausing = 0;
                if (fault.after) fault.after();
            }
        } else if (deliver == SIGTRAP && (status >> 16) != 0) {
            deliver = 0;  // a new thread is being made
        } else if (deliver == SIGSTOP) {
            deliver = 0;  // a new thread's first stop
        }
        ::ptrace(PTRACE_SYSCALL, thread, nullptr, deliver);
    }
    run.text = read_all(pipe_ends[0]);
    ::close(pipe_ends[0]);
    run.returned = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.returned) run.text.clear();
    return run;
}

}  // namespace

StruckRun run_striking(long call, Fault fault, Calls counted, const std::function<std::string()>& work) {
    return run_traced(call, fault, counted, work, nullptr);
}

bool record_file_calls(const std::function<std::string()>& work, std::vector<FileCall>& calls, std::string& why_not) {
#if !defined(__x86_64__)
    why_not = "recording system calls is only made on x86-64 here";
    return false;
#endif
    calls.clear();
    FileCallRecorder recorder(calls);
    const StruckRun run = run_traced(0, {}, Calls::FileCalls, work, &recorder);
    if (!run.returned) why_not = run.text.empty() ? "the traced child did not run" : run.text;
    return run.returned;
}

long sweep_system_calls(Fault fault, Calls counted, const std::function<void()>& prepare,
                        const std::function<std::string()>& work,
                        const std::function<void(long call, const StruckRun& run)>& check, std::string& why_not) {
#if !defined(__x86_64__)
    if (fault.kind == Fault::Kind::Fail || fault.kind == Fault::Kind::Short || counted == Calls::FileCalls) {
        why_not = "failing a system call is only made on x86-64 here";
        return -1;
    }
#endif
    for (long call = 1;; ++call) {
        prepare();
        const StruckRun run = run_striking(call, fault, counted, work);
        if (!run.struck && !run.returned) {
            why_not = run.text.empty() ? "the traced child did not run" : run.text;
            return -1;
        }
        check(call, run);
        if (!run.struck) return call - 1;
    }
}

}  // namespace testing_support
