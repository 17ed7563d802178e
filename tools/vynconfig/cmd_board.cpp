// vynconfig board: the port plan of the board this process runs on.
#include "command.hpp"
#include "lines.hpp"

#include "factory_settings.h"
#include "lh.h"

#include <vynconfig.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vyn::tool {
namespace {

// The port kinds in the order of the library's port maxima.
struct kind_row {
    const char *key;   // JSON key
    const char *label; // text
    int type;          // descriptor type of one port of the kind
};
constexpr std::array<kind_row, VYN_BOARD_PORT_KINDS> kinds{{
    {"gigabit", "gigabit", IFACE_TYPE_PORT_GIG},
    {"10g", "10G", IFACE_TYPE_PORT_TEN},
    {"25g", "25G", IFACE_TYPE_PORT_TWE},
    {"40g", "40G", IFACE_TYPE_PORT_FO},
    {"50g", "50G", IFACE_TYPE_PORT_FI},
    {"100g", "100G", IFACE_TYPE_PORT_HU},
    {"oob", "oob", IFACE_TYPE_PORT_OOB},
    {"host", "host ports", IFACE_TYPE_HOST_PORT},
    {"serial", "serial lines", IFACE_TYPE_SERIAL},
}};
// Kinds whose ports may be fibre ports: gigabit to 100G.
constexpr std::size_t fibre_kinds = 6;

struct plan {
    int family = -1;
    std::string board_type;
    int hw_major = 0, hw_minor = 0;
    bool hw_known = false;
    int unit = 0;
    std::array<std::uint32_t, VYN_BOARD_PORT_KINDS> max{};
    std::uint32_t total = 0;
    std::vector<unsigned> combo;                       // gigabit port numbers
    std::uint32_t combo_count = 0;
    std::array<std::vector<unsigned>, fibre_kinds> fibre; // per kind, port numbers
    std::uint32_t fibre_count = 0;
    std::vector<unsigned> fibre_positions;
    std::vector<std::string> skiplist;
    std::vector<ifindex_range_row> ranges;
    std::vector<ifindex_offsets_row> offsets;
};

// The name of a row of the ranges table: the type's word, and which
// interfaces of the parent kind the range numbers.
std::string range_name(int type)
{
    const char *word = VYNconfig_iface_stringize_type(type, 0);
    std::string name = word != nullptr ? word : "type";
    if (type >= IFACE_TYPE_PORT_GIG_SUB && type <= IFACE_TYPE_GRE_SUB)
        name += " sub-interfaces";
    else if (type >= IFACE_TYPE_PORT_GIG_QINQ && type <= IFACE_TYPE_TRUNK_QINQ)
        name += " QinQ";
    return name;
}

std::string range_label(int type)
{
    return range_name(type) + " (" + std::to_string(type) + ")";
}

std::uint32_t range_size(const ifindex_range_row &row)
{
    return row.last < row.first ? 0 : row.last - row.first + 1;
}

iface_desc port(int type, unsigned number)
{
    iface_desc d = iface_desc_make(type);
    d.unit = 1;
    iface_desc_set_number(&d, static_cast<std::uint16_t>(number));
    return d;
}

// Reads the plan; the reason on standard error and false when it cannot.
bool read_plan(plan &p)
{
    if (factory_settings_init() != 0 || (p.family = factory_settings_get_board_type_family()) < 0) {
        refuse("board", "the factory settings cannot be read");
        return false;
    }
    const char *type = factory_settings_get_board_type_str();
    // The factory settings are a file of the system: shown escaped.
    p.board_type = type != nullptr ? escaped(type) : "";
    p.hw_known = factory_settings_parse_hw_ver(&p.hw_major, &p.hw_minor) == 0;
    p.unit = lh_unit_id_get();

    if (VYNinterfaces_ports_max_get(p.max.data()) != 0) {
        refuse("board", "no port plan for board family " + std::to_string(p.family));
        return false;
    }
    p.total = VYNinterfaces_ports_max_count_get();

    for (unsigned n = 1; n <= p.max[0]; ++n) {
        const iface_desc d = port(IFACE_TYPE_PORT_GIG, n);
        if (VYNinterfaces_port_is_combo(&d))
            p.combo.push_back(n);
    }
    p.combo_count = VYNinterfaces_combo_ports_count();
    for (std::size_t k = 0; k < fibre_kinds; ++k)
        for (unsigned n = 1; n <= p.max[k]; ++n) {
            const iface_desc d = port(kinds[k].type, n);
            if (VYNinterfaces_port_is_fiber(&d))
                p.fibre[k].push_back(n);
        }
    p.fibre_count = VYNinterfaces_fiber_ports_count();

    const uint32_range *ranges = nullptr;
    const std::size_t n_ranges = VYNinterfaces_fiber_ports_map(&ranges);
    for (std::size_t i = 0; i < n_ranges; ++i)
        for (std::uint32_t pos = ranges[i].first; pos <= ranges[i].last && pos != 0; ++pos)
            p.fibre_positions.push_back(pos);

    std::size_t n_skip = 0;
    if (const char *const *skip = VYNinterfaces_skiplist_get(&n_skip); skip != nullptr)
        p.skiplist.assign(skip, skip + n_skip);

    const ifindex_range_row *ranges_table = nullptr;
    const ifindex_offsets_row *offsets_table = nullptr;
    std::uint32_t n_ranges_rows = 0, n_offsets_rows = 0;
    if (VYNconfig_ifindex_ranges_table_get(&ranges_table, &n_ranges_rows) != 0 ||
        VYNconfig_ifindex_offsets_table_get(&offsets_table, &n_offsets_rows) != 0) {
        refuse("board", "the ifindex tables cannot be read");
        return false;
    }
    p.ranges.assign(ranges_table, ranges_table + n_ranges_rows);
    p.offsets.assign(offsets_table, offsets_table + n_offsets_rows);
    return true;
}

std::string fibre_text(const plan &p)
{
    std::string text;
    for (std::size_t k = 0; k < fibre_kinds; ++k) {
        if (p.fibre[k].empty())
            continue;
        if (!text.empty())
            text += "; ";
        text += kinds[k].label;
        text += ' ';
        text += spans_text(p.fibre[k]);
    }
    return text.empty() ? "none" : text;
}

void print_text(const plan &p)
{
    std::printf("board type   %s\n", p.board_type.c_str());
    std::printf("family       %d\n", p.family);
    if (p.hw_known)
        std::printf("hardware     %d.%d\n", p.hw_major, p.hw_minor);
    std::printf("unit         %d\n", p.unit);
    std::printf("ports per unit:\n");
    for (std::size_t k = 0; k < kinds.size(); ++k)
        std::printf("  %-14s %u\n", kinds[k].label, p.max[k]);
    std::printf("  %-14s %u\n", "total", p.total);
    std::printf("combination ports (gigabit): %s (%u)\n", spans_text(p.combo).c_str(), p.combo_count);
    std::printf("fibre ports: %s (%u)\n", fibre_text(p).c_str(), p.fibre_count);
    std::printf("fibre port positions: %s\n", spans_text(p.fibre_positions).c_str());
    std::printf("internal kernel interfaces: %s\n", joined(p.skiplist).c_str());
    int width = 4;
    for (const ifindex_range_row &row : p.ranges)
        width = std::max(width, static_cast<int>(range_label(row.type).size()));
    std::printf("ifindex ranges:\n  %-*s %10s %10s  %s\n", width, "type", "first", "last", "allowed on this board");
    for (const ifindex_range_row &row : p.ranges) {
        const char *allowed = row.allowed != 0 ? "yes" : "no";
        if (range_size(row) == 0)
            std::printf("  %-*s %21s  %s\n", width, range_label(row.type).c_str(), "none", allowed);
        else
            std::printf("  %-*s %10u %10u  %s\n", width, range_label(row.type).c_str(), row.first, row.last, allowed);
    }
    std::printf("parent offsets of sub-interfaces and QinQ interfaces:\n  %-26s %10s %10s\n", "parent kind",
                "sub", "QinQ");
    for (const ifindex_offsets_row &row : p.offsets) {
        const char *word = VYNconfig_iface_stringize_type(row.sub_type, 0);
        const std::string qinq = row.qinq_type < 0 ? "-" : std::to_string(row.qinq_offset);
        std::printf("  %-26s %10u %10s\n", word != nullptr ? word : "-", row.sub_offset, qinq.c_str());
    }
}

void print_json_plan(const plan &p)
{
    json_ptr doc{cJSON_CreateObject()};
    cJSON *root = doc.get();
    cJSON_AddStringToObject(root, "board_type", p.board_type.c_str());
    cJSON_AddNumberToObject(root, "family", p.family);
    if (p.hw_known)
        cJSON_AddStringToObject(root, "hardware",
                                (std::to_string(p.hw_major) + "." + std::to_string(p.hw_minor)).c_str());
    else
        cJSON_AddNullToObject(root, "hardware");
    cJSON_AddNumberToObject(root, "unit", p.unit);
    cJSON *ports = cJSON_AddObjectToObject(root, "ports");
    for (std::size_t k = 0; k < kinds.size(); ++k)
        cJSON_AddNumberToObject(ports, kinds[k].key, p.max[k]);
    cJSON_AddNumberToObject(root, "ports_total", p.total);
    cJSON *combo = cJSON_AddObjectToObject(root, "combination_ports");
    cJSON_AddNumberToObject(combo, "count", p.combo_count);
    cJSON_AddItemToObject(combo, "gigabit", json_numbers(p.combo));
    cJSON *fibre = cJSON_AddObjectToObject(root, "fibre_ports");
    cJSON_AddNumberToObject(fibre, "count", p.fibre_count);
    for (std::size_t k = 0; k < fibre_kinds; ++k)
        if (!p.fibre[k].empty())
            cJSON_AddItemToObject(fibre, kinds[k].key, json_numbers(p.fibre[k]));
    cJSON_AddItemToObject(fibre, "positions", json_numbers(p.fibre_positions));
    cJSON *skip = cJSON_AddArrayToObject(root, "internal_kernel_interfaces");
    for (const std::string &s : p.skiplist)
        cJSON_AddItemToArray(skip, cJSON_CreateString(s.c_str()));
    cJSON *ranges = cJSON_AddArrayToObject(root, "ifindex_ranges");
    for (const ifindex_range_row &row : p.ranges) {
        cJSON *obj = cJSON_CreateObject();
        cJSON_AddNumberToObject(obj, "type", row.type);
        cJSON_AddStringToObject(obj, "name", range_name(row.type).c_str());
        cJSON_AddNumberToObject(obj, "first", row.first);
        cJSON_AddNumberToObject(obj, "last", row.last);
        cJSON_AddNumberToObject(obj, "size", range_size(row));
        cJSON_AddBoolToObject(obj, "allowed", row.allowed != 0);
        cJSON_AddItemToArray(ranges, obj);
    }
    cJSON *offsets = cJSON_AddArrayToObject(root, "ifindex_offsets");
    for (const ifindex_offsets_row &row : p.offsets) {
        cJSON *obj = cJSON_CreateObject();
        cJSON_AddNumberToObject(obj, "sub_type", row.sub_type);
        cJSON_AddNumberToObject(obj, "sub_offset", row.sub_offset);
        if (row.qinq_type < 0) {
            cJSON_AddNullToObject(obj, "qinq_type");
            cJSON_AddNullToObject(obj, "qinq_offset");
        } else {
            cJSON_AddNumberToObject(obj, "qinq_type", row.qinq_type);
            cJSON_AddNumberToObject(obj, "qinq_offset", row.qinq_offset);
        }
        cJSON_AddItemToArray(offsets, obj);
    }
    print_json(root);
}

class board_command final : public command {
public:
    const char *name() const override { return "board"; }
    const char *summary() const override { return "The board's port plan: family, ports per kind, combination and fibre ports, ifindex ranges"; }
    void define(CLI::App &sub) override
    {
        sub.footer("The board is the one the factory settings name, or --board FAMILY.");
    }
    status run(const options &opts) override
    {
        plan p;
        if (!read_plan(p))
            return status::refused;
        if (opts.json)
            print_json_plan(p);
        else
            print_text(p);
        return status::ok;
    }
};

} // namespace

std::unique_ptr<command> make_board_command()
{
    return std::make_unique<board_command>();
}

} // namespace vyn::tool
