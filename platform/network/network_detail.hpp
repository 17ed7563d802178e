// Pieces that the address, port and MAC code share: bounded text building,
// the read/print/compare patterns every record follows, and the readers one
// record kind borrows from another. Nothing here is exported.
#pragma once

#include "network.h"

#include "foundation/chars.hpp"
#include "foundation/numbers.hpp"
#include "foundation/writer.hpp"

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#pragma GCC visibility push(hidden)

namespace vyn::net::detail {

// A text built in a fixed buffer large enough for every record's longest
// form; an overlong text is remembered as such and never published.
class text_builder {
public:
    void put(char c) noexcept { w_.put(c); }
    void put(std::string_view s) noexcept { w_.put(s); }
    void put_decimal(unsigned value) noexcept { w_.put_dec(value); }
    void put_hex(unsigned value) noexcept { w_.put_hex(value); } // lower case, no leading zeros
    void put_hex_byte(unsigned char value) noexcept { w_.put_hex(unsigned{value}, false, 2); } // always two digits

    // Copies the text and its NUL into out when it fits in size bytes;
    // otherwise -1 and out is untouched.
    int publish(char *out, std::size_t size) const noexcept
    {
        const std::string_view text = w_.view();
        if (!w_.ok() || size <= text.size())
            return -1;
        std::memcpy(out, text.data(), text.size() + 1);
        return 0;
    }

private:
    // 128 characters and the writer's NUL.
    std::array<char, 129> buf_{};
    vyn::text_writer w_{buf_.data(), buf_.size()};
};

// Records are made of bytes only, so their byte order is their value order.
template <class Record>
int record_cmp(const Record *a, const Record *b) noexcept
{
    static_assert(std::has_unique_object_representations_v<Record>, "records have no padding");
    if (a == nullptr || b == nullptr)
        return static_cast<int>(a != nullptr) - static_cast<int>(b != nullptr);
    const int c = std::memcmp(a, b, sizeof(Record));
    return static_cast<int>(c > 0) - static_cast<int>(c < 0);
}

// Valid records are normalised, so equal values are equal bytes.
template <class Record, class Valid>
int record_eq(const Record *a, const Record *b, Valid valid) noexcept
{
    return a != nullptr && b != nullptr && valid(*a) && valid(*b) && record_cmp(a, b) == 0;
}

template <class Record, class Valid>
int record_is(const Record *record, Valid valid) noexcept
{
    return record != nullptr && valid(*record) ? 1 : 0;
}

// Reads the whole text into a local record; the output only on success.
template <class Record, class Reader>
int parse_into(const char *text, Record *out, Reader read) noexcept
{
    if (text == nullptr || out == nullptr)
        return -1;
    const std::optional<Record> record = read(std::string_view{text});
    if (!record)
        return -1;
    *out = *record;
    return 0;
}

// Prints a valid record; the output only when all of it fits.
template <class Record, class Valid, class Print>
int print_from(const Record *record, char *text, std::size_t size, Valid valid, Print print) noexcept
{
    if (record == nullptr || text == nullptr || !valid(*record))
        return -1;
    text_builder out;
    print(*record, out);
    return out.publish(text, size);
}

template <class Record>
int clear(Record *record) noexcept
{
    if (record == nullptr)
        return -1;
    *record = Record{};
    return 0;
}

// A decimal number of 1 to max_digits digits, nothing else, not above max;
// with no_leading_zero, "0" is the only number that may begin with 0.
std::optional<unsigned> read_decimal(std::string_view s, std::size_t max_digits, unsigned max,
                                     bool no_leading_zero) noexcept;

// Splits s at the first c: the parts before and after it, or nothing.
std::optional<std::pair<std::string_view, std::string_view>> split_at(std::string_view s, char c) noexcept;

// Used across record kinds.
std::optional<network_ip_address> read_address(std::string_view s, bool zone_allowed) noexcept;
bool address_is_valid(const network_ip_address &a) noexcept;
void print_address(const network_ip_address &a, text_builder &out) noexcept;

} // namespace vyn::net::detail

#pragma GCC visibility pop
