// Keyword tables: an enumerated setting's codes and keywords, both ways from
// one table, with the setting's rules as data.
//
// A table is a constexpr array of rows and a rules record:
//
//   inline constexpr vyn::kw::row<uint32_t> transport_rows[] = {{0, "tcp"}, {1, "udp"}, {2, "both"}};
//   inline constexpr auto transport_table = vyn::kw::table<transport_rows>(vyn::kw::rules{
//       .unknown_word = vyn::kw::on_unknown_word::store,
//       .marker = 0xFFFFFFFF,
//       .word_message = "unknown transport type: '%s'",
//       .code_message = "Unknown transport (%d)",
//       .check_null = false,
//   });
//
//   extern "C" int VYNconfig_parse_transport(const char *str, uint32_t *data)
//   { return VYN_KW_PARSE(transport_table, str, data); }
//   extern "C" const char *VYNconfig_stringize_transport(int code)
//   { return VYN_KW_STRINGIZE(transport_table, code); }
//
// Rows. A row is (code, keyword[, use]). Keywords are exact strings
// (case-sensitive, whole word, no abbreviation); "" is a keyword like any
// other. A code without a keyword is a row with vyn::kw::none: its
// stringize gives null without a line. use says which way a row serves:
// both (default), parse_only (read but not printed: an alias, or a code
// printed another way) or print_only (printed but not read).
//
// Rules (see struct rules): what an unknown keyword does (fail, fail and
// store the marker, store the marker and succeed, keep the code and
// succeed), the line it writes (word_message, one "%s" for the keyword; null:
// no line), what an unknown code gives (unknown_code_text: null or a text
// such as "invalid") and its line (code_message, one "%d"; null: no line),
// whether the parser checks its pointers (PTR_IS_NULL lines naming
// text_name and code_name, "str" and "data" by default), whether it stores
// the code at all, and its failure value.
//
// Compile time: table() builds a hash index of the readable keywords and
// one of the printable codes (open addressing, at most a quarter full), and
// refuses (the constant evaluation fails, naming duplicate_keyword_in_table
// or duplicate_code_in_table) two readable rows with one keyword or two
// printable rows with one code; it checks the message formats too
// (bad_word_message, bad_code_message). Declare tables constexpr so that
// these are compile errors.
//
// Run time: a keyword lookup hashes the text once (its length comes with
// it) and compares the few rows of its probe run by length and memcmp; a
// code lookup is a direct index when the printable codes are contiguous
// and a hash probe otherwise. Neither grows with the table's length.
// Nothing allocates and nothing calls the system, except the error lines.
//
// Storage: a table holds no pointer. Its keywords and texts are copied into
// one block of characters inside the table, and its rows and rules hold
// offsets into that block; so the table is read-only data that the loader
// neither relocates nor copies per process, and the rows array it was built
// from is not kept at run time (take its rows from the table: table[i]).
// A table's texts (messages, unknown-code text, argument names, each with
// its terminator) share 96 bytes beside the keywords; a table that needs more
// says so, table<rows, 160>(rules), or the build fails naming
// texts_need_more_room.
//
// Other shapes (a parser that returns the code, a printer into a buffer) use
// the lookups directly: table.find_word(text), table.find_code(code). They
// give a found<Code>: a copy of the row, used like a pointer to it (compared
// with nullptr, -> for its members).
#pragma once

#include "foundation/check.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace vyn::kw {

// No keyword: the code exists, stringize gives null without a line.
inline constexpr std::string_view none{};

enum class use : std::uint8_t { both, parse_only, print_only };
inline constexpr use both = use::both;
inline constexpr use parse_only = use::parse_only;
inline constexpr use print_only = use::print_only;

template <class Code>
struct row {
    Code code;
    std::string_view keyword;
    kw::use use = both;
};

enum class on_unknown_word : std::uint8_t {
    fail,       // return failure, code untouched
    fail_store, // store the marker, return failure
    store,      // store the marker, return 0
    keep,       // code untouched, return 0
};

