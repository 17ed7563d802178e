// vynconfig value: a text read as a typed value of the configuration (BGP
// communities, extended communities and AS paths, IP and MAC wildcards,
// dates, times, bandwidths, next hops, number ranges, match operands,
// dotted-decimal ids), printed back in its normalised text form
// and, with --json, with the value's fields.
#include "command.hpp"

#include <vynconfig.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace vyn::tool {
namespace {

// What reading one text gave: the normalised text and the value's fields,
// or the reason it was refused.
struct reading {
    std::string text;
    // Created with the reading, so that a reader can add fields at once. The object belongs to the
    // reading until read_all releases it into the output; for a refused text it is freed with the
    // reading, including fields added before the failure.
    json_ptr fields{cJSON_CreateObject()};
    std::string reason;

    // Stores the reason and returns false, so that a reader can refuse with a single return
    // statement.
    bool refused(std::string why)
    {
        reason = std::move(why);
        return false;
    }
};

// Reads input as one kind of value; false (with the reason) when refused.
using reader = bool (*)(const std::string &input, reading &r);

// One row of the tables below: the word typed as KIND, an example and a description for --list,
// and the function that reads the text. A new kind needs only a reader and a row.
struct kind {
    const char *name;
    const char *example;
    const char *what;
    reader read;
};

// The text split at the first run of blanks: the first word and the rest.
std::pair<std::string, std::string> first_word(const std::string &input)
{
    const std::size_t blank = input.find_first_of(" \t");
    if (blank == std::string::npos)
        return {input, {}};
    const std::size_t rest = input.find_first_not_of(" \t", blank);
    return {input.substr(0, blank), rest == std::string::npos ? std::string{} : input.substr(rest)};
}

void add_text(reading &r, const char *key, const char *value)
{
    cJSON_AddStringToObject(r.fields.get(), key, value);
}

// JSON numbers are held as doubles, which represent 32-bit values exactly; that covers counts,
// hours and the moments of a date range.
void add_number(reading &r, const char *key, double value)
{
    cJSON_AddNumberToObject(r.fields.get(), key, value);
}

void add_bool(reading &r, const char *key, bool value)
{
    cJSON_AddBoolToObject(r.fields.get(), key, value);
}

// ---- the kinds -----------------------------------------------------------

bool read_ip_wildcard(const std::string &input, reading &r)
{
    const auto [address, wildcard] = first_word(input);
    ip_address_wildcard w{};
    // The rest after the first word must be a single word: a third word, or even a blank after the
    // wildcard, is refused before the library sees it.
    if (wildcard.find_first_of(" \t") != std::string::npos ||
        VYNconfig_ip_address_wildcard_parse(address.c_str(), wildcard.c_str(), &w) != 0)
        return r.refused("not an address and a wildcard such as \"10.1.0.0 0.0.255.255\"");
    char a[VYN_DOT_DECIMAL_STRLEN], m[VYN_DOT_DECIMAL_STRLEN];
    VYNconfig_ip_address_wildcard_stringize(&w, a, sizeof a, m, sizeof m);
    r.text = std::string(a) + " " + m;
    add_text(r, "address", a);
    add_text(r, "wildcard", m);
    add_bool(r, "any", VYNconfig_ip_address_wildcard_is_any(&w) == 1);
    return true;
}

bool read_mac_wildcard(const std::string &input, reading &r)
{
    mac_address_wildcard w{};
    if (VYNconfig_mac_address_wildcard_parse(input.c_str(), &w) != 0)
        return r.refused("not a MAC address with an optional wildcard such as \"00:1a:2b:3c:4d:5e 00:00:00:00:00:ff\"");
    char both[NETWORK_MAC_ADDRESS_WILDCARD_TEXT_SIZE], a[NETWORK_MAC_ADDRESS_TEXT_SIZE], m[NETWORK_MAC_ADDRESS_TEXT_SIZE];
    // Printed twice on purpose: the joined form becomes the normalised text, while the separate
    // call fills the address and wildcard fields.
    VYNconfig_mac_address_wildcard_stringize(&w, both, sizeof both);
    VYNconfig_mac_address_wildcard_stringize_separate(&w, a, sizeof a, m, sizeof m);
    r.text = both;
    add_text(r, "address", a);
    add_text(r, "wildcard", m);
    add_bool(r, "any", VYNconfig_mac_address_wildcard_is_any(&w) == 1);
    return true;
}

// The library keeps what matched of a date text; the tool wants all of it.
bool whole_date(const std::string &input)
{
    // strptime returns null on a mismatch and otherwise the first character it did not use, so
    // only an end at the terminating zero means that the whole input was a date.
    struct tm probe {};
    const char *end = strptime(input.c_str(), VYN_DATE_TIME_FORMAT, &probe);
    return end != nullptr && *end == '\0';
}

// A moment in the reading form, so that a printed range reads back.
std::string moment_text(std::int32_t moment)
{
    const time_t t = moment;
    struct tm date {};
    // Starts out empty, so a moment that cannot be turned into a date comes back as an empty
    // string.
    char text[64] = "";
    if (VYNconfig_date_time_to_date(&t, &date) == 0)
        std::strftime(text, sizeof text, VYN_DATE_TIME_FORMAT, &date);
    return text;
}

bool read_date(const std::string &input, reading &r)
{
    struct tm date {};
    // The whole-text check comes first, because the library's parser alone would accept a date
    // followed by other characters.
    if (!whole_date(input) || VYNconfig_date_time_parse(input.c_str(), &date) != 0)
        return r.refused("not a date such as \"13:45:00 25 December 2026\"");
    char text[32], bird[32];
    VYNconfig_date_time_stringize(&date, text, sizeof text);
    // mktime normalises the structure it is given, so it works on a copy. A tm_isdst of -1 lets it
    // find out for itself whether daylight saving time applies at that local time; a fixed 0 or 1
    // could move the moment by the saving.
    struct tm copy = date;
    copy.tm_isdst = -1;
    const time_t moment = std::mktime(&copy);
    r.text = text;
    add_text(r, "date", text);
    add_number(r, "moment", static_cast<double>(moment));
    // This field is optional: if the conversion fails, the date is still accepted and "routing" is
    // simply missing from its fields.
    if (VYNconfig_date_time_stringize_for_bird(&moment, bird, sizeof bird) == 0)
        add_text(r, "routing", bird);
    return true;
}

bool read_date_range(const std::string &input, reading &r)
{
    range_date_time range{};
    if (VYNconfig_range_date_time_parse(input.c_str(), &range) != 0)
        return r.refused("not two dates joined by \"-\" such as \"08:00:00 1 June 2026-18:00:00 1 June 2026\"");
    // Here 0 means valid, as it does for the time check in read_time, whereas the bandwidth, next
    // hop and BGP checks answer 1 for valid. Mixing up the two conventions would turn the test
    // round.
    if (VYNconfig_init_range_date_time_is_valid(&range) != 0)
        return r.refused("the stop is not later than the start");
    // The text is rebuilt from the two parsed moments rather than copied from the input, so
    // differently spaced input still ends up in one form.
    r.text = moment_text(range.start) + "-" + moment_text(range.stop);
    add_number(r, "start", range.start);
    add_number(r, "stop", range.stop);
    return true;
}

bool read_time(const std::string &input, reading &r)
{
    time_of_day t{};
    if (VYNconfig_time_parse(input.c_str(), &t) != 0 || VYNconfig_init_time_is_valid(&t) != 0)
        return r.refused("not a time of day such as \"09:05\" (hours 0-23, minutes 0-59)");
    // The returned string belongs to the caller: it is copied into the reading and then released
    // with free. A null result is turned into a refusal before the copy.
    char *text = VYNconfig_time_stringize(&t);
    if (text == nullptr)
        return r.refused("cannot be printed");
    r.text = text;
    std::free(text);
    add_number(r, "hour", t.hour);
    add_number(r, "minute", t.minute);
    return true;
}

bool read_bandwidth(const std::string &input, reading &r)
{
    bandwidth b{};
    if (VYNconfig_bandwidth_parse(input.c_str(), &b) != 0 || VYNconfig_bandwidth_is_valid(&b) != 1)
        return r.refused("not a bandwidth such as \"10M\" (a number above 0 and K, M or G)");
    char text[VYN_BANDWIDTH_STRLEN];
    VYNconfig_bandwidth_stringize(&b, text, sizeof text);
    r.text = text;
    add_number(r, "value", b.value);
    // The unit is taken as the last character of the printed text, so "10M" gives "M". This relies
    // on the printed form ending in a one-letter unit.
    add_text(r, "unit", r.text.substr(r.text.size() - 1).c_str());
    add_number(r, "kilo", static_cast<double>(VYNconfig_bandwidth_to_int(&b)));
    return true;
}

bool read_next_hop(const std::string &input, reading &r)
{
    const auto [word, data] = first_word(input);
    route_nexthop nh{};
    VYNconfig_init_route_nexthop(&nh);
    // The type must be in the record before the data is parsed into it, and 0 stands for an
    // unknown word. A next hop without data, such as "blackhole", passes null to the data parser
    // instead of an empty string.
    nh.type = VYNconfig_route_nexthop_type_parse(word.c_str());
    if (nh.type == 0 || VYNconfig_route_via_nexthop_parse(data.empty() ? nullptr : data.c_str(), &nh) != 0 ||
        VYNconfig_route_nexthop_is_valid(&nh) != 1)
        return r.refused("not a next hop such as \"unicast 192.0.2.1\", \"interface gi1/0/1\", \"wan 3\" or "
                         "\"blackhole\"");
    const char *kind_word = VYNconfig_route_nexthop_type_stringize(&nh);
    r.text = kind_word;
    add_text(r, "kind", kind_word);
    char part[VYN_IFACE_DISPLAY_NAME_SIZE];
    // The printers that may apply, each with the JSON key for its result. Their order is also the
    // order of the parts in the normalised text.
    const struct {
        int (*print)(const route_nexthop *, char *, size_t);
        const char *key;
    } parts[] = {{VYNconfig_route_nexthop_address_stringize, "address"},
                 {VYNconfig_route_nexthop_interface_stringize, "interface"},
                 {VYNconfig_route_nexthop_wlb_rule_stringize, "rule"}};
    for (const auto &p : parts)
        if (p.print(&nh, part, sizeof part) == 0) {
            r.text += std::string(" ") + part;
            add_text(r, p.key, part);
        }
    return true;
}

bool read_number_ranges(const std::string &input, reading &r)
{
    // The iterator takes a writable character pointer, so it gets a copy and the caller's input
    // stays untouched. The copy lives as long as the iterator does.
    std::string list = input;
    uint32_range_iterator it;
    int rc = VYNconfig_uint32_range_it_begin(&it, list.data());
    cJSON *ranges = cJSON_AddArrayToObject(r.fields.get(), "ranges");
    // Walks the list while the iterator answers 0. For "1-4,7" the loop adds 1 to 4 and then 7 to
    // 7, and joins the range texts with commas.
    for (; rc == 0; rc = VYNconfig_uint32_range_it_next(&it)) {
        const uint32_range *range = VYNconfig_uint32_range_it_get(&it);
        r.text += (r.text.empty() ? "" : ",") + std::string(it.str);
        cJSON *item = cJSON_CreateObject();
        cJSON_AddNumberToObject(item, "first", range->first);
        cJSON_AddNumberToObject(item, "last", range->last);
        cJSON_AddItemToArray(ranges, item);
    }
    // An answer of 1 is the regular end of the list; another non-zero value is an error in the
    // text. The second test refuses a list that ended without giving a range. Ranges already added
    // are dropped with the refused reading.
    if (rc != 1 || r.text.empty())
        return r.refused("not a list of number ranges such as \"1-4,7\" (numbers 1-4294967295)");
    return true;
}

// A match operand: its four functions over its record.
struct operand {
    const char *name;
    // Returns false when the type word or the data is not accepted; otherwise type and printed
    // hold the normalised words.
    bool (*read)(const char *type_word, const std::string &data, std::string &type, std::string &printed);
};

// One body for the five operand records, with the library's functions as template arguments. Each
// instance has the same plain signature, which is what lets the table below hold them as function
// pointers. Record needs a type member.
template <class Record, uint8_t (*TypeOf)(const char *), const char *(*WordOf)(uint8_t),
          int (*Parse)(const char *, Record *), int (*Print)(const Record *, char *, size_t)>
bool read_operand(const char *type_word, const std::string &data, std::string &type, std::string &printed)
{
    Record m{};
    // Parse receives the record with its type already set, so this must come first. A type of 0
    // means the word is unknown for this operand, and the test below then stops before parsing.
    m.type = TypeOf(type_word);
    char text[VYN_MATCH_DATA_STRLEN];
    if (m.type == 0 || Parse(data.c_str(), &m) != 0 || Print(&m, text, sizeof text) != 0)
        return false;
    type = WordOf(m.type);
    printed = text;
    return true;
}

constexpr operand operands[] = {
    {"address", read_operand<match_address, VYNconfig_match_address_str_data_type, VYNconfig_match_address_data_type_str,
                             VYNconfig_match_address_data_parse, VYNconfig_match_address_stringize_data>},
    {"address-port",
     read_operand<match_address_port, VYNconfig_match_address_port_str_data_type,
                  VYNconfig_match_address_port_data_type_str, VYNconfig_match_address_port_data_parse,
                  VYNconfig_match_address_port_stringize_data>},
    {"port", read_operand<match_port, VYNconfig_match_port_str_data_type, VYNconfig_match_port_data_type_str,
                          VYNconfig_match_port_data_parse, VYNconfig_match_port_stringize_data>},
    {"mac", read_operand<match_mac, VYNconfig_match_mac_str_data_type, VYNconfig_match_mac_data_type_str,
                         VYNconfig_match_mac_data_parse, VYNconfig_match_mac_stringize_data>},
    {"access-addresses",
     read_operand<access_addresses, VYNconfig_access_addresses_str_data_type, VYNconfig_access_addresses_data_type_str,
                  VYNconfig_access_addresses_data_parse, VYNconfig_access_addresses_stringize_data>},
};

bool read_match(const std::string &input, reading &r)
{
    // Splits twice: "port port-range 80-90" gives the operand "port", the type word "port-range"
    // and the data "80-90". For "mac any" the data is empty.
    const auto [name, rest] = first_word(input);
    const auto [type_word, data] = first_word(rest);
    for (const operand &o : operands) {
        std::string type, printed;
        if (name != o.name)
            continue;
        // The operand name has matched, so no other row can fit; leaving the loop ends in the same
        // refusal as an unknown name.
        if (!o.read(type_word.c_str(), data, type, printed))
            break;
        // The data part and its blank are added only when there is data to print, so "mac any"
        // gets no trailing blank.
        r.text = name + " " + type + (printed.empty() ? "" : " " + printed);
        add_text(r, "operand", o.name);
        add_text(r, "type", type.c_str());
        add_text(r, "data", printed.c_str());
        return true;
    }
    return r.refused("not a match operand such as \"address prefix 10.0.0.0/8\", \"port port-range 80-90\" or "
                     "\"mac any\" (operands address, address-port, port, mac, access-addresses)");
}

bool read_dotted_decimal(const std::string &input, reading &r)
{
    dot_decimal d{};
    if (VYNconfig_dot_decimal_parse(input.c_str(), &d) != 0)
        return r.refused("not a dotted-decimal id such as \"10.0.0.1\"");
    char text[VYN_DOT_DECIMAL_STRLEN];
    VYNconfig_dot_decimal_stringize(&d, text, sizeof text);
    r.text = text;
    // The library writes the id into the fields itself, under the key "id". Being unusable as a
    // router id does not refuse the value; it only shows in the "router_id" field.
    VYNconfig_serialize_dot_decimal(r.fields.get(), "id", &d);
    add_bool(r, "router_id", VYNconfig_dot_decimal_is_valid_router_id(&d) == 1);
    return true;
}

constexpr kind kinds[] = {
    {"ip-wildcard", "10.1.0.0 0.0.255.255", "IPv4 address and wildcard mask", read_ip_wildcard},
    {"mac-wildcard", "00:1a:2b:3c:4d:5e 00:00:00:00:00:ff", "MAC address with an optional wildcard mask",
     read_mac_wildcard},
    {"date", "13:45:00 25 December 2026", "date and time in the local time zone", read_date},
    {"date-range", "08:00:00 1 June 2026-18:00:00 1 June 2026", "range of two dates", read_date_range},
    {"time", "09:05", "time of day", read_time},
    {"bandwidth", "10M", "bandwidth in K, M or G", read_bandwidth},
    {"next-hop", "unicast 192.0.2.1", "next hop of a static route", read_next_hop},
    {"number-range", "1-4,7", "list of unsigned number ranges", read_number_ranges},
    {"match", "address prefix 10.0.0.0/8", "match operand of a rule", read_match},
    {"dotted-decimal", "10.0.0.1", "dotted-decimal id (router id, cluster id, area)", read_dotted_decimal},
};

// ---- BGP values ------------------------------------------------------------

bool read_communities(const std::string &input, reading &r)
{
    bgp_community list{};
    char named[1024], numeric[1024];
    // The list is printed in two forms, chosen by the last argument: 1 gives the normalised text,
    // 0 the "numeric" field. Both must succeed, or the value is refused, so an accepted one always
    // has both.
    if (VYNconfig_bgp_community_parse(input.c_str(), &list) != 0 || VYNconfig_bgp_community_is_valid(&list) != 1 ||
        VYNconfig_bgp_community_stringize(&list, named, sizeof named, 1) != 0 ||
        VYNconfig_bgp_community_stringize(&list, numeric, sizeof numeric, 0) != 0)
        return r.refused("not a list of communities such as \"65000:100,no-export\" (halves 0-65535, up to 64)");
    r.text = named;
    add_text(r, "numeric", numeric);
    add_number(r, "count", VYNconfig_bgp_community_get_count(&list));
    return true;
}

bool read_extcommunities(const std::string &input, reading &r)
{
    bgp_extcommunity list{};
    char text[2048];
    // The chain stops at the first failure, so only a list that parsed is checked and only a valid
    // one is printed.
    if (VYNconfig_bgp_extcommunity_parse(input.c_str(), &list) != 0 ||
        VYNconfig_bgp_extcommunity_is_valid(&list) != 1 ||
        VYNconfig_bgp_extcommunity_stringize(&list, text, sizeof text) != 0)
        return r.refused("not a list of extended communities such as \"rt:65000:100,ro:10.0.0.1:7\" (up to 64)");
    r.text = text;
    add_number(r, "count", VYNconfig_bgp_extcommunity_get_count(&list));
    return true;
}

bool read_as_path(const std::string &input, reading &r)
{
    bgp_as_path path{};
    char text[128];
    if (VYNconfig_bgp_as_path_parse(input.c_str(), &path) != 0 || VYNconfig_bgp_as_path_is_valid(&path) != 1 ||
        VYNconfig_bgp_as_path_stringize(&path, text, sizeof text) != 0)
        return r.refused("not an AS path such as \"65000,65001\" (AS numbers 1-4294967295, up to 10)");
    r.text = text;
    cJSON *numbers = cJSON_AddArrayToObject(r.fields.get(), "as");
    // The count comes from the library and bounds the access to path.as; the numbers keep the
    // order of the path.
    for (int i = 0; i < VYNconfig_bgp_as_path_get_count(&path); ++i)
        cJSON_AddItemToArray(numbers, cJSON_CreateNumber(path.as[i]));
    return true;
}

// The BGP values, listed first. Route distinguishers have no text form in
// the library (only their record, its initialiser and comparison), so they
// are not a kind.
constexpr kind bgp_kinds[] = {
    {"community", "65000:100,no-export", "list of BGP communities", read_communities},
    {"extended-community", "rt:65000:100,ro:10.0.0.1:7", "list of BGP extended communities", read_extcommunities},
    {"as-path", "65000,65001", "BGP AS path", read_as_path},
};

// The single place that sets the order of the two tables, shared by --list and the lookup, so a
// kind added to either table shows up in both.
template <class Each>
void for_each_kind(Each each)
{
    for (const kind &k : bgp_kinds)
        each(k);
    for (const kind &k : kinds)
        each(k);
}

// Returns null for an unknown or empty name. The pointer refers to a row of the constant tables
// and stays good for the whole run. The walk does not stop at a match, so names must be unique
// across both tables, or the later row would win.
const kind *find_kind(const std::string &name)
{
    const kind *found = nullptr;
    for_each_kind([&](const kind &k) {
        if (name == k.name)
            found = &k;
    });
    return found;
}

class value_command final : public command {
public:
    const char *name() const override { return "value"; }
    const char *summary() const override { return "Texts read as typed values, printed back normalised"; }
    void define(CLI::App &sub) override
    {
        sub.add_flag("--list", list_, "Name the kinds of values, with an example of each");
        sub.add_option("KIND", kind_, "The kind of value (see --list)");
        sub.add_option("TEXT", texts_, "One value per argument (quote values with blanks); - reads one per line");
        sub.footer("Prints each value's normalised text, one per line; with --json its fields too.");
    }
    status run(const options &opts) override
    {
        // --list wins over KIND and TEXT, which is why those two are not marked as required and
        // are checked by hand below.
        if (list_)
            return list(opts);
        const kind *k = find_kind(kind_);
        if (k == nullptr || texts_.empty()) {
            // An empty kind is tested first, since the lookup gives null for it too and would
            // report it as unknown. "value time" without a text gets the last message.
            return usage_error(kind_.empty() ? "value: KIND and TEXT are required (or --list)"
                               : k == nullptr ? "value: unknown kind " + kind_ + " (see --list)"
                                              : "value: TEXT is required");
        }
        return read_all(*k, opts);
    }

private:
    status list(const options &opts) const
    {
        json_ptr doc{cJSON_CreateObject()};
        cJSON *kinds = cJSON_AddArrayToObject(doc.get(), "kinds");
        for_each_kind([&](const kind &k) {
            if (!opts.json) {
                std::printf("%-19s %s, e.g. \"%s\"\n", k.name, k.what, k.example);
                return;
            }
            // Each item is handed to the array, which belongs to doc, so nothing here is freed by
            // hand.
            cJSON *item = cJSON_CreateObject();
            cJSON_AddStringToObject(item, "kind", k.name);
            cJSON_AddStringToObject(item, "what", k.what);
            cJSON_AddStringToObject(item, "example", k.example);
            cJSON_AddItemToArray(kinds, item);
        });
        if (opts.json)
            print_json(doc.get());
        return status::ok;
    }

