// The routing daemon's control client: connect and greet, send a command,
// read reply lines, and the route interface query built on them.
//
// Every wait for the daemon is bounded (a stalled daemon must not stall its
// callers for ever), and polled rather than selected, so descriptors above
// FD_SETSIZE work too. Callers: the daemons that ask the routing daemon,
// through vynconfig/services/routing.h.
#include "vynconfig/services/routing.h"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/resources.hpp"

#include "vyn_sysroot.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Talks to the routing daemon over a local stream socket in short text lines that start with a
// four-digit code. Connecting builds the path for the VRF, switches the socket to non-blocking and
// accepts it only after a "0000" greeting. The send and receive functions try the call first and
// poll when it would block, so they share no state but the descriptor. The route query chains
// them: connect, send the question, read one line, retry if needed, and parse the interface out of
// the reply.
constexpr size_t socket_path_size = 108;
constexpr size_t greeting_size = 128;
constexpr size_t reply_size = 256;

// One path component: a VRF name must not lead the path elsewhere.
bool is_vrf_name(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// The socket's path as the daemon names it: 0, or -1 when it does not fit.
int socket_path(const char *vrf_name, char (&path)[socket_path_size])
{
    // A VRF "blue" gives "/var/vrfs/blue/usr/var/run/routing.ctl"; a null name selects the
    // daemon's plain path. snprintf returns the length it wanted to write, so a result of sizeof
    // path or more means the path was cut.
    const int n = vrf_name == nullptr
                      ? std::snprintf(path, sizeof path, "%s", "/usr/var/run/routing.ctl")
                      : std::snprintf(path, sizeof path, "%s/%s%s/routing.ctl", "/var/vrfs", vrf_name, "/usr/var/run");
    return n >= 0 && static_cast<size_t>(n) < sizeof path ? 0 : -1;
}

// 1 when fd is ready for events, 0 after VYN_ROUTING_WAIT_S seconds, -1 on
// an error.
int wait_for(int fd, short events)
{
    pollfd p{fd, events, 0};
    for (;;) {
        // An interrupted poll starts again with the full time. A hang-up or socket error also
        // counts as ready, and the caller's next read or send then reports it.
        const int rc = ::poll(&p, 1, VYN_ROUTING_WAIT_S * 1000);
        if (rc >= 0 || errno != EINTR)
            return rc > 0 ? 1 : rc;
    }
}

int open_socket(const std::string &path)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The copy below takes size() + 1 bytes, so the path must be shorter than sun_path for its NUL
    // to fit.
    if (IS_ME(path.size(), sizeof addr.sun_path))
        return -1;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    vyn::unique_fd fd{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (!fd || ::connect(fd.get(), reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0)
        return -1;
    const int flags = ::fcntl(fd.get(), F_GETFL);
    // Non-blocking mode is what makes send and read return EAGAIN and so reach the timed poll.
    // Clearing an answer depends on it too, to stop once nothing is pending.
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags | O_NONBLOCK) != 0)
        return -1;
    return fd.release();
}

void wait_seconds(int wait_s, void (*wait_cb)(void))
{
    for (int s = 0; s < wait_s; ++s) {
        if (wait_cb != nullptr)
            wait_cb();
        ::sleep(1);
    }
}

// Up to attempts route queries until one gets a "1007" line into reply.
bool ask_route(int fd, const char *cmd, int attempts, int wait_s, void (*wait_cb)(void), char (&reply)[reply_size])
{
    // The first query goes out at once and the wait comes only between attempts: 3 attempts with
    // wait_s 2 sleep 4 seconds at most in total. With attempts of 0 or less nothing is sent and
    // the result is false.
    for (int i = 0; i < attempts; ++i) {
        if (i > 0)
            wait_seconds(wait_s, wait_cb);
        if (VYNconfig_routing_server_send_cmd(fd, cmd) == 0 &&
            VYNconfig_routing_server_get_answer_line(fd, reply, sizeof reply) == 0 &&
            std::strncmp(reply, "1007", 4) == 0)
            return true;
        // Drops what has arrived of the rejected answer, so that the next attempt does not take a
        // leftover line for its reply.
        VYNconfig_routing_server_clear_answer(fd);
    }
    return false;
}

} // namespace

