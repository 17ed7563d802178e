// The argument and condition checks.
//
// Each check tests a condition that means failure. When it holds, the check
// writes one line to the system log (priority LOG_ERR, always, no flag) and
// yields true; the caller then returns its own failure value:
//
//   if (PTR_IS_NULL(desc) || IS_MT(desc->slot, max_slot))
//       return -1;
//
// A line reads "<process(pid):function:line> " and the tail of the check,
// which names the first operand as written in the source. Values are widened
// to 64 bits; the first operand's type picks the signed or unsigned form.
// The macros capture the expression text, function and line; use them in the
// function that should be named (not inside a lambda).
#pragma once

#include <cstdint>
#include <type_traits>

namespace vyn::check {

enum class op { eq, ne, lt, le, mt, me };

[[gnu::cold]] void line(const char *func, int line, const char *fmt, ...) __attribute__((format(printf, 3, 4)));
[[gnu::cold]] void compare_failed(op o, bool is_signed, std::uint64_t a, std::uint64_t b, const char *expr,
                                  const char *func, int line);
[[gnu::cold]] void range_failed(bool is_signed, std::uint64_t v, std::uint64_t lo, std::uint64_t hi,
                                const char *expr, const char *func, int line);

// The number type an operand is compared as: integers and enumerations as
// themselves, a field class (such as the descriptor's 16-bit fields) as its
// value_type.
template <class T, class = void>
struct operand {
    using type = std::remove_cvref_t<T>;
};
template <class T>
struct operand<T, std::void_t<typename std::remove_cvref_t<T>::value_type>> {
    using type = typename std::remove_cvref_t<T>::value_type;
};
template <class T>
using operand_t = typename operand<T>::type;

template <class T>
consteval bool is_signed_operand()
{
    using U = operand_t<T>;
    if constexpr (std::is_enum_v<U>)
        return std::is_signed_v<std::underlying_type_t<U>>;
    else
        return std::is_signed_v<U>;
}

template <class T>
constexpr std::uint64_t widen(const T &v)
{
    using U = operand_t<T>;
    static_assert(std::is_integral_v<U> || std::is_enum_v<U>, "checks compare integers only");
    const U value = static_cast<U>(v);
    if constexpr (is_signed_operand<T>())
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    else
        return static_cast<std::uint64_t>(value);
}

template <op O, bool S>
constexpr bool holds(std::uint64_t a, std::uint64_t b)
{
    if constexpr (S) {
        const auto x = static_cast<std::int64_t>(a), y = static_cast<std::int64_t>(b);
        if constexpr (O == op::eq) return x == y;
        if constexpr (O == op::ne) return x != y;
        if constexpr (O == op::lt) return x < y;
        if constexpr (O == op::le) return x <= y;
        if constexpr (O == op::mt) return x > y;
        if constexpr (O == op::me) return x >= y;
    } else {
        if constexpr (O == op::eq) return a == b;
        if constexpr (O == op::ne) return a != b;
        if constexpr (O == op::lt) return a < b;
        if constexpr (O == op::le) return a <= b;
        if constexpr (O == op::mt) return a > b;
        if constexpr (O == op::me) return a >= b;
    }
}

template <op O, class A, class B>
inline bool compare(const A &a, const B &b, const char *expr, const char *func, int ln)
{
    constexpr bool is_signed = is_signed_operand<A>();
    const std::uint64_t x = widen(a), y = widen(b);
    if (!holds<O, is_signed>(x, y)) [[likely]]
        return false;
    compare_failed(O, is_signed, x, y, expr, func, ln);
    return true;
}

template <class V, class L, class H>
inline bool out_of_range(const V &v, const L &lo, const H &hi, const char *expr, const char *func, int ln)
{
    constexpr bool is_signed = is_signed_operand<V>();
    const std::uint64_t x = widen(v), l = widen(lo), h = widen(hi);
    if (!holds<op::lt, is_signed>(x, l) && !holds<op::mt, is_signed>(x, h)) [[likely]]
        return false;
    range_failed(is_signed, x, l, h, expr, func, ln);
    return true;
}

inline bool null(const void *p, const char *expr, const char *func, int ln)
{
    if (p != nullptr) [[likely]]
        return false;
    line(func, ln, "PTR_IS_NULL: %s", expr);
    return true;
}

// Callbacks are checked as any other pointer.
template <class F>
    requires std::is_function_v<F>
inline bool null(F *p, const char *expr, const char *func, int ln)
{
    if (p != nullptr) [[likely]]
        return false;
    line(func, ln, "PTR_IS_NULL: %s", expr);
    return true;
}

inline bool is_not(bool cond, const char *expr, const char *func, int ln)
{
    if (cond) [[likely]]
        return false;
    line(func, ln, "IS_NOT: %s", expr);
    return true;
}

inline bool call_failed(bool failed, const char *expr, const char *func, int ln)
{
    if (!failed) [[likely]]
        return false;
    line(func, ln, "%s failed", expr);
    return true;
}

} // namespace vyn::check

#define PTR_IS_NULL(p) ::vyn::check::null((p), #p, __func__, __LINE__)
#define IS_EQ(a, b) ::vyn::check::compare<::vyn::check::op::eq>((a), (b), #a, __func__, __LINE__)
#define IS_NE(a, b) ::vyn::check::compare<::vyn::check::op::ne>((a), (b), #a, __func__, __LINE__)
#define IS_LT(a, b) ::vyn::check::compare<::vyn::check::op::lt>((a), (b), #a, __func__, __LINE__)
#define IS_LE(a, b) ::vyn::check::compare<::vyn::check::op::le>((a), (b), #a, __func__, __LINE__)
#define IS_MT(a, b) ::vyn::check::compare<::vyn::check::op::mt>((a), (b), #a, __func__, __LINE__)
#define IS_ME(a, b) ::vyn::check::compare<::vyn::check::op::me>((a), (b), #a, __func__, __LINE__)
#define OUT_OF_RANGE(v, lo, hi) ::vyn::check::out_of_range((v), (lo), (hi), #v, __func__, __LINE__)
#define IS_NOT(cond) ::vyn::check::is_not(static_cast<bool>(cond), #cond, __func__, __LINE__)
// The call check: true (and one line naming the whole call) when call returns nonzero.
#define CALL_FAILED(call) ::vyn::check::call_failed((call) != 0, #call, __func__, __LINE__)
