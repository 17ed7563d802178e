// Content-filtering categories: the category plugin, loaded on first use,
// and the category name and number lookups through it.
#include "vynconfig/keywords.h"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"
#include "foundation/log.hpp"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

extern "C" {
VYN_API uint32_t (*get_category_num)(const char *name) = nullptr;
VYN_API const char *(*get_category_name)(uint32_t number) = nullptr;
}

namespace {

constexpr const char *plugin_file = "libcategories.so";
constexpr uint32_t unknown_category = 0xFFFFFFFFu;

// Loads the plugin unless it is loaded; it then stays for the life of the
// process. A failed load is tried again on the next call. A plugin that
// lacks one of the two functions is refused whole, so that the pointers
// are either both set or both NULL. The pointers are process-wide: they are
// read and set under one lock, so that threads making their first lookup
// at once neither race on them nor load the plugin twice.
std::mutex plugin_guard;

int load_plugin(const char *caller)
{
    const std::lock_guard<std::mutex> hold{plugin_guard};
    if (get_category_num != nullptr && get_category_name != nullptr)
        return 0;
    void *plugin = dlopen(plugin_file, RTLD_LAZY);
    if (plugin == nullptr) {
        VYN_ERROR_AS(caller, "cant open categories plugin");
        return -1;
    }
    void *num = dlsym(plugin, "lcat_get_category_num");
    void *name = dlsym(plugin, "lcat_get_category_name");
    if (num == nullptr || name == nullptr) {
        VYN_ERROR_AS(caller, "categories plugin lacks %s",
                     num == nullptr ? "lcat_get_category_num" : "lcat_get_category_name");
        dlclose(plugin);
        return -1;
    }
    get_category_num = reinterpret_cast<uint32_t (*)(const char *)>(num);
    get_category_name = reinterpret_cast<const char *(*)(uint32_t)>(name);
    return 0;
}

} // namespace

extern "C" int VYNconfig_object_group_cf_category_kl_parse(const char *name, uint32_t *code)
try {
    if (PTR_IS_NULL(name) || PTR_IS_NULL(code))
        return -1;
    if (load_plugin(__func__) != 0)
        return -1;
    const uint32_t number = get_category_num(name);
    if (number == unknown_category) {
        VYN_ERROR("unknown content filtering category: '%s'", name);
        return -1; // the plugin's failure value, as an int
    }
    *code = number;
    return 0;
}
VYN_ENTRY_CATCH(-1)

extern "C" const char *VYNconfig_object_group_cf_category_kl_stringize(const uint32_t *code)
try {
    static char unknown[128];
    if (PTR_IS_NULL(code) || load_plugin(__func__) != 0)
        return nullptr;
    if (const char *name = get_category_name(*code))
        return name;
    std::snprintf(unknown, sizeof unknown, "unknown(%d)", static_cast<int>(*code));
    return unknown;
}
VYN_ENTRY_CATCH(nullptr)
