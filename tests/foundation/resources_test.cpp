// The resource holders: each releases what it holds exactly once, and a
// moved-from or released holder releases nothing.
#include "foundation/resources.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <utility>

namespace {

// F_GETFD changes nothing and fails on a closed descriptor, so it tells open from closed. Numbers
// are reused, so the answer holds only while nothing else is opened in between.
bool is_open(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

} // namespace

TEST(resources, a_descriptor_is_closed_once_by_its_last_holder)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    {
        vyn::unique_fd a{fds[0]};
        vyn::unique_fd b{std::move(a)};
        EXPECT_FALSE(a);
        EXPECT_EQ(b.get(), fds[0]);
        vyn::unique_fd c{fds[1]};
        c = std::move(b); // closes fds[1], takes fds[0]
        EXPECT_FALSE(is_open(fds[1]));
        EXPECT_TRUE(is_open(fds[0]));
        // Letting go here is what keeps fds[0] open past the end of the block, where c is
        // destroyed.
        EXPECT_EQ(c.release(), fds[0]);
    }
    EXPECT_TRUE(is_open(fds[0])); // released, not closed
    vyn::unique_fd d{fds[0]};
    EXPECT_EQ(d.close(), 0);
    EXPECT_FALSE(is_open(fds[0]));
    // A second ::close on the same number would give -1, so 0 shows that the emptied holder makes
    // no such call.
    EXPECT_EQ(d.close(), 0);
}

TEST(resources, streams_memory_and_mappings_are_released_with_their_holders)
{
    vyn::unique_file f{std::tmpfile()};
    ASSERT_TRUE(f);
    EXPECT_EQ(std::fputs("x", f.get()), 1);
    vyn::unique_free<char> text{strdup("held")};
    EXPECT_STREQ(text.get(), "held");

    const long page = ::sysconf(_SC_PAGESIZE);
    // MAP_FAILED is not a null pointer, so a plain null test would take the failed mapping for a
    // held one and unmap it later.
    vyn::unique_mmap failed{MAP_FAILED, static_cast<std::size_t>(page)};
    EXPECT_FALSE(failed);
    vyn::unique_mmap m{::mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0),
                       static_cast<std::size_t>(page)};
    ASSERT_TRUE(m);
    static_cast<char *>(m.get())[0] = 'a';
    vyn::unique_mmap n{std::move(m)};
    EXPECT_FALSE(m);
    EXPECT_EQ(n.size(), static_cast<std::size_t>(page));
    n.reset();
    EXPECT_FALSE(n);
}
