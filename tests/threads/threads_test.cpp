// The library under threads: eight threads run conversions, ranges, sets,
// port-channel kernel names, units map lookups and the error paths that
// name an interface, while a writer replaces the units map by rename and
// rewrites it in place. No result may be torn or belong to another thread,
// and nothing may crash; scripts/tsan.sh runs this program under
// ThreadSanitizer, which must report nothing.
#include "support/sysroot_dir.hpp"

#include <vynconfig/bitsets.h>
#include <vynconfig/interfaces.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char *map_path = "var/cache/interfaces_units_map";

// The two versions of the map the writer alternates: every port-channel on
// unit 2 in one, on unit 3 in the other, lines of the same length. A reader
// may see either, or a file cut short by an in-place rewrite (whose cut
// line does not read and is skipped), never a unit of neither.
const std::string map_versions[] = {"po1 9 1 2\npo4 9 4 2\n", "po1 9 1 3\npo4 9 4 3\n"};

bool is_map_unit(int unit)
{
    return unit == 0 || unit == 2 || unit == 3;
}

// How long the threads run: VYN_STRESS_MS, else a short default.
std::chrono::milliseconds run_time()
{
    const char *ms = std::getenv("VYN_STRESS_MS");
    return std::chrono::milliseconds{ms != nullptr ? std::atoi(ms) : 300};
}

// The first fault any thread finds, and how many there were.
class faults {
public:
    void add(const std::string &what)
    {
        const std::lock_guard guard{lock_};
        if (count_++ == 0)
            first_ = what;
    }
    int count() const { return count_; }
    const std::string &first() const { return first_; }

private:
    std::mutex lock_;
    int count_ = 0;
    std::string first_;
};

// Puts a version of the map in place, by rename or written over in place.
void put_map(const std::string &target, const std::string &text, bool in_place)
{
    const std::string path = in_place ? target : target + ".new";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const ssize_t n = ::write(fd, text.data(), text.size());
    (void)n;
    ::close(fd);
    if (!in_place)
        ::rename(path.c_str(), target.c_str());
}

void check(faults &f, bool ok, const std::string &what)
{
    if (!ok)
        f.add(what);
}

// One round of everything, on thread t's own interfaces.
void one_round(faults &f, unsigned t, unsigned i)
{
    // conversions: a port's names there and back, and its ifindex
    const unsigned n = 1 + (t + i) % 4;
    const std::string shown = "gi1/0/" + std::to_string(n);
    iface_desc d;
    char name[VYN_IFACE_DISPLAY_NAME_SIZE] = "";
    char ifname[VYN_IFNAME_SIZE] = "";
    check(f, VYNconfig_iface_parse_desc_try(shown.c_str(), &d) == 0 &&
                 VYNconfig_iface_stringize_desc(&d, 0, name, sizeof name) == 0 &&
                 name == "gigabitethernet 1/0/" + std::to_string(n),
          shown + " reads back as '" + name + "'");
    check(f, VYNconfig_iface_desc_to_ifname(&d, ifname) == 0 && ifname == "gi1_" + std::to_string(n),
          shown + " has the kernel name '" + ifname + "'");
    std::uint32_t ifindex = 0;
    iface_desc back;
    check(f, VYNconfig_iface_desc_to_ifindex(&d, &ifindex) == 0 && VYNconfig_iface_ifindex_to_desc(ifindex, &back) == 0 &&
                 VYNconfig_iface_desc_cmp(&d, &back) == 0,
          shown + " does not come back from its ifindex");

    // ranges and sets
    char text[] = "gi1/0/1-4,vlan 1-10";
    iface_iterator it;
    int count = 0;
    for (int step = VYNconfig_iface_it_begin(&it, text); step == 0; step = VYNconfig_iface_it_next(&it))
        ++count;
    check(f, count == 14, "the range walks " + std::to_string(count) + " interfaces");
    bf_vlans set = VYN_BF_INIT(VYN_BF_VLAN_CNT);
    char list[64] = "";
    check(f, VYNconfig_bf_vlan_parse(&set.base, "vlan 1-5,7,4000-4094") == 1 &&
                 VYNconfig_bf_vlan_stringize(&set.base, list, sizeof list, '\0') == 1 &&
                 std::strcmp(list, "1-5,7,4000-4094") == 0,
          std::string("the VLAN set prints as '") + list + "'");

    // port-channel kernel names and the units map
    for (const char *po : {"po1", "po4.64.c8"}) {
        iface_desc pc;
        const int rc = VYNconfig_ifname_parse_desc_try(po, &pc);
        check(f, rc == 0 && is_map_unit(pc.unit),
              std::string(po) + " reads with " + std::to_string(rc) + ", unit " + std::to_string(pc.unit));
    }
    int unit = 0;
    check(f, VYNconfig_get_unit_from_units_map("port-channel", 4, &unit, 0) == 0 && is_map_unit(unit),
          "port-channel 4 is on unit " + std::to_string(unit));

    // error paths that name the interface: the note is this thread's own
    const unsigned id = 100000 * (t + 1) + i % 1000;
    const std::string pw = "pseudowire " + std::to_string(id) + "_10.0.0.1";
    iface_desc p;
    char note[256] = "";
    check(f, VYNconfig_iface_parse_desc_try(pw.c_str(), &p) == 0 &&
                 VYNconfig_iface_desc_is_valid_strict(&p, note, sizeof note) == 1 &&
                 std::strstr(note, (" " + pw + " must").c_str()) != nullptr,
          pw + " has the note '" + note + "'");
    iface_desc bad = d;
    iface_desc_set_number(&bad, static_cast<std::uint16_t>(100 + t));
    check(f, VYNconfig_iface_desc_to_ifindex(&bad, &ifindex) == -1, "a port beyond the board has an ifindex");
    check(f, VYNconfig_iface_ifindex_to_desc(5, &back) == -1, "ifindex 5 names an interface");
}

TEST(threads, every_call_answers_for_its_own_thread_while_the_units_map_changes)
{
    vyn::test::sysroot_dir root;
    root.write(map_path, map_versions[0]);
    const std::string target = root.path(map_path);
    const auto until = std::chrono::steady_clock::now() + run_time();

    faults found;
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (unsigned k = 0; !stop.load(std::memory_order_relaxed); ++k) {
            put_map(target, map_versions[k % 2], k % 4 >= 2);
            std::this_thread::sleep_for(std::chrono::microseconds{200});
        }
    });
    std::vector<std::thread> threads;
    std::atomic<unsigned> rounds{0};
    for (unsigned t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            unsigned i = 0;
            for (; std::chrono::steady_clock::now() < until; ++i)
                one_round(found, t, i);
            rounds += i;
        });
    for (std::thread &t : threads)
        t.join();
    stop = true;
    writer.join();

    EXPECT_EQ(found.count(), 0) << "first: " << found.first();
    EXPECT_GT(rounds.load(), 8u);
}

} // namespace
