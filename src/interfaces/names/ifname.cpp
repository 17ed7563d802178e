// Kernel interface names: printing them from descriptors and telling the
// router's own names from the others. Callers: the daemons and the tool
// through vynconfig/interfaces/names.h; inside, the alias display names and
// the interface value record (ifname_value.cpp).
#include "interfaces/names/ifname.hpp"

#include "foundation/check.hpp"
#include "foundation/writer.hpp"

#include <cstdio>
#include <cstring>

namespace vyn::ifc::kernel {

namespace {

// Appends into a name of at most name_max characters; a piece that does not
// fit spoils the whole name.
class name_writer {
public:
    explicit name_writer(char *out) : w_(out, name_max + 1) {}

    name_writer &text(std::string_view s)
    {
        w_.put(s);
        return *this;
    }
    name_writer &number(unsigned v)
    {
        w_.put_dec(v);
        return *this;
    }
    name_writer &hex(unsigned v)
    {
        w_.put_hex(v);
        return *this;
    }

    std::size_t finish() const { return w_.ok() ? w_.length() : 0; }

private:
    text_writer w_;
};

} // namespace

std::size_t format(const iface_desc &desc, char *out)
{
    const row *r = row_of(desc.type);
    if (r == nullptr)
        return 0;
    const unsigned number = desc.number, vid = desc.vid, innervid = desc.innervid;
    name_writer w(out);
    w.text(r->prefix);
    switch (r->form) {
    case shape::none:
        return 0;
    case shape::n:
        w.number(number);
        break;
    case shape::v:
        w.number(vid);
        break;
    case shape::n_hv:
        w.number(number).text(".").hex(vid);
        break;
    case shape::n_v:
        w.number(number).text(".").number(vid);
        break;
    case shape::n_hv_hi:
        w.number(number).text(".").hex(vid).text(".").hex(innervid);
        break;
    case shape::s_n:
        w.number(desc.slot).text("_").number(number);
        break;
    }
    return w.finish();
}

namespace {

// How the router's naming scheme takes a name that begins with a prefix.
enum class rule : std::uint8_t { yes, gre, unless_vlan, unless_pw };

struct scheme_row {
    std::string_view prefix;
    rule take;
};

// The first row whose prefix begins the name decides (prefixes in order,
// not whole words: no vyn::kw keyword table).
constexpr scheme_row scheme[] = {
    {"gi", rule::yes},       {"te", rule::yes},      {"twe", rule::yes},      {"fo", rule::yes},
    {"fi", rule::yes},       {"hu", rule::yes},      {"oob", rule::yes},      {"vti", rule::yes},
    {"lo_", rule::yes},      {"dygre", rule::yes},   {"gre", rule::gre},      {"ip4ip4", rule::yes},
    {"br", rule::unless_pw}, {"l2tpv3", rule::yes},  {"po", rule::unless_vlan}, {"e1_", rule::yes},
    {"mu_", rule::yes},      {"lt_", rule::yes},     {"pptp_", rule::yes},    {"pppoe_", rule::yes},
    {"modem", rule::yes},    {"l2tp_", rule::yes},   {"ovpn", rule::yes},     {"ppp", rule::yes},
    {"openvpn_", rule::yes}, {"wg", rule::yes},      {"dypw", rule::yes},     {"pw", rule::yes},
};

bool takes(rule take, std::string_view name)
{
    switch (take) {
    case rule::yes:
        return true;
    case rule::gre:
        // The kernel's own fallback devices are not the router's tunnels.
        return name != "gre0" && name != "gretap0" && name.find("vlan") == std::string_view::npos;
    case rule::unless_vlan:
        return name.find("vlan") == std::string_view::npos;
    case rule::unless_pw:
        return name.find("pw") == std::string_view::npos;
    }
    return false;
}

} // namespace

} // namespace vyn::ifc::kernel

using namespace vyn::ifc;

extern "C" int VYNconfig_iface_desc_to_ifname(const iface_desc *desc, char *ifname)
{
    if (PTR_IS_NULL(desc) || PTR_IS_NULL(ifname))
        return -1;
    char name[kernel::name_max + 1];
    const std::size_t len = kernel::format(*desc, name);
    if (len == 0)
        return -1;
    std::memcpy(ifname, name, len + 1);
    return 0;
}

extern "C" const char *VYNconfig_stringize_ifname_static(const iface_desc *desc)
{
    static char text[48];
    if (PTR_IS_NULL(desc))
        return nullptr;
    if (kernel::format(*desc, text) == 0)
        std::snprintf(text, sizeof text, "unsupported_type_%d_%d_%d_%d", desc->type, desc->unit,
                      static_cast<int>(desc->number), static_cast<int>(desc->vid));
    return text;
}

extern "C" int VYNconfig_ifname_is_valid(const char *if_name)
{
    if (PTR_IS_NULL(if_name))
        return -1;
    const std::string_view name{if_name};
    for (const auto &r : kernel::scheme)
        if (name.starts_with(r.prefix))
            return kernel::takes(r.take, name) ? 1 : 0;
    return 0;
}
