// A write that fails for every user, the superuser included: while a FileSizeLimit lives, no
// file of this process may grow past the given size. Writing beyond it fails with EFBIG (the
// SIGXFSZ the kernel would send is ignored meanwhile), so a save can be made to fail on the very
// path whose old contents must survive. The limit holds for every file of the process, the test's
// own output too when it goes to a file: keep the checks outside the limit's scope.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace chess::testsupport {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set; the test must then fail rather than pass.
    bool active() const { return active_; }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

}  // namespace chess::testsupport