struct rules {
    on_unknown_word unknown_word = on_unknown_word::fail;
    long long marker = 0;               // stored for fail_store and store
    const char *word_message = nullptr; // unknown keyword line, one %s; null: none
    const char *code_message = nullptr; // unknown code line, one %d; null: none
    const char *unknown_code_text = nullptr; // what stringize gives for an unknown code
    bool check_null = true;             // PTR_IS_NULL on the text and the code pointer
    bool store = true;                  // false: a known keyword is only recognised
    int failure = -1;                   // parse failure value (also for null arguments)
    const char *text_name = "str";      // argument names in the check lines
    const char *code_name = "data";
};

// A row of any table, for listing tables (see registry_entry).
struct row_view {
    long long code;
    std::string_view keyword;
    kw::use use;
};

namespace detail {

// Evaluated only when a table is wrong: calling them in a constant
// expression fails it, and the compiler names them.
inline void duplicate_keyword_in_table() {}
inline void duplicate_code_in_table() {}
inline void bad_word_message() {}
inline void bad_code_message() {}
inline void table_too_large() {}
inline void texts_need_more_room() {}

template <class Code>
constexpr long long widen(Code c) noexcept
{
    if constexpr (std::is_enum_v<Code>)
        return static_cast<long long>(static_cast<std::underlying_type_t<Code>>(c));
    else
        return static_cast<long long>(c);
}

// True when fmt holds exactly one conversion, of the letter given, and
// otherwise only "%%".
constexpr bool one_conversion(const char *fmt, char letter) noexcept
{
    int found = 0;
    for (const char *p = fmt; *p != '\0'; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        if (*p != letter)
            return false;
        ++found;
    }
    return found == 1;
}

[[gnu::cold]] void word_line(const char *func, const char *fmt, const char *word) noexcept;

// FNV-1a over the bytes of a keyword, its bits mixed so that the low ones
// spread: the same value at compile time over a string_view and at run time
// over a C string, whose length it finds on the way.
inline constexpr std::uint32_t fnv_basis = 2166136261u;
inline constexpr std::uint32_t fnv_prime = 16777619u;

constexpr std::uint32_t mixed(std::uint32_t h) noexcept
{
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    return h ^ (h >> 16);
}

constexpr std::uint32_t word_hash(std::string_view w) noexcept
{
    std::uint32_t h = fnv_basis;
    for (const char c : w)
        h = (h ^ static_cast<unsigned char>(c)) * fnv_prime;
    return mixed(h);
}

constexpr std::uint32_t word_hash(const char *text, std::size_t &length) noexcept
{
    std::uint32_t h = fnv_basis;
    const char *p = text;
    for (; *p != '\0'; ++p)
        h = (h ^ static_cast<unsigned char>(*p)) * fnv_prime;
    length = static_cast<std::size_t>(p - text);
    return mixed(h);
}

// Fibonacci hashing of a code into `bits` bits.
constexpr std::uint32_t code_hash(long long code, int bits) noexcept
{
    return (static_cast<std::uint32_t>(code) * 2654435769u) >> (32 - bits);
}

// Hash slots for n rows: a power of two, at least four times n, so that
// probe runs stay short (a few rows even for hundreds).
constexpr std::size_t slots_for(std::size_t n) noexcept
{
    return std::bit_ceil(4 * n);
}
[[gnu::cold]] void code_line(const char *func, const char *fmt, long long code) noexcept;

} // namespace detail

// What a lookup gives: a copy of the row it found (its keyword points into
// the table's text), or nothing; used like a pointer to the row.
template <class Code>
class found {
public:
    constexpr found(std::nullptr_t = nullptr) noexcept {}
    constexpr explicit found(const row<Code> &r) noexcept : row_{r}, ok_{true} {}
    constexpr const row<Code> *operator->() const noexcept { return &row_; }
    constexpr const row<Code> &operator*() const noexcept { return row_; }
    constexpr explicit operator bool() const noexcept { return ok_; }
    constexpr bool operator==(std::nullptr_t) const noexcept { return !ok_; }

private:
    row<Code> row_{};
    bool ok_ = false;
};

