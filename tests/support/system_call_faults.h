#pragma once

#include <functional>
#include <string>

// Runs a piece of work in a child process traced by this one (ptrace) and
// strikes one of the system calls it makes, as strace's fault injection does:
// the process is killed just before the call, or the call is skipped and
// fails with an error. Sweeping the struck call over every call the work
// makes shows what an interruption at any moment leaves, not only at a few
// chosen points.
namespace testing_support {

struct Fault {
    enum class Kind {
        Kill,  // SIGKILL, before the call runs
        Fail,  // the call does not run and returns error (x86-64 only);
               // plain reads and writes are not failed (the sanitizers'
               // runtimes make them to probe memory)
    };
    Kind kind = Kind::Kill;
    int error = 0;
};

struct StruckRun {
    // The work made the struck call (and was killed there, or saw it fail).
    bool struck = false;
    // The work returned; text is what it returned.
    bool returned = false;
    std::string text;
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

}  // namespace testing_support
