/*
 * Passes jobs through two queues guarded by one mutex: posting fills waiting_, the thread runs
 * each job unlocked and puts its result into ended_, and deliver empties that on the caller's
 * thread. The waits share one condition variable but not one condition, so a wake-up goes to all
 * waiters.
 */
#include "platform/worker.hpp"

#include <algorithm>
#include <exception>

namespace k7 {
namespace {

/// A job that fails tells it where it was posted.
std::function<void()> run(const Worker::Job& job) {
    // An exception that left the thread's function would end the program. Wrapped like this, it is
    // thrown again from deliver instead.
    try {
        return job();
    } catch (...) {
        return [failure = std::current_exception()] { std::rethrow_exception(failure); };
    }
}

}  // namespace

Worker::~Worker() {
    if (!thread_.joinable()) return;
    {
        const std::scoped_lock lock(mutex_);
        isStopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void Worker::post(std::string key, Job job) {
    if (!inBackground_) {
        if (const auto then = job()) then();
        return;
    }
    {
        const std::scoped_lock lock(mutex_);
        std::erase_if(waiting_, [&](const Posted& posted) { return posted.key == key; });
        waiting_.push_back({std::move(key), std::move(job)});
        if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
    }
    changed_.notify_all();
}

void Worker::deliver() {
    for (;;) {
        std::function<void()> then;
        {
            const std::scoped_lock lock(mutex_);
            if (ended_.empty()) return;
            then = std::move(ended_.front());
            ended_.pop_front();
        }
        // Unlocked, since what is handed back may post again.
        if (then) then();
    }
}

void Worker::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.empty() && !isBusy_; });
}

void Worker::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !waiting_.empty() || isStopping_; });
        if (waiting_.empty()) return;
        const Job job = std::move(waiting_.front().job);
        waiting_.pop_front();
        // Set before the lock is released: waiting_ may be empty by now, and wait must not take
        // that for the end of the work.
        isBusy_ = true;
        lock.unlock();
        auto then = run(job);
        lock.lock();
        ended_.push_back(std::move(then));
        isBusy_ = false;
        changed_.notify_all();
    }
}

}  // namespace k7