namespace detail {

// Room for a table's own texts (its messages, unknown-code text and argument
// names with their terminators) beside its keywords, unless the table asks
// for more: table<rows, room>(rules).
inline constexpr std::size_t text_room = 96;
inline constexpr std::uint16_t no_text = 0xFFFF;

using index = std::uint16_t;
inline constexpr index empty = 0xFFFF;

template <class Code>
struct stored_row {
    Code code;
    std::uint16_t at; // offset of the keyword in the block, or no_text
    std::uint16_t length;
    kw::use use;
};

struct stored_rules {
    on_unknown_word unknown_word;
    long long marker;
    std::uint16_t word_message, code_message, unknown_code_text, text_name, code_name;
    bool check_null;
    bool store;
    int failure;
};

// The bytes of the keywords of rows, each with its terminator.
template <class Code, std::size_t N>
constexpr std::size_t keyword_bytes(const row<Code> (&rows)[N]) noexcept
{
    std::size_t n = 0;
    for (const row<Code> &r : rows)
        if (r.keyword.data() != nullptr)
            n += r.keyword.size() + 1;
    return n;
}

// True when the printable codes of rows are distinct and contiguous.
template <class Code, std::size_t N>
constexpr bool contiguous_codes(const row<Code> (&rows)[N])
{
    std::array<long long, N> codes{};
    std::size_t n = 0;
    for (const row<Code> &r : rows)
        if (r.use != parse_only)
            codes[n++] = widen(r.code);
    std::sort(codes.begin(), codes.begin() + n);
    for (std::size_t k = 1; k < n; ++k)
        if (codes[k] == codes[k - 1])
            return false;
    return n > 0 && codes[n - 1] - codes[0] == static_cast<long long>(n) - 1;
}

// A table whatever its length: the lookups and the common parser and
// stringizer work on this, so that their code is one per code type, not one
// per table.
template <class Code>
struct table_view {
    const stored_row<Code> *rows;
    const stored_rules *rules;
    const index *word_slots;
    const index *code_slots;
    const index *by_code;
    const char *block;
    std::size_t mask;
    int bits;
    std::size_t codes;
    long long min_code;
    bool dense;

    constexpr const char *text_at(std::uint16_t at) const noexcept
    {
        if (at == no_text)
            return nullptr;
        const char *text = block + at;
        // GCC 12, folding a text at an offset into a constant table, takes
        // it for unterminated (-Wformat-overflow, -Wstringop-overread): the
        // empty asm hides where the pointer came from and costs nothing.
        if (!std::is_constant_evaluated())
            asm("" : "+r"(text));
        return text;
    }

    constexpr row<Code> row_at(std::size_t i) const noexcept
    {
        const stored_row<Code> &s = rows[i];
        return {s.code, s.at != no_text ? std::string_view{text_at(s.at), s.length} : none, s.use};
    }

    constexpr long long code_of(index i) const noexcept { return widen(rows[i].code); }

    constexpr index code_index(long long c) const noexcept
    {
        if (dense) {
            if (codes == 0 || c < min_code || c - min_code >= static_cast<long long>(codes))
                return empty;
            return by_code[static_cast<std::size_t>(c - min_code)];
        }
        for (std::size_t s = code_hash(c, bits);; s = (s + 1) & mask) {
            const index i = code_slots[s];
            if (i == empty || code_of(i) == c)
                return i;
        }
    }

    constexpr found<Code> find_code(long long c) const noexcept
    {
        const index i = code_index(c);
        return i != empty ? found<Code>{row_at(i)} : found<Code>{};
    }

    // The row of the readable keyword (text, length) of hash h, or empty.
    constexpr index word_index(std::uint32_t h, const char *text, std::size_t length) const noexcept
    {
        for (std::size_t s = h & mask;; s = (s + 1) & mask) {
            const index i = word_slots[s];
            if (i == empty)
                return empty;
            const stored_row<Code> &r = rows[i];
            if (r.length == length && (length == 0 || same(text_at(r.at), text, length)))
                return i;
        }
    }

    constexpr found<Code> probe_word(std::uint32_t h, const char *text, std::size_t length) const noexcept
    {
        const index i = word_index(h, text, length);
        return i != empty ? found<Code>{row_at(i)} : found<Code>{};
    }

    static constexpr bool same(const char *a, const char *b, std::size_t n) noexcept
    {
        if (std::is_constant_evaluated())
            return std::string_view(a, n) == std::string_view(b, n);
        return std::memcmp(a, b, n) == 0;
    }

