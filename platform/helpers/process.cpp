#include "lh.h"

#include "vyn_sysroot.hpp"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

int unit_from_text(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    int unit = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), unit);
    if (ec != std::errc{} || end != text.data() + text.size() || unit < 1 || unit > 4)
        return 0;
    return unit;
}

// The unit file's answer, read once per process: the unit of a running
// device does not change, and interface names ask for it on every parse, so
// the question makes no system call after the first. The answer is kept per
// root directory (a test points VYN_SYSROOT at a tree of its own); records
// are published whole and never freed, one per root the process has used.
struct unit_record {
    std::string root;
    int unit = 0;
    const unit_record *next = nullptr;
};

std::atomic<const unit_record *> unit_records{nullptr};
std::mutex unit_records_lock;

const unit_record *find_record(const unit_record *r, std::string_view root)
{
    for (; r != nullptr; r = r->next)
        if (r->root == root)
            return r;
    return nullptr;
}

int read_unit_file()
{
    const std::string path = vyn::sys::sysroot_path("/etc/vyn/unit");
    std::FILE *f = std::fopen(path.c_str(), "re");
    if (f == nullptr)
        return 0;
    char buf[32] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    return unit_from_text({buf, n});
}

int unit_from_file()
{
    const char *env = ::secure_getenv("VYN_SYSROOT");
    const std::string_view root = env != nullptr ? env : "";
    if (const unit_record *r = find_record(unit_records.load(std::memory_order_acquire), root))
        return r->unit;
    std::lock_guard guard{unit_records_lock};
    const unit_record *head = unit_records.load(std::memory_order_relaxed);
    if (const unit_record *r = find_record(head, root))
        return r->unit;
    auto *r = new unit_record{std::string{root}, read_unit_file(), head};
    unit_records.store(r, std::memory_order_release);
    return r->unit;
}

} // namespace

extern "C" const char *lh_process_self_name_get(void)
{
    return program_invocation_short_name;
}

extern "C" int lh_process_self_pid_get(void)
{
    return static_cast<int>(getpid());
}

extern "C" int lh_unit_id_get(void)
{
    if (const char *env = std::getenv("VYN_UNIT_ID"); env != nullptr && *env != '\0') {
        if (const int unit = unit_from_text(env); unit != 0)
            return unit;
    }
    try {
        if (const int unit = unit_from_file(); unit != 0)
            return unit;
    } catch (...) {
    }
    return 1;
}
