// vynconfig vlans: a VLAN list as the library reads and writes it.
#include "command.hpp"
#include "names.hpp"

#include <vynconfig.h>

#include <string>

namespace vyn::tool {
namespace {

// Room for the longest list, every other id: "1,3,5,...,4093".
constexpr std::size_t list_size = 16 * 1024;

class vlans_command final : public command {
public:
    const char *name() const override { return "vlans"; }
    const char *summary() const override { return "The normalised VLAN list of a VLAN range text, and its count"; }
    void define(CLI::App &sub) override
    {
        sub.add_option("TEXT", words_, "VLAN range text, e.g. \"vlan 7,1-5,3\" or the bare list \"7,1-5,3\" (words are joined by one blank)")
            ->required();
        sub.footer("Prints the ids in ascending runs (\"1-5,7\") and how many there are.");
    }
    status run(const options &opts) override
    {
        const std::string input = joined(words_);
        if (!is_text(input))
            return status::refused;
        // A bare list ("7,1-5,3") is read as the VLAN range text it stands for.
        const std::string text = !input.empty() && input[0] >= '0' && input[0] <= '9' ? "vlan " + input : input;
        bf_vlans set{};
        std::string list, reason;
        int count = -1;
        VYNconfig_last_error_clear();
        if (VYNconfig_bf_vlans_parse_refattr(text.c_str(), &set.base) != 0) {
            reason = "not a VLAN range text such as \"vlan 1-5,7\" or \"1-5,7\" (ids 1-4094)";
        } else {
            std::string text(list_size, '\0');
            if (VYNconfig_bf_vlan_stringize(&set.base, text.data(), text.size(), '\0') != 1)
                reason = "the VLAN list does not fit";
            else
                list = text.c_str();
            count = VYNconfig_bf_vlan_count(&set.base);
        }
        if (!reason.empty()) {
            reason = call_reason(reason, {input, text});
            refuse(input, reason);
        }
        if (opts.json) {
            json_ptr doc{cJSON_CreateObject()};
            cJSON_AddStringToObject(doc.get(), "input", input.c_str());
            if (reason.empty()) {
                cJSON_AddStringToObject(doc.get(), "vlans", list.c_str());
                cJSON_AddNumberToObject(doc.get(), "count", count);
            } else {
                cJSON_AddStringToObject(doc.get(), "error", reason.c_str());
            }
            print_json(doc.get());
        } else if (reason.empty()) {
            std::printf("vlans        %s\ncount        %d\n", list.empty() ? "none" : list.c_str(), count);
        }
        return reason.empty() ? status::ok : status::refused;
    }

private:
    std::vector<std::string> words_;
};

} // namespace

std::unique_ptr<command> make_vlans_command()
{
    return std::make_unique<vlans_command>();
}

} // namespace vyn::tool
