// Switchport sets: parsing every gigabit and 10G port of this unit on a
// switch-based board (family 25: 16 and 8 ports), in the environment of a
// daemon, beside the port-by-port form: each interface of the walk looked
// up in the switch daemon's ports map and set with a checked bit set.
#include "support/device_environment.hpp"

#include <vynconfig/bitsets.h>
#include <vynconfig/interfaces.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The board, before the first call builds its plan.
[[maybe_unused]] const bool board_set = ::setenv("VYN_BOARD_FAMILY", "25", 1) == 0 &&
                                        ::setenv("VYN_HW_VERSION", "1.0", 1) == 0;

constexpr const char *ports_text = "gigabitethernet local,tengigabitethernet local";

int by_port(bf_switchport &s)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s", ports_text);
    const VYNinterfaces_switchd_port *map = VYNinterfaces_switchd_ports_map_get();
    const std::size_t size = VYNinterfaces_switchd_ports_map_size_get();
    iface_iterator it;
    for (int rc = VYNconfig_iface_it_begin(&it, text); rc == 0; rc = VYNconfig_iface_it_next(&it)) {
        iface_desc key = *VYNconfig_iface_it_get(&it);
        key.unit = 1;
        std::size_t i = 0;
        while (i < size && VYNconfig_iface_desc_cmp(&map[i].desc, &key) != 0)
            ++i;
        if (i == size || VYNconfig_bf_base_set_bit(&s.base, static_cast<int>(map[i].sp_num)) != 0)
            return -1;
    }
    return 0;
}

template <class F>
void parse(benchmark::State &state, F f)
{
    bf_switchport s = VYN_BF_INIT(VYN_BF_SWITCHPORT_CNT);
    for (auto _ : state) {
        if (f(s) != 0) {
            state.SkipWithError("the ports are refused");
            break;
        }
        benchmark::DoNotOptimize(s);
    }
}

void switchport_ports(benchmark::State &state, int form)
{
    if (form == 0)
        parse(state, [](bf_switchport &s) { return VYNconfig_bf_switchport_parse(&s.base, ports_text); });
    else
        parse(state, by_port);
}

// Checked once before timing: both forms give the same set.
[[maybe_unused]] const bool forms_agree = [] {
    bf_switchport a = VYN_BF_INIT(VYN_BF_SWITCHPORT_CNT), b = a;
    if (VYNconfig_bf_switchport_parse(&a.base, ports_text) != 0 || by_port(b) != 0 ||
        std::memcmp(&a, &b, sizeof a) != 0) {
        std::fprintf(stderr, "the forms of the switchport parse disagree\n");
        std::abort();
    }
    return true;
}();

} // namespace

BENCHMARK_CAPTURE(switchport_ports, library, 0);
BENCHMARK_CAPTURE(switchport_ports, by_port, 1);
