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
    int sub, qinq;     // its sub-interface and QinQ types (-1: none)
};
// The row index is shared with the port maxima, with plan::without and, for the first six rows,
// with plan::fibre, so moving a row pairs names with the wrong counts. Gigabit must stay at index
// 0, because the combination ports are searched up to max[0].
constexpr std::array<kind_row, VYN_BOARD_PORT_KINDS> kinds{{
    {"gigabit", "gigabit", IFACE_TYPE_PORT_GIG, IFACE_TYPE_PORT_GIG_SUB, IFACE_TYPE_PORT_GIG_QINQ},
    {"10g", "10G", IFACE_TYPE_PORT_TEN, IFACE_TYPE_PORT_TEN_SUB, IFACE_TYPE_PORT_TEN_QINQ},
    {"25g", "25G", IFACE_TYPE_PORT_TWE, IFACE_TYPE_PORT_TWE_SUB, IFACE_TYPE_PORT_TWE_QINQ},
    {"40g", "40G", IFACE_TYPE_PORT_FO, IFACE_TYPE_PORT_FO_SUB, IFACE_TYPE_PORT_FO_QINQ},
    {"50g", "50G", IFACE_TYPE_PORT_FI, IFACE_TYPE_PORT_FI_SUB, IFACE_TYPE_PORT_FI_QINQ},
    {"100g", "100G", IFACE_TYPE_PORT_HU, IFACE_TYPE_PORT_HU_SUB, IFACE_TYPE_PORT_HU_QINQ},
    {"oob", "oob", IFACE_TYPE_PORT_OOB, IFACE_TYPE_PORT_OOB_SUB, IFACE_TYPE_PORT_OOB_QINQ},
    {"host", "host ports", IFACE_TYPE_HOST_PORT, -1, -1},
    {"serial", "serial lines", IFACE_TYPE_SERIAL, -1, -1},
}};

// Of one kind's ports: how many have no ifindex themselves, and how many
// are parents whose sub-interfaces or QinQ interfaces have none (their
// numbers run into another kind's range of the numbering plan).
struct no_ifindex {
    // Each count goes up by at most one per port, so none can exceed the port maximum of its kind.
    std::uint32_t ports = 0, sub_parents = 0, qinq_parents = 0;
};
// Kinds whose ports may be fibre ports: gigabit to 100G.
constexpr std::size_t fibre_kinds = 6;

// read_plan fills this once and both printers only read it, so text and JSON show the same data.
// After a failed read it may be partly filled and is not printed.
struct plan {
    int family = -1;
    std::string board_type;
    int hw_major = 0, hw_minor = 0;
    // While this is false the two version numbers mean nothing: the text leaves the line out and
    // the JSON writes null.
    bool hw_known = false;
    int unit = 0;
    std::array<std::uint32_t, VYN_BOARD_PORT_KINDS> max{};
    std::uint32_t total = 0;
    std::vector<unsigned> combo;                       // gigabit port numbers
    // The library's own count, shown beside the list and not derived from its length.
    std::uint32_t combo_count = 0;
    std::array<std::vector<unsigned>, fibre_kinds> fibre; // per kind, port numbers
    std::uint32_t fibre_count = 0;
    // Single positions, expanded from the library's ranges; unlike fibre, they are not split by
    // port kind.
    std::vector<unsigned> fibre_positions;
    std::vector<std::string> skiplist;
    std::vector<ifindex_range_row> ranges;
    std::vector<ifindex_offsets_row> offsets;
    std::array<no_ifindex, VYN_BOARD_PORT_KINDS> without{};
};

// The name of a row of the ranges table: the type's word, and which
// interfaces of the parent kind the range numbers.
std::string range_name(int type)
{
    // A type without a word still gets a row, named "type". The suffix is chosen by numeric range,
    // so it depends on the sub-interface types, and likewise the QinQ types, lying together in the
    // enumeration.
    const char *word = VYNconfig_iface_stringize_type(type, 0);
    std::string name = word != nullptr ? word : "type";
    if (type >= IFACE_TYPE_PORT_GIG_SUB && type <= IFACE_TYPE_GRE_SUB)
        name += " sub-interfaces";
    else if (type >= IFACE_TYPE_PORT_GIG_QINQ && type <= IFACE_TYPE_TRUNK_QINQ)
        name += " QinQ";
    return name;
}

