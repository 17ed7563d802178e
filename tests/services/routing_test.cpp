// The routing daemon's control client against a small daemon of the test's
// own: greetings, route replies, silence, and no descriptor left behind.
#include "capture.hpp"
#include "scratch_dir.hpp"

#include <vynconfig/services/routing.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using vyn::test::log_capture;
using vyn::test::scoped_env;
using vyn::test::scratch_dir;
using strings = std::vector<std::string>;

namespace {

// What the daemon does on each connection: greet, then answer every command
// line with reply; with silent set it answers nothing and waits for the
// client to go.
struct script {
    // The defaults make an exchange that succeeds: a greeting with code 0000 and a reply with an
    // interface after "dev". Tests replace one or both to make it fail.
    std::string greeting = "0000 welcome\n";
    std::string reply = "1007 10.0.0.0/8 via 192.0.2.1 dev gi1/0/1 metric 20\n";
    bool silent = false;
};

// The iterator's own descriptor is counted as well. It is there in both counts a test takes, so it
// cancels out.
int open_fds()
{
    int n = 0;
    for (const auto &e : std::filesystem::directory_iterator{"/proc/self/fd"}) {
        (void)e;
        ++n;
    }
    return n;
}

// A daemon listening at <root><socket> on its own thread.
class daemon_stub {
public:
    // The socket is bound and listening before the constructor returns, so a client may connect at
    // once and waits in the backlog until the thread accepts it.
    daemon_stub(const std::string &root, const std::string &socket, script s) : script_{std::move(s)}
    {
        path_ = root + socket;
        const std::string &path = path_;
        // bind makes the socket file but not the directories above it.
        std::filesystem::create_directories(std::filesystem::path{path}.parent_path());
        listen_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The address starts zeroed and the copy leaves the last byte alone, so the path stays
        // terminated. A longer path would be cut here, so tests have to keep theirs short.
        path.copy(addr.sun_path, sizeof addr.sun_path - 1);
        // An EXPECT because the fatal assertions return from the function, which a constructor
        // does not allow.
        EXPECT_EQ(::bind(listen_, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0) << path;
        EXPECT_EQ(::listen(listen_, 16), 0);
        // The thread works on this object through its pointer, so the thread starts last, when the
        // socket is ready.
        thread_ = std::thread{[this] { serve(); }};
    }
    // Shutting the socket down makes a blocked accept fail, which ends the thread. It is closed
    // after the join, so the number can't be reused while the thread might still accept on it. The
    // join also waits for a conversation in progress, so clients must have closed their end.
    ~daemon_stub()
    {
        ::shutdown(listen_, SHUT_RDWR);
        thread_.join();
        ::close(listen_);
        ::unlink(path_.c_str());
    }
    std::vector<std::string> commands() const
    {
        // The list grows on the daemon's thread while tests read it on theirs, so a copy is made
        // under the lock.
        std::lock_guard lock{mutex_};
        return commands_;
    }

private:
    void serve()
    {
        // One connection is served at a time, and the next is accepted when the present client has
        // gone.
        for (;;) {
            const int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0)
                return;
            converse(c);
            ::close(c);
        }
    }
    void converse(int c)
    {
        // The negation before the cast is there because GCC still warns about write's ignored
        // result with a plain cast to void.
        if (!script_.silent)
            (void)!::write(c, script_.greeting.data(), script_.greeting.size());
        std::string line;
        char ch;
        // Byte by byte, so a command is complete at its newline however the client splits its
        // writes. The loop ends when the client closes, and an unfinished line is dropped.
        while (::read(c, &ch, 1) == 1) {
            line += ch;
            if (ch != '\n')
                continue;
            {
                // Recorded before the reply goes out, so a client that has its answer will find
                // its command in the list. The lock is released before the write.
                std::lock_guard lock{mutex_};
                commands_.push_back(line);
            }
            line.clear();
            if (!script_.silent)
                (void)!::write(c, script_.reply.data(), script_.reply.size());
        }
    }

    script script_;
    std::string path_;
    int listen_ = -1;
    std::thread thread_;
    // Mutable so that commands(), which is const, can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> commands_;
};

// The path used when no VRF is named, below the sysroot.
constexpr const char *default_socket = "/usr/var/run/routing.ctl";

network_ip_address address(const char *text)
{
    network_ip_address a{};
    EXPECT_EQ(network_ip_parse_address(text, &a), 0);
    return a;
}

class routing : public ::testing::Test {
protected:
    // One attempt and no wait callback by default, so a failing case ends quickly.
    int route(iface_desc &dev, int attempts = 1, const char *vrf = nullptr)
    {
        return VYNconfig_routing_server_get_route_dev(address("10.1.2.3"), vrf, attempts, 0, nullptr, &dev);
    }

    // Must stay above sysroot: members are initialised in order, and the variable takes its value
    // from this directory.
    scratch_dir root;
    scoped_env sysroot{"VYN_SYSROOT", root.c_str()};
};

} // namespace

