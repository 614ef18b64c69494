#include "platform/detail/soundWorker.hpp"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace k7 {

struct SoundWorker::Impl {
    explicit Impl(std::function<bool()> work) : step(std::move(work)), thread([this] { run(); }) {}

    ~Impl() {
        {
            const std::lock_guard locked(mutex);
            isEnding = true;
        }
        woken.notify_one();
        thread.join();
    }

    void run() {
        // Often enough that a voice never runs dry: each holds a fifth of a second ready.
        constexpr auto unasked = std::chrono::milliseconds(10);
        std::unique_lock locked(mutex);
        while (!isEnding) {
            woken.wait_for(locked, unasked, [&] { return isWoken || isEnding; });
            isWoken = false;
            locked.unlock();
            while (step()) {
            }
            locked.lock();
        }
    }

    std::function<bool()> step;
    std::mutex mutex;
    std::condition_variable woken;
    bool isWoken = false, isEnding = false;
    // Last, so that it starts once the rest is ready.
    std::thread thread;
};

SoundWorker::SoundWorker(std::function<bool()> step) : impl_(std::make_unique<Impl>(std::move(step))) {}

SoundWorker::~SoundWorker() = default;

void SoundWorker::wake() {
    {
        const std::lock_guard locked(impl_->mutex);
        impl_->isWoken = true;
    }
    impl_->woken.notify_one();
}

void SoundWorker::poll() {}

}  // namespace k7
