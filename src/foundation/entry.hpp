// The C entry boundary: no C++ exception leaves an exported function.
//
// Every exported function whose body can allocate or throw (containers,
// strings, new, the sysroot path) is written as a function-try-block, so that
// __func__ and the check and log macros in its body still name it:
//
//   extern "C" int VYNconfig_x(const char *text, foo *out)
//   try {
//       if (PTR_IS_NULL(text) || PTR_IS_NULL(out))
//           return -1;
//       ...
//   }
//   VYN_ENTRY_CATCH(-1)
//
//   extern "C" const char *VYNconfig_y(...) try { ... } VYN_ENTRY_CATCH(nullptr)
//   extern "C" void VYNconfig_z(...) try { ... } VYN_ENTRY_CATCH_VOID()
//
// An exception that reaches the catch writes one error line naming the
// function (facility VYN_CONFIG, gated by its flag like every library
// error line) and the function returns its failure value:
//
//   "%VYN_CONFIG-E-ERR: <VYNconfig_x> out of memory"        std::bad_alloc
//   "%VYN_CONFIG-E-ERR: <VYNconfig_x> <what()>"             other std::exception
//   "%VYN_CONFIG-E-ERR: <VYNconfig_x> unknown exception"    anything else
//
// Resources taken in the body are released by the unwinding only when they
// are held by objects (unique_ptr, vyn::unique_fd, ...): hold everything
// that way before the first call that can throw.
#pragma once

namespace vyn::entry {

// Writes the line for the exception being handled; call only inside a
// catch block.
[[gnu::cold]] void failed(const char *func) noexcept;

} // namespace vyn::entry

#define VYN_ENTRY_CATCH(failure)                                                                   \
    catch (...)                                                                                    \
    {                                                                                              \
        ::vyn::entry::failed(__func__);                                                            \
        return (failure);                                                                          \
    }

#define VYN_ENTRY_CATCH_VOID()                                                                     \
    catch (...)                                                                                    \
    {                                                                                              \
        ::vyn::entry::failed(__func__);                                                            \
        return;                                                                                    \
    }
