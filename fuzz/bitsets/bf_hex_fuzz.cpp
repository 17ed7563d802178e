// The bit field text form: parse and stringize never write past the record
// or the buffer they are given, a refused text leaves the record as it was,
// and what parses prints back as the same bytes.
#include "fuzz_input.hpp"

#include <vynconfig/bitsets.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A record of exactly the bytes that cnt needs, on the heap, so that a write
// past it is caught by AddressSanitizer; the storage holds a marker.
struct record {
    std::vector<unsigned char> storage;

    explicit record(std::uint16_t cnt) : storage(sizeof(bf) + (cnt + 7u) / 8u, 0x5a)
    {
        std::memcpy(storage.data(), &cnt, sizeof cnt);
    }
    bf *get() { return reinterpret_cast<bf *>(storage.data()); }
    unsigned char *bytes() { return storage.data() + sizeof(bf); }
    std::size_t size() const { return storage.size() - sizeof(bf); }
};

int digit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto cnt = static_cast<std::uint16_t>(vyn::fuzz::take_byte(data, size) |
                                                vyn::fuzz::take_byte(data, size) << 8);
    const int slack = vyn::fuzz::take_byte(data, size) % 5 - 2;
    const std::string text = vyn::fuzz::text(data, size);

    record field(cnt);
    const std::vector<unsigned char> before = field.storage;
    const int rc = VYNconfig_bf_base_parse(field.get(), text.c_str());
    VYN_FUZZ_ASSERT(std::memcmp(field.storage.data(), &cnt, sizeof cnt) == 0);
    if (rc != 0) {
        VYN_FUZZ_ASSERT(rc == -1);
        VYN_FUZZ_ASSERT(field.storage == before);
    } else {
        VYN_FUZZ_ASSERT(cnt != 0 && text.size() <= 2 * field.size());
        const std::size_t pairs = text.size() / 2;
        for (std::size_t i = 0; i < field.size(); ++i) {
            const unsigned want = i < pairs ? static_cast<unsigned>(digit(text[2 * i]) << 4 | digit(text[2 * i + 1]))
                                            : 0x5au;
            VYN_FUZZ_ASSERT(field.bytes()[i] == want);
        }
    }

    // Printed into a buffer of exactly the needed size, give or take two.
    const int needed = VYNconfig_bf_base_get_hex_str_size(field.get());
    VYN_FUZZ_ASSERT(needed == (cnt == 0 ? -1 : static_cast<int>(2 * field.size() + 1)));
    const std::size_t out_size = static_cast<std::size_t>(std::max(0, needed + slack));
    auto out = vyn::fuzz::exact_buffer(out_size);
    const auto out_before = out;
    const int src = VYNconfig_bf_base_stringize(field.get(), out.data(), out.size());
    if (cnt == 0 || out_size < static_cast<std::size_t>(needed)) {
        VYN_FUZZ_ASSERT(src == -1 && out == out_before);
        return 0;
    }
    VYN_FUZZ_ASSERT(src == 0);
    VYN_FUZZ_ASSERT(std::strlen(out.data()) == 2 * field.size());
    for (std::size_t i = 0; i < 2 * field.size(); ++i)
        VYN_FUZZ_ASSERT(std::isxdigit(static_cast<unsigned char>(out[i])) && !std::isupper(static_cast<unsigned char>(out[i])));
    if (rc == 0)
        for (std::size_t i = 0; i < 2 * (text.size() / 2); ++i)
            VYN_FUZZ_ASSERT(out[i] == std::tolower(static_cast<unsigned char>(text[i])));

    // The printed text reads back into a fresh record as the same bytes.
    record back(cnt);
    VYN_FUZZ_ASSERT(VYNconfig_bf_base_clear_all(back.get()) == 0);
    VYN_FUZZ_ASSERT(VYNconfig_bf_base_parse(back.get(), out.data()) == 0);
    VYN_FUZZ_ASSERT(back.storage == field.storage);
    return 0;
}
