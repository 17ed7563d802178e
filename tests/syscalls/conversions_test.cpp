// The per-interface conversions make no system call once they have run:
// each runs once in a child process, which then arms a seccomp filter that
// traps every system call but the exit and the report of a trapped one, and
// runs the conversion again and again. A trapped call ends the child and
// names the call.
#include "support/scratch_dir.hpp"
#include "support/sysroot_dir.hpp"

#include <vynconfig/bitsets.h>
#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

namespace {

#if defined(__x86_64__)
constexpr unsigned this_arch = AUDIT_ARCH_X86_64;
#elif defined(__i386__)
constexpr unsigned this_arch = AUDIT_ARCH_I386;
#elif defined(__aarch64__)
constexpr unsigned this_arch = AUDIT_ARCH_AARCH64;
#elif defined(__mips__) && defined(__MIPSEB__)
constexpr unsigned this_arch = AUDIT_ARCH_MIPS;
#else
// Zero stands for a target with no audit architecture listed above; the test skips on it before it
// forks a child, so the filter never compares against it.
constexpr unsigned this_arch = 0;
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true; // the sanitizers' runtimes make calls of their own
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// Exit statuses by which the child tells run_filtered how it ended. They must differ from each
// other and from 0, which means every repetition succeeded.
constexpr int exit_trapped = 3, exit_refused = 4, exit_no_filter = 77;
// Write end of the child's pipe. It has to be set before arm_filter, which copies its value into
// the filter program, and on_trap writes to it.
int report_fd = -1;

// The trapped call's number goes to the parent, then the child ends.
void on_trap(int, siginfo_t *info, void *)
{
    // The kernel fills si_syscall when a seccomp trap raises SIGSYS.
    const int nr = info->si_syscall;
    [[maybe_unused]] const auto n = ::write(report_fd, &nr, sizeof nr);
    ::syscall(SYS_exit_group, exit_trapped);
}

bool arm_filter()
{
    // Jump offsets count the instructions to skip, so adding or removing one means recounting
    // them. A matching architecture skips the kill. exit_group falls through to its allow, and any
    // other number skips one, to the test for write. A number that is not write skips three and
    // lands on the final trap; write goes on to the check of its descriptor.
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, this_arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_exit_group, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_write, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(report_fd), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
    };
    sock_fprog prog{static_cast<unsigned short>(sizeof code / sizeof code[0]), code};
    struct sigaction sa{};
    sa.sa_sigaction = on_trap;
    // Without SA_SIGINFO the handler would not receive the siginfo_t it reads the call number
    // from.
    sa.sa_flags = SA_SIGINFO;
    // The order matters: the filter goes in last because sigaction and prctl would themselves be
    // trapped under it. PR_SET_NO_NEW_PRIVS lets a process without privileges install a filter.
    return ::sigaction(SIGSYS, &sa, nullptr) == 0 && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) == 0;
}

enum class outcome { clean, trapped, refused, no_filter };

// Runs conversion once, then 1000 times under the filter, in a child.
outcome run_filtered(const std::function<bool()> &conversion, int &syscall_nr)
{
    // The pipe carries one int, the trapped call's number, from child to parent.
    int fds[2];
    if (::pipe(fds) != 0)
        return outcome::no_filter;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        report_fd = fds[1];
        // The first run is unfiltered, so whatever the library reads and keeps on first use is in
        // place before the filter. The parent never runs the conversion itself, so each child
        // makes its own first run.
        if (!conversion())
            ::_exit(exit_refused);
        if (!arm_filter())
            ::_exit(exit_no_filter);
        // From here only exit_group and the report may be called, so the child leaves through the
        // raw system call.
        for (int i = 0; i < 1000; ++i)
            if (!conversion())
                ::syscall(SYS_exit_group, exit_refused);
        ::syscall(SYS_exit_group, 0);
    }
    ::close(fds[1]);
    // Waiting before reading cannot block the child: one int fits in the pipe's buffer.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Stays -1 when the child wrote nothing. The read then meets end of file, since the parent has
    // closed its own write end and the child's went with the child.
    syscall_nr = -1;
    [[maybe_unused]] const auto n = ::read(fds[0], &syscall_nr, sizeof syscall_nr);
    ::close(fds[0]);
    // A child ended by a signal, such as the filter's kill on another architecture, counts as
    // trapped, with -1 as the number.
    if (!WIFEXITED(status))
        return outcome::trapped;
    switch (WEXITSTATUS(status)) {
    case 0: return outcome::clean;
    case exit_no_filter: return outcome::no_filter;
    case exit_trapped: return outcome::trapped;
    default: return outcome::refused;
    }
}