// The number keeps rows apart whose words are equal or missing. The JSON form has a field for the
// type and uses range_name alone.
std::string range_label(int type)
{
    return range_name(type) + " (" + std::to_string(type) + ")";
}

// A range whose last lies below its first is empty. That is tested first because the subtraction
// is unsigned: 5 - 10 would wrap to a huge size. Both ends are included, so 100 to 199 gives 100.
std::uint32_t range_size(const ifindex_range_row &row)
{
    return row.last < row.first ? 0 : row.last - row.first + 1;
}

// The unit is fixed at 1, whatever unit this process runs on, as the plan is given per unit. The
// number is narrowed to 16 bits.
iface_desc port(int type, unsigned number)
{
    iface_desc d = iface_desc_make(type);
    d.unit = 1;
    iface_desc_set_number(&d, static_cast<std::uint16_t>(number));
    return d;
}

// A valid interface of the board that gets no ifindex.
bool lacks_ifindex(iface_desc d)
{
    // The strict check comes first, so an interface that this board does not have is not counted
    // as one lacking a number. Only the return code of the conversion matters; the ifindex itself
    // is dropped.
    std::uint32_t ifindex = 0;
    return VYNconfig_iface_desc_is_valid_strict(&d, nullptr, 0) == 1 && VYNconfig_iface_desc_to_ifindex(&d, &ifindex) != 0;
}

no_ifindex count_without(const kind_row &k, std::uint32_t ports)
{
    no_ifindex n;
    // Port numbers start at 1, so a kind with no ports leaves all three counts at 0.
    for (unsigned number = 1; number <= ports; ++number) {
        iface_desc d = port(k.type, number);
        n.ports += lacks_ifindex(d);
        // Kinds without sub-interfaces hold -1, which the cast to 8 bits would turn into 255, so
        // they must not get past this test.
        if (k.sub >= 0) {
            d.type = static_cast<std::uint8_t>(k.sub);
            // The same descriptor is turned from port to sub-interface to QinQ interface, so the
            // order matters: the QinQ probe keeps vid 1 and adds the inner one. One probe with vid
            // 1 stands for all sub-interfaces of that parent.
            d.vid = 1;
            n.sub_parents += lacks_ifindex(d);
            d.type = static_cast<std::uint8_t>(k.qinq);
            d.innervid = 1;
            n.qinq_parents += lacks_ifindex(d);
        }
    }
    return n;
}

