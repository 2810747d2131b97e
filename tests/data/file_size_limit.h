#pragma once
// Makes the next write past a size fail as it would on a full disk, for this process only.
#include <signal.h>
#include <sys/resource.h>

namespace parkade::test {

// Limits the size of any file this process writes, so the next write fails as on a full disk.
// Unlike permission bits, this also stops root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // else the kernel ends the process
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

}  // namespace parkade::test
