// Not part of any program: compiling this file must fail, naming the
// duplicate (the keywords_refuse_* tests in tests/CMakeLists.txt).
#include "foundation/keywords.hpp"

#include <cstdint>

#if defined(VYN_REFUSE_CODE)
constexpr vyn::kw::row<std::uint32_t> rows[] = {{6, "tcp"}, {17, "udp"}, {6, "tcp6"}};
#else
constexpr vyn::kw::row<std::uint32_t> rows[] = {{6, "tcp"}, {17, "udp"}, {18, "tcp"}};
#endif
constexpr auto refused = vyn::kw::table<rows>();
