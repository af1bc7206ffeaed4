#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs a piece of work in a child process traced by this one (ptrace) and
// strikes one of the system calls it makes, as strace's fault injection does:
// the process is killed just before the call, the call is skipped and fails
// with an error, a write takes only part of its bytes, or the work waits at
// the call while something else happens. Sweeping the struck call over every
// call the work makes shows what an interruption at any moment leaves, not
// only at a few chosen points.
namespace testing_support {

struct Fault {
    enum class Kind {
        Kill,   // SIGKILL, before the call runs
        Fail,   // the call does not run and returns error (x86-64 only);
                // plain reads and writes are not failed (the sanitizers'
                // runtimes make them to probe memory)
        Short,  // a positional write (pwrite) of two bytes or more writes
                // only the first half of them, as the system does at a
                // file-size limit or a full disk; the same thread's next
                // positional write then fails with error, unless error is 0
                // (x86-64 only). Only such writes are counted.
        Pause,  // the work waits at the call: before runs in this process
                // just before the call, after once it has returned
    };
    Kind kind = Kind::Kill;
    int error = 0;
    std::function<void()> before = {};
    std::function<void()> after = {};
};

struct StruckRun {
    // The work made the struck call (and was killed there, or saw it fail).
    bool struck = false;
    // The work returned; text is what it returned.
    bool returned = false;
    std::string text;
    // The counted calls the work made: up to the struck one, when it was struck.
    long calls = 0;
};

// Which system calls count: all, or only those that reach files (open, read,
// write, flush, truncate, name, link, remove, lock, stat and the like). A
// sweep that must meet every moment of a file's change counts file calls:
// the others change nothing a kill leaves, and under the sanitizers their
// number varies from run to run (memory is mapped as the layout falls).
enum class Calls { All, FileCalls };

// Runs work in a traced child process and strikes the call-th (from 1) of the
// counted system calls it makes, in any of its threads; the calls the child
// makes before and after the work are not counted. The work's text should be
// short (a pipe carries it). Empty text and returned false when this system
// lets no process be traced (then why is in text).
StruckRun run_striking(long call, Fault fault, Calls counted, const std::function<std::string()>& work);

// Strikes each counted call of work in turn: before every run prepare is
// called, after it check; ends with the first run that made fewer calls.
// Returns the number of calls struck; -1 (with the reason in why_not) when
// no process can be traced here, or the fault cannot be made on this machine.
long sweep_system_calls(Fault fault, Calls counted, const std::function<void()>& prepare,
                        const std::function<std::string()>& work,
                        const std::function<void(long call, const StruckRun& run)>& check, std::string& why_not);

// A call on a file that the work made and that succeeded, as much of it as
// replaying what the work did to files takes (power_cut_states.h), and
// counting what it read.
struct FileCall {
    enum class Kind {
        Open,       // path with flags made the descriptor fd
        Duplicate,  // fd is a new descriptor of the file of source
        Close,      // fd
        Write,      // bytes (those the system took) at offset in fd's file; -1: at its position
        Truncate,   // fd's file to length
        Flush,      // fsync or fdatasync of fd
        Link,       // a new name, to, of the file at path
        Rename,     // path renamed to to
        Remove,     // path unlinked
        Read,       // length bytes read from fd
    };
    Kind kind = Kind::Open;
    int fd = -1;
    int source = -1;
    // Absolute, as the call reached them (relative paths resolved).
    std::string path;
    std::string to;
    int flags = 0;
    long long offset = -1;
    long long length = 0;
    std::string bytes;
};

// Runs work in a traced child process and records the calls on files it made
// that succeeded, in the order they ended (the calls the child makes before
// and after the work are not recorded). False, with the reason in why_not,
// where no process can be traced here.
bool record_file_calls(const std::function<std::string()>& work, std::vector<FileCall>& calls, std::string& why_not);

}  // namespace testing_support