TEST_F(routing, a_route_reply_names_the_interface_it_leaves_by)
{
    daemon_stub daemon{root.path(), default_socket, {}};
    // Both start zeroed, so the memcmp below can compare whole records, bytes that the parser may
    // not write included.
    iface_desc dev{}, want{};
    ASSERT_EQ(VYNconfig_iface_parse_desc("gi1/0/1", &want), 0);
    ASSERT_EQ(route(dev), 0);
    EXPECT_EQ(std::memcmp(&dev, &want, sizeof dev), 0);
    EXPECT_EQ(daemon.commands(), (strings{"show route for 10.1.2.3\n"}));
}

TEST_F(routing, a_vrf_has_its_socket_below_its_root_directory)
{
    // Blue's daemon is the sole one here, so "red" and the default routing table both fail for
    // want of a socket.
    daemon_stub daemon{root.path(), "/var/vrfs/blue/usr/var/run/routing.ctl", {}};
    iface_desc dev{};
    EXPECT_EQ(route(dev, 1, "blue"), 0);
    log_capture log;
    EXPECT_EQ(route(dev, 1, "red"), -1);
    EXPECT_EQ(route(dev), -1);
    // 108 bytes with the NUL is one too many; a name that leaves the
    // directory is refused before anything is opened.
    const std::string too_long(108 - std::strlen("/var/vrfs//usr/var/run/routing.ctl"), 'v');
    // No descriptor can be -7, so finding it still there after the three refusals shows that a
    // failed connect leaves the caller's variable alone.
    int fd = -7;
    // The fixed parts of the path have 34 characters, so the name has 108 - 34 = 74. That makes
    // 108 before the sysroot and the terminator are added, more than sun_path can hold on Linux.
    EXPECT_EQ(VYNconfig_routing_server_connect(&fd, too_long.c_str()), -1);
    EXPECT_EQ(VYNconfig_routing_server_connect(&fd, "../../../usr"), -1);
    EXPECT_EQ(VYNconfig_routing_server_connect(&fd, ".."), -1);
    EXPECT_EQ(fd, -7);
    EXPECT_EQ(log.texts(), (strings{
        "<vyn_test(4242):VYNconfig_routing_server_get_route_dev:N> "
        "VYNconfig_routing_server_connect(&routing_fd, vrf_name) failed",
        "<vyn_test(4242):VYNconfig_routing_server_get_route_dev:N> "
        "VYNconfig_routing_server_connect(&routing_fd, vrf_name) failed",
        "<vyn_test(4242):VYNconfig_routing_server_connect:N> socket_path(vrf_name, path) failed",
        "<vyn_test(4242):VYNconfig_routing_server_connect:N> IS_NOT: is_vrf_name(vrf_name)",
        "<vyn_test(4242):VYNconfig_routing_server_connect:N> IS_NOT: is_vrf_name(vrf_name)",
    }));
}

TEST_F(routing, replies_that_name_no_interface_fail)
{
    // The first two rows fail on the greeting, though their replies would do. The others get past
    // it and have no "dev", nothing after the interface name, an unknown interface, and a name of
    // 60 characters. The third field is a piece of the last message expected.
    const struct {
        std::string greeting, reply, line;
    } cases[] = {
        {"0001 busy\n", "1007 dev gi1/0/1 x\n", "VYNconfig_routing_server_connect(&routing_fd, vrf_name) failed"},
        {"000\n", "1007 dev gi1/0/1 x\n", "VYNconfig_routing_server_connect(&routing_fd, vrf_name) failed"},
        {"0000\n", "1007 10.0.0.0/8 via 192.0.2.1\n", "PTR_IS_NULL: desc_str_ptr"},
        {"0000\n", "1007 10.0.0.0/8 dev gi1/0/1\n", "PTR_IS_NULL: end"},
        {"0000\n", "1007 dev nothing0 x\n", "VYNconfig_iface_parse_desc(desc_str, dev) failed"},
        {"0000\n", "1007 dev " + std::string(60, 'g') + " x\n", "end - desc_str_ptr"},
    };
    for (const auto &c : cases) {
        // Each round binds the same path again, which works because the previous daemon's
        // destructor removed the socket file.
        daemon_stub daemon{root.path(), default_socket, {c.greeting, c.reply}};
        log_capture log;
        iface_desc dev{};
        EXPECT_EQ(route(dev), -1) << c.reply;
        // Inner calls may log first, so the comparison uses the last line, and the emptiness check
        // has to come before back().
        const strings lines = log.texts(vyn::test::channel::check);
        ASSERT_FALSE(lines.empty()) << c.reply;
        EXPECT_NE(lines.back().find(c.line), std::string::npos) << lines.back();
    }
}

namespace {
// The wait callback takes no argument, so it counts in a global that the test resets.
int waited = 0;
void count_wait()
{
    ++waited;
}
} // namespace