// Reads the plan; false and the reason when it cannot.
bool read_plan(plan &p, std::string &reason)
{
    // The settings must be initialised before the family is read, and the || skips the read when
    // that fails. A negative family counts as a failure too.
    if (factory_settings_init() != 0 || (p.family = factory_settings_get_board_type_family()) < 0) {
        reason = "the factory settings cannot be read";
        return false;
    }
    const char *type = factory_settings_get_board_type_str();
    // The factory settings are a file of the system: shown escaped.
    p.board_type = type != nullptr ? escaped(type) : "";
    // An unreadable hardware version does not stop the command; it is only noted as unknown.
    p.hw_known = factory_settings_parse_hw_ver(&p.hw_major, &p.hw_minor) == 0;
    p.unit = lh_unit_id_get();

    // The maxima bound the port loops that follow, so they must be read before them.
    if (VYNinterfaces_ports_max_get(p.max.data()) != 0) {
        reason = "no port plan for board family " + std::to_string(p.family);
        return false;
    }
    p.total = VYNinterfaces_ports_max_count_get();

    // Combination ports are looked for among the gigabit ports only. Numbers run from 1 up to and
    // including the maximum, so a maximum of 24 asks about ports 1 to 24.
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

    // The ranges are borrowed from the library and are not freed here; their positions are copied
    // into the plan.
    const uint32_range *ranges = nullptr;
    const std::size_t n_ranges = VYNinterfaces_fiber_ports_map(&ranges);
    // Both ends count, so 25 to 28 gives four positions. If last is the highest 32-bit value,
    // ++pos wraps to 0 and the second test ends the loop, which would otherwise never stop. A
    // range that starts at 0 adds nothing.
    for (std::size_t i = 0; i < n_ranges; ++i)
        for (std::uint32_t pos = ranges[i].first; pos <= ranges[i].last && pos != 0; ++pos)
            p.fibre_positions.push_back(pos);

    std::size_t n_skip = 0;
    // A null list leaves the plan's list empty. Otherwise each name is copied into a string of its
    // own.
    if (const char *const *skip = VYNinterfaces_skiplist_get(&n_skip); skip != nullptr)
        p.skiplist.assign(skip, skip + n_skip);

    const ifindex_range_row *ranges_table = nullptr;
    const ifindex_offsets_row *offsets_table = nullptr;
    std::uint32_t n_ranges_rows = 0, n_offsets_rows = 0;
    // The two tables are required together: if either is missing, the whole plan is refused, even
    // though everything before them was read.
    if (VYNconfig_ifindex_ranges_table_get(&ranges_table, &n_ranges_rows) != 0 ||
        VYNconfig_ifindex_offsets_table_get(&offsets_table, &n_offsets_rows) != 0) {
        reason = "the ifindex tables cannot be read";
        return false;
    }
    p.ranges.assign(ranges_table, ranges_table + n_ranges_rows);
    p.offsets.assign(offsets_table, offsets_table + n_offsets_rows);
    // Every port is probed up to three times, so a kind with 24 ports may need 72 conversions.
    for (std::size_t k = 0; k < kinds.size(); ++k)
        p.without[k] = count_without(kinds[k], p.max[k]);
    return true;
}

