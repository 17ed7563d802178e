// E1 timeslot sets: bit i is timeslot i; the list iterator and the
// "timeslots <list>" text. Callers: the E1 daemon and the configuration
// manager, through vynconfig/bitsets.h.
#include "vynconfig/bitsets.h"

#include "bitsets/bf.hpp"
#include "bitsets/sets.hpp"
#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"
#include "foundation/numbers.hpp"

#include <cstring>
#include <algorithm>
#include <string_view>

// Converts E1 timeslot sets to and from list text such as "1-3,5", and stores them as JSON strings
// with a keyword in front. Parsing cuts the list out of the text, walks it with the begin, is_end
// and next iterator and sets the bits of each item. The iterator keeps its whole position in
// timeslot_it, where state 1 means it stands on a value. Printing goes the other way through the
// shared run printer. The list and text parsers add to the set they are given, so the refattr
// entry sizes and clears it first.
static_assert(sizeof(bf_e1_timeslots) == 6);

namespace {

constexpr unsigned width = VYN_BF_E1_TIMESLOTS_CNT;
constexpr std::string_view keyword = "timeslots";
// The longest list word that the text may hold.
constexpr std::size_t list_max = 511;
// Room for the longest text of 32 timeslots, and more.
constexpr std::size_t text_size = 550;

// A whole decimal number that fits an int.
bool read_number(std::string_view s, int &value)
{
    return vyn::num::read(s, value);
}

// Reads the item at it->rest ("a" or "a-b", a <= b, up to "," or the end)
// into cur and last and moves rest past it and its comma. False on a
// malformed item.
bool read_item(timeslot_it &it)
{
    const std::string_view rest(it.rest);
    const std::size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    const std::size_t dash = item.find('-');
    int first = 0, last = 0;
    if (!read_number(item.substr(0, dash), first))
        return false;
    // A lone number is a range of one: "5" gives 5 to 5. A descending range such as "7-3" is
    // refused.
    if (dash == std::string_view::npos)
        last = first;
    else if (!read_number(item.substr(dash + 1), last) || last < first)
        return false;
    // Nothing is written to the iterator before the whole item has been checked, so a failed read
    // leaves it as it was.
    it.cur = first;
    it.last = last;
    // After "1-3" in "1-3,5" rest points at "5"; after the last item it points at the closing NUL,
    // which next takes as the end.
    it.rest = comma == std::string_view::npos ? it.rest + rest.size() : it.rest + comma + 1;
    it.state = 1;
    return true;
}

void end_it(timeslot_it &it)
{
    it.state = 0;
}

} // namespace

