// The C entry boundary: an exception reaching an exported function's catch
// becomes one error line under its name and the function's failure value.
#include "capture.hpp"

#include "foundation/check.hpp"
#include "foundation/entry.hpp"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using vyn::test::log_capture;

namespace {

int thrown_kind; // 0: nothing thrown

// Shared by the three entry functions below. thrown_kind picks what leaves it: an exception with a
// fixed text, one with its own text, or a value that is no std::exception at all.
void body()
{
    switch (thrown_kind) {
    case 1:
        throw std::bad_alloc();
    case 2:
        throw std::length_error("vector too long");
    case 3:
        throw 7;
    default:
        break;
    }
}

} // namespace

// A function try block: the macro after the body supplies the handler, so the whole body is
// covered and the handler can return the failure value.
extern "C" int entry_int(const char *text)
try {
    // A plain early return with the same value as the handler's, but with a check line instead of
    // an exception line.
    if (PTR_IS_NULL(text))
        return -1;
    body();
    return 0;
}
VYN_ENTRY_CATCH(-1)

extern "C" const char *entry_pointer()
try {
    body();
    return "fine";
}
VYN_ENTRY_CATCH(nullptr)

int void_calls;
// Has no failure value to return, so the counter shows whether the body ran to its end.
extern "C" void entry_void()
try {
    body();
    ++void_calls;
}
VYN_ENTRY_CATCH_VOID()

TEST(entry_boundary, turns_each_kind_of_exception_into_one_line_and_the_failure_value)
{
    const struct {
        int kind;
        const char *text;
    } cases[] = {
        {1, "out of memory"},
        {2, "vector too long"},
        {3, "unknown exception"},
    };
    for (const auto &c : cases) {
        // Set before the capture, and read by body() in each of the three calls.
        thrown_kind = c.kind;
        log_capture log;
        EXPECT_EQ(entry_int("x"), -1);
        EXPECT_EQ(entry_pointer(), nullptr);
        // Reset per case, so that a count above 0 means entry_void went on after the exception.
        void_calls = 0;
        entry_void();
        EXPECT_EQ(void_calls, 0);
        // Starts with the bracket that closes the function name; the name itself differs in each
        // expected line.
        const std::string tail = std::string{"> "} + c.text;
        EXPECT_EQ(log.texts(), (std::vector<std::string>{"%VYN_CONFIG-E-ERR: <entry_int" + tail,
                                                         "%VYN_CONFIG-E-ERR: <entry_pointer" + tail,
                                                         "%VYN_CONFIG-E-ERR: <entry_void" + tail}));
    }
    // The kind is a global that other tests share, so it goes back to "nothing thrown".
    thrown_kind = 0;
}

TEST(entry_boundary, leaves_the_body_alone_when_nothing_is_thrown)
{
    thrown_kind = 0;
    log_capture log;
    EXPECT_EQ(entry_int("x"), 0);
    EXPECT_STREQ(entry_pointer(), "fine");
    // The checks in the body still name the exported function.
    EXPECT_EQ(entry_int(nullptr), -1);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"<vyn_test(4242):entry_int:N> PTR_IS_NULL: text"});
}

TEST(entry_boundary, writes_no_line_when_the_facility_is_off)
{
    thrown_kind = 1;
    log_capture log;
    log.flag(38, 0, false);
    log.flags_all(false);
    // The flags silence the line, not the failure: the exception is still caught and the caller
    // still gets -1.
    EXPECT_EQ(entry_int("x"), -1);
    EXPECT_TRUE(log.texts().empty());
    thrown_kind = 0;
}