TEST_F(routing, each_attempt_asks_again_after_the_wait)
{
    daemon_stub daemon{root.path(), default_socket, {"0000\n", "2001 no route yet\n"}};
    iface_desc dev{};
    waited = 0;
    // The reply has no interface in it, so all three attempts are used up.
    EXPECT_EQ(VYNconfig_routing_server_get_route_dev(address("2001:db8::1"), nullptr, 3, 1, count_wait, &dev), -1);
    // Three attempts have two gaps; there is no wait after the last one.
    EXPECT_EQ(waited, 2);
    EXPECT_EQ(daemon.commands(), strings(3, "show route for 2001:db8::1\n"));
    // No attempt: nothing is sent.
    daemon_stub quiet{root.path(), "/var/vrfs/q/usr/var/run/routing.ctl", {}};
    // A separate VRF gives this case a daemon with an empty list of its own.
    EXPECT_EQ(route(dev, 0, "q"), -1);
    EXPECT_TRUE(quiet.commands().empty());
}

TEST_F(routing, a_silent_daemon_is_given_up_after_the_wait)
{
    script silent;
    silent.silent = true;
    daemon_stub daemon{root.path(), default_socket, silent};
    const auto start = std::chrono::steady_clock::now();
    int fd = -7;
    // The stub accepts but sends no greeting. Connecting includes reading the greeting, so the
    // timeout shows up here, before a command is sent.
    EXPECT_EQ(VYNconfig_routing_server_connect(&fd, nullptr), -1);
    EXPECT_EQ(fd, -7);
    // Only a lower bound is tested, so a slow machine can't make this fail.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds{VYN_ROUTING_WAIT_S});
}

TEST_F(routing, lines_are_read_up_to_the_newline_or_the_room_given)
{
    // The test plays the daemon on pair[1]. Non-blocking ends let a drained socket report EAGAIN
    // where a blocking one would hang.
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair), 0);
    const std::string sent = "0000 a\n1007 bcdefgh\nrest";
    ASSERT_EQ(::write(pair[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    // Eight bytes hold seven characters and the terminator. "0000 a\n" fits exactly with its
    // newline; the second line is cut to "1007 bc" and the remainder stays in the socket.
    char line[8];
    EXPECT_EQ(VYNconfig_routing_server_get_answer_line(pair[0], line, sizeof line), 0);
    EXPECT_STREQ(line, "0000 a\n");
    EXPECT_EQ(VYNconfig_routing_server_get_answer_line(pair[0], line, sizeof line), 0);
    EXPECT_STREQ(line, "1007 bc");
    // Throws away "defgh\nrest" and then finds the socket empty but still open, hence EAGAIN.
    // After the peer closes, the same call meets the end of the stream and gives 0.
    EXPECT_EQ(VYNconfig_routing_server_clear_answer(pair[0]), EAGAIN);
    EXPECT_EQ(VYNconfig_routing_server_send_cmd(pair[0], "show\n"), 0);
    char got[8] = {};
    // Five bytes: the command goes out without its terminator.
    EXPECT_EQ(::read(pair[1], got, sizeof got), 5);
    ::close(pair[1]);
    EXPECT_EQ(VYNconfig_routing_server_clear_answer(pair[0]), 0);
    // Writing to a closed peer fails without a signal.
    EXPECT_EQ(VYNconfig_routing_server_send_cmd(pair[0], "show\n"), -1);
    ::close(pair[0]);
    log_capture log;
    EXPECT_EQ(VYNconfig_routing_server_get_answer_line(0, nullptr, 8), -1);
    EXPECT_EQ(VYNconfig_routing_server_get_answer_line(0, line, 0), -1);
    EXPECT_EQ(VYNconfig_routing_server_send_cmd(0, nullptr), -1);
    EXPECT_EQ(log.texts().size(), 3u);
}

TEST_F(routing, no_descriptor_is_left_behind_by_a_thousand_exchanges)
{
    // Counted before the daemons exist and again after their block has ended, when their sockets
    // are closed and their threads joined.
    const int before = open_fds();
    {
        daemon_stub good{root.path(), default_socket, {}};
        // One VRF for each way to fail: a refused greeting, a reply without an interface, and,
        // with "missing", no socket at all. Each path has to close what it opened.
        daemon_stub bad{root.path(), "/var/vrfs/bad/usr/var/run/routing.ctl", {"0404 go away\n", ""}};
        daemon_stub nodev{root.path(), "/var/vrfs/nodev/usr/var/run/routing.ctl", {"0000\n", "1007 via x\n"}};
        const char *vrfs[] = {nullptr, "bad", "nodev", "missing"};
        int ok = 0;
        log_capture log;
        for (int i = 0; i < 1000; ++i) {
            iface_desc dev{};
            // The four targets take turns, so each gets 1000 / 4 = 250 exchanges, and the default
            // one alone succeeds.
            ok += route(dev, 1, vrfs[i % 4]) == 0;
        }
        EXPECT_EQ(ok, 250);
    }
    EXPECT_EQ(open_fds(), before);
}
