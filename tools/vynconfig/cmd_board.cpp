// vynconfig board: the port plan of the board this process runs on.
#include "command.hpp"

#include "factory_settings.h"
#include "lh.h"

#include <vynconfig.h>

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
};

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
    p.board_type = type != nullptr ? type : "";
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
    std::string skip;
    for (const std::string &s : p.skiplist)
        skip += (skip.empty() ? "" : " ") + s;
    std::printf("internal kernel interfaces: %s\n", skip.c_str());
    // GAP: the ifindex ranges table (with what this board allows) is not in
    // the library yet; fill it from VYNconfig_ifindex_ranges_table_get.
    std::printf("ifindex ranges: not available in this build\n");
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
    // GAP: the ifindex ranges table; null until the library has it.
    cJSON_AddNullToObject(root, "ifindex_ranges");
    print_json(root);
}

class board_command final : public command {
public:
    const char *name() const override { return "board"; }
    const char *summary() const override { return "The board's port plan: family, ports per kind, combination and fibre ports"; }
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
