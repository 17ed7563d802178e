// The masked form of a location text, as log lines and the tool show it:
// whatever sits where a password can sit is written as "***".
//
// The place is found by the text's shape alone, so that a malformed text
// (no "@host", no ":/file", no "://") is masked too:
//
//   ftp://bob:S3CRETPW@10.0.0.1:/f  -> ftp://bob:***@10.0.0.1:/f
//   ftp:bob:S3CRETPW@10.0.0.1:/f    -> ftp:bob:***@10.0.0.1:/f
//   ftp://bob:S3CRETPW              -> ftp://bob:***
//   bob:S3CRETPW@10.0.0.1:/f        -> bob:***@10.0.0.1:/f
//
// With an "@", the password runs from the first ":" of the credentials to
// the last "@". Without one, a ":" in the host's place starts it, up to the
// file location, unless the host is an IPv6 address (tftp://fe80::1:/f).
// Header only, no allocation: the library's traces and the tool share it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>
#include <string_view>

namespace vyn::paths {

// Where a text given to mask_credentials begins.
enum class piece {
    url,         // a whole location text, its protocol word included
    url_rest,    // what follows "://"
    short_rest,  // what follows the ":" of a text without "://"
    credentials, // "user" or "user:password" alone
};

namespace mask_detail {

constexpr std::size_t npos = std::string_view::npos;

struct span {
    std::size_t begin = 0, end = 0; // the masked characters; none when equal
};

// An IPv6 address, bare or in brackets, with its "%interface" and "#port".
inline bool is_ipv6_host(std::string_view host) noexcept
{
    if (host.starts_with('[')) {
        const std::size_t close = host.find(']');
        if (close == npos)
            return false;
        host = host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find_first_of("%#"));
    }
    char text[INET6_ADDRSTRLEN];
    if (host.size() >= sizeof text)
        return false;
    std::memcpy(text, host.data(), host.size());
    text[host.size()] = '\0';
    in6_addr address;
    return inet_pton(AF_INET6, text, &address) == 1;
}

// The password of the text from `from` on; host_end is the end of the host's
// place when there is no "@".
inline span in_rest(std::string_view text, std::size_t from, std::size_t host_end) noexcept
{
    const std::string_view rest = text.substr(from);
    if (const std::size_t at = rest.rfind('@'); at != npos) {
        const std::size_t colon = rest.find(':');
        return colon < at ? span{from + colon + 1, from + at} : span{};
    }
    const std::string_view host = rest.substr(0, host_end == npos ? rest.size() : host_end);
    const std::size_t colon = host.find(':');
    if (colon == npos || is_ipv6_host(host))
        return {};
    return {from + colon + 1, from + host.size()};
}

// After "://" the host's place ends at the last ":/" (the parser's split);
// after a single ":" at the first "/", where a short location's directory
// begins.
inline span after_url_delimiter(std::string_view text, std::size_t from) noexcept
{
    return in_rest(text, from, text.substr(from).rfind(":/"));
}
// There "password@host" may follow the ":" of "user:password@host" typed
// without a protocol word: what precedes the "@" is masked, unless it holds
// a "/" and so is a directory.
inline span after_short_delimiter(std::string_view text, std::size_t from) noexcept
{
    const span s = in_rest(text, from, text.substr(from).find('/'));
    if (s.begin != s.end)
        return s;
    const std::string_view rest = text.substr(from);
    const std::size_t at = rest.rfind('@');
    if (at != npos && at > 0 && rest.substr(0, at).find_first_of(":/") == npos)
        return {from, from + at};
    return {};
}

inline span secret_of(std::string_view text, piece where) noexcept
{
    switch (where) {
    case piece::url_rest: return after_url_delimiter(text, 0);
    case piece::short_rest: return after_short_delimiter(text, 0);
    case piece::credentials: {
        const std::size_t colon = text.find(':');
        return colon == npos ? span{} : span{colon + 1, text.size()};
    }
    case piece::url: break;
    }
    if (const std::size_t d = text.find("://"); d != npos)
        return after_url_delimiter(text, d + 3);
    const std::size_t colon = text.find(':');
    return colon == npos ? span{} : after_short_delimiter(text, colon + 1);
}

} // namespace mask_detail

// Writes text to out with its password's place as "***". Out has
// put(std::string_view).
template <class Out>
void mask_credentials(std::string_view text, piece where, Out &out)
{
    const mask_detail::span s = mask_detail::secret_of(text, where);
    if (s.begin == s.end) {
        out.put(text);
        return;
    }
    out.put(text.substr(0, s.begin));
    out.put("***");
    out.put(text.substr(s.end));
}

} // namespace vyn::paths
