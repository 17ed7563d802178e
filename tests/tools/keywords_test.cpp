// vynconfig keywords and modes: the settings' keyword tables and the
// command modes.
#include "tools/tool.hpp"

namespace {

using namespace vyn::tool_test;

// ---- keywords --------------------------------------------------------------

TEST_F(vynconfig, keywords_lists_the_settings_and_a_settings_rows_in_code_order)
{
    // The newline before and after each name makes the search match a whole line. A name on the
    // very first line of the output would not be found, since no newline comes before it.
    const result all = run({"keywords"});
    EXPECT_EQ(all.status, 0);
    for (const char *name : {"\ntransport\n", "\nweek_day\n", "\nobject_group_app\n", "\nscreen_name\n",
                             "\nobject_group_cf_category_kl\n"})
        EXPECT_NE(all.out.find(name), std::string::npos) << name;

    // Full equality fixes the order of the rows and their three tab-separated columns: code,
    // keyword, and the direction in which the keyword is used.
    const result rows = run({"keywords", "transport"});
    EXPECT_EQ(rows.status, 0);
    EXPECT_EQ(rows.out, "0\ttcp\tboth\n1\tudp\tboth\n2\tboth\tboth\n");
    const result cipher = run({"keywords", "ipsec_encryption_algorithm"});
    // A code need not be unique. Two rows have code 29: the spelling marked read, then the one
    // marked print.
    EXPECT_NE(cipher.out.find("28\taes256gcm16\tboth\n29\taes128gcmac\tread\n29\taes128gmac\tprint\n"),
              std::string::npos)
        << cipher.out;
    // A row without a keyword keeps its place: code 36 is followed by two tabs in a row, then
    // "none".
    EXPECT_NE(cipher.out.find("\n36\t\tnone\n"), std::string::npos);
}

TEST_F(vynconfig, keywords_looks_words_and_codes_up_both_ways)
{
    // Words and codes can be mixed in one call, and the answers keep the order of the arguments as
    // argument, code, keyword. The keyword may differ from the word given: aes256gcmac gives 31,
    // and 31 prints as aes256gmac.
    const result r = run({"keywords", "ipsec_encryption_algorithm", "aes256gcmac", "31", "des"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "aes256gcmac\t31\taes256gmac\n31\t31\taes256gmac\ndes\t0\tdes\n");
    // A number that is a keyword of the setting reads as the keyword.
    EXPECT_EQ(run({"keywords", "stp_priority", "4096"}).out, "4096\t4096\t4096\n");
    // The last column need not repeat the number typed: 14 has code 14, and the keyword shown for
    // it is 19.
    EXPECT_EQ(run({"keywords", "ike_proposal_dh_group", "14"}).out, "14\t14\t19\n");
    // Code 13 is answered with "(none)" on standard output, unlike code 7 of transport below,
    // which is an error.
    EXPECT_EQ(run({"keywords", "match_icmp_type", "echo", "13"}).out, "echo\t8\techo\n13\t13\t(none)\n");

    // A failed lookup does not stop the ones around it. udp is still answered on standard output,
    // quic and 7 both get an error line, and the status is 1.
    const result unknown = run({"keywords", "transport", "udp", "quic", "7"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.out, "udp\t1\tudp\n");
    for (const char *line : {"vynconfig: transport quic: not a keyword of transport ('vynconfig keywords transport' lists them)\n",
                             "vynconfig: transport 7: no keyword of transport has code 7\n"})
        EXPECT_NE(unknown.err.find(line), std::string::npos) << unknown.err;
    // This expects a machine on which libcategories.so cannot be loaded.
    const result no_plugin = run({"keywords", "object_group_cf_category_kl", "news"});
    EXPECT_EQ(no_plugin.status, 1);
    EXPECT_NE(no_plugin.err.find("vynconfig: object_group_cf_category_kl news: the category plugin "
                                 "libcategories.so cannot be loaded\n"),
              std::string::npos)
        << no_plugin.err;
    const result no_table = run({"keywords", "colour"});
    EXPECT_EQ(no_table.status, 1);
    EXPECT_NE(no_table.err.find("vynconfig: colour: no keyword table of that name"), std::string::npos);
}

TEST_F(vynconfig, keywords_in_json)
{
    const json_doc all{run({"--json", "keywords"}).out};
    // cJSON_ArrayForEach runs zero times on a missing or empty array, so without this flag the
    // checks in the loop could be skipped and the test still pass.
    bool found = false;
    const cJSON *item;
    cJSON_ArrayForEach(item, all.at({"settings"}))
    {
        if (std::string(cJSON_GetStringValue(cJSON_GetObjectItem(item, "setting"))) != "object_group_app")
            continue;
        found = true;
        EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItem(item, "parse")));
        EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItem(item, "stringize")));
        // Here "rows" is a count. In the document for one setting, below, it is the array of rows
        // itself.
        EXPECT_EQ(cJSON_GetObjectItem(item, "rows")->valuedouble, 220);
    }
    EXPECT_TRUE(found);

    const json_doc rows{run({"--json", "keywords", "ipsec_authentication_algorithm"}).out};
    EXPECT_STREQ(cJSON_GetStringValue(rows.at({"unknown_keyword", "rule"})), "store");
    EXPECT_EQ(rows.number({"unknown_keyword", "stores"}), 9);
    EXPECT_EQ(cJSON_GetArraySize(rows.at({"rows"})), 10);
    // A row without a keyword has JSON null, where the text listing leaves the column empty.
    EXPECT_TRUE(cJSON_IsNull(cJSON_GetObjectItem(cJSON_GetArrayItem(rows.at({"rows"}), 9), "keyword")));

    const result r = run({"--json", "keywords", "tracking_condition_sla_state", "fail", "banana"});
    EXPECT_EQ(r.status, 1);
    // The two item pointers below point into this document, so it has to outlive them.
    const json_doc lookups{r.out};
    const cJSON *fail = cJSON_GetArrayItem(lookups.at({"lookups"}), 0);
    const cJSON *banana = cJSON_GetArrayItem(lookups.at({"lookups"}), 1);
    EXPECT_EQ(cJSON_GetObjectItem(fail, "code")->valuedouble, 2);
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(fail, "keyword")), "fail");
    EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItem(banana, "known")));
    // The JSON error is the reason alone, without the "vynconfig: setting word: " that text output
    // puts before it.
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(banana, "error")), "not a keyword of tracking_condition_sla_state ('vynconfig keywords "
                                                                   "tracking_condition_sla_state' lists them)");
    EXPECT_EQ(cJSON_GetObjectItem(banana, "parse_result")->valuedouble, 0);
    EXPECT_EQ(cJSON_GetObjectItem(banana, "stored")->valuedouble, 0);
}

TEST_F(vynconfig, modes_lists_every_mode_with_its_code_and_view)
{
    const result text = run({"modes"});
    EXPECT_EQ(text.status, 0);
    // One line per mode and no heading: codes 0 to 184 make 185 lines. The samples below include
    // the first and the last code.
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 185);
    for (const char *line : {"  0  aaa-ldap-profile-configure          aaa-ldap-profile-configure-view\n",
                             "100  config-line-aux                     config-line-aux-view\n",
                             "184  root                                root-view\n"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line;
    const result r = run({"--json", "modes"});
    ASSERT_EQ(r.status, 0);
    const json_doc j{r.out};
    // The size is asserted before indexing, as index 19 stands for code 19 just as long as the
    // array is complete and in code order.
    ASSERT_EQ(cJSON_GetArraySize(j.at({"modes"})), 185);
    const cJSON *bgp = cJSON_GetArrayItem(j.at({"modes"}), 19);
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(bgp, "mode")), "config-bgp");
    EXPECT_STREQ(cJSON_GetStringValue(cJSON_GetObjectItem(bgp, "view")), "config-bgp-view");
}

} // namespace
