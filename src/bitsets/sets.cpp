// The range text and the interface range walk shared by the set types.
// Callers: the VLAN, timeslot and switchport sets of this folder, through
// sets.hpp.
#include "bitsets/sets.hpp"

#include "bitsets/bf.hpp"
#include "foundation/check.hpp"
#include "foundation/writer.hpp"
#include "interfaces/ranges/range.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

namespace vyn::bits {

namespace {

// Bit positions of a field, found 64 bits at a time: bit i of the field is
// bit i % 64 of word i / 64, whatever the byte order.
class bit_scan {
public:
    bit_scan(const bf &field, unsigned limit) noexcept
        : bytes_(bytes(&field)), size_(storage_size(field.cnt)), end_(std::min<unsigned>(field.cnt, limit))
    {
    }

    // The first position from i on whose bit equals want, or end().
    unsigned find(unsigned i, bool want) const noexcept
    {
        while (i < end_) {
            std::uint64_t w = word(i / 64);
            if (!want)
                w = ~w;
            w >>= i % 64;
            if (w != 0)
                return std::min(end_, i + static_cast<unsigned>(std::countr_zero(w)));
            i = (i / 64 + 1) * 64;
        }
        return end_;
    }
    unsigned end() const noexcept { return end_; }

private:
    // The storage bytes 8n.. as one word, the least significant byte first;
    // bytes past the storage read as 0.
    std::uint64_t word(unsigned n) const noexcept
    {
        const std::size_t at = std::size_t{n} * 8;
        std::uint64_t w = 0;
        if (at + 8 <= size_) {
            std::memcpy(&w, bytes_ + at, sizeof w);
            if constexpr (std::endian::native == std::endian::big)
                w = __builtin_bswap64(w);
            return w;
        }
        for (std::size_t k = size_; k-- > at;)
            w = w << 8 | bytes_[k];
        return w;
    }

    const unsigned char *bytes_;
    std::size_t size_;
    unsigned end_;
};

} // namespace

bool print_runs(const bf &field, unsigned limit, unsigned offset, char separator, char *str,
                std::size_t size) noexcept
{
    if (size == 0)
        return false;
    const bit_scan scan(field, limit);
    vyn::text_writer out(str, size);
    bool first = true;
    for (unsigned start = scan.find(0, true); start < scan.end();) {
        const unsigned stop = scan.find(start, false); // one past the run
        if (!first) {
            out.put(',');
            if (separator != '\0')
                out.put(separator);
        }
        first = false;
        out.put_dec(start + offset);
        if (stop - start > 1) {
            out.put('-');
            out.put_dec(stop - 1 + offset);
        }
        start = scan.find(stop, true);
    }
    if (!out.ok()) {
        out.clear();
        return false;
    }
    return true;
}

range_walk::start range_walk::begin(const char *text) noexcept
{
    const std::string_view s{text};
    if (s.find_first_not_of(" \t") == std::string_view::npos)
        return start::blank;
    copy_.reset(new (std::nothrow) char[s.size() + 1]);
    if (PTR_IS_NULL(copy_.get()))
        return start::failed;
    std::memcpy(copy_.get(), s.data(), s.size() + 1);
    // A text of empty pieces (",,") ends the iterator at once: it names no
    // interface, which is no set either.
    if (VYNconfig_iface_it_begin(&it_, copy_.get()) != 0 || VYNconfig_iface_it_is_end(&it_))
        return start::failed;
    return start::on_desc;
}

bool range_walk::run(unsigned &first, unsigned &last) const noexcept
{
    return vyn::ifc::range::current_run(it_, first, last);
}

void range_walk::skip_run() noexcept
{
    vyn::ifc::range::skip_run(it_);
}

void range_walk::skip_run_to(unsigned value) noexcept
{
    vyn::ifc::range::skip_run_to(it_, value);
}

display_name::display_name(const iface_desc &desc) noexcept
{
    if (VYNconfig_iface_stringize_desc(&desc, 0, text, sizeof text) != 0)
        text[0] = '\0';
}

bool is_bare_keyword(std::string_view text, std::string_view keyword) noexcept
{
    if (!text.starts_with(keyword))
        return false;
    text.remove_prefix(keyword.size());
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace vyn::bits
