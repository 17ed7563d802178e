// Alarm sets: bit i is alarm code i of the alarm library; stored as the
// alarm names joined by ",". Callers: the alarm daemon and the configuration
// manager, through vynconfig/bitsets.h.
#include "vynconfig/bitsets.h"

#include "bitsets/sets.hpp"
#include "foundation/check.hpp"
#include "foundation/json.hpp"
#include "foundation/log.hpp"

#include "alarm.h"
#include "lh.h"

#include <cstdlib>
#include <cstring>
#include <memory>

// Converts alarm sets between bits and comma-separated name lists held in JSON. Reading sets the
// record's count to the full width, then has the list parser clear the field and set a bit for
// each usable name; the count must come first, as that parser refuses a count of 0 and drops codes
// at or beyond it. Writing walks the bits in ascending order and completes its lists before it
// touches the parent object.
static_assert(sizeof(bf_alarms) == 16);
static_assert(VYN_BF_ALARMS_CNT == ALARM_CODES_CNT);

namespace {

constexpr int width = VYN_BF_ALARMS_CNT;

// The codes whose set-but-unwatched state is stored under "inactive".
constexpr int watched_codes[] = {40, 42, 43, 52, 53};

struct free_text {
    void operator()(char *p) const noexcept { std::free(p); }
};
using owned_text = std::unique_ptr<char, free_text>;

bool is_watched(int code)
{
    for (int c : watched_codes)
        if (c == code)
            return true;
    return false;
}

// Appends word to list with lh_str_add; false on failure.
bool append(owned_text &list, const char *word)
{
    // lh_str_add gets the pointer's address and may change it, so the owner lets go first and then
    // takes back whatever is there, after a failure too.
    char *raw = list.release();
    const int rc = lh_str_add(&raw, ",", word);
    list.reset(raw);
    return rc == 0;
}

} // namespace

extern "C" int VYNconfig_bf_alarms_parse_by_codes_str(bf *bf, const char *codes_str)
{
    if (PTR_IS_NULL(bf) || PTR_IS_NULL(codes_str) || IS_EQ(bf->cnt, 0))
        return -1;
    char *codes_str_tmp = strdup(codes_str);
    if (PTR_IS_NULL(codes_str_tmp))
        return -1;
    // strtok_r overwrites the separators, so it works on this copy and the caller's text stays
    // intact. The field is cleared only once the copy exists: a failed strdup leaves the old bits.
    const owned_text copy(codes_str_tmp);
    VYNconfig_bf_base_clear_all(bf);
    char *save = nullptr;
    for (char *token = strtok_r(codes_str_tmp, ",", &save); token != nullptr;
         token = strtok_r(nullptr, ",", &save)) {
        int code = -1;
        // A name that is unknown, unsupported or beyond the count is skipped and the call still
        // returns 0; with a count of 40, code 40 is dropped.
        if (alarm_code_parse(token, &code) != 0 || !alarm_is_supported(code) || code < 0 || code >= bf->cnt)
            continue;
        VYNconfig_bf_base_set_bit(bf, code);
    }
    return 0;
}

extern "C" int VYNconfig_bf_alarms_parse_refattr(const char *str, int *code)
{
    if (PTR_IS_NULL(str) || PTR_IS_NULL(code))
        return -1;
    // Unlike the list parser, this checks neither alarm_is_supported nor a bit count.
    if (alarm_code_parse(str, code) != 0) {
        VYN_ERROR("alarm_code_parse '%s' failed", str);
        return -1;
    }
    return 0;
}

extern "C" int VYNconfig_bf_alarms_serialize(cJSON *parent, const char *ref_attr_name, const bf *bf)
{
    if (PTR_IS_NULL(parent) || PTR_IS_NULL(ref_attr_name) || PTR_IS_NULL(bf))
        return -1;
    owned_text all, inactive;
    const int codes = bf->cnt < width ? bf->cnt : width;
    for (int code = 0; code < codes; ++code) {
        const char *name = alarm_code_stringize(code);
        // Compared with 1 because get_bit returns -1 when it refuses.
        if (name == nullptr || VYNconfig_bf_base_get_bit(bf, code) != 1)
            continue;
        // A set code 40 that is not operated goes into both lists, a set code 41 only into the
        // first.
        if (!append(all, name) ||
            (is_watched(code) && !alarm_is_operated(code) && !append(inactive, name))) {
            VYN_ERROR("lh_str_add failed");
            return -1;
        }
    }
    // Both members or neither: a failure adds nothing. Every inactive code
    // is among all of them.
    if (!all)
        return 0;
    if (!inactive)
        return vyn::json::add_text(parent, ref_attr_name, all.get()) ? 0 : -1;
    return vyn::json::add_texts(parent, {{ref_attr_name, all.get()}, {"inactive", inactive.get()}}) ? 0 : -1;
}

extern "C" int VYNconfig_bf_alarms_deserialize(const cJSON *parent, const char *ref_attr_name, bf *bf)
{
    if (PTR_IS_NULL(parent) || PTR_IS_NULL(ref_attr_name) || PTR_IS_NULL(bf))
        return -1;
    VYN_JSON_TEXT_OR_FAIL(parent, ref_attr_name, text, -1);
    // Replaces any earlier count, so the caller's record must have room for width bits.
    bf->cnt = width;
    if (VYNconfig_bf_alarms_parse_by_codes_str(bf, text) != 0) {
        VYN_ERROR("VYNconfig_bf_alarms_parse_by_codes_str failed");
        return -1;
    }
    return 0;
}
