#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace k7 {

/// Libraries write complaints of their own about a missing device or a broken picture. While this lives they go
/// nowhere, so that the player gets just one clear line of ours.
class MutedStderr {
public:
    MutedStderr() {
#ifdef _WIN32
        const int nowhere = ::open("NUL", O_WRONLY);
#else
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
#endif
        if (nowhere < 0) return;
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ >= 0) ::dup2(nowhere, STDERR_FILENO);
        ::close(nowhere);
    }
    MutedStderr(const MutedStderr&) = delete;
    ~MutedStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    int saved_ = -1;
};

}  // namespace k7
