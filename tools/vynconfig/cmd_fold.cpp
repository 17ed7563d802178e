// vynconfig fold: interfaces folded into the shortest range text.
#include "command.hpp"
#include "names.hpp"

#include <vynconfig.h>

#include <cstring>
#include <string>

namespace vyn::tool {
namespace {

// The range text of descs, or false when the library refuses them.
bool fold(const std::vector<iface_desc> &descs, bool short_form, bool blank, std::string &text)
{
    std::vector<unsigned char> list(sizeof(iface_desc_list) + descs.size() * sizeof(iface_desc));
    auto *l = reinterpret_cast<iface_desc_list *>(list.data());
    iface_desc_list_set_count(l, static_cast<std::uint32_t>(descs.size()));
    if (!descs.empty())
        std::memcpy(iface_desc_list_descs(l), descs.data(), descs.size() * sizeof(iface_desc));
    // Folding never makes the text longer than every name with its comma.
    std::string out(descs.size() * (VYN_IFACE_DISPLAY_NAME_SIZE + 2) + 1, '\0');
    if (VYNconfig_iface_desc_range_stringize(l, short_form ? 1 : 0, blank ? 1 : 0, out.data(), out.size()) != 0)
        return false;
    text = out.c_str();
    return true;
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
        std::vector<iface_desc> descs;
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
                descs.push_back(desc);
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
        const bool folded = fold(descs, short_, blank_, range);
        if (!folded) {
            refuse("fold", "the interfaces cannot be folded into a range text");
            result = status::refused;
        }
        if (doc) {
            if (folded)
                cJSON_AddStringToObject(doc.get(), "range", range.c_str());
            else
                cJSON_AddNullToObject(doc.get(), "range");
            cJSON_AddNumberToObject(doc.get(), "count", static_cast<double>(descs.size()));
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