    constexpr kw::rules rules_record() const noexcept
    {
        return {
            .unknown_word = rules->unknown_word,
            .marker = rules->marker,
            .word_message = text_at(rules->word_message),
            .code_message = text_at(rules->code_message),
            .unknown_code_text = text_at(rules->unknown_code_text),
            .check_null = rules->check_null,
            .store = rules->store,
            .failure = rules->failure,
            .text_name = text_at(rules->text_name),
            .code_name = text_at(rules->code_name),
        };
    }
};

} // namespace detail

// A table holds no pointer: its keywords and texts sit in one block of
// characters inside it, and its rows and rules hold offsets into the block.
// So a table is plain constant data, which the loader neither relocates nor
// copies. Build it with table<rows>(rules).
template <class Code, std::size_t N, std::size_t Bytes, std::size_t Room = detail::text_room, bool Dense = false>
class table_t {
    static_assert(std::is_integral_v<Code> || std::is_enum_v<Code>, "codes are integers or enumerations");
    using index = detail::index;
    static constexpr index empty = detail::empty;
    static constexpr std::size_t slots = detail::slots_for(N);
    static constexpr std::size_t mask = slots - 1;
    static constexpr int bits = std::countr_zero(slots);
    static constexpr std::size_t block_size = Bytes + Room;
    // A table whose printable codes are contiguous looks them up by index
    // and keeps no hash index of them.
    static constexpr std::size_t code_slot_count = Dense ? 1 : slots;

public:
    using code_type = Code;

    constexpr table_t(const row<Code> (&rows)[N], const kw::rules &r)
    {
        if (N >= empty || block_size >= detail::no_text)
            detail::table_too_large();
        if (r.word_message != nullptr && !detail::one_conversion(r.word_message, 's'))
            detail::bad_word_message();
        if (r.code_message != nullptr && !detail::one_conversion(r.code_message, 'd'))
            detail::bad_code_message();
        rules_ = {r.unknown_word, r.marker,       add_text(r.word_message), add_text(r.code_message),
                  add_text(r.unknown_code_text), add_text(r.text_name), add_text(r.code_name),
                  r.check_null,   r.store,        r.failure};
        if (used_ > Room)
            detail::texts_need_more_room();
        word_slots_.fill(empty);
        code_slots_.fill(empty);
        for (std::size_t i = 0; i < N; ++i) {
            const std::string_view k = rows[i].keyword;
            rows_[i] = {rows[i].code, k.data() != nullptr ? add_text(k) : detail::no_text,
                        static_cast<std::uint16_t>(k.size()), rows[i].use};
            if (rows[i].use != print_only && k.data() != nullptr)
                add_word(static_cast<index>(i));
            if (rows[i].use != parse_only) {
                if constexpr (!Dense)
                    add_code(static_cast<index>(i));
                by_code_[codes_++] = static_cast<index>(i);
            }
        }
        std::sort(by_code_.begin(), by_code_.begin() + codes_,
                  [this](index a, index b) { return code_of(a) < code_of(b); });
        if constexpr (Dense)
            for (std::size_t k = 1; k < codes_; ++k)
                if (code_of(by_code_[k - 1]) == code_of(by_code_[k]))
                    detail::duplicate_code_in_table();
        if (codes_ > 0) {
            min_code_ = code_of(by_code_[0]);
            dense_ = code_of(by_code_[codes_ - 1]) - min_code_ == static_cast<long long>(codes_) - 1;
        }
    }

    // The table as the lookups read it.
    constexpr detail::table_view<Code> view() const noexcept
    {
        return {rows_.data(), &rules_, word_slots_.data(), code_slots_.data(), by_code_.data(), block_.data(),
                mask,         bits,    codes_,             min_code_,          dense_};
    }

    // The readable row of keyword, or nothing.
    constexpr found<Code> find_word(std::string_view word) const noexcept
    {
        return view().probe_word(detail::word_hash(word), word.data(), word.size());
    }
    // The same for a C string, read once.
    constexpr found<Code> find_word(const char *text) const noexcept
    {
        std::size_t length = 0;
        const std::uint32_t h = detail::word_hash(text, length);
        return view().probe_word(h, text, length);
    }

