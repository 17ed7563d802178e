// The one line written when an exception reaches an exported function. Its
// caller is VYN_ENTRY_CATCH (entry.hpp), at the end of every exported function
// that can throw.
#include "foundation/entry.hpp"

#include "foundation/log.hpp"

#include <exception>
#include <new>

namespace vyn::entry {

void failed(const char *func) noexcept
{
    try {
        throw;
    } catch (const std::bad_alloc &) {
        VYN_ERROR_AS(func, "out of memory");
    } catch (const std::exception &e) {
        VYN_ERROR_AS(func, "%s", e.what());
    } catch (...) {
        VYN_ERROR_AS(func, "unknown exception");
    }
}

} // namespace vyn::entry
