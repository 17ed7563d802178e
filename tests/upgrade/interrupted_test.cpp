// The prepared file is replaced whole or not at all: on a file system with
// no room left at any point of the upgrade, and when the upgrading process is
// killed at any moment, it afterwards holds the old configuration or the new
// one, byte for byte; and it keeps its owner, its bits and a link to it.
#include "emulation.hpp"
#include "upgrade_fixture.hpp"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>

using vyn::test::config_at;
using vyn::test::upgrade_call;
using vyn::test::upgrade_root;

namespace {

// A configuration at 371 of exactly size bytes (a comment line fills it up).
std::string config_of_size(std::size_t size)
{
    std::string text = config_at("371");
    for (int n = 1; text.size() + 64 < size; ++n)
        text += "interface gigabitethernet 1/0/" + std::to_string(n % 48 + 1) + "\n description port " +
                std::to_string(n) + "\n";
    return text + "!" + std::string(size - text.size() - 2, '-') + "\n";
}

std::set<std::string> names_in(const std::string &path)
{
    std::set<std::string> names;
    if (DIR *d = ::opendir(path.c_str())) {
        while (const dirent *e = ::readdir(d))
            if (std::string n = e->d_name; n != "." && n != "..")
                names.insert(n);
        ::closedir(d);
    }
    return names;
}

// What the upgrade makes of text, on a disk with room.
std::string upgraded(const upgrade_root &root, const std::string &text)
{
    root.write("cfg/reference.cfg", text);
    upgrade_call call{root.path("cfg/reference.cfg"), root.path("work")};
    EXPECT_EQ(call.run(), 0) << call.msg;
    return root.read("cfg/reference.cfg");
}

// A tmpfs mounted at path in a mount namespace of this process's own, so
// that nothing outside sees it; unmounted with the scope.
class small_tmpfs {
public:
    small_tmpfs(const std::string &path, std::size_t bytes) : path_{path}
    {
        if (::geteuid() != 0) {
            why_not_ = "mounting a tmpfs needs root";
            return;
        }
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            why_not_ = std::string{"no mount namespace: "} + std::strerror(errno);
            return;
        }
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_not_ = std::string{"cannot mount a tmpfs: "} + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~small_tmpfs()
    {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    small_tmpfs(const small_tmpfs &) = delete;
    small_tmpfs &operator=(const small_tmpfs &) = delete;

    const std::string &why_not() const { return why_not_; }

    std::size_t free_bytes() const
    {
        struct statvfs vfs {};
        return ::statvfs(path_.c_str(), &vfs) == 0 ? static_cast<std::size_t>(vfs.f_bavail) * vfs.f_bsize : 0;
    }

private:
    std::string path_;
    std::string why_not_;
    bool mounted_ = false;
};

// The configuration and the work directory on a small tmpfs, filled to
// leave every amount of room from none to more than the upgrade needs, in
// steps of a kilobyte: each upgrade succeeds or leaves the file as it was,
// with nothing of its own left beside it.
TEST(upgrade_interrupted, a_full_disk_at_any_point_leaves_the_old_file_or_the_new_one)
{
    upgrade_root root;
    root.step_scripts(371, 372);
    // The upgraded file takes one page more than the old one.
    const std::string old_text = config_of_size(40 * 1024 - 4);
    const std::string new_text = upgraded(root, old_text);
    ASSERT_GT(new_text.size(), 40u * 1024);

    ASSERT_EQ(::mkdir(root.path("small").c_str(), 0755), 0);
    const small_tmpfs fs{root.path("small"), 512 * 1024};
    if (!fs.why_not().empty())
        GTEST_SKIP() << fs.why_not();
    ASSERT_EQ(::mkdir(root.path("small/work").c_str(), 0755), 0);

    int succeeded = 0, refused = 0;
    // The most the upgrade holds at once: the file, the working copy, the
    // step's output and the copy of one of them under way.
    const std::size_t most = 4 * new_text.size() + 64 * 1024;
    for (std::size_t room = 0; room <= most; room += 1024) {
        ::unlink(root.path("small/filler").c_str());
        root.write("small/startup.cfg", old_text, 0640);
        const std::size_t free = fs.free_bytes();
        ASSERT_GT(free, room);
        {
            std::ofstream filler{root.path("small/filler"), std::ios::binary};
            filler << std::string(free - room, 'f');
        }
        upgrade_call call{root.path("small/startup.cfg"), root.path("small/work")};
        const int rc = call.run();
        const std::string now = root.read("small/startup.cfg");
        if (rc == 0) {
            ++succeeded;
            EXPECT_EQ(now, new_text) << room << " bytes of room";
        } else {
            ++refused;
            EXPECT_EQ(now, old_text) << room << " bytes of room: " << call.msg;
        }
        EXPECT_EQ(root.mode("small/startup.cfg"), 0640u) << room;
        EXPECT_EQ(names_in(root.path("small")), (std::set<std::string>{"filler", "startup.cfg", "work"})) << room;
        EXPECT_TRUE(names_in(root.path("small/work")).empty()) << room;
    }
    // The sweep crossed the point where the upgrade fits.
    EXPECT_GT(refused, 0);
    EXPECT_GT(succeeded, 0);
}

// Runs the upgrade of cfg in a child process and kills it after delay (or
// lets it end when delay is past its run); reaps the child and the scripts
// it left orphaned. Returns how long the child lived.
std::chrono::microseconds run_killed_after(const upgrade_root &root, std::chrono::microseconds delay)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        upgrade_call call{root.path("cfg/startup.cfg"), root.path("work")};
        ::_exit(call.run() == 0 ? 0 : 1);
    }
    EXPECT_GT(child, 0);
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(child, &status, WNOHANG);
        if (r == child)
            break;
        if (std::chrono::steady_clock::now() - start >= delay) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const auto lived = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    // A script whose upgrade was killed comes to this process (the reaper
    // of its orphans) and is waited for, so that none outlives its run.
    while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    return lived;
}

