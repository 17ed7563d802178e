// vynconfig value: typed values read and printed normalised.
#include "tools/tool.hpp"

namespace {

using namespace vyn::tool_test;

// ---- value ---------------------------------------------------------------

// Every kind in text: what reads prints normalised, one line per value;
// a refused value gives its reason and status 1. Dates in UTC.
TEST_F(vynconfig, value_prints_each_kind_normalised)
{
    struct text_case {
        strings args;
        std::string input;
        int status;
        std::string out, err;
    };
    const std::string ranges_reason = "not a list of number ranges such as \"1-4,7\" (numbers 1-4294967295)";
    const std::vector<text_case> cases = {
        {{"value", "community", "65000:100,65535:65281"}, "", 0, "65000:100,no-export\n", ""},
        {{"value", "community", "65000:70000"}, "", 1, "",
         "vynconfig: 65000:70000: not a list of communities such as \"65000:100,no-export\" (halves 0-65535, up "
         "to 64)\n"},
        {{"value", "extended-community", "rt:65000:100,ro:10.0.0.1:7"}, "", 0, "rt:65000:100,ro:10.0.0.1:7\n", ""},
        {{"value", "as-path", "65000,65001", "1,2,3,4,5,6,7,8,9,10,11"}, "", 1, "65000,65001\n",
         "vynconfig: 1,2,3,4,5,6,7,8,9,10,11: not an AS path such as \"65000,65001\" (AS numbers 1-4294967295, up "
         "to 10)\n"},
        {{"value", "ip-wildcard", "10.1.0.0 0.0.255.255"}, "", 0, "10.1.0.0 0.0.255.255\n", ""},
        {{"value", "ip-wildcard", "10.1.0.0"}, "", 1, "",
         "vynconfig: 10.1.0.0: not an address and a wildcard such as \"10.1.0.0 0.0.255.255\"\n"},
        {{"value", "mac-wildcard", "001A.2B3C.4D5E"}, "", 0, "00:1a:2b:3c:4d:5e 00:00:00:00:00:00\n", ""},
        {{"value", "date", "13:45:09 25 December 2026"}, "", 0, "25.12.2026 13:45\n", ""},
        {{"value", "date", "13:45 25 December 2026"}, "", 1, "",
         "vynconfig: 13:45 25 December 2026: not a date such as \"13:45:00 25 December 2026\"\n"},
        {{"value", "date-range", "8:00:00 1 June 2026 - 18:00:00 1 June 2026"}, "", 0,
         "08:00:00 01 June 2026-18:00:00 01 June 2026\n", ""},
        {{"value", "date-range", "18:00:00 1 June 2026-08:00:00 1 June 2026"}, "", 1, "",
         "vynconfig: 18:00:00 1 June 2026-08:00:00 1 June 2026: the stop is not later than the start\n"},
        {{"value", "time", "9:5", "23:59"}, "", 0, "09:05\n23:59\n", ""},
        {{"value", "time", "25:61"}, "", 1, "",
         "vynconfig: 25:61: not a time of day such as \"09:05\" (hours 0-23, minutes 0-59)\n"},
        {{"value", "bandwidth", "0010M", "1000K"}, "", 0, "10M\n1000K\n", ""},
        {{"value", "bandwidth", "10T"}, "", 1, "",
         "vynconfig: 10T: not a bandwidth such as \"10M\" (a number above 0 and K, M or G)\n"},
        {{"value", "next-hop", "unicast 2001:db8::1", "interface gi1/0/2", "wan 3", "prohibit"}, "", 0,
         "unicast 2001:db8::1\ninterface gigabitethernet 1/0/2\nwan 3\nprohibit\n", ""},
        {{"value", "next-hop", "unicast"}, "", 1, "",
         "vynconfig: unicast: not a next hop such as \"unicast 192.0.2.1\", \"interface gi1/0/1\", \"wan 3\" or "
         "\"blackhole\"\n"},
        {{"value", "number-range", "7,1-4,4294967295"}, "", 0, "7,1-4,4294967295\n", ""},
        {{"value", "number-range", "1-4,0"}, "", 1, "", "vynconfig: 1-4,0: " + ranges_reason + "\n"},
        {{"value", "number-range", "4294967296"}, "", 1, "", "vynconfig: 4294967296: " + ranges_reason + "\n"},
        {{"value", "match", "address address-range 10.0.0.1-10.0.0.9", "address-port any",
          "access-addresses object-group admins"},
         "", 0, "address address-range 10.0.0.1-10.0.0.9\naddress-port any\naccess-addresses object-group admins\n",
         ""},
        {{"value", "match", "port prefix 10.0.0.0/8"}, "", 1, "",
         "vynconfig: port prefix 10.0.0.0/8: not a match operand such as \"address prefix 10.0.0.0/8\", \"port "
         "port-range 80-90\" or \"mac any\" (operands address, address-port, port, mac, access-addresses)\n"},
        {{"value", "dotted-decimal", "-"}, "10.0.0.1\n\n 0.0.0.0 \n1.2.3\n", 1, "10.0.0.1\n0.0.0.0\n",
         "vynconfig: 1.2.3: not a dotted-decimal id such as \"10.0.0.1\"\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args.back());
        const result r = run(c.args, c.input, {"TZ=UTC0"});
        expect_exit(r, c.status, c.err);
        EXPECT_EQ(r.out, c.out);
    }
}

// One document per run: each value's input, text and fields, or its error.
TEST_F(vynconfig, value_json_gives_the_fields_of_each_value)
{
    const result r = run({"--json", "value", "bandwidth", "10M", "7X"});
    EXPECT_EQ(r.status, 1);
    const json_doc j{r.out};
    ASSERT_NE(j.doc, nullptr) << r.out;
    EXPECT_STREQ(cJSON_GetStringValue(j.at({"kind"})), "bandwidth");
    const cJSON *values = j.at({"values"});
    ASSERT_EQ(cJSON_GetArraySize(values), 2) << r.out;
    const cJSON *first = cJSON_GetArrayItem(values, 0);
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(first, "text")), "10M");
    const cJSON *fields = cJSON_GetObjectItem(first, "value");
    EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(fields, "value")), 10);
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(fields, "unit")), "M");
    EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(fields, "kilo")), 10000);
    EXPECT_NE(cJSON_GetStringValue(cJSON_GetObjectItem(cJSON_GetArrayItem(values, 1), "error")), nullptr);

    const result ranges = run({"--json", "value", "number-range", "3-5,9"});
    const json_doc rj{ranges.out};
    const cJSON *list = cJSON_GetObjectItem(cJSON_GetObjectItem(cJSON_GetArrayItem(rj.at({"values"}), 0), "value"),
                                            "ranges");
    ASSERT_EQ(cJSON_GetArraySize(list), 2) << ranges.out;
    EXPECT_EQ(cJSON_GetNumberValue(cJSON_GetObjectItem(cJSON_GetArrayItem(list, 0), "last")), 5);

    const result id = run({"--json", "value", "dotted-decimal", "0.0.0.0"});
    const json_doc ij{id.out};
    const cJSON *id_fields = cJSON_GetObjectItem(cJSON_GetArrayItem(ij.at({"values"}), 0), "value");
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(id_fields, "id")), "0.0.0.0");
    EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItem(id_fields, "router_id"))) << id.out;
}

TEST_F(vynconfig, value_list_names_every_kind_and_no_secret_one)
{
    const result r = run({"value", "--list"});
    EXPECT_EQ(r.status, 0);
    for (const char *k : {"community", "extended-community", "as-path", "ip-wildcard", "mac-wildcard", "date", "date-range", "time", "bandwidth", "next-hop",
                          "number-range", "match", "dotted-decimal"})
        EXPECT_NE(("\n" + r.out).find(std::string("\n") + k + " "), std::string::npos) << k;
    EXPECT_EQ(r.out.find("password"), std::string::npos);
    const result j = run({"--json", "value", "--list"});
    const json_doc doc{j.out};
    ASSERT_NE(doc.doc, nullptr) << j.out;
    EXPECT_GE(cJSON_GetArraySize(doc.at({"kinds"})), 13);
}

} // namespace
