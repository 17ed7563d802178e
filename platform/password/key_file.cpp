// The key file "/etc/vyn/password.key" (under VYN_SYSROOT): exactly 48 bytes,
// the AES key then the initial vector.
//
// A missing file is created without a window in which another process could
// see half a key or have its own key replaced: the random bytes go to a
// private temporary file in the same directory (mode 0600), which is then
// linked to the final name. link() never replaces a file, so when two
// processes race, one link wins and both read the winner's file.
#include "key_file.hpp"

#include "foundation/replace.hpp"
#include "foundation/resources.hpp"
#include "vyn_system_file.hpp"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

namespace vyn::passwd {
namespace {

constexpr const char key_path[] = "/etc/vyn/password.key";
constexpr std::string_view key_dir{key_path, 8};   // "/etc/vyn"
constexpr std::string_view key_name{key_path + 8}; // "/password.key"
static_assert(key_dir == "/etc/vyn" && key_name == "/password.key");

enum class read_result { ok, missing, bad };

// A regular file of exactly the key's size, not reached through a link;
// anything else at the path is refused with a line.
read_result read_key(key_material &out)
{
    const files::opened f =
        sys::open_system_file(key_path, {.max = sizeof out, .exact = sizeof out}, "passwd_key_load");
    if (f.why == files::refusal::missing)
        return read_result::missing;
    if (!f)
        return read_result::bad;
    return files::read_exact(f.fd.get(), &out, sizeof out) == 0 ? read_result::ok : read_result::bad;
}

// Creates each missing directory of key_dir under the root.
bool make_key_dir(const std::string &root)
{
    std::string path = root;
    std::string_view rest = key_dir;
    while (!rest.empty()) {
        const std::size_t next = rest.find('/', 1);
        path.append(rest.substr(0, next));
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next);
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// Writes fresh random bytes to a temporary file and links it to path, unless
// another process got there first. True when path exists afterwards.
bool create_key(const std::string &dir, const std::string &path)
{
    std::string temp = dir + "/.password.key.XXXXXX";
    const unique_fd f{::mkostemp(temp.data(), O_CLOEXEC)};
    if (!f)
        return false;
    key_material fresh{};
    bool written = ::fchmod(f.get(), 0600) == 0 && RAND_bytes(reinterpret_cast<unsigned char *>(&fresh), sizeof fresh) == 1 &&
                   files::write_all(f.get(), &fresh, sizeof fresh) == 0 &&
                   ::fsync(f.get()) == 0;
    OPENSSL_cleanse(&fresh, sizeof fresh);
    if (written && ::link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST)
        written = false;
    ::unlink(temp.c_str());
    return written;
}

bool load(key_material &out)
{
    const std::string root = sys::sysroot_path("");
    const std::string dir = root + std::string(key_dir);
    const std::string path = dir + std::string(key_name);
    switch (read_key(out)) {
    case read_result::ok:
        return true;
    case read_result::bad:
        return false;
    case read_result::missing:
        break;
    }
    // Whoever linked first, the file now holds the one key: read it back.
    return make_key_dir(root) && create_key(dir, path) && read_key(out) == read_result::ok;
}

std::mutex guard;
bool loaded = false;
key_material material;

} // namespace

const key_material *process_key() noexcept
try {
    const std::lock_guard<std::mutex> hold{guard};
    if (!loaded) {
        loaded = load(material);
        if (!loaded)
            OPENSSL_cleanse(&material, sizeof material);
    }
    return loaded ? &material : nullptr;
} catch (...) {
    // The paths are built in strings: no memory is no key, this time.
    return nullptr;
}

} // namespace vyn::passwd