// SIGKILL at random moments of the whole upgrade, 60 times: the file holds
// the old or the new configuration, never anything else.
TEST(upgrade_interrupted, a_kill_at_any_moment_leaves_the_old_file_or_the_new_one)
{
    upgrade_root root;
    root.step_scripts(371, 372);
    // A file whose copies take a while, less so where the library runs emulated.
    const std::string old_text = config_of_size(vyn::test::under_emulation() ? 256 * 1024 : 2 * 1024 * 1024);
    const std::string new_text = upgraded(root, old_text);
    const bool reaper = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
    // The killed runs' scripts must come to this process to be waited for.
    if (!reaper)
        VYN_SKIP_UNDER_EMULATION("the emulator cannot make this process the reaper of the killed runs' scripts");
    ASSERT_TRUE(reaper);

    root.write("cfg/startup.cfg", old_text, 0640);
    const auto whole = run_killed_after(root, std::chrono::seconds(30));
    ASSERT_EQ(root.read("cfg/startup.cfg"), new_text);

    std::random_device seed_source;
    const unsigned seed = seed_source();
    std::mt19937 random{seed};
    // Past the whole run's length too, so that some runs end on their own.
    std::uniform_int_distribution<std::chrono::microseconds::rep> moment{0, whole.count() * 3 / 2};
    int old_seen = 0, new_seen = 0;
    for (int run = 0; run < 60; ++run) {
        root.write("cfg/startup.cfg", old_text, 0640);
        const std::chrono::microseconds delay{moment(random)};
        run_killed_after(root, delay);
        const std::string now = root.read("cfg/startup.cfg");
        old_seen += now == old_text;
        new_seen += now == new_text;
        EXPECT_TRUE(now == old_text || now == new_text)
            << "killed after " << delay.count() << " us (seed " << seed << "): " << now.size() << " bytes";
        EXPECT_EQ(root.mode("cfg/startup.cfg"), 0640u);
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    EXPECT_GT(old_seen, 0) << "seed " << seed;
    RecordProperty("old", old_seen);
    RecordProperty("new", new_seen);
}

// The replaced file keeps its owner, group and bits; a link at its name
// stays a link and the file it leads to is replaced.
TEST(upgrade_interrupted, the_file_keeps_its_owner_bits_and_link)
{
    upgrade_root root;
    root.step_scripts(371, 372);
    const std::string old_text = config_at("371");
    const std::string new_text = upgraded(root, old_text);
    const bool as_root = ::geteuid() == 0;
    root.write("cfg/real.cfg", old_text, 0640);
    if (as_root) {
        ASSERT_EQ(::chown(root.path("cfg/real.cfg").c_str(), 4321, 4322), 0);
    }
    ASSERT_EQ(::symlink("real.cfg", root.path("cfg/link.cfg").c_str()), 0);
    upgrade_call call{root.path("cfg/link.cfg"), root.path("work")};
    ASSERT_EQ(call.run(), 0) << call.msg;
    struct stat link {}, real {};
    ASSERT_EQ(::lstat(root.path("cfg/link.cfg").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    ASSERT_EQ(::stat(root.path("cfg/real.cfg").c_str(), &real), 0);
    EXPECT_EQ(root.read("cfg/real.cfg"), new_text);
    EXPECT_EQ(real.st_mode & 07777, 0640u);
    if (as_root) {
        EXPECT_EQ(real.st_uid, 4321u);
        EXPECT_EQ(real.st_gid, 4322u);
    }

    EXPECT_EQ(names_in(root.path("cfg")), (std::set<std::string>{"link.cfg", "real.cfg", "reference.cfg"}));
}

} // namespace