    status read_all(const kind &k, const options &opts) const
    {
        json_ptr doc{cJSON_CreateObject()};
        cJSON_AddStringToObject(doc.get(), "kind", k.name);
        // Stays null without --json; the callback below returns before it would use it.
        cJSON *values = opts.json ? json_list(doc.get(), "values") : nullptr;
        bool all_read = true;
        const bool input_ok = for_each_input(texts_, [&](std::string_view text) {
            const std::string input{text};
            reading r;
            const bool read = k.read(input, r);
            // The text has been read before the results are combined, so one refused value does
            // not keep the later ones from being read; it only turns the final status.
            all_read = all_read && read;
            if (!read)
                refuse(input, r.reason);
            else if (!opts.json)
                std::printf("%s\n", r.text.c_str());
            // A refusal has been reported by now in both output modes; what follows only builds
            // the JSON result.
            if (!opts.json)
                return;
            cJSON *item = cJSON_CreateObject();
            cJSON_AddStringToObject(item, "input", input.c_str());
            if (read) {
                cJSON_AddStringToObject(item, "text", r.text.c_str());
                // release() moves the fields from the reading into the item, which must be their
                // only owner, or they would be freed twice when the reading goes out of scope.
                cJSON_AddItemToObject(item, "value", r.fields.release());
                cJSON_AddNullToObject(item, "error");
            } else {
                // A refused value keeps the same keys as an accepted one, with text and value
                // null, so a consumer can rely on the shape of a result.
                cJSON_AddNullToObject(item, "text");
                cJSON_AddNullToObject(item, "value");
                cJSON_AddStringToObject(item, "error", r.reason.c_str());
            }
            add_result(values, item);
        });
        if (opts.json)
            print_json(doc.get());
        // Success needs both: the input itself was taken in without trouble, and each text in it
        // was accepted by the reader.
        return input_ok && all_read ? status::ok : status::refused;
    }

    bool list_ = false;
    std::string kind_;
    std::vector<std::string> texts_;
};

} // namespace

std::unique_ptr<command> make_value_command()
{
    return std::make_unique<value_command>();
}

} // namespace vyn::tool