extern "C" int VYNconfig_routing_server_connect(int *fd, const char *vrf_name)
try {
    if (PTR_IS_NULL(fd))
        return -1;
    // Checked before the name becomes part of a path. Null is allowed and means no VRF, while an
    // empty string is refused.
    if (vrf_name != nullptr && IS_NOT(is_vrf_name(vrf_name)))
        return -1;
    char path[socket_path_size];
    if (CALL_FAILED(socket_path(vrf_name, path)))
        return -1;
    vyn::unique_fd sock{open_socket(vyn::sys::sysroot_path(path))};
    if (!sock)
        return -1;
    char greeting[greeting_size];
    // The greeting has to be read here in any case, or it would be taken for the answer to the
    // first command. *fd is set only once it is accepted; on every earlier return the socket is
    // closed by its owner.
    if (VYNconfig_routing_server_get_answer_line(sock.get(), greeting, sizeof greeting) != 0 ||
        std::strncmp(greeting, "0000", 4) != 0)
        return -1;
    *fd = sock.release();
    return 0;
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_routing_server_send_cmd(int fd, const char *cmd)
{
    if (PTR_IS_NULL(cmd))
        return -1;
    size_t left = std::strlen(cmd);
    while (left > 0) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE that could end
        // the process.
        const ssize_t n = ::send(fd, cmd, left, MSG_NOSIGNAL);
        if (n >= 0) {
            // send may take only part of the command, so the pointer and the count move on
            // together until nothing is left.
            cmd += n;
            left -= static_cast<size_t>(n);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (wait_for(fd, POLLOUT) != 1)
                return -1;
        } else if (errno != EINTR) {
            return -1;
        }
    }
    return 0;
}

// Reads up to and including the newline and always terminates a buffer it accepts. An end of
// stream is no error: it gives 0 with what was read so far, perhaps an empty line. A line longer
// than size - 1 is handed out in pieces over several calls.
extern "C" int VYNconfig_routing_server_get_answer_line(int fd, char *line, size_t size)
{
    if (PTR_IS_NULL(line) || IS_EQ(size, 0u))
        return -1;
    size_t n = 0;
    int rc = 0;
    while (n + 1 < size) {
        char c;
        // One byte at a time, because bytes read past the newline would be lost to the next call;
        // no buffer is kept between calls.
        const ssize_t got = ::read(fd, &c, 1);
        if (got == 1) {
            line[n++] = c;
            if (c == '\n')
                break;
        } else if (got == 0) {
            break;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // The line may arrive in pieces: wait for the rest.
            if (wait_for(fd, POLLIN) != 1) {
                rc = -1;
                break;
            }
        } else if (errno != EINTR) {
            rc = -1;
            break;
        }
    }
    line[n] = '\0';
    return rc;
}

extern "C" int VYNconfig_routing_server_clear_answer(int fd)
{
    char block[64];
    for (;;) {
        // On a non-blocking socket the usual end is EAGAIN, so a non-zero result such as that only
        // means that nothing more is pending. 0 means the daemon closed the connection.
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got == 0)
            return 0;
        if (got < 0 && errno != EINTR)
            return errno;
    }
}

extern "C" int VYNconfig_routing_server_get_route_dev(network_ip_address target, const char *vrf_name, int attempts,
                                                      int wait_s, void (*wait_cb)(void), iface_desc *dev)
{
    if (PTR_IS_NULL(dev))
        return -1;
    int routing_fd = -1;
    if (CALL_FAILED(VYNconfig_routing_server_connect(&routing_fd, vrf_name)))
        return -1;
    // Takes over the descriptor so that every return below closes it; routing_fd stays usable as a
    // plain copy until then.
    const vyn::unique_fd held{routing_fd};
    char address[NETWORK_IP_ADDRESS_TEXT_SIZE];
    if (CALL_FAILED(network_ip_stringize_address(&target, address, sizeof address)))
        return -1;
    char cmd[64];
    if (PTR_IS_NULL(VYNconfig_snprintf(cmd, sizeof cmd, cmd, "show route for %s\n", address)))
        return -1;
    char reply[reply_size];
    if (!ask_route(routing_fd, cmd, attempts, wait_s, wait_cb, reply))
        return -1;
    const char *desc_str_ptr = std::strstr(reply, "dev ");
    if (PTR_IS_NULL(desc_str_ptr))
        return -1;
    // Steps over "dev " to the name, which must be followed by a space: "dev eth0 src" yields
    // "eth0", while a name that ends the line is refused.
    desc_str_ptr += 4;
    const char *end = std::strchr(desc_str_ptr, ' ');
    if (PTR_IS_NULL(end))
        return -1;
    char desc_str[VYN_IFACE_DISPLAY_NAME_SIZE] = {};
    // The name must leave room for one byte, since the copy brings no NUL and the zeroed buffer
    // supplies it.
    if (IS_ME(static_cast<size_t>(end - desc_str_ptr), sizeof desc_str))
        return -1;
    std::memcpy(desc_str, desc_str_ptr, static_cast<size_t>(end - desc_str_ptr));
    if (CALL_FAILED(VYNconfig_iface_parse_desc(desc_str, dev)))
        return -1;
    VYNconfig_routing_server_clear_answer(routing_fd);
    return 0;
}
