// The helper library's files, directories and hexadecimal decoding.
#include "lh.h"
#include "support/platform_support.hpp"
#include "support/readdir_failure.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using vyn::test::temp_root;

namespace {

// Runs the file, directory and hexadecimal helpers against real files in a temporary root that
// each file test makes for itself. Buffers are filled with this text before a call that may be
// refused, so finding it afterwards shows that the refusal wrote nothing. The small readers below
// look at the results without going through the helpers under test. Tests of exact modes also fix
// the umask for their scope, since the expected bits must not depend on the caller's.
constexpr char untouched[] = "sentinel";

// Reads in binary so that the bytes compare exactly. A file that cannot be opened also gives an
// empty string, so an expected "" needs a second check, such as the mode, to show that the file is
// there.
std::string content_of(const std::string &path)
{
    std::ifstream in{path, std::ios::binary};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Uses lstat, so a link answers for itself and not for its target. The mask keeps the permission,
// set-id and sticky bits and drops the file type; 0 stands for a failed lstat.
unsigned int mode_of(const std::string &path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
}

// Sets the process's umask for one scope.
class scoped_umask {
public:
    // umask returns the mask it replaces, so one call both sets the new one and saves the old. The
    // mask belongs to the whole process, hence the restoring destructor.
    explicit scoped_umask(mode_t mask) : old_{::umask(mask)} {}
    ~scoped_umask() { ::umask(old_); }

private:
    mode_t old_;
};

} // namespace

TEST(helpers_files, existence_and_size)
{
    temp_root root;
    root.write("/f", "hello");
    root.write("/empty", "");
    std::filesystem::create_symlink(root.path("/f"), root.path("/link"));
    // A link counts as what it leads to: /link answers like /f with size 5, while this one answers
    // like a missing file.
    std::filesystem::create_symlink(root.path("/missing"), root.path("/dangling"));

    const struct {
        const char *rel;
        int file, dir;
        int64_t size;
    } cases[] = {
        {"/f", 1, 0, 5}, {"/empty", 1, 0, 0}, {"/link", 1, 0, 5}, {"/", 0, 1, -1}, {"/missing", 0, 0, -1},
        {"/dangling", 0, 0, -1},
    };
    for (const auto &c : cases) {
        const std::string p = root.path(c.rel);
        EXPECT_EQ(lh_file_is_exist(p.c_str()), c.file) << c.rel;
        EXPECT_EQ(lh_dir_is_exist(p.c_str()), c.dir) << c.rel;
        EXPECT_EQ(lh_file_size_get(p.c_str()), c.size) << c.rel;
    }
    EXPECT_EQ(lh_file_is_exist(nullptr), 0);
    EXPECT_EQ(lh_dir_is_exist(nullptr), 0);
    EXPECT_EQ(lh_file_size_get(nullptr), -1);
}

TEST(helpers_files, line_by_number_is_bounded_and_reports_its_length)
{
    temp_root root;
    root.write("/cfg", "#!/usr/bin/clish\n#372\n\nlast line");
    root.write("/empty", "");
    const std::string cfg = root.path("/cfg");

    const struct {
        unsigned int line;
        size_t size;
        int result;
        const char *text;
    } cases[] = {
        {1, 64, 16, "#!/usr/bin/clish"},
        {2, 16, 4, "#372"},
        {3, 16, 0, ""},
        {4, 16, 9, "last line"}, // no newline at the end
        {1, 8, 16, "#!/usr/"},   // cut, the full length reported
        {4, 1, 9, ""},
        {5, 16, -1, untouched},
        {0, 16, -1, untouched},
        {2, 0, -1, untouched},
    };
    for (const auto &c : cases) {
        char buf[64];
        // The sentinel takes 9 bytes with its terminator, so it fits this buffer and the 16-byte
        // one below. It is copied in afresh for each case, as the case before may have overwritten
        // it.
        std::strcpy(buf, untouched);
        EXPECT_EQ(lh_file_line_get(cfg.c_str(), c.line, buf, c.size), c.result) << c.line << "/" << c.size;
        EXPECT_STREQ(buf, c.text) << c.line << "/" << c.size;
    }
    char buf[16];
    std::strcpy(buf, untouched);
    EXPECT_EQ(lh_file_line_get(root.path("/empty").c_str(), 1, buf, sizeof buf), -1);
    EXPECT_EQ(lh_file_line_get(root.path("/missing").c_str(), 1, buf, sizeof buf), -1);
    EXPECT_EQ(lh_file_line_get(nullptr, 1, buf, sizeof buf), -1);
    EXPECT_STREQ(buf, untouched);
}

TEST(helpers_files, whole_file_is_bounded_and_reports_its_length)
{
    temp_root root;
    // Longer than one read so that the count goes on past the cut.
    const std::string big(10000, 'b');
    root.write("/big", big);
    root.write("/small", "0 7 Convert from version 1.0.3...\n");

    char buf[64];
    EXPECT_EQ(lh_file_read(root.path("/small").c_str(), buf, sizeof buf), 34);
    EXPECT_STREQ(buf, "0 7 Convert from version 1.0.3...\n");
    EXPECT_EQ(lh_file_read(root.path("/big").c_str(), buf, sizeof buf), 10000);
    // 64 bytes hold 63 characters and the terminator, though the call above answered 10000.
    EXPECT_EQ(std::string{buf}, big.substr(0, 63));

    std::strcpy(buf, untouched);
    EXPECT_EQ(lh_file_read(root.path("/missing").c_str(), buf, sizeof buf), -1);
    EXPECT_EQ(lh_file_read(root.path("/small").c_str(), buf, 0), -1);
    EXPECT_EQ(lh_file_read(root.path("/small").c_str(), nullptr, sizeof buf), -1);
    EXPECT_STREQ(buf, untouched);
}

TEST(helpers_files, write_and_copy_give_the_exact_mode_and_replace_the_content)
{
    temp_root root;
    // With this mask a file merely created with 0666 would end up as 0644, so the modes expected
    // below hold only if the helper sets them regardless of the umask.
    const scoped_umask mask{022};
    const std::string f = root.path("/progress"), copy = root.path("/version_2.cli");

    ASSERT_EQ(lh_file_write(f.c_str(), "a longer first text", 19, 0666), 0);
    // Shorter than the 19 bytes before it, so a leftover tail of the old text would show.
    ASSERT_EQ(lh_file_write(f.c_str(), "0 0 x\n", 6, 0666), 0);
    EXPECT_EQ(content_of(f), "0 0 x\n");
    EXPECT_EQ(mode_of(f), 0666u);
    // Null data is accepted with a length of 0 and empties the file; the mode changes to the new
    // one as well.
    ASSERT_EQ(lh_file_write(f.c_str(), nullptr, 0, 0600), 0);
    EXPECT_EQ(content_of(f), "");
    EXPECT_EQ(mode_of(f), 0600u);

    const std::string big(10000, 'c');
    root.write("/src", big);
    ASSERT_EQ(lh_file_copy(root.path("/src").c_str(), copy.c_str(), 0666), 0);
    EXPECT_EQ(content_of(copy), big);
    EXPECT_EQ(mode_of(copy), 0666u);

    // A source that cannot be read leaves no destination behind.
    const std::string never = root.path("/never");
    EXPECT_EQ(lh_file_copy(root.path("/missing").c_str(), never.c_str(), 0666), -1);
    EXPECT_FALSE(std::filesystem::exists(never));
    // Missing parent directories are not created; the write fails.
    EXPECT_EQ(lh_file_write(root.path("/no/dir/f").c_str(), "x", 1, 0666), -1);
    EXPECT_EQ(lh_file_write(nullptr, "x", 1, 0666), -1);
    EXPECT_EQ(lh_file_copy(nullptr, copy.c_str(), 0666), -1);
}

// A write replaces the name whole: a link there is replaced, not written
// through, and a file there keeps its owner.
TEST(helpers_files, write_and_copy_replace_the_name_and_never_write_through_a_link)
{
    temp_root root;
    root.write("/victim", "precious");
    root.write("/src", "copied");
    const std::string victim = root.path("/victim");
    for (const char *name : {"/written", "/copied"}) {
        const std::string at = root.path(name);
        ASSERT_EQ(::symlink(victim.c_str(), at.c_str()), 0);
        const int rc = std::strcmp(name, "/written") == 0 ? lh_file_write(at.c_str(), "new", 3, 0600)
                                                          : lh_file_copy(root.path("/src").c_str(), at.c_str(), 0600);
        ASSERT_EQ(rc, 0) << name;
        struct stat st {};
        // lstat is needed here: stat would follow a link left in place and report the regular
        // victim behind it.
        ASSERT_EQ(::lstat(at.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
    }
    EXPECT_EQ(content_of(root.path("/written")), "new");
    EXPECT_EQ(content_of(root.path("/copied")), "copied");
    EXPECT_EQ(content_of(victim), "precious");
    // A mode set through the link would have given the victim the 0600 asked for at the link's
    // name.
    EXPECT_NE(mode_of(victim), 0600u);

    // Giving a file to another owner normally takes root, so an ordinary user skips this part. The
    // replacement must keep both ids while taking the new mode.
    if (::geteuid() == 0) {
        const std::string theirs = root.path("/theirs");
        root.write("/theirs", "old");
        ASSERT_EQ(::chown(theirs.c_str(), 4321, 4322), 0);
        ASSERT_EQ(lh_file_write(theirs.c_str(), "new", 3, 0640), 0);
        struct stat st {};
        ASSERT_EQ(::stat(theirs.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
    // Nothing but the files themselves is left in the directory.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator{root.c_str()})
        ++entries;
    // victim, src, written and copied make 4, and theirs is the fifth when run as root. A leftover
    // temporary file would raise the count.
    EXPECT_EQ(entries, ::geteuid() == 0 ? 5u : 4u);
}

TEST(helpers_files, directories_are_created_with_the_exact_mode_and_removed_without_following_links)
{
    temp_root root;
    const scoped_umask mask{022};
    const std::string dir = root.path("/updated_configs");

    ASSERT_EQ(lh_dir_create(dir.c_str(), 0777), 0);
    EXPECT_EQ(mode_of(dir), 0777u);
    EXPECT_EQ(lh_dir_create(dir.c_str(), 0700), 0); // already there: left as it is
    EXPECT_EQ(mode_of(dir), 0777u);
    EXPECT_EQ(lh_dir_create(root.path("/no/parent").c_str(), 0777), -1);
    root.write("/plain", "x");
    EXPECT_EQ(lh_dir_create(root.path("/plain").c_str(), 0777), -1);

    // A tree with a link to a directory outside it: the link goes, its target stays.
    root.write("/outside/keep", "k");
    root.write("/updated_configs/version_1.cli", "1");
    root.write("/updated_configs/deeper/more/f", "2");
    std::filesystem::create_symlink(root.path("/outside"), root.path("/updated_configs/link"));
    ASSERT_EQ(lh_dir_rm(dir.c_str()), 0);
    // symlink_status does not follow links, so even a dangling link left at this name would count
    // as existing.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir)));
    EXPECT_EQ(content_of(root.path("/outside/keep")), "k");

    EXPECT_EQ(lh_dir_rm(dir.c_str()), 0); // missing is fine
    EXPECT_EQ(lh_dir_rm(nullptr), -1);

    // A directory that cannot be read to its end is not taken as emptied:
    // the removal fails with the reading's error, wherever it happens.
    for (const char *tree : {"/f1", "/sub/f1"}) {
        SCOPED_TRACE(tree);
        // The directory is gone at this point in each round, so the write has to bring it back
        // along with the file. The second tree puts the file one level down, where the error must
        // travel up through the recursion.
        root.write(std::string{"/updated_configs"} + tree, "1");
        root.write("/updated_configs/f2", "2");
        {
            const vyn::test::readdir_failure failing{1, EOVERFLOW};
            // Cleared so that the value checked below can only come from this removal.
            errno = 0;
            EXPECT_EQ(lh_dir_rm(dir.c_str()), -1);
            EXPECT_EQ(errno, EOVERFLOW);
        }
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        // The injected failure ended with the inner scope, so the same call now finishes the job
        // and leaves a clean start for the next round.
        ASSERT_EQ(lh_dir_rm(dir.c_str()), 0);
        EXPECT_FALSE(std::filesystem::exists(dir));
    }
    // A plain file is removed as it is.
    root.write("/plain", "x");
    EXPECT_EQ(lh_dir_rm(root.path("/plain").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(root.path("/plain")));
}

TEST(helpers_hex, decodes_pairs_into_text)
{
    // The size counts the terminator: "0x4A4b" decodes to 2 characters and needs 3 bytes, while
    // "616263" decodes to 3 and is refused with 3. One 0x or 0X prefix is skipped; a second one is
    // not hexadecimal.
    const struct {
        const char *hex;
        size_t size;
        int result;
        const char *text;
    } cases[] = {
        {"616263", 4, 3, "abc"},
        {"0x4A4b", 3, 2, "JK"},
        {"0X20", 2, 1, " "},
        {"ff0a", 8, 2, "\xff\n"},
        {"", 1, 0, ""},
        {"0x", 1, 0, ""},
        {"616263", 3, -1, untouched}, // no room for the terminator
        {"616", 8, -1, untouched},
        {"6g", 8, -1, untouched},
        {"0x0x41", 8, -1, untouched},
        {"4100", 8, -1, untouched}, // a zero byte would end the text early
        {"61 62", 8, -1, untouched},
        {"", 0, -1, untouched},
    };
    for (const auto &c : cases) {
        char buf[16];
        std::strcpy(buf, untouched);
        EXPECT_EQ(lh_hex_to_str(c.hex, buf, c.size), c.result) << c.hex << "/" << c.size;
        EXPECT_STREQ(buf, c.text) << c.hex << "/" << c.size;
    }

    char in_place[] = "0x68656c6c6f";
    // Decoding over its own input works because two digits become one byte, so the writing never
    // overtakes the reading.
    EXPECT_EQ(lh_hex_to_str(in_place, in_place, sizeof in_place), 5);
    EXPECT_STREQ(in_place, "hello");
    char bad_in_place[] = "68656c6c6fzz";
    EXPECT_EQ(lh_hex_to_str(bad_in_place, bad_in_place, sizeof bad_in_place), -1);
    // Five good pairs come before the bad "zz", yet the text is whole: the input is checked to its
    // end before the first byte is stored.
    EXPECT_STREQ(bad_in_place, "68656c6c6fzz");

    char buf[4] = "abc";
    EXPECT_EQ(lh_hex_to_str(nullptr, buf, sizeof buf), -1);
    EXPECT_EQ(lh_hex_to_str("41", nullptr, 4), -1);
}
