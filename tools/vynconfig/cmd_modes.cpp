// vynconfig modes: the command shell's modes with their codes and views.
#include "command.hpp"

#include <vynconfig.h>

#include <cstdio>

namespace vyn::tool {
namespace {

// Both output forms walk access_command as it stands. Nothing here sorts it, so the code order
// promised in the help text rests on the order of that table.
class modes_command final : public command {
public:
    const char *name() const override { return "modes"; }
    const char *summary() const override { return "The command modes with their codes and views"; }
    void define(CLI::App &sub) override
    {
        sub.footer("One line per mode, in code order: code, mode name, view name.");
    }
    status run(const options &opts) override
    {
        if (opts.json) {
            json_ptr doc{cJSON_CreateObject()};
            cJSON *modes = cJSON_AddArrayToObject(doc.get(), "modes");
            for (const auto &m : access_command) {
                cJSON *item = cJSON_CreateObject();
                cJSON_AddNumberToObject(item, "code", m.code);
                cJSON_AddStringToObject(item, "mode", m.mode_name);
                cJSON_AddStringToObject(item, "view", m.view_name);
                // The array takes the item over, so freeing the document frees every item with it.
                cJSON_AddItemToArray(modes, item);
            }
            print_json(doc.get());
            return status::ok;
        }
        // The cast matches the int that %d expects. Mode names are padded to 35 columns but not
        // cut, so a longer one pushes its view name to the right.
        for (const auto &m : access_command)
            std::printf("%3d  %-35s %s\n", static_cast<int>(m.code), m.mode_name, m.view_name);
        return status::ok;
    }
};

} // namespace

std::unique_ptr<command> make_modes_command()
{
    return std::make_unique<modes_command>();
}

} // namespace vyn::tool
