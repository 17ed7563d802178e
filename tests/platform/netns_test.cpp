// Switching network namespaces, on threads of the test's own so that the
// main thread never moves.
#include "lh.h"
#include "support/platform_support.hpp"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

using vyn::test::scoped_env;
using vyn::test::temp_root;
using vyn::test::thread_netns;

namespace {

// A thread that lives in a new network namespace for the fixture's lifetime;
// path() names that namespace through /proc.
class netns_holder {
public:
    // Returns once the thread has tried to enter its namespace, so path() and id() have their
    // final values by then.
    netns_holder()
    {
        thread_ = std::thread{[this] {
            std::unique_lock lock{mutex_};
            if (vyn::test::enter_new_netns()) {
                // A namespace belongs to a thread, so the path goes through the thread's own task
                // entry, for example /proc/100/task/105/ns/net. If entering failed, path_ stays
                // empty, which the test asserts against.
                path_ = "/proc/" + std::to_string(::getpid()) + "/task/" +
                        std::to_string(::syscall(SYS_gettid)) + "/ns/net";
                id_ = thread_netns();
            }
            // Set after a failure too; otherwise the constructor would wait forever.
            ready_ = true;
            changed_.notify_all();
            // Waiting releases the mutex, which lets the constructor go on, and keeps the thread
            // alive so that its /proc entry stays.
            changed_.wait(lock, [this] { return done_; });
        }};
        std::unique_lock lock{mutex_};
        changed_.wait(lock, [this] { return ready_; });
    }
    ~netns_holder()
    {
        {
            // Changing done_ under the mutex keeps the thread from missing the wakeup between
            // testing the flag and going to sleep.
            std::lock_guard lock{mutex_};
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    // Needs no lock: the thread writes both strings before it sets ready_ and not afterwards.
    const std::string &path() const { return path_; }
    const std::string &id() const { return id_; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ready_ = false;
    bool done_ = false;
    std::string path_, id_;
    std::thread thread_;
};

// A switch made in body ends with its thread. Joining here keeps whatever body captured by
// reference alive while it runs.
void on_own_thread(const std::function<void()> &body)
{
    std::thread t{body};
    t.join();
}

} // namespace

TEST(helpers_netns, names_that_cannot_be_namespaces_are_refused_without_the_kernel)
{
    temp_root root;
    scoped_env sysroot{"VYN_SYSROOT", root.c_str()};
    for (const char *name : {"..", ".", "a/b", "../../proc/1/ns/net", "missing"}) {
        EXPECT_EQ(lh_netns_is_default(name), 0) << name;
        EXPECT_EQ(lh_netns_set(name), -1) << name;
    }
    // This name does exist under the root, but as a regular file, so entering it has to fail.
    root.write("/var/run/netns/plain", "not a namespace");
    EXPECT_EQ(lh_netns_set("plain"), -1);
    EXPECT_EQ(lh_netns_set(nullptr), -1);
    for (const char *name : {static_cast<const char *>(nullptr), "", "default"})
        EXPECT_EQ(lh_netns_is_default(name), 1) << (name ? name : "(null)");
}

TEST(helpers_netns, switches_into_a_named_namespace_and_back_to_the_default)
{
    VYN_SKIP_WITHOUT_NETNS();
    temp_root root;
    scoped_env sysroot{"VYN_SYSROOT", root.c_str()};
    const netns_holder blue;
    ASSERT_FALSE(blue.path().empty());
    const std::string home = thread_netns();
    std::filesystem::create_directories(root.path("/var/run/netns"));
    std::filesystem::create_symlink(blue.path(), root.path("/var/run/netns/blue"));
    // /proc/self leads to the main thread's namespace, so this link means home even when a
    // switched thread follows it.
    std::filesystem::create_symlink("/proc/self/ns/net", root.path("/var/run/netns/home"));

    // No /proc/1/ns/net under this root: the default is where the process began.
    on_own_thread([&] {
        EXPECT_EQ(lh_netns_is_default("blue"), 0);
        EXPECT_EQ(lh_netns_is_default("home"), 1);
        ASSERT_EQ(lh_netns_set("blue"), 0);
        EXPECT_EQ(thread_netns(), blue.id());
        // A failed switch must leave the thread where it was, here in blue.
        EXPECT_EQ(lh_netns_set("missing"), -1);
        EXPECT_EQ(thread_netns(), blue.id());
        ASSERT_EQ(lh_netns_set_default(), 0);
        EXPECT_EQ(thread_netns(), home);
        ASSERT_EQ(lh_netns_set("blue"), 0);
        ASSERT_EQ(lh_netns_set("default"), 0);
        EXPECT_EQ(thread_netns(), home);
    });
    EXPECT_EQ(thread_netns(), home);

    // With process 1 in blue, blue is the default.
    std::filesystem::create_directories(root.path("/proc/1/ns"));
    // The link appears midway, so the same two questions now get the opposite answers within one
    // process.
    std::filesystem::create_symlink(blue.path(), root.path("/proc/1/ns/net"));
    on_own_thread([&] {
        EXPECT_EQ(lh_netns_is_default("blue"), 1);
        EXPECT_EQ(lh_netns_is_default("home"), 0);
        ASSERT_EQ(lh_netns_set_default(), 0);
        EXPECT_EQ(thread_netns(), blue.id());
    });
}
