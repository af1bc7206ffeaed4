#pragma once

#include <vector>

// Has the system refuse some calls of this process, as a file system or a
// mount that lacks what they ask answers them: an NFS mount without its lock
// manager refuses flock (ENOLCK), a mount that keeps no modes refuses fchmod
// (EPERM), one without unnamed files refuses open with O_TMPFILE
// (EOPNOTSUPP). It lasts for the rest of the process and passes to its
// children: for a child process that a test makes for the purpose.
namespace testing_support {

enum class Refused { Flock, ModeChange, UnnamedFile };

struct Refusal {
    Refused call;
    int error;
};

// False (and nothing refused) where this system lets no process filter its
// own calls (no seccomp) or the machine's calls are not known here.
bool refuse_system_calls(const std::vector<Refusal>& refusals);

}  // namespace testing_support
