// The fixed-size text fields of the public records (names, paths, values):
// read bounded by the field's size, never past it. A field that fills its
// whole size without a terminator holds no text: its readers refuse it, in
// their checks and in their printers alike. Callers: the paths' records and
// the typed values that hold fixed text fields.
//
//   const auto name = vyn::field::text(m.name);   // nullopt: no terminator
//   if (!name) ...refuse...
//   w.put(*name);
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

namespace vyn::field {

inline std::optional<std::string_view> text(const char *field, std::size_t size) noexcept
{
    const void *nul = std::memchr(field, '\0', size);
    if (nul == nullptr)
        return std::nullopt;
    return std::string_view(field, static_cast<std::size_t>(static_cast<const char *>(nul) - field));
}

template <std::size_t N>
std::optional<std::string_view> text(const char (&field)[N]) noexcept
{
    return text(field, N);
}

template <std::size_t N>
bool terminated(const char (&field)[N]) noexcept
{
    return std::memchr(field, '\0', N) != nullptr;
}

} // namespace vyn::field
