// The hex converters: never a write past the given size, outputs always
// terminated, and what converts one way converts back.
#include "fuzz_input.hpp"

#include <vynconfig/foundation.h>

#include <cctype>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::size_t out_size = vyn::fuzz::take_byte(data, size);
    const std::string text = vyn::fuzz::text(data, size);

    // Characters to hex, into a buffer of exactly out_size bytes.
    auto hex = vyn::fuzz::exact_buffer(out_size);
    const int rc = ascii_to_hex(hex.data(), text.c_str(), out_size);
    VYN_FUZZ_ASSERT(rc == (out_size == 0 ? -1 : 0));
    if (rc == 0) {
        VYN_FUZZ_ASSERT(std::memchr(hex.data(), '\0', out_size) != nullptr);
        const std::size_t want = 2 + 2 * text.size();
        if (want < out_size) {
            // Whole: it must read back to the text when that is printable.
            bool printable = !text.empty();
            for (unsigned char c : text)
                printable = printable && std::isprint(c);
            std::vector<char> back(text.size() + 1);
            if (printable) {
                VYN_FUZZ_ASSERT(hex_to_ascii(hex.data(), back.data(), back.size()) == 0);
                VYN_FUZZ_ASSERT(text == back.data());
            }
        }
    }

    // Any text as hex, into exactly out_size bytes.
    auto chars = vyn::fuzz::exact_buffer(out_size);
    if (hex_to_ascii(text.c_str(), chars.data(), out_size) == 0)
        VYN_FUZZ_ASSERT(std::memchr(chars.data(), '\0', out_size) != nullptr);

    std::vector<unsigned char> bytes(out_size);
    const int n = asciihex_to_binary(text.c_str(), bytes.data(), out_size);
    VYN_FUZZ_ASSERT(n >= -1 && n <= static_cast<int>(out_size));
    if (n > 0) {
        auto again = vyn::fuzz::exact_buffer(2 * static_cast<std::size_t>(n) + 1);
        VYN_FUZZ_ASSERT(binary_to_asciihex(bytes.data(), static_cast<std::size_t>(n), again.data(), again.size()) == 0);
        const char *digits = std::strstr(text.c_str(), "0x") ? text.c_str() + 2 : text.c_str();
        VYN_FUZZ_ASSERT(strcasecmp(digits, again.data()) == 0);
    }
    return 0;
}
