// vynconfig range: the interfaces a range text names, one per line.
#include "command.hpp"
#include "names.hpp"

#include <vynconfig.h>

#include <string>

namespace vyn::tool {
namespace {

enum class column { long_name, short_name, ifname, ifindex, brief };

// The most interfaces one range text may name: a text that names more is
// refused before anything is printed or built.
constexpr std::size_t expansion_max = 1000000;

// How a walk of a range text ended: the interfaces it stood on (counted up
// to expansion_max + 1) and whether a piece was refused after them.
struct walk_end {
    std::size_t count = 0;
    bool refused = false;
};

// Walks text (a copy: the iterator cuts it up), calling each on every
// interface, for at most limit interfaces. The step after the last one is
// not taken, so that a refusal already known is not logged twice.
template <typename Each>
walk_end walk(const std::string &input, std::size_t limit, Each each)
{
    std::string text = input;
    iface_iterator it;
    walk_end end;
    if (limit == 0)
        return end;
    int step = VYNconfig_iface_it_begin(&it, text.data());
    while (step == 0) {
        each(*VYNconfig_iface_it_get(&it));
        if (++end.count == limit)
            return end;
        step = VYNconfig_iface_it_next(&it);
    }
    end.refused = step < 0;
    return end;
}

constexpr const char *column_key(column c)
{
    switch (c) {
    case column::short_name: return "short";
    case column::ifname: return "ifname";
    case column::ifindex: return "ifindex";
    case column::brief: return "brief";
    default: return "long";
    }
}

class range_command final : public command {
public:
    const char *name() const override { return "range"; }
    const char *summary() const override { return "Expand a range text into its interfaces, one per line"; }
    void define(CLI::App &sub) override
    {
        sub.add_option("TEXT", words_,
                       "Range text, e.g. \"gi1/0/1-4,po2\" or \"vlan 1-5,10\" (words are joined by one blank); - reads one per line")
            ->required();
        CLI::Option *s = sub.add_flag("--short", short_, "Short display names (gi1/0/1)");
        CLI::Option *k = sub.add_flag("--ifname", ifname_, "Kernel interface names (gi1_1)");
        CLI::Option *i = sub.add_flag("--ifindex", ifindex_, "Interface indexes");
        CLI::Option *b = sub.add_flag("--brief", brief_, "One line per interface: short name, kernel name, ifindex, valid");
        s->excludes(k)->excludes(i)->excludes(b);
        k->excludes(i)->excludes(b);
        i->excludes(b);
        sub.footer("Without a column option each line is the long display name. An interface without the "
                   "chosen form shows \"-\" (null in JSON).");
    }
    status run(const options &opts) override
    {
        const column col = short_ ? column::short_name
                           : ifname_ ? column::ifname
                           : ifindex_ ? column::ifindex
                           : brief_   ? column::brief
                                      : column::long_name;
        if (words_ == std::vector<std::string>{"-"})
            return each_line(opts, "ranges",
                             [&](const std::string &input, cJSON *list) { return answer(input, col, opts, list); });
        const std::string input = joined(words_);
        if (!is_text(input))
            return status::refused;
        VYNconfig_last_error_clear();
        return answer(input, col, opts, nullptr);
    }

private:
    // One range text's answer; with ranges, its object joins that list
    // instead of being printed as the document.
    status answer(const std::string &input, column col, const options &opts, cJSON *ranges)
    {
        // Counted first: a text may name far more interfaces than it is long.
        const walk_end counted = walk(input, expansion_max + 1, [](const iface_desc &) {});
        if (counted.count > expansion_max) {
            refuse(input, "names more than " + std::to_string(expansion_max) + " interfaces");
            return status::refused;
        }
        json_ptr doc{opts.json ? cJSON_CreateObject() : nullptr};
        cJSON *list = nullptr;
        if (doc) {
            cJSON_AddStringToObject(doc.get(), "input", input.c_str());
            cJSON_AddStringToObject(doc.get(), "column", column_key(col));
            list = cJSON_AddArrayToObject(doc.get(), "interfaces");
        }
        const walk_end shown = walk(input, counted.count, [&](const iface_desc &desc) {
            // JSON lists every interface in one shape, whatever the column.
            if (list != nullptr) {
                cJSON_AddItemToArray(list, json_interface(desc));
                return;
            }
            if (col == column::brief) {
                std::fputs(brief_line(desc).c_str(), stdout);
                return;
            }
            if (col == column::ifindex) {
                std::uint32_t ifindex = 0;
                const bool has = ifindex_of(desc, ifindex);
                if (list != nullptr)
                    cJSON_AddItemToArray(list, has ? cJSON_CreateNumber(ifindex) : cJSON_CreateNull());
                else if (has)
                    std::printf("%u\n", static_cast<unsigned>(ifindex));
                else
                    std::fputs("-\n", stdout);
                return;
            }
            const std::string form = col == column::short_name ? short_name(desc)
                                     : col == column::ifname   ? kernel_name(desc)
                                                               : long_name(desc);
            if (list != nullptr)
                cJSON_AddItemToArray(list, json_text(form));
            else
                std::printf("%s\n", form.empty() ? "-" : form.c_str());
        });
        const std::size_t count = shown.count;
        const bool refused = counted.refused || shown.refused;
        const std::string reason =
            refused ? call_reason(count == 0 ? "not a range text" : "a piece is refused after the first " + std::to_string(count) + " interfaces", {input}) : "";
        if (refused)
            refuse(input, reason);
        if (doc) {
            cJSON_AddNumberToObject(doc.get(), "count", static_cast<double>(count));
            cJSON_AddItemToObject(doc.get(), "error", json_text(reason));
            if (ranges != nullptr)
                add_result(ranges, doc.release());
            else
                print_json(doc.get());
        }
        return refused ? status::refused : status::ok;
    }

    std::vector<std::string> words_;
    bool short_ = false, ifname_ = false, ifindex_ = false, brief_ = false;
};

} // namespace

std::unique_ptr<command> make_range_command()
{
    return std::make_unique<range_command>();
}

} // namespace vyn::tool
