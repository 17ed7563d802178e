// vynconfig iface: what the library knows of one interface, from any of its
// names.
#include "command.hpp"
#include "names.hpp"

#include <vynconfig.h>

#include <cstdint>
#include <string>

namespace vyn::tool {
namespace {

// The array index of each kind that has one, and what it indexes.
struct index_row {
    // Both ends belong to the range, so a row for a single kind names it twice.
    int first_type, last_type;
    // The word shown beside the number: text output prints it before the index, JSON gives it as
    // "of".
    const char *what;
    // A negative result means that this interface has no such index; the printers then show "-" or
    // null.
    int (*get)(const iface_desc *);
};
// describe() takes the first row whose range holds the type, and a kind in no row is shown without
// an index. The ranges follow the numeric order of the IFACE_TYPE_ values, so a new kind numbered
// inside a range gets that row's getter without any change here.
constexpr index_row index_rows[] = {
    {IFACE_TYPE_PORT_GIG, IFACE_TYPE_HOST_PORT, "port", VYNconfig_iface_desc_to_port},
    {IFACE_TYPE_PORT_CHANNEL, IFACE_TYPE_PORT_CHANNEL, "port-channel", VYNconfig_iface_desc_to_trunk},
    {IFACE_TYPE_VLAN, IFACE_TYPE_VLAN, "vlan", VYNconfig_iface_desc_to_vlan},
    {IFACE_TYPE_PORT_GIG_SUB, IFACE_TYPE_GRE_SUB, "parent", VYNconfig_iface_desc_to_parent_sub},
    {IFACE_TYPE_PORT_GIG_QINQ, IFACE_TYPE_TRUNK_QINQ, "parent", VYNconfig_iface_desc_to_parent_qinq},
    {IFACE_TYPE_VTI, IFACE_TYPE_VTI, "vti", VYNconfig_iface_desc_to_vti},
    {IFACE_TYPE_LOOPBACK, IFACE_TYPE_LOOPBACK, "loopback", VYNconfig_iface_desc_to_loopback},
    {IFACE_TYPE_L2TP, IFACE_TYPE_L2TP, "l2tp", VYNconfig_iface_desc_to_l2tp},
    {IFACE_TYPE_L2TPV3, IFACE_TYPE_L2TPV3, "l2tpv3", VYNconfig_iface_desc_to_l2tpv3},
    {IFACE_TYPE_GRE, IFACE_TYPE_GRE, "gre", VYNconfig_iface_desc_to_gre},
    {IFACE_TYPE_SOFTGRE, IFACE_TYPE_SOFTGRE, "softgre", VYNconfig_iface_desc_to_softgre},
    {IFACE_TYPE_IP4IP4, IFACE_TYPE_IP4IP4, "ip4ip4", VYNconfig_iface_desc_to_ip4ip4},
    {IFACE_TYPE_LT, IFACE_TYPE_LT, "lt", VYNconfig_iface_desc_to_lt},
    {IFACE_TYPE_PPTP, IFACE_TYPE_PPTP, "pptp", VYNconfig_iface_desc_to_pptp},
    {IFACE_TYPE_PPPOE, IFACE_TYPE_PPPOE, "pppoe", VYNconfig_iface_desc_to_pppoe},
    {IFACE_TYPE_OPENVPN, IFACE_TYPE_OPENVPN, "openvpn", VYNconfig_iface_desc_to_openvpn},
    {IFACE_TYPE_WIREGUARD, IFACE_TYPE_WIREGUARD, "wireguard", VYNconfig_iface_desc_to_wireguard},
    {IFACE_TYPE_BRIDGE, IFACE_TYPE_BRIDGE, "bridge", VYNconfig_iface_desc_to_bridge},
    {IFACE_TYPE_E1_LINK, IFACE_TYPE_E1_LINK, "e1", VYNconfig_iface_desc_to_e1_link},
    {IFACE_TYPE_MULTILINK, IFACE_TYPE_MULTILINK, "multilink", VYNconfig_iface_desc_to_multilink},
    {IFACE_TYPE_MODEM, IFACE_TYPE_MODEM, "modem", VYNconfig_iface_desc_to_modem},
    {IFACE_TYPE_OVPN, IFACE_TYPE_OVPN, "ovpn", VYNconfig_iface_desc_to_ovpn},
    {IFACE_TYPE_RA_WIREGUARD, IFACE_TYPE_RA_WIREGUARD, "ra-wireguard", VYNconfig_iface_desc_to_ra_wireguard},
    {IFACE_TYPE_PPP, IFACE_TYPE_PPP, "ppp", VYNconfig_iface_desc_to_ppp},
};

// Everything shown for one interface; an empty text (or a null word) where
// the interface has no such form. Kept from input to input, so that
// describing one allocates nothing once the texts have grown.
struct facts {
    int type = IFACE_TYPE_UNSET;
    // Borrowed pointers: index_what points into index_rows, type_word at the library's own text.
    // Null in index_what means that no row covers the type.
    const char *type_word = nullptr, *index_what = nullptr;
    char long_name[VYN_IFACE_DISPLAY_NAME_SIZE] = "", short_name[VYN_IFACE_DISPLAY_NAME_SIZE] = "";
    char ifname[VYN_IFNAME_SIZE] = "", path[256] = "";
    // Stays -1 without a row and is negative when the row's getter finds none, so index_what has
    // to be looked at first to tell the two cases apart.
    int index = -1;
    // Guards ifindex, which may still hold an earlier input's number while this is false.
    bool has_ifindex = false;
    std::uint32_t ifindex = 0;
    std::string no_ifindex; // why a valid interface has none
    bool valid = false;
    // Serves both outcomes: why the strict check refused the interface, or a remark on a valid
    // one.
    char reason[256] = "";
};

// text, or the empty text when the call that was to write it failed.
void keep_if(bool written, char *text)
{
    // The call that fills the buffer has already run as an argument of this one. Emptying the
    // buffer on failure matters because facts is reused: otherwise the previous input's name, or
    // half of a new one, would be printed.
    if (!written)
        text[0] = '\0';
}

// Sets or resets what the printers read, since f still holds the previous input's answer. A new
// member of facts needs the same treatment here. The one value that may stay old is ifindex,
// behind has_ifindex.
void describe(const iface_desc &desc, facts &f)
{
    f.type = desc.type;
    f.type_word = VYNconfig_iface_stringize_type(desc.type, 0);
    keep_if(VYNconfig_iface_stringize_desc(&desc, 0, f.long_name, sizeof f.long_name) == 0, f.long_name);
    keep_if(VYNconfig_iface_stringize_desc(&desc, 1, f.short_name, sizeof f.short_name) == 0, f.short_name);
    keep_if(VYNconfig_iface_desc_to_ifname(&desc, f.ifname) == 0, f.ifname);
    keep_if(VYNconfig_iface_desc_to_reflection_path(&desc, f.path, sizeof f.path) == 0, f.path);
    // Reset before the search, as a type without a row leaves the loop without touching either
    // member.
    f.index_what = nullptr;
    f.index = -1;
    for (const index_row &row : index_rows)
        if (desc.type >= row.first_type && desc.type <= row.last_type) {
            f.index_what = row.what;
            f.index = row.get(&desc);
            break;
        }
    // Emptied first, so that a check that writes no text cannot leave the last input's reason in
    // place.
    f.reason[0] = '\0';
    // Just 1 counts as valid; any other return, an error code included, is taken as a refusal.
    f.valid = VYNconfig_iface_desc_is_valid_strict(&desc, f.reason, sizeof f.reason) == 1;
    // call_reason reads f.reason and has built its own string before snprintf overwrites the same
    // buffer. A longer text is cut to 255 characters.
    if (!f.valid) // the reason in a person's words, the check's own text when it gave none
        std::snprintf(f.reason, sizeof f.reason, "%s", call_reason(f.reason, {}).c_str());
    // Only an interface that passes the strict check has an ifindex.
    VYNconfig_last_error_clear();
    // The && keeps the lookup from running for an invalid interface. As the last error was cleared
    // just above, one that is set afterwards comes from this lookup.
    f.has_ifindex = f.valid && VYNconfig_iface_desc_to_ifindex(&desc, &f.ifindex) == 0;
    f.no_ifindex.clear();
    // Filled only for a valid interface; for an invalid one the text stays empty and reason
    // explains the refusal instead.
    if (f.valid && !f.has_ifindex)
        f.no_ifindex = call_reason("no ifindex");
}

std::string_view or_none(const char *s)
{
    // Null is tested first, because a string_view must not be made from a null pointer. The result
    // points at s itself, so s has to outlive it.
    return s == nullptr || *s == '\0' ? "-" : s;
}

// first suppresses the blank line that separates one block from the next. run() clears it only
// after an interface was described, so refused inputs ahead of the first block add no blank line.
void print_text(answer_text &out, const std::string &input, const facts &f, bool first)
{
    out << (first ? "" : "\n") << "input        " << input << '\n';
    out << "type         " << or_none(f.type_word) << " (" << f.type << ")\n";
    out << "long name    " << or_none(f.long_name) << '\n';
    out << "short name   " << or_none(f.short_name) << '\n';
    out << "kernel name  " << or_none(f.ifname) << '\n';
    if (f.has_ifindex)
        out << "ifindex      " << f.ifindex << '\n';
    else if (!f.no_ifindex.empty())
        out << "ifindex      - (" << f.no_ifindex << ")\n";
    else
        out << "ifindex      -\n";
    out << "path         " << or_none(f.path) << '\n';
    // Three outcomes: "-" for a kind that has no index, "vlan -" when the getter returned a
    // negative number, and "vlan 10" when it returned 10.
    if (f.index_what == nullptr)
        out << "index        -\n";
    else if (f.index < 0)
        out << "index        " << f.index_what << " -\n";
    else
        out << "index        " << f.index_what << ' ' << f.index << '\n';
    if (f.valid)
        out << "valid        yes" << (f.reason[0] == '\0' ? "" : ": ") << f.reason << '\n';
    else
        out << "valid        no: " << or_none(f.reason) << '\n';
}

void add_text(cJSON *obj, const char *key, const char *s)
{
    // The new item belongs to obj from here on and is freed with it.
    cJSON_AddItemToObject(obj, key, json_text(s));
}

// Returns an object the caller must take over; run() hands it to add_result. Its keys and their
// order match json_refused, so a reader finds the same members whether or not the input named an
// interface.
cJSON *json_facts(const std::string &input, const facts &f)
{
    cJSON *obj = cJSON_CreateObject();
    cJSON_AddStringToObject(obj, "input", input.c_str());
    cJSON_AddNumberToObject(obj, "type", f.type);
    add_text(obj, "type_name", f.type_word);
    add_text(obj, "long", f.long_name);
    add_text(obj, "short", f.short_name);
    add_text(obj, "ifname", f.ifname);
    if (f.has_ifindex)
        cJSON_AddNumberToObject(obj, "ifindex", f.ifindex);
    else
        cJSON_AddNullToObject(obj, "ifindex");
    add_text(obj, "no_ifindex", f.no_ifindex.c_str());
    add_text(obj, "path", f.path);
    // Unlike the text form, JSON does not tell a kind without an index from an index that could
    // not be had: both are null.
    if (f.index_what == nullptr || f.index < 0) {
        cJSON_AddNullToObject(obj, "index");
    } else {
        // A VLAN whose index is 10 gives {"of": "vlan", "value": 10}.
        cJSON *index = cJSON_AddObjectToObject(obj, "index");
        cJSON_AddStringToObject(index, "of", f.index_what);
        cJSON_AddNumberToObject(index, "value", f.index);
    }
    cJSON_AddBoolToObject(obj, "valid", f.valid);
    // Why it is refused, or what a valid one must be told (a pseudowire is
    // validated where it is made); null where there is nothing to say.
    add_text(obj, "error", f.valid ? "" : f.reason);
    add_text(obj, "note", f.valid ? f.reason : "");
    return obj;
}

// An input that names no interface: every member null but its error.
cJSON *json_refused(const std::string &input, const std::string &reason)
{
    cJSON *obj = cJSON_CreateObject();
    cJSON_AddStringToObject(obj, "input", input.c_str());
    for (const char *key : {"type", "type_name", "long", "short", "ifname", "ifindex", "no_ifindex", "path", "index"})
        cJSON_AddNullToObject(obj, key);
    cJSON_AddBoolToObject(obj, "valid", false);
    cJSON_AddStringToObject(obj, "error", reason.c_str());
    cJSON_AddNullToObject(obj, "note");
    return obj;
}

// --field NAME: one value per input, "-" where the interface has none.
constexpr const char *field_names[] = {"ifindex", "ifname", "short", "long", "path", "index", "valid"};

// Prints the field's value, or "-" when the interface has none; false then.
bool print_field(answer_text &out, const std::string &field, const facts &f)
{
    // Only text() can turn this false, so the numbers and the yes or no of "valid" count as
    // present.
    bool has = true;
    const auto text = [&](const char *s) {
        has = s != nullptr && *s != '\0';
        out << or_none(s);
    };
    // The first two branches take ifindex and index only when there is a number; the third catches
    // the same names without one. The last else stands for "valid", the one name left in
    // field_names, so a name added there needs its own branch above it.
    if (field == "ifindex" && f.has_ifindex)
        out << f.ifindex;
    else if (field == "index" && f.index_what != nullptr && f.index >= 0)
        out << f.index;
    else if (field == "ifindex" || field == "index")
        text(nullptr);
    else if (field == "ifname")
        text(f.ifname);
    else if (field == "short")
        text(f.short_name);
    else if (field == "long")
        text(f.long_name);
    else if (field == "path")
        text(f.path);
    else
        out << (f.valid ? "yes" : "no");
    out << '\n';
    return has;
}

class iface_command final : public command {
public:
    const char *name() const override { return "iface"; }
    const char *summary() const override
    {
        return "Type, display names, kernel name, path, index and validity of interfaces";
    }
    void define(CLI::App &sub) override
    {
        sub.add_option("TEXT", inputs_,
                       "Display name (long, short or spaced), kernel name or ifindex; - reads one per line")
            ->required();
        sub.add_option("--field", field_, "Print only this value of each input, one a line (for scripts)")
            ->check(CLI::IsMember(std::vector<std::string>(std::begin(field_names), std::end(field_names))))
            ->option_text("NAME");
        // excludes() looks the other option up by name, so --field has to be added before this
        // line.
        sub.add_flag("--brief", brief_, "One line per input: short name, kernel name, ifindex, valid (as ip -br)")
            ->excludes("--field");
    }
    status run(const options &opts) override
    {
        // Stays null in text mode; list is null with it, and that is what the code below tests to
        // tell the two modes apart.
        json_ptr doc{opts.json ? cJSON_CreateObject() : nullptr};
        cJSON *list = opts.json ? json_list(doc.get(), "interfaces") : nullptr;
        // Once refused it stays refused: later inputs are still answered, but cannot bring the
        // status back to ok.
        status result = status::ok;
        bool first = true;
        // Kept across inputs, so that an input allocates nothing once they
        // have grown; each input's answer goes out in one piece.
        std::string input, reason;
        facts f;
        answer_text out;
        // With --field or --brief each line of standard input has its answer
        // line.
        const auto unread = [&] {
            out << (brief_ ? brief_line("-", "", nullptr, false) : "-\n");
            out.write();
        };
        // JSON wins over --brief and --field, so lines are paired only without it. The full text
        // form has no line per input and passes an empty function instead.
        const bool paired = list == nullptr && (brief_ || !field_.empty());
        const bool read = for_each_input(inputs_, [&](std::string_view text) {
            input.assign(text);
            reason.clear();
            // Left unset here; it is read only after read_interface has returned true.
            iface_desc desc;
            if (!read_interface(input, desc, reason)) {
                refuse(input, reason);
                result = status::refused;
                // A refused input still gets its place in the output, as an object, a brief line
                // or "-", so that answers can be matched to inputs. The full text form prints
                // nothing to out for it.
                if (list != nullptr) {
                    add_result(list, json_refused(input, reason));
                } else if (brief_) {
                    out << brief_line(input, "", nullptr, false);
                    out.write();
                } else if (!field_.empty()) {
                    out << "-\n";
                    out.write();
                }
                return;
            }
            describe(desc, f);
            // An interface that fails the strict check is reported and makes the status refused,
            // yet its facts are still printed below.
            if (!f.valid) {
                refuse(input, f.reason);
                result = status::refused;
            }
            if (list != nullptr)
                add_result(list, json_facts(input, f));
            else if (brief_)
                out << brief_line(f.short_name, f.ifname, f.has_ifindex ? &f.ifindex : nullptr, f.valid);
            else if (!field_.empty()) {
                // print_field comes first because it does the printing, whatever the validity. The
                // test of f.valid keeps an invalid interface, refused above already, from being
                // refused a second time.
                if (!print_field(out, field_, f) && f.valid) {
                    // Asked for a value it does not have: the script is told.
                    refuse(input, field_ == "ifindex" && !f.no_ifindex.empty() ? f.no_ifindex : "has no " + field_);
                    result = status::refused;
                }
            }
            else
                print_text(out, input, f, first);
            out.write();
            first = false;
        },
                                         paired ? unread : std::function<void()>{});
        // The document is printed once, after the last input, and also when reading the inputs
        // failed.
        if (doc)
            print_json(doc.get());
        return read ? result : status::refused;
    }

private:
    std::vector<std::string> inputs_;
    std::string field_;
    bool brief_ = false;
};

} // namespace

std::unique_ptr<command> make_iface_command()
{
    return std::make_unique<iface_command>();
}

} // namespace vyn::tool
