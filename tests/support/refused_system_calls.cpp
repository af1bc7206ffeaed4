#include "tests/support/refused_system_calls.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace testing_support {
namespace {

#if defined(__x86_64__)
constexpr uint32_t this_machine = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t this_machine = AUDIT_ARCH_AARCH64;
#else
constexpr uint32_t this_machine = 0;
#endif

constexpr uint32_t number_at = offsetof(seccomp_data, nr);

// Where the low half of a call's argument lies (a little-endian machine).
constexpr uint32_t argument_at(int argument) {
    return static_cast<uint32_t>(offsetof(seccomp_data, args) + sizeof(uint64_t) * static_cast<size_t>(argument));
}

sock_filter load(uint32_t at) { return BPF_STMT(BPF_LD | BPF_W | BPF_ABS, at); }
sock_filter answer(uint32_t what) { return BPF_STMT(BPF_RET | BPF_K, what); }

class Filter {
public:
    // Every call of number fails with error.
    void refuse(long number, int error) {
        code_.push_back(load(number_at));
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(number), 0, 1));
        code_.push_back(answer(SECCOMP_RET_ERRNO | (static_cast<uint32_t>(error) & SECCOMP_RET_DATA)));
    }
    // The calls of number whose argument has any of flags fail with error.
    void refuse_with(long number, int argument, uint32_t flags, int error) {
        code_.push_back(load(number_at));
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(number), 0, 3));
        code_.push_back(load(argument_at(argument)));
        code_.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, flags, 0, 1));
        code_.push_back(answer(SECCOMP_RET_ERRNO | (static_cast<uint32_t>(error) & SECCOMP_RET_DATA)));
    }
    bool install() {
        code_.push_back(answer(SECCOMP_RET_ALLOW));
        sock_fprog program{static_cast<unsigned short>(code_.size()), code_.data()};
        return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
               ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
    }

private:
    // Calls of another machine's kind (a 32-bit program) pass.
    std::vector<sock_filter> code_{load(offsetof(seccomp_data, arch)),
                                   BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, this_machine, 1, 0), answer(SECCOMP_RET_ALLOW)};
};

}  // namespace

bool refuse_system_calls(const std::vector<Refusal>& refusals) {
    if (this_machine == 0 || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__) return false;
    Filter filter;
    // O_TMPFILE includes O_DIRECTORY, which plain opens of folders have too.
    const auto unnamed = static_cast<uint32_t>(O_TMPFILE & ~O_DIRECTORY);
    for (const Refusal& refusal : refusals) {
        switch (refusal.call) {
        case Refused::Flock: filter.refuse(SYS_flock, refusal.error); break;
        case Refused::ModeChange:
            filter.refuse(SYS_fchmod, refusal.error);
            filter.refuse(SYS_fchmodat, refusal.error);
            break;
        case Refused::UnnamedFile: filter.refuse_with(SYS_openat, 2, unnamed, refusal.error);
#ifdef SYS_open
            filter.refuse_with(SYS_open, 1, unnamed, refusal.error);
#endif
            break;
        }
    }
    return filter.install();
}

}  // namespace testing_support
