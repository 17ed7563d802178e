// Range texts: the walk ends on every input within the number of
// descriptors its pieces can name, stays inside the text, walks alike in
// batches (which write nothing past the descriptors they count), and a walk
// that ends well folds back into a text that walks to the same interfaces.
#include "fuzz_input.hpp"

#include <vynconfig/interfaces.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The most descriptors one piece can name: four units of 16-bit numbers.
constexpr std::size_t piece_max = 4 * 65536;

bool same(const iface_desc &a, const iface_desc &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Walks text (in a buffer of exactly its size, so a read past it is caught)
// and returns the result that ended the walk.
int walk(const std::string &text, std::vector<iface_desc> &out)
{
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    const std::size_t bound = (static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1) * piece_max;
    iface_iterator it;
    int rc = VYNconfig_iface_it_begin(&it, buf.data());
    VYN_FUZZ_ASSERT(rc >= -1 && rc <= 1);
    VYN_FUZZ_ASSERT((rc == 0) == !VYNconfig_iface_it_is_end(&it));
    std::size_t steps = 0;
    while (!VYNconfig_iface_it_is_end(&it)) {
        VYN_FUZZ_ASSERT(++steps <= bound);
        const iface_desc *d = VYNconfig_iface_it_get(&it);
        VYN_FUZZ_ASSERT(d != nullptr);
        if (it.rest != nullptr)
            VYN_FUZZ_ASSERT(it.rest >= buf.data() && it.rest <= buf.data() + buf.size());
        out.push_back(*d);
        rc = VYNconfig_iface_it_next(&it);
        VYN_FUZZ_ASSERT(rc >= -1 && rc <= 1);
        VYN_FUZZ_ASSERT((rc == 0) == !VYNconfig_iface_it_is_end(&it));
    }
    VYN_FUZZ_ASSERT(VYNconfig_iface_it_get(&it) == nullptr);
    VYN_FUZZ_ASSERT(VYNconfig_iface_it_next(&it) == 1);
    return rc;
}

// The same walk in batches of n: the descriptors of the walk, and the
// batch call's result that ended it (0 at the end of the text).
int walk_batches(const std::string &text, std::size_t n, std::vector<iface_desc> &out)
{
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    iface_iterator it;
    int rc = VYNconfig_iface_it_begin(&it, buf.data());
    if (rc != 0)
        return rc == 1 ? 0 : rc; // nothing to walk
    std::vector<iface_desc> batch(n);
    const auto *bytes = reinterpret_cast<const unsigned char *>(batch.data());
    for (;;) {
        std::memset(batch.data(), 0xa5, n * sizeof batch[0]);
        if ((rc = VYNconfig_iface_it_next_n(&it, batch.data(), n)) <= 0)
            break;
        VYN_FUZZ_ASSERT(static_cast<std::size_t>(rc) <= n);
        // nothing written past the descriptors counted
        for (std::size_t b = rc * sizeof batch[0]; b < n * sizeof batch[0]; ++b)
            VYN_FUZZ_ASSERT(bytes[b] == 0xa5);
        out.insert(out.end(), batch.begin(), batch.begin() + rc);
    }
    VYN_FUZZ_ASSERT(rc == 0 || rc == -1);
    VYN_FUZZ_ASSERT(VYNconfig_iface_it_is_end(&it) && VYNconfig_iface_it_next_n(&it, batch.data(), n) == 0);
    return rc;
}

std::vector<iface_desc> as_set(std::vector<iface_desc> v)
{
    std::sort(v.begin(), v.end(), [](const iface_desc &a, const iface_desc &b) { return std::memcmp(&a, &b, 9) < 0; });
    v.erase(std::unique(v.begin(), v.end(), same), v.end());
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 512)
        return 0;
    const int form = vyn::fuzz::take_byte(data, size);
    const std::size_t batch = 1 + static_cast<std::size_t>(form >> 2); // 1 to 64
    const std::string text = vyn::fuzz::text(data, size);
    std::vector<iface_desc> first;
    const int rc = walk(text, first);
    // In batches, the walk gives the same descriptors and ends the same way.
    std::vector<iface_desc> batched;
    VYN_FUZZ_ASSERT(walk_batches(text, batch, batched) == (rc == 1 ? 0 : rc));
    VYN_FUZZ_ASSERT(std::equal(first.begin(), first.end(), batched.begin(), batched.end(), same));
    if (rc != 1 || first.empty() || first.size() > 20000)
        return 0;

    std::vector<unsigned char> buf(4 + sizeof(iface_desc) * first.size());
    auto *list = reinterpret_cast<iface_desc_list *>(buf.data());
    iface_desc_list_set_count(list, static_cast<uint32_t>(first.size()));
    std::memcpy(iface_desc_list_descs(list), first.data(), sizeof(iface_desc) * first.size());
    std::vector<char> folded(1 << 18);
    if (VYNconfig_iface_desc_range_stringize(list, form & 1, form & 2, folded.data(), folded.size()) != 0)
        return 0; // interfaces without a display name
    // The sized fold gives the text's size, and the same text in that many
    // bytes and no fewer.
    const std::size_t length = std::strlen(folded.data());
    std::size_t needed = 0;
    VYN_FUZZ_ASSERT(VYNconfig_iface_desc_range_stringize_size(list, form & 1, form & 2, nullptr, 0, &needed) == 2);
    VYN_FUZZ_ASSERT(needed == length + 1);
    std::vector<char> sized(needed);
    VYN_FUZZ_ASSERT(VYNconfig_iface_desc_range_stringize_size(list, form & 1, form & 2, sized.data(), needed - 1,
                                                              &needed) == 2);
    VYN_FUZZ_ASSERT(VYNconfig_iface_desc_range_stringize_size(list, form & 1, form & 2, sized.data(), needed,
                                                              &needed) == 0);
    VYN_FUZZ_ASSERT(std::strcmp(sized.data(), folded.data()) == 0);
    std::vector<iface_desc> again;
    VYN_FUZZ_ASSERT(walk(folded.data(), again) == 1);
    // The folded text names each interface once, and the same ones (as the
    // parser reads their names back).
    VYN_FUZZ_ASSERT(as_set(again).size() == again.size());
    std::vector<iface_desc> reread;
    for (const iface_desc &d : as_set(first)) {
        char name[VYN_IFACE_DISPLAY_NAME_SIZE];
        iface_desc back;
        VYN_FUZZ_ASSERT(VYNconfig_iface_stringize_desc(&d, form & 1, name, sizeof name) == 0);
        VYN_FUZZ_ASSERT(VYNconfig_iface_parse_desc_try(name, &back) == 0);
        reread.push_back(back);
    }
    const auto want = as_set(reread), got = as_set(again);
    VYN_FUZZ_ASSERT(std::equal(want.begin(), want.end(), got.begin(), got.end(), same));
    return 0;
}