iface_desc gig_sub(unsigned number, unsigned vid)
{
    iface_desc d = iface_desc_make(IFACE_TYPE_PORT_GIG_SUB);
    d.unit = 1;
    iface_desc_set_number(&d, static_cast<std::uint16_t>(number));
    iface_desc_set_vid(&d, static_cast<std::uint16_t>(vid));
    return d;
}

// One case of the test: run returns true when the conversion gave the expected result. Its
// variables are local, so every repetition starts afresh.
struct conversion {
    const char *what;
    std::function<bool()> run;
};

const conversion conversions[] = {
    {"display name parse", [] {
         iface_desc d;
         return VYNconfig_iface_parse_desc_try("gi1/0/3.100", &d) == 0;
     }},
    {"long display name parse", [] {
         iface_desc d;
         return VYNconfig_iface_parse_desc_try("tengigabitethernet 1/0/2.100.200", &d) == 0;
     }},
    {"kernel name parse", [] {
         iface_desc d;
         return VYNconfig_ifname_parse_desc_try("gi1_3.64", &d) == 0;
     }},
    {"port-channel kernel name parse", [] {
         iface_desc d;
         // Unit 3 comes from the po2 line of the units map the test writes, not from the device's
         // own unit, 1.
         return VYNconfig_ifname_parse_desc_try("po2.64", &d) == 0 && d.unit == 3;
     }},
    {"kernel name print", [] {
         const iface_desc d = gig_sub(3, 100);
         char name[VYN_IFNAME_SIZE];
         return VYNconfig_iface_desc_to_ifname(&d, name) == 0;
     }},
    {"display name print", [] {
         const iface_desc d = gig_sub(3, 100);
         char name[VYN_IFACE_DISPLAY_NAME_SIZE];
         return VYNconfig_iface_stringize_desc(&d, 1, name, sizeof name) == 0;
     }},
    {"descriptor to ifindex and back", [] {
         const iface_desc d = gig_sub(3, 100);
         iface_desc back;
         std::uint32_t ifindex = 0;
         return VYNconfig_iface_desc_to_ifindex(&d, &ifindex) == 0 && VYNconfig_iface_ifindex_to_desc(ifindex, &back) == 0 &&
                std::memcmp(&d, &back, sizeof d) == 0;
     }},
    {"VLAN list parse", [] {
         bf_vlans v = VYN_BF_INIT(VYN_BF_VLAN_CNT);
         return VYNconfig_bf_vlan_parse(&v.base, "vlan 1-4094") == 1;
     }},
    {"range walk", [] {
         char text[] = "vlan 1-4094,gigabitethernet all";
         iface_iterator it;
         unsigned n = 0;
         for (VYNconfig_iface_it_begin(&it, text); !VYNconfig_iface_it_is_end(&it); VYNconfig_iface_it_next(&it))
             ++n;
         // The VLANs alone make 4094, so more than that proves the walk went on into the gigabit
         // ports.
         return n > 4094;
     }},
    {"range walk in batches", [] {
         char text[] = "vlan 1-4094,gigabitethernet all";
         iface_iterator it;
         iface_desc batch[100];
         unsigned n = 0;
         int got = VYNconfig_iface_it_begin(&it, text);
         // 4094 VLANs fill 40 batches of 100 and leave 94, so the walk does not end on a batch
         // boundary between the two ranges. A negative result also ends the loop, and the check
         // for 0 below then fails the case.
         while ((got = VYNconfig_iface_it_next_n(&it, batch, 100)) > 0)
             n += static_cast<unsigned>(got);
         return got == 0 && n > 4094;
     }},
};

TEST(conversions, make_no_system_call_after_their_first)
{
    if (sanitized || this_arch == 0)
        GTEST_SKIP() << "system calls are not counted in this build";
    vyn::test::sysroot_dir root; // a device's environment: the unit from its file
    root.write("etc/vyn/unit", "1\n");
    root.write("var/cache/interfaces_units_map", "gi1_2 0 2 1\npo2 9 2 3\n");
    // Unset so that the unit is read from etc/vyn/unit. The children inherit this environment
    // through fork.
    vyn::test::scoped_env unit{"VYN_UNIT_ID", nullptr};
    for (const conversion &c : conversions) {
        SCOPED_TRACE(c.what);
        int nr = -1;
        const outcome o = run_filtered(c.run, nr);
        // A skip leaves the whole test, not just this conversion, as the other children would meet
        // the same lack of a filter.
        if (o == outcome::no_filter)
            GTEST_SKIP() << "no seccomp filter here (an emulator, or a kernel without it)";
        EXPECT_NE(o, outcome::refused) << "the conversion failed";
        EXPECT_NE(o, outcome::trapped) << "system call " << nr;
    }
}

} // namespace
