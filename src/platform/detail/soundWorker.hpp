#pragma once

#include <functional>
#include <memory>

namespace k7 {

/// Does the mixer's decoding away from the sound card's thread, which must never wait for a file. Where there are
/// threads it has one of its own; a system without them has its own file of this, which does the same work in `poll`,
/// a bounded part each frame.
class SoundWorker {
public:
    /// `step` does a bounded part of the work and tells whether more is waiting. It is also called every few
    /// milliseconds unasked, to keep what plays fed, and never on two threads at once.
    explicit SoundWorker(std::function<bool()> step);
    SoundWorker(const SoundWorker&) = delete;
    /// Waits for the step under way.
    ~SoundWorker();

    /// There is new work.
    void wake();
    /// On the main thread, every frame.
    void poll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace k7
