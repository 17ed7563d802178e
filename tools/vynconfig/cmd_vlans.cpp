// vynconfig vlans: a VLAN list as the library reads and writes it, and the
// union, intersection and difference of two lists.
#include "command.hpp"
#include "names.hpp"

#include <vynconfig.h>

#include <string>

namespace vyn::tool {
namespace {

// Room for the longest list, every other id: "1,3,5,...,4093".
constexpr std::size_t list_size = 16 * 1024;

constexpr int vid_max = 4094;

// A list read, or the reason it was refused.
struct vlan_list {
    // An empty reason means the list was read; only then does set hold a list to use.
    bf_vlans set{};
    std::string reason;
};

// Prints nothing itself: the caller decides under which name a failure is refused. Only the first
// character picks the form, so "7,1-5,3" goes to the parser as "vlan 7,1-5,3", while a text
// starting with anything but a digit goes as it stands.
vlan_list read_list(const std::string &input)
{
    vlan_list l;
    // A bare list ("7,1-5,3") is read as the VLAN range text it stands for.
    const std::string text = !input.empty() && input[0] >= '0' && input[0] <= '9' ? "vlan " + input : input;
    // Without this, call_reason could pick up the reason left by an earlier call, such as list A's
    // while B is read.
    VYNconfig_last_error_clear();
    if (VYNconfig_bf_vlans_parse_refattr(text.c_str(), &l.set.base) != 0)
        l.reason = call_reason("not a VLAN range text such as \"vlan 1-5,7\" or \"1-5,7\" (ids 1-4094)", {input, text});
    return l;
}

// The normalised text of a set ("" for none), or false when it does not fit.
bool normalised(const bf_vlans &set, std::string &text)
{
    // Ids and commas of the longest list come to 9679 characters, well inside the buffer.
    std::string written(list_size, '\0');
    if (VYNconfig_bf_vlan_stringize(&set.base, written.data(), written.size(), '\0') != 1)
        return false;
    // Goes through c_str() to stop at the first NUL; assigning written itself would keep all 16384
    // characters.
    text = written.c_str();
    return true;
}

enum class operation { none, union_of, intersection, difference };

// The flag's name without its dashes, also the "operation" member in JSON. Null for none, so
// combine must not be called with it.
constexpr const char *operation_word(operation op)
{
    switch (op) {
    case operation::union_of: return "union";
    case operation::intersection: return "intersect";
    case operation::difference: return "minus";
    case operation::none: break;
    }
    return nullptr;
}

// a := a op b.
void apply(operation op, bf_vlans &a, const bf_vlans &b)
{
    if (op == operation::union_of) {
        VYNconfig_bf_base_or_bits(&a.base, &b.base);
    } else if (op == operation::intersection) {
        VYNconfig_bf_base_and_bits(&a.base, &b.base);
    } else {
        // Bits count from 0, so id 1 is bit 0 and id 4094 is bit 4093. With A "1-5" and B "3",
        // only bit 2 is cleared, leaving "1-2,4-5".
        for (int vid = 1; vid <= vid_max; ++vid)
            if (VYNconfig_bf_vlan_is_set_VID(&b.base, vid) == 1)
                VYNconfig_bf_base_clear_bit(&a.base, vid - 1);
    }
}

class vlans_command final : public command {
public:
    const char *name() const override { return "vlans"; }
    const char *summary() const override
    {
        return "The normalised VLAN list of a VLAN range text and its count; union, intersection and difference";
    }
    void define(CLI::App &sub) override
    {
        sub.add_option("TEXT", words_,
                       "VLAN range text, e.g. \"vlan 7,1-5,3\" or the bare list \"7,1-5,3\" (words are joined by one "
                       "blank); - reads one per line; with a set operation, the two lists A and B")
            ->required();
        CLI::Option *u = sub.add_flag("--union", union_, "The ids of A or B");
        CLI::Option *i = sub.add_flag("--intersect", intersect_, "The ids of both A and B");
        CLI::Option *m = sub.add_flag("--minus", minus_, "The ids of A that are not in B");
        // CLI11 makes an exclusion mutual, so these three pairs let at most one flag through, and
        // run may test them in any order.
        u->excludes(i)->excludes(m);
        i->excludes(m);
        sub.footer("Prints the ids in ascending runs (\"1-5,7\") and how many there are.");
    }
    status run(const options &opts) override
    {
        const operation op = union_       ? operation::union_of
                             : intersect_ ? operation::intersection
                             : minus_     ? operation::difference
                                          : operation::none;
        // Comes before the "-" test: with a set operation, "-" is taken as a list's text and
        // standard input is not read.
        if (op != operation::none)
            return combine(op, opts);
        if (words_ == std::vector<std::string>{"-"})
            return each_line(opts, "lists", [&](const std::string &input, cJSON *list) { return answer(input, opts, list); });
        // Unquoted words make one input: the arguments vlan and 1-5 are read as "vlan 1-5".
        const std::string input = joined(words_);
        if (!is_text(input))
            return status::refused;
        return answer(input, opts, nullptr);
    }

private:
    // One input's answer; with list, its object joins list instead of
    // being printed as the document.
    status answer(const std::string &input, const options &opts, cJSON *list) const
    {
        vlan_list l = read_list(input);
        json_ptr obj{opts.json ? cJSON_CreateObject() : nullptr};
        if (obj)
            cJSON_AddStringToObject(obj.get(), "input", input.c_str());
        // Has to come before the object is handed on or printed, as it adds the vlans, count and
        // error members.
        const status s = show(l, input, obj.get());
        // add_result takes ownership, hence release(); in the other branch obj still frees the
        // object after printing.
        if (obj && list != nullptr)
            add_result(list, obj.release());
        else if (obj)
            print_json(obj.get());
        return s;
    }