    // The printable row of code (its keyword may be none), or nothing.
    template <class C>
    constexpr found<Code> find_code(C code) const noexcept
    {
        return view().find_code(detail::widen(code));
    }

    // The keyword of code (NUL-terminated), or null for a code without one
    // or an unknown code; no line.
    template <class C>
    constexpr const char *keyword_of(C code) const noexcept
    {
        const detail::table_view<Code> v = view();
        const index i = v.code_index(detail::widen(code));
        return i != empty ? v.text_at(rows_[i].at) : nullptr;
    }

    constexpr kw::rules rules() const noexcept { return view().rules_record(); }
    static constexpr std::size_t size() noexcept { return N; }
    constexpr row<Code> operator[](std::size_t i) const noexcept { return view().row_at(i); }
    // True when code lookups are a direct index.
    constexpr bool dense() const noexcept { return dense_; }

    // The longest probe run of either index (a lookup compares at most this
    // many rows), for tests and benchmarks.
    constexpr std::size_t longest_probe() const noexcept
    {
        return std::max(longest_run(word_slots_), longest_run(code_slots_));
    }

private:
    constexpr long long code_of(index i) const noexcept { return detail::widen(rows_[i].code); }

    // Appends text and its terminator to the block; its offset.
    constexpr std::uint16_t add_text(std::string_view text)
    {
        if (used_ + text.size() + 1 > block_size)
            detail::texts_need_more_room();
        const auto at = static_cast<std::uint16_t>(used_);
        for (const char c : text)
            block_[used_++] = c;
        block_[used_++] = '\0';
        return at;
    }
    constexpr std::uint16_t add_text(const char *text)
    {
        return text != nullptr ? add_text(std::string_view{text}) : detail::no_text;
    }

    constexpr std::string_view keyword(index i) const noexcept
    {
        return {block_.data() + rows_[i].at, rows_[i].length};
    }

    constexpr void add_word(index i)
    {
        std::size_t s = detail::word_hash(keyword(i)) & mask;
        for (; word_slots_[s] != empty; s = (s + 1) & mask)
            if (keyword(word_slots_[s]) == keyword(i))
                detail::duplicate_keyword_in_table();
        word_slots_[s] = i;
    }

    constexpr void add_code(index i)
    {
        std::size_t s = detail::code_hash(code_of(i), bits);
        for (; code_slots_[s] != empty; s = (s + 1) & mask)
            if (code_of(code_slots_[s]) == code_of(i))
                detail::duplicate_code_in_table();
        code_slots_[s] = i;
    }

