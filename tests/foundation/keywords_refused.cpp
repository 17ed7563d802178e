// Not part of any program: compiling this file must fail, naming the
// duplicate or the texts beyond the table's room (the keywords_refuse_*
// tests in tests/CMakeLists.txt).
#include "foundation/keywords.hpp"

#include <cstdint>

#if defined(VYN_REFUSE_CODE)
constexpr vyn::kw::row<std::uint32_t> rows[] = {{6, "tcp"}, {17, "udp"}, {6, "tcp6"}};
#elif defined(VYN_REFUSE_TEXTS)
constexpr vyn::kw::row<std::uint32_t> rows[] = {{6, "tcp"}, {17, "udp"}};
#else
constexpr vyn::kw::row<std::uint32_t> rows[] = {{6, "tcp"}, {17, "udp"}, {18, "tcp"}};
#endif
#if defined(VYN_REFUSE_TEXTS)
// Texts beyond the table's room: 118 bytes with the argument names and the
// terminators.
constexpr auto refused =
    vyn::kw::table<rows>({.word_message = "unknown transport protocol, neither tcp nor udp, read: '%s'",
                          .code_message = "unknown transport protocol code, not 6 or 17: %d"});
#else
constexpr auto refused = vyn::kw::table<rows>();
#endif