    // A op B, printed as one list.
    status combine(operation op, const options &opts) const
    {
        // Words are not joined here, so a list holding a blank must be quoted to count as one.
        if (words_.size() != 2)
            return usage_error(std::string("--") + operation_word(op) + " takes two VLAN lists, A and B");
        for (const std::string &w : words_)
            if (!is_text(w))
                return status::refused;
        vlan_list a = read_list(words_[0]);
        const vlan_list b = read_list(words_[1]);
        // a carries the outcome to show, so B's failure is copied into it; B is refused here
        // because show is given only one name.
        if (a.reason.empty() && !b.reason.empty()) {
            a.reason = b.reason;
            refuse(words_[1], b.reason);
        }
        // B's reason was copied above, so an empty one here means both lists were read. The result
        // replaces A's set.
        if (a.reason.empty())
            apply(op, a.set, b.set);
        json_ptr doc{opts.json ? cJSON_CreateObject() : nullptr};
        if (doc) {
            cJSON_AddStringToObject(doc.get(), "operation", operation_word(op));
            cJSON *inputs = cJSON_AddArrayToObject(doc.get(), "inputs");
            for (const std::string &w : words_)
                cJSON_AddItemToArray(inputs, cJSON_CreateString(w.c_str()));
        }
        const bool refused_b = !b.reason.empty() && a.reason == b.reason;
        const status s = show(a, refused_b ? "" : words_[0], doc.get());
        if (doc)
            print_json(doc.get());
        return s;
    }

    // Prints a list read (or refuses it, naming what; nothing when what is
    // empty: refused already), in text or into obj.
    static status show(const vlan_list &l, const std::string &what, cJSON *obj)
    {
        std::string reason = l.reason, text;
        if (reason.empty() && !normalised(l.set, text))
            reason = "the VLAN list does not fit";
        if (!reason.empty() && !what.empty())
            refuse(what, reason);
        // The -1 is never printed: both uses of count below require an empty reason.
        const int count = reason.empty() ? VYNconfig_bf_vlan_count(&l.set.base) : -1;
        // A refused list still gets all three members, with vlans and count null, so a reader
        // finds the same keys either way.
        if (obj != nullptr) {
            cJSON_AddItemToObject(obj, "vlans", reason.empty() ? cJSON_CreateString(text.c_str()) : cJSON_CreateNull());
            cJSON_AddItemToObject(obj, "count", reason.empty() ? cJSON_CreateNumber(count) : cJSON_CreateNull());
            cJSON_AddItemToObject(obj, "error", json_text(reason));
        } else if (reason.empty()) {
            // "7,1-5,3" gives "1-5,7" and 6. An empty set, such as "1-5" intersected with "7",
            // shows as "none" here but as "" in JSON.
            std::printf("vlans        %s\ncount        %d\n", text.empty() ? "none" : text.c_str(), count);
        }
        return reason.empty() ? status::ok : status::refused;
    }

    // define binds these to CLI11 by reference, so the command must outlive the parsing that fills
    // them before run.
    std::vector<std::string> words_;
    bool union_ = false, intersect_ = false, minus_ = false;
};

} // namespace

std::unique_ptr<command> make_vlans_command()
{
    return std::make_unique<vlans_command>();
}

} // namespace vyn::tool
