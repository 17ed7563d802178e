// Kernel interfaces over rtnetlink: one small request/reply routine on a
// socket that lives for one call.
#include "nlapi.h"

#include "foundation/resources.hpp"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

namespace {

// A datagram larger than this is refused rather than read in part.
constexpr size_t max_datagram = 1u << 20;
// Receiving starts with this much room; route_socket::receive enlarges the buffer when a datagram
// needs more.
constexpr size_t initial_buffer = 32768;
// How long one reply may take before the call gives up.
constexpr time_t reply_timeout_s = 5;
// A dump that the kernel marks inconsistent is asked again this many times.
constexpr int dump_attempts = 5;

// The request: header, interface message and room for two attributes.
class request {
public:
    // Builds the message in bytes_: a 16-byte netlink header, a 16-byte interface message, then
    // the mask attribute of 4 + 4 bytes, which makes len_ 40 before a name is added.
    request(uint16_t flags, uint32_t seq)
    {
        nlmsghdr h{};
        h.nlmsg_type = RTM_GETLINK;
        h.nlmsg_flags = static_cast<uint16_t>(NLM_F_REQUEST | flags);
        h.nlmsg_seq = seq;
        ifinfomsg ifi{};
        ifi.ifi_family = AF_UNSPEC;
        len_ = NLMSG_LENGTH(sizeof ifi);
        h.nlmsg_len = len_;
        std::memcpy(bytes_.data(), &h, sizeof h);
        std::memcpy(bytes_.data() + NLMSG_HDRLEN, &ifi, sizeof ifi);
        // Asks the kernel to leave the statistics out of its answer, which keeps the replies
        // small.
        const uint32_t mask = RTEXT_FILTER_SKIP_STATS;
        add(IFLA_EXT_MASK, &mask, sizeof mask);
    }

    // False when the attribute does not fit.
    bool add(uint16_t type, const void *data, size_t size)
    {
        // Appends at the next aligned offset. For "eth0" with its terminator, size is 5 and room
        // 9, padded to 12, so len_ goes from 40 to 52.
        const size_t at = NLMSG_ALIGN(len_);
        const size_t room = RTA_LENGTH(size);
        // The first test keeps the subtraction in the second from wrapping around when room
        // exceeds the whole buffer.
        if (room > bytes_.size() || at > bytes_.size() - RTA_ALIGN(room))
            return false;
        rtattr a{};
        a.rta_type = type;
        a.rta_len = static_cast<uint16_t>(room);
        std::memset(bytes_.data() + at, 0, RTA_ALIGN(room));
        std::memcpy(bytes_.data() + at, &a, sizeof a);
        std::memcpy(bytes_.data() + at + RTA_LENGTH(0), data, size);
        len_ = static_cast<uint32_t>(at + RTA_ALIGN(room));
        // The length in the header already written must follow len_, or the kernel would not see
        // the new attribute.
        std::memcpy(bytes_.data() + offsetof(nlmsghdr, nlmsg_len), &len_, sizeof len_);
        return true;
    }

    const unsigned char *data() const { return bytes_.data(); }
    size_t size() const { return len_; }

private:
    std::array<unsigned char, 128> bytes_{};
    uint32_t len_ = 0;
};

// A route netlink socket bound to a port of its own, closed with its scope.
class route_socket {
public:
    route_socket() = default;
    route_socket(const route_socket &) = delete;
    route_socket &operator=(const route_socket &) = delete;

