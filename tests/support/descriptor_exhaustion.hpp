// Every file descriptor of the process taken, until the scope ends or
// release() is called: the next open fails with EMFILE. The soft limit is
// lowered to a few hundred while they are taken, so that taking them is
// quick whatever the hard limit.
//
//   {
//       vyn::test::descriptors_taken taken;
//       EXPECT_EQ(call(), failure);
//   }
//   EXPECT_EQ(call(), success);
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

namespace vyn::test {

class descriptors_taken {
public:
    descriptors_taken()
    {
        if (::getrlimit(RLIMIT_NOFILE, &old_) == 0 && old_.rlim_cur > 256) {
            rlimit low = old_;
            low.rlim_cur = 256;
            lowered_ = ::setrlimit(RLIMIT_NOFILE, &low) == 0;
        }
        fds_.reserve(256);
        for (;;) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                break;
            fds_.push_back(fd);
        }
    }
    ~descriptors_taken() { release(); }
    descriptors_taken(const descriptors_taken &) = delete;
    descriptors_taken &operator=(const descriptors_taken &) = delete;

    void release()
    {
        for (const int fd : fds_)
            ::close(fd);
        fds_.clear();
        if (lowered_)
            ::setrlimit(RLIMIT_NOFILE, &old_);
        lowered_ = false;
    }

private:
    std::vector<int> fds_;
    rlimit old_{};
    bool lowered_ = false;
};

} // namespace vyn::test
