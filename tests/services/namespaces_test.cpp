// Namespace walks (with real named namespaces when the suite runs as root
// through netns_run.sh, and over plain files with the switching and the
// directory reading interposed) and the VRF table walk.
#include "capture.hpp"
#include "emulation.hpp"
#include "readdir_failure.hpp"
#include "scratch_dir.hpp"

#include "lh.h"

#include <vynconfig/services/namespaces.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using vyn::test::log_capture;
using vyn::test::readdir_failure;
using vyn::test::scoped_env;
using vyn::test::scratch_dir;
using strings = std::vector<std::string>;

namespace {

// The calling thread's network namespace, as the kernel names it.
std::string thread_netns()
{
    // Namespaces belong to threads, so the link is read through thread-self and not through the
    // process. Two equal texts mean the same namespace. With the error code a failed read gives an
    // empty string and does not throw.
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/thread-self/ns/net", ec).string();
}

struct walk_record {
    strings seen;
    // At -1 no call fails, because the index compared with it starts at 0.
    int fail_at = -1; // the call (from 0) that returns 5
};

// Records first and decides afterwards, so the failing call is in the list too: with fail_at 0 the
// list has one entry when 5 is returned.
int record(void *arg)
{
    auto &r = *static_cast<walk_record *>(arg);
    r.seen.push_back(thread_netns());
    return static_cast<int>(r.seen.size()) - 1 == r.fail_at ? 5 : 0;
}

// Why the named namespaces are not there, or null when they are.
const char *no_namespaces()
{
    // The variable carries either "ready" or the reason the namespaces could not be made, which is
    // passed on as the text of the skip.
    const char *why = std::getenv("VYN_TEST_NETNS");
    if (why != nullptr && std::string{why} == "ready")
        return nullptr;
    return why != nullptr ? why : "run through tests/services/netns_run.sh";
}

// While a fake_namespaces is alive, switching namespaces only records the
// name entered.
struct fake_namespaces {
    strings entered;
    // Registers the object for the interposed functions below. The destructor sets the pointer to
    // null and does not restore an earlier one, so two of these must not be alive together.
    fake_namespaces() { active = this; }
    ~fake_namespaces() { active = nullptr; }
    // Copying is ruled out because active holds the address of one particular object.
    fake_namespaces(const fake_namespaces &) = delete;
    fake_namespaces &operator=(const fake_namespaces &) = delete;
    static fake_namespaces *active;
};
fake_namespaces *fake_namespaces::active = nullptr;

// RTLD_NEXT finds the definition that comes after this one in the search order, which is how a
// replacement reaches the function it hides. The cast is unchecked, so F must match the real
// signature exactly.
template <class F>
F next_definition(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// C linkage keeps the plain symbol name and default visibility exports it; both are needed for
// calls made from a shared library to bind to these definitions.
#define VYN_INTERPOSE extern "C" __attribute__((visibility("default")))

// With no fake alive the real function answers, so the tests with real namespaces in this same
// program are unaffected.
VYN_INTERPOSE int lh_netns_is_default(const char *name)
{
    if (fake_namespaces::active == nullptr)
        return next_definition<int (*)(const char *)>("lh_netns_is_default")(name);
    return name == nullptr || std::strcmp(name, "default") == 0 ? 1 : 0;
}

VYN_INTERPOSE int lh_netns_set(const char *name)
{
    if (fake_namespaces::active == nullptr)
        return next_definition<int (*)(const char *)>("lh_netns_set")(name);
    // Reports success without moving the thread, so the walk goes on as if it had entered the
    // namespace.
    fake_namespaces::active->entered.emplace_back(name);
    return 0;
}

VYN_INTERPOSE int lh_netns_set_default(void)
{
    if (fake_namespaces::active == nullptr)
        return next_definition<int (*)()>("lh_netns_set_default")();
    // The parentheses keep this mark distinct from an attempt to enter a namespace by the name
    // "default".
    fake_namespaces::active->entered.emplace_back("(default)");
    return 0;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, which has
// to be the test itself. The do-while makes the whole act as one statement.
#define VYN_SKIP_WITHOUT_NAMESPACES()                                                              \
    do {                                                                                           \
        VYN_SKIP_UNDER_EMULATION("network namespaces need the real kernel");                      \
        if (const char *why = no_namespaces())                                                     \
            GTEST_SKIP() << "named network namespaces: " << why;                                   \
    } while (0)

TEST(namespace_walk, without_the_directory_runs_once_in_the_default_namespace)
{
    scratch_dir root;
    scoped_env sysroot{"VYN_SYSROOT", root.c_str()};
    walk_record r;
    EXPECT_EQ(VYNconfig_foreach_namespace(record, &r), 0);
    // Exactly one call, made in the namespace the thread was already in. A missing directory is a
    // normal state and not an error.
    EXPECT_EQ(r.seen, strings{thread_netns()});
    r = walk_record{};
    r.fail_at = 0;
    log_capture log;
    // For the default namespace the callback's own code becomes the result of the walk.
    EXPECT_EQ(VYNconfig_foreach_namespace(record, &r), 5);
    EXPECT_EQ(VYNconfig_foreach_namespace(nullptr, &r), -1);
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-E-ERR: <VYNconfig_foreach_namespace> callback failed with code 5! for default VRF",
        "<vyn_test(4242):VYNconfig_foreach_namespace:N> PTR_IS_NULL: cb_netns_func",
    }));
}

