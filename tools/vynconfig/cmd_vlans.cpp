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
        sub.add_option("TEXT", words_, "VLAN range text, e.g. \"vlan 7,1-5,3\" or the bare list \"7,1-5,3\" (words are joined by one blank); - reads one per line")
            ->required();
        sub.footer("Prints the ids in ascending runs (\"1-5,7\") and how many there are.");
    }
    status run(const options &opts) override
    {
        if (words_ == std::vector<std::string>{"-"})
            return each_line(opts, "lists", [&](const std::string &input, cJSON *list) { return answer(input, opts, list); });
        const std::string input = joined(words_);
        if (!is_text(input))
            return status::refused;
        VYNconfig_last_error_clear();
        return answer(input, opts, nullptr);
    }

private:
    // One input's answer; with list, its object joins list instead of
    // being printed as the document.
    status answer(const std::string &input, const options &opts, cJSON *list)
    {
        // A bare list ("7,1-5,3") is read as the VLAN range text it stands for.
        const std::string text = !input.empty() && input[0] >= '0' && input[0] <= '9' ? "vlan " + input : input;
        bf_vlans set{};
        std::string normalised, reason;
        int count = -1;
        if (VYNconfig_bf_vlans_parse_refattr(text.c_str(), &set.base) != 0) {
            reason = "not a VLAN range text such as \"vlan 1-5,7\" or \"1-5,7\" (ids 1-4094)";
        } else {
            std::string written(list_size, '\0');
            if (VYNconfig_bf_vlan_stringize(&set.base, written.data(), written.size(), '\0') != 1)
                reason = "the VLAN list does not fit";
            else
                normalised = written.c_str();
            count = VYNconfig_bf_vlan_count(&set.base);
        }
        if (!reason.empty()) {
            reason = call_reason(reason, {input, text});
            refuse(input, reason);
        }
        if (opts.json) {
            json_ptr obj{cJSON_CreateObject()};
            cJSON_AddStringToObject(obj.get(), "input", input.c_str());
            if (reason.empty()) {
                cJSON_AddStringToObject(obj.get(), "vlans", normalised.c_str());
                cJSON_AddNumberToObject(obj.get(), "count", count);
            } else {
                cJSON_AddNullToObject(obj.get(), "vlans");
                cJSON_AddNullToObject(obj.get(), "count");
            }
            cJSON_AddItemToObject(obj.get(), "error", json_text(reason));
            if (list != nullptr)
                add_result(list, obj.release());
            else
                print_json(obj.get());
        } else if (reason.empty()) {
            std::printf("vlans        %s\ncount        %d\n", normalised.empty() ? "none" : normalised.c_str(), count);
        }
        return reason.empty() ? status::ok : status::refused;
    }

    std::vector<std::string> words_;
};

} // namespace

std::unique_ptr<command> make_vlans_command()
{
    return std::make_unique<vlans_command>();
}

} // namespace vyn::tool