// The iterator points into list and makes no copy, so list must outlive the walk. After a failure
// the iterator counts as ended.
extern "C" int VYNconfig_timeslot_it_begin(timeslot_it *it, const char *list)
try {
    if (PTR_IS_NULL(it))
        return -1;
    *it = timeslot_it{0, 0, 0, list};
    if (list == nullptr || !read_item(*it)) {
        *it = timeslot_it{0, 0, 0, nullptr};
        return -1;
    }
    return 0;
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_timeslot_it_is_end(const timeslot_it *it)
{
    // A malformed item also ends the walk, so only the result of next tells an error from a normal
    // end.
    return it == nullptr || it->state != 1 ? 1 : 0;
}

extern "C" int VYNconfig_timeslot_it_next(timeslot_it *it)
try {
    if (PTR_IS_NULL(it))
        return -1;
    if (it->state != 1)
        return 1;
    // The current range is used up before rest is read again: "1-3" yields 1, 2 and 3.
    if (it->cur < it->last) {
        ++it->cur;
        return 0;
    }
    if (it->rest == nullptr || *it->rest == '\0') {
        end_it(*it);
        return 1;
    }
    if (!read_item(*it)) {
        end_it(*it);
        return -1;
    }
    return 0;
}
VYN_ENTRY_CATCH(-1)

extern "C" int VYNconfig_bf_e1_timeslots_stringize(const bf *bf, char *str, size_t size)
{
    if (PTR_IS_NULL(bf) || PTR_IS_NULL(str) || IS_EQ(bf->cnt, 0) || IS_EQ(size, 0u))
        return -1;
    // With offset 0 the printed numbers are the bit positions themselves.
    if (!vyn::bits::print_runs(*bf, width, 0, '\0', str, size)) {
        VYN_SYSLOG("buffer overflow");
        return -1;
    }
    return 1;
}

// Returns 1 on success, not 0. Bits set before a failing item stay set, and bf->cnt must already
// hold the set's size.
extern "C" int VYNconfig_bf_e1_timeslots_parse(bf *bf, const char *str)
{
    if (PTR_IS_NULL(bf) || PTR_IS_NULL(str))
        return -1;
    // "timeslots", blanks, then one word: the list.
    std::string_view text(str);
    if (!text.starts_with(keyword)) {
        VYN_ERROR("sscanf failed");
        return -1;
    }
    text.remove_prefix(keyword.size());
    // With nothing but blanks left the search gives npos; min clamps it, since remove_prefix must
    // not go past the end.
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t\n\v\f\r")));
    // Whatever follows the first word is ignored: "timeslots 1-3 5" reads only 1-3.
    const std::string_view word = text.substr(0, text.find_first_of(" \t\n\v\f\r"));
    if (word.empty()) {
        VYN_ERROR("sscanf failed");
        return -1;
    }
    if (IS_MT(word.size(), list_max))
        return -1;
    // The iterator needs a NUL right after the list, while in str a blank may follow it.
    char list[list_max + 1];
    std::memcpy(list, word.data(), word.size());
    list[word.size()] = '\0';
    timeslot_it it;
    if (VYNconfig_timeslot_it_begin(&it, list) != 0) {
        VYN_ERROR("VYNconfig_timeslot_it_begin failed");
        return -1;
    }
    int step = 0;
    for (; !VYNconfig_timeslot_it_is_end(&it); step = VYNconfig_timeslot_it_next(&it)) {
        // An item whose ends both fit is set at once; anything else goes
        // value by value, with its lines.
        if (it.cur >= 1 && it.cur <= it.last && bf->cnt != 0 && it.last <= bf->cnt - 1) {
            vyn::bits::set_bits(*bf, static_cast<unsigned>(it.cur), static_cast<unsigned>(it.last));
            // Standing on the last value makes the next step go straight to the following item.
            it.cur = it.last;
            continue;
        }
        // Timeslot 0 cannot be named in the text: "0-3" fails before any of its bits is set.
        if (IS_LT(it.cur, 1))
            return -1;
        if (VYNconfig_bf_base_set_bit(bf, it.cur) != 0) {
            VYN_ERROR("VYNconfig_bf_base_set_bit failed");
            return -1;
        }
    }
    if (step < 0) {
        VYN_ERROR("VYNconfig_timeslot_it_next failed");
        return -1;
    }
    return 1;
}

extern "C" int VYNconfig_bf_e1_timeslots_parse_refattr(const char *str, bf *bf)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(bf))
        return -1;
    // The old contents are gone even when the parse then fails.
    bf->cnt = width;
    VYNconfig_bf_base_clear_all(bf);
    if (VYNconfig_bf_e1_timeslots_parse(bf, str) != 1) {
        VYN_ERROR("VYNconfig_bf_e1_timeslots_parse failed");
        return -1;
    }
    return 0;
}

extern "C" int VYNconfig_bf_e1_timeslots_serialize(cJSON *parent, const char *ref_attr_name, const bf *bf)
{
    if (PTR_IS_NULL(parent) || PTR_IS_NULL(ref_attr_name) || PTR_IS_NULL(bf))
        return -1;
    char text[text_size];
    if (VYNconfig_bf_e1_timeslots_stringize(bf, text, sizeof text) != 1) {
        VYN_ERROR("VYNconfig_bf_e1_timeslots_stringize failed");
        return -1;
    }
    return vyn::json::add_text(parent, ref_attr_name, "timeslots ", text) ? 0 : -1;
}

extern "C" int VYNconfig_bf_e1_timeslots_deserialize(const cJSON *parent, const char *ref_attr_name, bf *bf)
{
    if (PTR_IS_NULL(parent) || PTR_IS_NULL(ref_attr_name) || PTR_IS_NULL(bf))
        return -1;
    VYN_JSON_TEXT_OR_FAIL(parent, ref_attr_name, text, -1);
    // An empty set is stored as the bare keyword, which the parser refuses.
    if (vyn::bits::is_bare_keyword(text, keyword)) {
        // This path bypasses parse_refattr, so it must set the size itself.
        bf->cnt = width;
        return VYNconfig_bf_base_clear_all(bf);
    }
    return VYNconfig_bf_e1_timeslots_parse_refattr(text, bf);
}

extern "C" int VYNconfig_bf_e1_timeslots_is_set_TIMESLOT(const bf *bf, int ts)
{
    if (PTR_IS_NULL(bf) || ts < 0 || ts >= static_cast<int>(width))
        return 0;
    // Any result other than 1 reads as not set.
    return VYNconfig_bf_base_get_bit(bf, ts) == 1 ? 1 : 0;
}

extern "C" int VYNconfig_bf_e1_timeslots_is_default(const bf *bf)
{
    if (PTR_IS_NULL(bf) || bf->cnt < width)
        return 0;
    const unsigned char *p = vyn::bits::bytes(bf);
    // Bit 0 is the lowest bit of the first byte, so 0xfe leaves out timeslot 0: the default is the
    // set that "timeslots 1-31" gives.
    return p[0] == 0xfe && p[1] == 0xff && p[2] == 0xff && p[3] == 0xff ? 1 : 0;
}