std::string fibre_text(const plan &p)
{
    std::string text;
    for (std::size_t k = 0; k < fibre_kinds; ++k) {
        // Kinds without fibre ports are skipped before the separator is added, so "; " stands only
        // between two entries. If all are empty the result is "none".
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
    std::printf("ports without an ifindex, and parents whose sub-interfaces and QinQ interfaces have none\n"
                "(beyond the numbering plan):\n");
    // Kinds with no ports are left out here, although the table above lists them with 0.
    for (std::size_t k = 0; k < kinds.size(); ++k)
        if (p.max[k] != 0)
            std::printf("  %-14s ports %u, sub-interfaces of %u, QinQ of %u\n", kinds[k].label, p.without[k].ports,
                        p.without[k].sub_parents, p.without[k].qinq_parents);
    std::printf("combination ports (gigabit): %s (%u)\n", spans_text(p.combo).c_str(), p.combo_count);
    std::printf("fibre ports: %s (%u)\n", fibre_text(p).c_str(), p.fibre_count);
    std::printf("fibre port positions: %s\n", spans_text(p.fibre_positions).c_str());
    std::printf("internal kernel interfaces: %s\n", joined(p.skiplist).c_str());
    // 4 is the length of the heading "type". The widest label is found before anything of the
    // table is printed, so that heading and rows share one width. The cast is needed because
    // printf takes the width for * as an int.
    int width = 4;
    for (const ifindex_range_row &row : p.ranges)
        width = std::max(width, static_cast<int>(range_label(row.type).size()));
    std::printf("ifindex ranges:\n  %-*s %10s %10s  %s\n", width, "type", "first", "last", "allowed on this board");
    for (const ifindex_range_row &row : p.ranges) {
        const char *allowed = row.allowed != 0 ? "yes" : "no";
        // 21 is the two 10-character columns plus the space between them, so "none" fills both and
        // the last column stays in line.
        if (range_size(row) == 0)
            std::printf("  %-*s %21s  %s\n", width, range_label(row.type).c_str(), "none", allowed);
        else
            std::printf("  %-*s %10u %10u  %s\n", width, range_label(row.type).c_str(), row.first, row.last, allowed);
    }
    std::printf("parent offsets of sub-interfaces and QinQ interfaces:\n  %-26s %10s %10s\n", "parent kind",
                "sub", "QinQ");
    for (const ifindex_offsets_row &row : p.offsets) {
        const char *word = VYNconfig_iface_stringize_type(row.sub_type, 0);
        // Made into text so that a number and the dash for "no QinQ type" can share one column.
        const std::string qinq = row.qinq_type < 0 ? "-" : std::to_string(row.qinq_offset);
        std::printf("  %-26s %10u %10s\n", word != nullptr ? word : "-", row.sub_offset, qinq.c_str());
    }
}

void print_json_plan(const plan &p)
{
    // doc owns the whole tree and root only points into it. Every item added below passes to its
    // parent and is freed with doc, so none of them is deleted separately.
    json_ptr doc{cJSON_CreateObject()};
    cJSON *root = doc.get();
    cJSON_AddStringToObject(root, "board_type", p.board_type.c_str());
    cJSON_AddNumberToObject(root, "family", p.family);
    // The key is present either way, so a reader need not tell a missing member from an unknown
    // version.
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
    cJSON *without = cJSON_AddObjectToObject(root, "no_ifindex");
    // Kinds with no ports have no entry here, while "ports" above names every kind, with 0 where
    // there are none.
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (p.max[k] == 0)
            continue;
        cJSON *kind = cJSON_AddObjectToObject(without, kinds[k].key);
        cJSON_AddNumberToObject(kind, "ports", p.without[k].ports);
        cJSON_AddNumberToObject(kind, "sub_parents", p.without[k].sub_parents);
        cJSON_AddNumberToObject(kind, "qinq_parents", p.without[k].qinq_parents);
    }
    cJSON *combo = cJSON_AddObjectToObject(root, "combination_ports");
    cJSON_AddNumberToObject(combo, "count", p.combo_count);
    cJSON_AddItemToObject(combo, "gigabit", json_numbers(p.combo));
    cJSON *fibre = cJSON_AddObjectToObject(root, "fibre_ports");
    cJSON_AddNumberToObject(fibre, "count", p.fibre_count);
    // Only kinds that have fibre ports get a key, so a reader must allow for missing ones.
    // "positions" is written in any case.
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
        // An empty range keeps its raw first and last here and is recognised by a size of 0, where
        // the text form prints "none".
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
        // A negative QinQ type means the parent kind has none. Both members are then null, so the
        // offset stored in that row is never shown.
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

// The work runs in two steps, reading the whole plan and then printing it, so a failure halfway
// leaves no partial plan in the output.
class board_command final : public command {
public:
    const char *name() const override { return "board"; }
    const char *summary() const override { return "The board's port plan: family, ports per kind, combination and fibre ports, ifindex ranges"; }
    // Adds no options of its own, only the footer.
    void define(CLI::App &sub) override
    {
        sub.footer("The board is the one the factory settings name, or --board FAMILY.");
    }
    status run(const options &opts) override
    {
        plan p;
        std::string reason;
        // Cleared before the first library call, so that an error left by earlier work is not
        // taken for one from this run.
        VYNconfig_last_error_clear();
        if (!read_plan(p, reason)) {
            // The reason is reported in both output modes; with JSON a document follows as well,
            // so a program reading the output still gets something to parse. The status is refused
            // either way.
            refuse("board", reason);
            if (opts.json) { // still a document, naming the fault
                json_ptr doc{cJSON_CreateObject()};
                cJSON_AddStringToObject(doc.get(), "error", reason.c_str());
                print_json(doc.get());
            }
            return status::refused;
        }
        if (opts.json)
            print_json_plan(p);
        else
            print_text(p);
        return status::ok;
    }
};

} // namespace

// The class sits in an unnamed namespace, so this function is the way for other code to get one,
// and it sees only the command interface.
std::unique_ptr<command> make_board_command()
{
    return std::make_unique<board_command>();
}

} // namespace vyn::tool
