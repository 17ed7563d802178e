// vynconfig fold: interfaces folded into the shortest range text.
#include "command.hpp"
#include "names.hpp"

#include <vynconfig.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace vyn::tool {
namespace {

// The interfaces to fold, gathered straight into the library's list record
// (the count, then 9 bytes a descriptor). It grows with realloc, which moves
// a large block's pages rather than copying them, so that growing never
// holds the descriptors twice.
class desc_list {
public:
    desc_list() = default;
    desc_list(const desc_list &) = delete;
    desc_list &operator=(const desc_list &) = delete;
    ~desc_list() { std::free(bytes_); }

    void add(const iface_desc &desc)
    {
        if (count_ == UINT32_MAX)
            throw std::length_error("fold takes at most 4294967295 interfaces");
        // Beyond this the size does not fit in a size_t (a 32-bit one).
        if (count_ >= (SIZE_MAX - sizeof(iface_desc_list)) / sizeof(iface_desc))
            throw std::bad_alloc();
        const std::size_t used = sizeof(iface_desc_list) + std::size_t{count_} * sizeof(iface_desc);
        if (used + sizeof(iface_desc) > capacity_)
            grow(used + sizeof(iface_desc));
        std::memcpy(bytes_ + used, &desc, sizeof desc);
        iface_desc_list_set_count(list(), ++count_);
    }
    std::uint32_t count() const { return count_; }
    // The list; valid until the next add.
    const iface_desc_list *get()
    {
        if (bytes_ == nullptr)
            grow(sizeof(iface_desc_list));
        return list();
    }
    // Gives the memory back once the fold is done.
    void release()
    {
        std::free(bytes_);
        bytes_ = nullptr;
        capacity_ = 0;
    }

private:
    iface_desc_list *list() { return reinterpret_cast<iface_desc_list *>(bytes_); }
    void grow(std::size_t least)
    {
        const std::size_t more = capacity_ / 2;
        const std::size_t capacity =
            std::max({least, capacity_ <= SIZE_MAX - more ? capacity_ + more : least, std::size_t{4096}});
        void *bytes = std::realloc(bytes_, capacity);
        if (bytes == nullptr)
            throw std::bad_alloc();
        bytes_ = static_cast<unsigned char *>(bytes);
        capacity_ = capacity;
        iface_desc_list_set_count(list(), count_);
    }

    unsigned char *bytes_ = nullptr;
    std::size_t capacity_ = 0;
    std::uint32_t count_ = 0;
};

// The range text of the list, or false when the library refuses it. The
// text is tried in a small buffer and, when it is longer, written again
// into one of the size it needs.
bool fold(const iface_desc_list *list, bool short_form, bool blank, std::string &text)
{
    text.resize(4096);
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::size_t needed = 0;
        const int rc = VYNconfig_iface_desc_range_stringize_size(list, short_form ? 1 : 0, blank ? 1 : 0,
                                                                 text.data(), text.size(), &needed);
        if (rc == 0) {
            text.resize(needed - 1);
            return true;
        }
        if (rc != 2)
            break;
        std::string{}.swap(text); // the small buffer is not kept beside the large one
        text.resize(needed);
    }
    text.clear();
    return false;
}

class fold_command final : public command {
public:
    const char *name() const override { return "fold"; }
    const char *summary() const override { return "Fold interfaces into the shortest range text"; }
    void define(CLI::App &sub) override
    {
        sub.add_option("NAME", inputs_, "Display name, kernel name or ifindex; - reads one per line")->required();
        sub.add_flag("--short", short_, "Short display names (gi1/0/1-4)");
        sub.add_flag("--blank", blank_, "A blank after each comma");
        sub.footer("Interfaces that cannot be read or are not valid here are refused and left out.");
    }
    status run(const options &opts) override
    {
        json_ptr doc{opts.json ? cJSON_CreateObject() : nullptr};
        // The inputs, in iface's shape: their names, or the reason of a refusal.
        cJSON *list = nullptr;
        if (doc)
            list = json_list(doc.get(), "interfaces");
        status result = status::ok;
        desc_list descs;
        std::string input;
        const bool read = for_each_input(inputs_, [&](std::string_view text) {
            input.assign(text);
            iface_desc desc;
            std::string reason;
            char msg[256] = "";
            if (read_interface(input, desc, reason) &&
                VYNconfig_iface_desc_is_valid_strict(&desc, msg, sizeof msg) != 1)
                reason = call_reason(msg, {input});
            cJSON *obj = list != nullptr ? cJSON_CreateObject() : nullptr;
            if (obj != nullptr)
                cJSON_AddStringToObject(obj, "input", input.c_str());
            if (reason.empty()) {
                descs.add(desc);
                if (obj != nullptr) {
                    cJSON_AddItemToObject(obj, "long", json_text(long_name(desc)));
                    cJSON_AddItemToObject(obj, "short", json_text(short_name(desc)));
                    cJSON_AddItemToObject(obj, "ifname", json_text(kernel_name(desc)));
                    cJSON_AddNullToObject(obj, "error");
                    add_result(list, obj);
                }
                return;
            }
            refuse(input, reason);
            result = status::refused;
            if (obj != nullptr) {
                for (const char *key : {"long", "short", "ifname"})
                    cJSON_AddNullToObject(obj, key);
                cJSON_AddStringToObject(obj, "error", reason.c_str());
                add_result(list, obj);
            }
        });
        std::string range;
        const bool folded = fold(descs.get(), short_, blank_, range);
        const std::uint32_t count = descs.count();
        descs.release();
        if (!folded) {
            refuse("fold", "the interfaces cannot be folded into a range text");
            result = status::refused;
        }
        if (doc) {
            // The document refers to the text rather than holding a copy.
            if (folded)
                cJSON_AddItemToObject(doc.get(), "range", cJSON_CreateStringReference(range.c_str()));
            else
                cJSON_AddNullToObject(doc.get(), "range");
            cJSON_AddNumberToObject(doc.get(), "count", static_cast<double>(count));
            print_json_summary(doc.get(), "interfaces");
        } else if (folded) {
            std::printf("%s\n", range.c_str());
        }
        return read ? result : status::refused;
    }

private:
    std::vector<std::string> inputs_;
    bool short_ = false, blank_ = false;
};

} // namespace

std::unique_ptr<command> make_fold_command()
{
    return std::make_unique<fold_command>();
}

} // namespace vyn::tool
