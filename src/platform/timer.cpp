#include "platform/timer.hpp"

#include <algorithm>
#include <map>

namespace k7 {
namespace {

/// Sixty steps of 1/60 must make a second, whichever way the sum is rounded.
constexpr double slack = 1e-9;
/// A wait shorter than this lasts until the next update, so that a loop of them cannot hold up the frame.
constexpr double instant = 1e-4;

}  // namespace

struct Timer::Impl {
    using Job = std::function<void()>;

    /// Equal keys keep the order in which they were put in.
    std::multimap<double, Job> jobs;
    double now = 0, frameEnd = 0;

    void schedule(double seconds, Job job) {
        jobs.emplace(seconds >= instant ? now + seconds : frameEnd + 2 * slack, std::move(job));
    }

    void advance(const std::shared_ptr<Script>& script) {
        const double pause = script->resume();
        if (pause >= 0) schedule(pause, [this, script] { advance(script); });
    }

    void repeat(double seconds, const std::shared_ptr<Job>& job) {
        schedule(seconds, [this, seconds, job] {
            // The next round is pending before the job runs, so the job can drop it.
            repeat(seconds, job);
            (*job)();
        });
    }
};

Timer::Timer() : impl_(std::make_unique<Impl>()) {}
Timer::~Timer() = default;

void Timer::script(Script script) {
    impl_->advance(std::make_shared<Script>(std::move(script)));
}

void Timer::after(double seconds, std::function<void()> job) {
    impl_->schedule(seconds, std::move(job));
}

void Timer::every(double seconds, std::function<void()> job) {
    impl_->repeat(seconds, std::make_shared<Impl::Job>(std::move(job)));
}

void Timer::update(double dt) {
    Impl& self = *impl_;
    self.frameEnd += dt;
    while (!self.jobs.empty() && self.jobs.begin()->first <= self.frameEnd + slack) {
        const auto due = self.jobs.extract(self.jobs.begin());
        self.now = std::min(due.key(), self.frameEnd);
        due.mapped()();
    }
    self.now = self.frameEnd;
}

void Timer::destroy() {
    // The list is empty before the jobs die, in case what they hold uses this timer on its way out.
    std::exchange(impl_->jobs, {});
}

bool Timer::empty() const {
    return impl_->jobs.empty();
}

}  // namespace k7
