#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace k7 {

/// Whether the build can run work beside the main loop. A browser build without threads cannot.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool hasThreads = false;
#else
inline constexpr bool hasThreads = true;
#endif

/// Does jobs one after another, in the order they were posted, on a thread of its own; or, without threads, at once.
/// What a job hands back is run on the poster's thread, in the same order.
class Worker {
public:
    /// A job gives what the poster's thread is to do once it has ended; that may be empty.
    using Job = std::function<std::function<void()>()>;

    explicit Worker(bool inBackground = hasThreads) : inBackground_(inBackground) {}
    Worker(const Worker&) = delete;
    /// Does the jobs still posted first. What they hand back is dropped, since its poster may be gone.
    ~Worker();

    /// A job under the same key that has not begun yet gives way to this one, which goes last: only the newest counts.
    /// Without a thread, the job and what it hands back are done before this returns.
    void post(std::string key, Job job);
    /// Runs what the ended jobs handed back.
    void deliver();
    /// Waits until every job posted has ended. Hands nothing back.
    void wait();

private:
    struct Posted {
        std::string key;
        Job job;
    };

    void work();

    const bool inBackground_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Posted> waiting_;
    std::deque<std::function<void()>> ended_;
    bool isBusy_ = false, isStopping_ = false;
    /// Made with the first job.
    std::thread thread_;
};

}  // namespace k7
