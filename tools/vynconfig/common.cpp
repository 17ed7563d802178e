// JSON documents, refusal lines and inputs shared by the subcommands.
#include "command.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vyn::tool {
namespace {

template <typename Span>
void for_each_span(const std::vector<unsigned> &numbers, Span span)
{
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        span(numbers[i], numbers[j]);
        i = j + 1;
    }
}

std::string_view trimmed(std::string_view line)
{
    constexpr std::string_view blanks = " \t\r\f\v";
    const auto first = line.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

} // namespace

void print_json(const cJSON *doc)
{
    char *text = cJSON_Print(doc);
    if (text == nullptr) {
        refuse("json", "out of memory");
        return;
    }
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    cJSON_free(text);
}

cJSON *json_numbers(const std::vector<unsigned> &numbers)
{
    cJSON *array = cJSON_CreateArray();
    for (unsigned n : numbers)
        cJSON_AddItemToArray(array, cJSON_CreateNumber(n));
    return array;
}

std::string spans_text(const std::vector<unsigned> &numbers)
{
    std::string text;
    for_each_span(numbers, [&](unsigned first, unsigned last) {
        if (!text.empty())
            text += ',';
        text += std::to_string(first);
        if (last != first)
            text += '-' + std::to_string(last);
    });
    return text.empty() ? "none" : text;
}

std::string joined(const std::vector<std::string> &words)
{
    std::string text;
    for (const std::string &w : words)
        text += (text.empty() ? "" : " ") + w;
    return text;
}

void refuse(std::string_view what, std::string_view reason)
{
    std::fflush(stdout);
    std::fprintf(stderr, "vynconfig: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(reason.size()), reason.data());
}

bool for_each_line(std::FILE *in, const std::function<void(std::string_view)> &each)
{
    static char chunk[1 << 16];
    std::string carry;
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, in);
        std::string_view rest{chunk, got};
        for (auto nl = rest.find('\n'); nl != std::string_view::npos; nl = rest.find('\n')) {
            std::string_view line = rest.substr(0, nl);
            if (!carry.empty()) {
                carry.append(line);
                line = carry;
            }
            if (const auto input = trimmed(line); !input.empty())
                each(input);
            carry.clear();
            rest.remove_prefix(nl + 1);
        }
        carry.append(rest);
        if (got < sizeof chunk)
            break;
    }
    if (std::ferror(in)) {
        refuse("standard input", std::strerror(errno));
        return false;
    }
    if (const auto input = trimmed(carry); !input.empty())
        each(input);
    return true;
}

bool for_each_input(const std::vector<std::string> &args, const std::function<void(std::string_view)> &each)
{
    for (const std::string &arg : args) {
        if (arg == "-") {
            if (!for_each_line(stdin, each))
                return false;
        } else {
            each(arg);
        }
    }
    return true;
}

} // namespace vyn::tool
