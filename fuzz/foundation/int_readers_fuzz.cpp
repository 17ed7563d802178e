// The integer readers: a success stores exactly the 32-bit value that the
// text denotes; a failure stores nothing.
#include "fuzz_input.hpp"

#include <vynconfig/foundation.h>

#include <cerrno>
#include <cstdlib>

// Runs the int and long readers on the same text and base and requires them to agree. On failure
// both variables must still hold their starting 12345; on success strtoll must consume the whole
// text and give the same value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Bases run from 0 to 39, so ones that strtoll does not support, 1 and 37 to 39, are tried
    // too.
    const int base = vyn::fuzz::take_byte(data, size) % 40;
    const std::string text = vyn::fuzz::text(data, size);

    int value = 12345;
    long lvalue = 12345;
    const int rc = VYNconfig_str_to_int(text.c_str(), text.size(), base, &value);
    const int lrc = VYNconfig_str_to_lint(text.c_str(), text.size(), base, &lvalue);
    VYN_FUZZ_ASSERT(rc == 0 || rc == 1);
    VYN_FUZZ_ASSERT(rc == lrc);
    if (rc != 0) {
        VYN_FUZZ_ASSERT(value == 12345 && lvalue == 12345);
        return 0;
    }
    VYN_FUZZ_ASSERT(lvalue == value);
    // strtoll leaves errno alone on success, so an older error must be cleared first.
    errno = 0;
    char *end = nullptr;
    const long long expected = std::strtoll(text.c_str(), &end, base);
    VYN_FUZZ_ASSERT(errno == 0 && *end == '\0' && expected == value);
    return 0;
}
