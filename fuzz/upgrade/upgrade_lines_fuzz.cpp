// The lines the upgrade reads: a configuration's version line, a script's
// progress line, and the branch line of the version library. What reads
// prints in its plain form and reads back to the same values.
#include "fuzz_input.hpp"

#include "upgrade/upgrade.hpp"

#include "vyn_version.h"

#include <cstdio>
#include <string>

namespace {

void version_line(const std::string &text)
{
    const auto version = vyn::upgrade::version_of_line(text);
    if (!version)
        return;
    VYN_FUZZ_ASSERT(*version >= 1);
    const std::string printed = *version == 1 ? "#1.0.3" : "#" + std::to_string(*version);
    const auto again = vyn::upgrade::version_of_line(printed);
    VYN_FUZZ_ASSERT(again && *again == *version);
}

void progress_line(const std::string &text)
{
    const auto line = vyn::upgrade::progress_line_of(text);
    if (!line)
        return;
    VYN_FUZZ_ASSERT(!line->message.empty() && line->message.size() <= vyn::upgrade::message_width);
    VYN_FUZZ_ASSERT(line->message.find_first_of("\t\n") == std::string_view::npos);
    const std::string printed =
        std::to_string(line->percent) + " " + std::to_string(line->counter) + " " + std::string(line->message);
    const auto again = vyn::upgrade::progress_line_of(printed);
    VYN_FUZZ_ASSERT(again && again->percent == line->percent && again->counter == line->counter);
    // The message begins after the blanks, so it prints and reads back whole.
    VYN_FUZZ_ASSERT(again->message == line->message);
}

void branch_line(const std::string &text)
{
    version_info v{};
    if (version_get_branch(text.c_str(), &v) != 0 || v.nothing_to_convert)
        return;
    char printed[64];
    std::snprintf(printed, sizeof printed, "#%u.%u.%u", static_cast<unsigned>(v.hw), static_cast<unsigned>(v.major),
                  static_cast<unsigned>(v.revision));
    version_info again{};
    VYN_FUZZ_ASSERT(version_get_branch(printed, &again) == 0);
    VYN_FUZZ_ASSERT(again.hw == v.hw && again.major == v.major && again.revision == v.revision &&
                    !again.nothing_to_convert);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text = vyn::fuzz::text(data, size);
    version_line(text);
    progress_line(text);
    branch_line(text);
    return 0;
}
