#include "lh.h"

#include "vyn_system_file.hpp"

#include "foundation/numbers.hpp"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/auxv.h>
#include <unistd.h>

namespace {

// The environment entries of the unit and of the root directory.
constexpr std::string_view unit_name = "VYN_UNIT_ID=", root_name = "VYN_SYSROOT=";

int unit_from_text(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    int unit = 0;
    return vyn::num::read_in(text, unit, 1, 4) ? unit : 0;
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

// The unit the file names (0: none, or not a unit), or nothing when the
// file could not be read this time (descriptors or memory running out): that
// answer is not kept, the next call reads again. Any other refusal is kept
// with the file's record, as its content would be: the unit is asked on
// every interface-name parse, and a file that stays unreadable must not
// cost a system call and a log line each time.
std::optional<int> read_unit_file()
{
    std::string text;
    const vyn::files::opened f = vyn::sys::read_system_file("/etc/vyn/unit", {.max = 64}, "lh_unit_id_get", text);
    if (f)
        return unit_from_text(text);
    if (vyn::files::is_transient(f))
        return std::nullopt;
    return 0;
}

// The record of the unit file under the root of the environment entry
// root_entry (null: the real root), read on the first call for that root;
// null when the file could not be read this time.
const unit_record *unit_file_record(const char *root_entry)
{
    const std::string_view root = root_entry != nullptr ? root_entry + root_name.size() : "";
    if (const unit_record *r = find_record(unit_records.load(std::memory_order_acquire), root))
        return r;
    std::lock_guard guard{unit_records_lock};
    const unit_record *head = unit_records.load(std::memory_order_relaxed);
    if (const unit_record *r = find_record(head, root))
        return r;
    const std::optional<int> unit = read_unit_file();
    if (!unit)
        return nullptr;
    auto *r = new unit_record{std::string{root}, *unit, head};
    unit_records.store(r, std::memory_order_release);
    return r;
}

// Where VYN_UNIT_ID and VYN_SYSROOT stand in the environment, kept per
// thread while the environment stays as it was: the unit is asked on every
// interface-name parse, and a getenv walks every variable. setenv and
// unsetenv change the array, its length or the entry of the variable they
// touch, so a changed environment is looked at again and a test still
// switches units with VYN_UNIT_ID between calls.
struct env_view {
    char **env = nullptr;
    std::size_t count = 0;
    const char *last = nullptr;
    std::size_t unit_at = 0, root_at = 0; // count: not set
    const char *unit = nullptr, *root = nullptr;
    // The unit file's record for root, once asked while the view stands.
    const unit_record *unit_file = nullptr;

    bool fresh(char **e) const
    {
        return e != nullptr && e == env && (count == 0 || e[count - 1] == last) && e[count] == nullptr &&
               (unit_at == count || e[unit_at] == unit) && (root_at == count || e[root_at] == root);
    }
};

void look(env_view &v, char **e)
{
    v = env_view{};
    v.env = e;
    if (e == nullptr)
        return;
    for (; e[v.count] != nullptr; ++v.count) {
        const std::string_view entry{e[v.count]};
        if (entry.starts_with(unit_name) && v.unit == nullptr)
            v.unit = e[v.count], v.unit_at = v.count;
        else if (entry.starts_with(root_name) && v.root == nullptr)
            v.root = e[v.count], v.root_at = v.count;
    }
    if (v.unit == nullptr)
        v.unit_at = v.count;
    if (v.root == nullptr || ::getauxval(AT_SECURE) != 0) // as secure_getenv
        v.root = nullptr, v.root_at = v.count;
    if (v.count != 0)
        v.last = e[v.count - 1];
}

env_view &environment()
{
    [[gnu::tls_model("initial-exec")]] thread_local env_view view;
    if (!view.fresh(environ))
        look(view, environ);
    return view;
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
    env_view &env = environment();
    if (env.unit != nullptr && env.unit[unit_name.size()] != '\0') {
        if (const int unit = unit_from_text(env.unit + unit_name.size()); unit != 0)
            return unit;
    }
    try {
        if (env.unit_file == nullptr)
            env.unit_file = unit_file_record(env.root);
        if (env.unit_file != nullptr && env.unit_file->unit != 0)
            return env.unit_file->unit;
    } catch (...) {
    }
    return 1;
}