// Over a directory of plain files, with the switching recorded: each name
// but the hidden ones and the default namespace, then the default one; a
// directory that cannot be read to its end, or opened, fails the walk after
// the default namespace's call.
TEST(namespace_walk, reads_the_whole_directory_or_fails)
{
    scratch_dir root;
    const std::filesystem::path dir = std::filesystem::path{root.c_str()} / "var/run/netns";
    std::filesystem::create_directories(dir);
    // Four entries but three calls: "blue" and "red", then the default namespace once at the end.
    // The file named "default" must not cause a second visit.
    for (const char *name : {"blue", "red", "default", ".hidden"})
        std::ofstream{dir / name};
    scoped_env sysroot{"VYN_SYSROOT", root.c_str()};
    {
        // The inner block ends this fake and this capture before the later parts create their own.
        fake_namespaces fake;
        walk_record r;
        log_capture log;
        EXPECT_EQ(VYNconfig_foreach_namespace(record, &r), 0);
        EXPECT_EQ(r.seen.size(), 3u);
        ASSERT_EQ(fake.entered.size(), 3u);
        EXPECT_EQ(fake.entered[2], "(default)");
        // The order in which a directory is read is not fixed, so all but the last entry are
        // sorted. The last was checked just before and stays in place, because coming last is part
        // of the rule.
        std::sort(fake.entered.begin(), fake.entered.end() - 1);
        EXPECT_EQ(fake.entered, (strings{"blue", "red", "(default)"}));
        EXPECT_TRUE(log.texts().empty());
    }

    // Reading fails before the first name and between the two.
    std::filesystem::remove(dir / "default");
    // With only the two ordinary names left, each name read is one visit, whichever comes first.
    std::filesystem::remove(dir / ".hidden");
    const std::string overflow =
        "%VYN_CONFIG-E-ERR: <VYNconfig_foreach_namespace> cannot read the namespace directory /var/run/netns/: " +
        std::string{std::strerror(EOVERFLOW)} + "!";
    // With 0 names read before the error there is one call, for the default namespace; with 1
    // there are two. The walk then returns -1 although every callback succeeded.
    for (const int named_read : {0, 1}) {
        SCOPED_TRACE(named_read);
        fake_namespaces fake;
        const readdir_failure failing{named_read, EOVERFLOW};
        walk_record r;
        log_capture log;
        EXPECT_EQ(VYNconfig_foreach_namespace(record, &r), -1);
        EXPECT_EQ(r.seen.size(), static_cast<size_t>(named_read) + 1);
        ASSERT_EQ(fake.entered.size(), static_cast<size_t>(named_read) + 1);
        EXPECT_EQ(fake.entered.back(), "(default)");
        EXPECT_EQ(log.texts(), strings{overflow});
    }

    std::filesystem::remove_all(dir);
    // Opening a plain file as a directory fails with ENOTDIR. That is an error, unlike a missing
    // directory, yet the default namespace still has its call.
    std::ofstream{dir}; // a file where the directory belongs
    fake_namespaces fake;
    walk_record r;
    log_capture log;
    EXPECT_EQ(VYNconfig_foreach_namespace(record, &r), -1);
    EXPECT_EQ(fake.entered, strings{"(default)"});
    EXPECT_EQ(r.seen.size(), 1u);
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-E-ERR: <VYNconfig_foreach_namespace> cannot open the namespace directory /var/run/netns/: " +
        std::string{std::strerror(ENOTDIR)} + "!",
    }));
}

