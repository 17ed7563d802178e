// A sample content-filtering category plugin: the two functions the library
// loads from "libcategories.so", over a short list of categories. A vendor's
// plugin replaces it with its own list under the same two names. Built with
// VYN_CATEGORIES_NUM_ONLY it lacks the second one, as a broken plugin would.
#include <cstdint>
#include <cstring>

namespace {

struct category {
    std::uint32_t number;
    const char *name;
};

constexpr category categories[] = {
    {1, "adult"}, {2, "gambling"},        {3, "malware"},      {4, "phishing"},
    {5, "news"},  {6, "social-networks"}, {7, "online-games"}, {12, "advertising"},
};

} // namespace

// The number of a category name, or 0xFFFFFFFF.
extern "C" __attribute__((visibility("default"))) std::uint32_t lcat_get_category_num(const char *name)
{
    if (name != nullptr)
        for (const category &c : categories)
            if (std::strcmp(c.name, name) == 0)
                return c.number;
    return 0xFFFFFFFFu;
}

#ifndef VYN_CATEGORIES_NUM_ONLY
// The name of a category number, or NULL.
extern "C" __attribute__((visibility("default"))) const char *lcat_get_category_name(std::uint32_t number)
{
    for (const category &c : categories)
        if (c.number == number)
            return c.name;
    return nullptr;
}
#endif