    // 0, or the error number.
    int open()
    {
        // The steps run in this order: the timeout is in place before anything is received, and
        // the port can be read back only after bind has assigned it.
        fd_.reset(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE));
        if (!fd_)
            return errno;
        const timeval tv{reply_timeout_s, 0};
        if (::setsockopt(fd_.get(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0)
            return errno;
        sockaddr_nl local{};
        local.nl_family = AF_NETLINK;
        // The port in local is still 0, which lets the kernel choose a free one; transact later
        // compares replies with it.
        if (::bind(fd_.get(), reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0)
            return errno;
        socklen_t len = sizeof local;
        if (::getsockname(fd_.get(), reinterpret_cast<sockaddr *>(&local), &len) != 0)
            return errno;
        if (len != sizeof local || local.nl_family != AF_NETLINK)
            return EPROTO;
        port_ = local.nl_pid;
        return 0;
    }

    uint32_t port() const { return port_; }
    // The first number handed out is 1, and each request on this socket gets the next one.
    uint32_t next_seq() { return ++seq_; }

    int send(const request &req)
    {
        sockaddr_nl kernel{};
        kernel.nl_family = AF_NETLINK;
        ssize_t n;
        do {
            n = ::sendto(fd_.get(), req.data(), req.size(), 0, reinterpret_cast<const sockaddr *>(&kernel),
                         sizeof kernel);
        } while (n < 0 && errno == EINTR);
        if (n < 0)
            return errno;
        return static_cast<size_t>(n) == req.size() ? 0 : EIO;
    }

    // Reads one datagram from the kernel into buf; 0, or the error number.
    int receive(std::vector<unsigned char> &buf, size_t &len)
    {
        for (;;) {
            ssize_t want;
            do {
                // MSG_PEEK leaves the datagram queued and MSG_TRUNC reports its full length, so
                // the buffer can be sized before the real read.
                want = ::recv(fd_.get(), nullptr, 0, MSG_PEEK | MSG_TRUNC);
            } while (want < 0 && errno == EINTR);
            // The socket's receive timeout shows up as EAGAIN, which is reported as ETIMEDOUT.
            if (want < 0)
                return errno == EAGAIN || errno == EWOULDBLOCK ? ETIMEDOUT : errno;
            if (static_cast<size_t>(want) > max_datagram)
                return EMSGSIZE;
            if (buf.size() < static_cast<size_t>(want))
                buf.resize(static_cast<size_t>(want));

            sockaddr_nl from{};
            iovec iov{buf.data(), buf.size()};
            msghdr msg{};
            msg.msg_name = &from;
            msg.msg_namelen = sizeof from;
            msg.msg_iov = &iov;
            msg.msg_iovlen = 1;
            ssize_t n;
            do {
                n = ::recvmsg(fd_.get(), &msg, 0);
            } while (n < 0 && errno == EINTR);
            if (n < 0)
                return errno == EAGAIN || errno == EWOULDBLOCK ? ETIMEDOUT : errno;
            if (msg.msg_flags & MSG_TRUNC)
                return EMSGSIZE;
            // Port 0 is the kernel's own. A datagram from another sender has been taken off the
            // queue and is dropped, and the wait starts again.
            if (msg.msg_namelen != sizeof from || from.nl_pid != 0)
                continue; // not from the kernel
            len = static_cast<size_t>(n);
            return 0;
        }
    }

private:
    vyn::unique_fd fd_;
    uint32_t port_ = 0;
    uint32_t seq_ = 0;
};

// Copies a string attribute; false when it has no terminator or no room.
template <size_t N>
bool copy_text(const unsigned char *data, size_t size, char (&out)[N])
{
    // strnlen answers size when it finds no terminator. With N = 16, a text of 15 characters is
    // the longest that fits.
    const size_t len = ::strnlen(reinterpret_cast<const char *>(data), size);
    if (len == size || len >= N)
        return false;
    std::memcpy(out, data, len);
    out[len] = '\0';
    return true;
}

// Reads one RTM_NEWLINK message body into rec; 0, or the error number.
int read_link(const unsigned char *body, size_t size, nlapi_interface &rec)
{
    if (size < NLMSG_ALIGN(sizeof(ifinfomsg)))
        return EPROTO;
    ifinfomsg ifi;
    std::memcpy(&ifi, body, sizeof ifi);
    // Clearing the record first leaves the alias empty when the message carries none.
    rec = nlapi_interface{};
    rec.index = ifi.ifi_index;
    rec.flags = ifi.ifi_flags;

    bool named = false;
    const unsigned char *p = body + NLMSG_ALIGN(sizeof ifi);
    size_t left = size - NLMSG_ALIGN(sizeof ifi);
    while (left >= sizeof(rtattr)) {
        rtattr a;
        std::memcpy(&a, p, sizeof a);
        // The length counts the attribute's own header. A smaller value would make data_size wrap
        // around, and a larger one would read past the message.
        if (a.rta_len < sizeof a || a.rta_len > left)
            return EPROTO;
        const unsigned char *data = p + RTA_LENGTH(0);
        const size_t data_size = a.rta_len - RTA_LENGTH(0);
        // The mask removes the flag bits that may be set in the type field.
        switch (a.rta_type & NLA_TYPE_MASK) {
        case IFLA_IFNAME:
            if (!copy_text(data, data_size, rec.name))
                return EPROTO;
            named = true;
            break;
        case IFLA_IFALIAS:
            if (!copy_text(data, data_size, rec.alias))
                return EPROTO;
            break;
        default:
            break;
        }
        // The last attribute may come without its padding: with rta_len 9 and 9 bytes left, the
        // aligned step of 12 is cut to 9, so left cannot wrap below zero.
        const size_t step = std::min<size_t>(RTA_ALIGN(a.rta_len), left);
        p += step;
        left -= step;
    }
    // A record is accepted only with a name and a positive index, as nlapi_interface promises.
    return named && rec.index > 0 ? 0 : EPROTO;
}

// What one request yields.
struct exchange {
    std::vector<nlapi_interface> links;
    // Set when the kernel marks the dump as inconsistent; all_links then discards the links and
    // asks again.
    bool interrupted = false;
};

// Sends req (numbered with a fresh sequence number) and collects the links of
// its reply until the kernel ends it; 0, or the error number.
int transact(route_socket &sock, uint16_t flags, std::string_view name, exchange &out)
{
    // A fresh number for each request lets the loop below tell its own replies from leftovers of
    // an earlier one.
    const uint32_t seq = sock.next_seq();
    request req{flags, seq};
    if (!name.empty()) {
        char text[NLAPI_IFNAME_SIZE] = {};
        // The name must be shorter than NLAPI_IFNAME_SIZE, which nlapi_get_interface_by_name
        // checks; the zeroed array supplies the terminator that is sent along.
        std::memcpy(text, name.data(), name.size());
        if (!req.add(IFLA_IFNAME, text, name.size() + 1))
            return EINVAL;
    }
    if (const int err = sock.send(req))
        return err;

    const bool dump = (flags & NLM_F_DUMP) != 0;
    std::vector<unsigned char> buf(initial_buffer);
    for (;;) {
        size_t n = 0;
        if (const int err = sock.receive(buf, n))
            return err;
        const unsigned char *p = buf.data();
        // One datagram can hold several messages, so they are walked until fewer bytes than a
        // header remain.
        while (n >= sizeof(nlmsghdr)) {
            nlmsghdr h;
            std::memcpy(&h, p, sizeof h);
            // This check must precede the subtraction for body_size, which would wrap around on a
            // length shorter than the header.
            if (h.nlmsg_len < sizeof h || h.nlmsg_len > n)
                return EPROTO;
            const unsigned char *body = p + NLMSG_HDRLEN;
            const size_t body_size = h.nlmsg_len - NLMSG_HDRLEN;
            const size_t step = std::min<size_t>(NLMSG_ALIGN(h.nlmsg_len), n);
            p += step;
            n -= step;
            if (h.nlmsg_seq != seq || h.nlmsg_pid != sock.port())
                continue; // a late answer to an earlier request
            // The mark is only noted here. Reading goes on to the end of the dump, so the next
            // attempt does not begin amid this one's messages.
            if (h.nlmsg_flags & NLM_F_DUMP_INTR)
                out.interrupted = true;

            switch (h.nlmsg_type) {
            case NLMSG_NOOP:
                break;
            case NLMSG_OVERRUN:
                return EIO;
            case NLMSG_ERROR: {
                nlmsgerr e;
                if (body_size < sizeof e)
                    return EPROTO;
                std::memcpy(&e, body, sizeof e);
                // Zero is an acknowledgement, not an error. It ends the exchange, and one_link
                // answers EPROTO if no link came before it.
                if (e.error == 0)
                    return 0;
                // The kernel sends error numbers negated: -19 comes back to the caller as 19,
                // ENODEV on Linux.
                return e.error < 0 ? -e.error : EPROTO;
            }
            case NLMSG_DONE: {
                int status = 0;
                // The end of a dump can carry a status of its own; a negative one fails the
                // exchange although links were collected.
                if (body_size >= sizeof status)
                    std::memcpy(&status, body, sizeof status);
                return status < 0 ? -status : 0;
            }
            case RTM_NEWLINK: {
                nlapi_interface rec;
                if (const int err = read_link(body, body_size, rec))
                    return err;
                out.links.push_back(rec);
                // A single answer has no closing NLMSG_DONE, so waiting for more would only end in
                // the timeout.
                if (!dump && !(h.nlmsg_flags & NLM_F_MULTI))
                    return 0;
                break;
            }
            default:
                break;
            }
        }
    }
}

int all_links(std::vector<nlapi_interface> &links)
{
    route_socket sock;
    if (const int err = sock.open())
        return err;
    for (int attempt = 0; attempt < dump_attempts; ++attempt) {
        // Each attempt collects into a new exchange, so links of an interrupted dump are not mixed
        // with those of the next.
        exchange ex;
        if (const int err = transact(sock, NLM_F_DUMP, {}, ex))
            return err;
        if (ex.interrupted)
            continue;
        std::sort(ex.links.begin(), ex.links.end(),
                  [](const nlapi_interface &a, const nlapi_interface &b) { return a.index < b.index; });
        links = std::move(ex.links);
        return 0;
    }
    // All attempts were interrupted; links has not been touched.
    return EAGAIN;
}

int one_link(std::string_view name, nlapi_interface &rec)
{
    route_socket sock;
    if (const int err = sock.open())
        return err;
    exchange ex;
    if (const int err = transact(sock, 0, name, ex))
        return err;
    // A request by name must yield exactly one record, so an empty or multiple answer counts as a
    // protocol error.
    if (ex.links.size() != 1)
        return EPROTO;
    rec = ex.links.front();
    return 0;
}

} // namespace

extern "C" int nlapi_get_interfaces(nlapi_interface **interfaces, size_t *count)
{
    if (interfaces == nullptr || count == nullptr) {
        errno = EINVAL;
        return -1;
    }
    int err = 0;
    try {
        std::vector<nlapi_interface> links;
        err = all_links(links);
        if (err == 0) {
            nlapi_interface *out = nullptr;
            if (!links.empty()) {
                // The array comes from malloc because the C caller releases it with free().
                out = static_cast<nlapi_interface *>(std::malloc(links.size() * sizeof *out));
                // The throw joins the handler below, which turns it into ENOMEM before either
                // output is written.
                if (out == nullptr)
                    throw std::bad_alloc{};
                std::copy(links.begin(), links.end(), out);
            }
            *interfaces = out;
            *count = links.size();
            return 0;
        }
    } catch (...) {
        err = ENOMEM;
    }
    // The error is carried in err and stored last, since closing the socket and freeing memory on
    // the way out could change errno.
    errno = err;
    return -1;
}

extern "C" int nlapi_get_interface_by_name(const char *name, nlapi_interface *interface)
{
    if (name == nullptr || interface == nullptr) {
        errno = EINVAL;
        return -1;
    }
    // The bound stops the scan after 16 bytes, so an overlong name gives 16 and is refused, while
    // 15 characters pass.
    const size_t len = ::strnlen(name, NLAPI_IFNAME_SIZE);
    if (len == 0 || len >= NLAPI_IFNAME_SIZE) {
        errno = EINVAL;
        return -1;
    }
    int err = 0;
    try {
        // The answer goes into a local record first, which leaves the caller's record unchanged on
        // failure.
        nlapi_interface rec;
        err = one_link({name, len}, rec);
        if (err == 0) {
            *interface = rec;
            return 0;
        }
    } catch (...) {
        err = ENOMEM;
    }
    errno = err;
    return -1;
}
