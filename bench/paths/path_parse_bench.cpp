// Reading file locations: VYNconfig_path_parse of one text of each grammar,
// beside the same splits made the naive way, with regcomp, regexec and
// regfree on every call (the library splits by hand, with the same results).
#include <vynconfig/paths.h>

#include <benchmark/benchmark.h>

#include <regex.h>

#include <cstring>
#include <string>

namespace {

const std::string stored(144, 'A');

const char *const texts[] = {
    "ftp://admin@10.0.0.1#2121:/configs/startup.cfg",
    nullptr, // sftp with a stored password, filled in below
    "tftp://fe80::1%gi1/0/1#6969:/fw.bin",
    "usb://stick:/backup/cfg.txt",
    "flash:data/logs/a.txt",
};
const char *const names[] = {"ftp", "sftp", "tftp", "usb", "flash"};

std::string text_of(int i)
{
    return texts[i] ? texts[i] : "sftp://user:" + stored + "@host%gi1/0/2:/dir/file.bin";
}

void library(benchmark::State &state)
{
    const std::string text = text_of(static_cast<int>(state.range(0)));
    state.SetLabel(names[state.range(0)]);
    path_record r;
    for (auto _ : state) {
        VYNconfig_path_init(&r);
        benchmark::DoNotOptimize(VYNconfig_path_parse(text.c_str(), &r));
        benchmark::ClobberMemory();
    }
}

// One split with an expression compiled for this call alone.
bool regex_split(const char *pattern, const std::string &text, std::string &left, std::string &right)
{
    regex_t re;
    if (regcomp(&re, pattern, REG_EXTENDED | REG_NEWLINE) != 0)
        return false;
    regmatch_t m[10];
    const bool ok = regexec(&re, text.c_str(), 10, m, 0) == 0;
    if (ok) {
        left.assign(text, m[1].rm_so, m[1].rm_eo - m[1].rm_so);
        right.assign(text, m[2].rm_so, m[2].rm_eo - m[2].rm_so);
    }
    regfree(&re);
    return ok;
}

// The splits the parser makes for a URL: ":/", then "@" and ":" for the
// credentials, then "%" and "#" for the address.
void naive_splits(const std::string &text, benchmark::State &state)
{
    const std::size_t delim = text.find("://");
    if (delim == std::string::npos) {
        state.SkipWithError("not a URL");
        return;
    }
    std::string left, right, auth, addr, user, pass, host, rest, iface, port;
    regex_split("(.*):/(.*)", text.substr(delim + 3), left, right);
    addr = left;
    if (left.find('@') != std::string::npos) {
        regex_split("(.*)@(.*)", left, auth, addr);
        if (auth.find(':') != std::string::npos)
            regex_split("([^:]*):(.*)", auth, user, pass);
    }
    if (addr.find('%') != std::string::npos) {
        regex_split("(.*)%(.*)", addr, host, rest);
        if (rest.find('#') != std::string::npos)
            regex_split("(.*)#(.*)", rest, iface, port);
    } else if (addr.find('#') != std::string::npos) {
        regex_split("(.*)#(.*)", addr, host, port);
    }
    benchmark::DoNotOptimize(host.data());
    benchmark::DoNotOptimize(right.data());
}

void regex_per_call(benchmark::State &state)
{
    const std::string text = text_of(static_cast<int>(state.range(0)));
    state.SetLabel(names[state.range(0)]);
    for (auto _ : state)
        naive_splits(text, state);
}

} // namespace

BENCHMARK(library)->DenseRange(0, 4);
BENCHMARK(regex_per_call)->DenseRange(0, 3);