    template <std::size_t S>
    static constexpr std::size_t longest_run(const std::array<index, S> &a) noexcept
    {
        // Runs wrap around the end: start after an empty slot (there is one:
        // the index is at most a quarter full).
        std::size_t start = 0;
        while (a[start] != empty)
            ++start;
        std::size_t longest = 0, run = 0;
        for (std::size_t k = 1; k <= S; ++k) {
            run = a[(start + k) & (S - 1)] == empty ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        return longest;
    }

    std::array<detail::stored_row<Code>, N> rows_{};
    detail::stored_rules rules_{};
    std::array<index, slots> word_slots_{};
    std::array<index, code_slot_count> code_slots_{};
    std::array<index, N> by_code_{};
    std::size_t codes_ = 0;
    long long min_code_ = 0;
    bool dense_ = false;
    std::size_t used_ = 0;
    std::array<char, block_size> block_{};
};

// The table of rows (an array of row<Code> with static storage; only the
// table is kept at run time, the rows array need not be).
template <const auto &Rows, std::size_t Room = detail::text_room>
consteval auto table(const rules &r = {})
{
    using code = decltype(Rows[0].code);
    constexpr std::size_t n = std::extent_v<std::remove_cvref_t<decltype(Rows)>>;
    return table_t<std::remove_cv_t<code>, n, detail::keyword_bytes(Rows), Room, detail::contiguous_codes(Rows)>(Rows,
                                                                                                           r);
}

namespace detail {

template <class Code, class Out>
int parse_in(const table_view<Code> &t, const char *text, Out *code, const char *func, int line) noexcept
{
    const stored_rules &r = *t.rules;
    if (r.check_null) {
        if (check::null(text, t.text_at(r.text_name), func, line) ||
            check::null(code, t.text_at(r.code_name), func, line))
            return r.failure;
    } else if (text == nullptr || (r.store && code == nullptr)) {
        return r.failure;
    }
    std::size_t length = 0;
    const std::uint32_t h = word_hash(text, length);
    if (const index i = t.word_index(h, text, length); i != empty) [[likely]] {
        if (r.store)
            *code = static_cast<Out>(t.rows[i].code);
        return 0;
    }
    if (r.word_message != no_text)
        word_line(func, t.text_at(r.word_message), text);
    switch (r.unknown_word) {
    case on_unknown_word::fail:
        return r.failure;
    case on_unknown_word::fail_store:
        if (code != nullptr)
            *code = static_cast<Out>(r.marker);
        return r.failure;
    case on_unknown_word::store:
        if (code != nullptr)
            *code = static_cast<Out>(r.marker);
        return 0;
    case on_unknown_word::keep:
        return 0;
    }
    return r.failure;
}

template <class Code>
// Inlined: the table's constants fold into each stringizer, which is then
// smaller than a call.
[[gnu::always_inline]] inline const char *stringize_in(const table_view<Code> &t, long long code,
                                                       const char *func) noexcept
{
    if (const index i = t.code_index(code); i != empty) [[likely]]
        return t.text_at(t.rows[i].at);
    const kw::rules r = t.rules_record();
    if (r.code_message != nullptr)
        code_line(func, r.code_message, code);
    return r.unknown_code_text;
}

} // namespace detail

// The parser of the common shape: 0 with the code stored, or the rules'
// outcome for an unknown keyword (see rules); func and line name the
// exported function in its lines (use VYN_KW_PARSE).
template <class Code, std::size_t N, std::size_t B, std::size_t R, bool D, class Out>
int parse(const table_t<Code, N, B, R, D> &t, const char *text, Out *code, const char *func, int line) noexcept
{
    return detail::parse_in(t.view(), text, code, func, line);
}

// The stringizer of the common shape: the keyword; null without a line for
// a code without one; for an unknown code the rules' line and text.
template <class Code, std::size_t N, std::size_t B, std::size_t R, bool D, class C>
const char *stringize(const table_t<Code, N, B, R, D> &t, C code, const char *func) noexcept
{
    return detail::stringize_in(t.view(), detail::widen(code), func);
}

// One table under the name of its setting, for listing every table (no
// exported symbol: the registry is library data).
struct registry_entry {
    std::string_view name;
    const kw::rules *rules;
    std::size_t size;
    row_view (*row_at)(std::size_t i);
};

// The entry of a table declared at namespace scope:
//   inline constexpr vyn::kw::registry_entry transport_entry = vyn::kw::entry_of<transport_table>("transport");
namespace detail {
template <const auto &Table>
inline constexpr kw::rules rules_of = Table.rules();
} // namespace detail

template <const auto &Table>
consteval registry_entry entry_of(std::string_view name)
{
    return {name, &detail::rules_of<Table>, Table.size(), [](std::size_t i) -> row_view {
                const auto r = Table[i];
                return {detail::widen(r.code), r.keyword, r.use};
            }};
}

// True when two rows share a readable keyword or a printable code: what
// table() refuses, as a value for a static_assert of one's own.
template <class Code, std::size_t N>
consteval bool has_duplicates(const row<Code> (&rows)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j) {
            const bool read_i = rows[i].use != print_only && rows[i].keyword.data() != nullptr;
            const bool read_j = rows[j].use != print_only && rows[j].keyword.data() != nullptr;
            if (read_i && read_j && rows[i].keyword == rows[j].keyword)
                return true;
            if (rows[i].use != parse_only && rows[j].use != parse_only &&
                detail::widen(rows[i].code) == detail::widen(rows[j].code))
                return true;
        }
    return false;
}

} // namespace vyn::kw

// In an exported parser or stringizer of the common shape; lines name it.
#define VYN_KW_PARSE(table, text, code) ::vyn::kw::parse((table), (text), (code), __func__, __LINE__)
#define VYN_KW_STRINGIZE(table, code) ::vyn::kw::stringize((table), (code), __func__)