TEST(namespace_walk, visits_each_named_namespace_then_the_default_one_last)
{
    VYN_SKIP_WITHOUT_NAMESPACES();
    const std::string home = thread_netns();
    walk_record r;
    EXPECT_EQ(VYNconfig_foreach_namespace(record, &r), 0);
    ASSERT_EQ(r.seen.size(), 3u);
    EXPECT_NE(r.seen[0], home);
    EXPECT_NE(r.seen[1], home);
    // The order of the two named namespaces is not fixed, so they are only required to differ from
    // each other and from home.
    EXPECT_NE(r.seen[0], r.seen[1]);
    EXPECT_EQ(r.seen[2], home);
    // The walk must put the thread back, or whatever runs next on it would work in a foreign
    // namespace.
    EXPECT_EQ(thread_netns(), home);
}

TEST(namespace_walk, a_failure_in_a_named_namespace_stops_there_and_the_default_still_runs)
{
    VYN_SKIP_WITHOUT_NAMESPACES();
    const std::string home = thread_netns();
    walk_record r;
    r.fail_at = 0;
    log_capture log;
    // The result is 0 although the first callback returned 5: a failure in a named namespace is
    // logged and skips the remaining names, but only the default call decides the result here.
    EXPECT_EQ(VYNconfig_foreach_namespace(record, &r), 0);
    ASSERT_EQ(r.seen.size(), 2u);
    EXPECT_NE(r.seen[0], home);
    EXPECT_EQ(r.seen[1], home);
    EXPECT_EQ(thread_netns(), home);
    ASSERT_EQ(log.texts().size(), 1u);
    // Only the common start is compared, because either of the two namespaces may be read first.
    EXPECT_TRUE(log.texts()[0].starts_with(
        "%VYN_CONFIG-E-ERR: <VYNconfig_foreach_namespace> callback failed with code 5 for vyn_"))
        << log.texts()[0];
}

namespace {

// Kept outside the callback because this walk passes nothing but the name. It must be cleared
// before each walk.
strings vrfs_seen;
int stop_at_blue(const char *name)
{
    vrfs_seen.emplace_back(name);
    return std::strcmp(name, "blue") == 0 ? 7 : 0;
}

} // namespace

TEST(vrf_walk, calls_back_with_each_name_in_use_in_table_order)
{
    auto table = std::make_unique<vrf_table>();
    std::memset(table.get(), 0, sizeof *table);
    // Bit 0 of flags marks an entry in use: 0x01 and 0x03 have it, while 0xfe has every other bit
    // and is skipped. The gaps between the indexes show that an unused entry does not end the
    // walk.
    const struct {
        int at;
        const char *name;
        unsigned char flags;
    } entries[] = {{0, "red", 0x01}, {3, "unused", 0xfe}, {5, "green", 0x03}, {9, "blue", 0x01}, {31, "last", 0x01}};
    for (const auto &e : entries) {
        std::strcpy(table->entries[e.at].name, e.name);
        table->entries[e.at].flags = e.flags;
    }
    vrfs_seen.clear();
    log_capture log;
    EXPECT_EQ(VYNconfig_foreach_vrf_name(table.get(), stop_at_blue), 7);
    // The walk stops at "blue" in entry 9 with the callback's 7, so "last" in entry 31 is not
    // reached.
    EXPECT_EQ(vrfs_seen, (strings{"red", "green", "blue"}));
    // Taking "blue" out of use lets the second walk run on to entry 31, whose flags still mark it
    // as in use.
    table->entries[9].flags = 0;
    // A name that fills its field is cut, not read past.
    std::memset(table->entries[31].name, 'x', VYN_VRF_NAME_SIZE);
    vrfs_seen.clear();
    EXPECT_EQ(VYNconfig_foreach_vrf_name(table.get(), stop_at_blue), 0);
    // The long name arrives one character shorter than its field, which leaves room for a
    // terminator.
    EXPECT_EQ(vrfs_seen, (strings{"red", "green", std::string(VYN_VRF_NAME_SIZE - 1, 'x')}));
    EXPECT_EQ(VYNconfig_foreach_vrf_name(table.get(), nullptr), -1);
    EXPECT_EQ(log.texts(), (strings{
        "%VYN_CONFIG-E-ERR: <VYNconfig_foreach_vrf_name> callback failed with code 7 for vrf blue!",
        "<vyn_test(4242):VYNconfig_foreach_vrf_name:N> PTR_IS_NULL: cb_vrf_func",
    }));
}
