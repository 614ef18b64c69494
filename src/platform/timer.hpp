#pragma once

#include <functional>
#include <memory>

#include "platform/script.hpp"

namespace k7 {

/// Runs jobs on a clock of its own, which moves only in `update`.
///
/// Jobs run in the order in which they fall due. What a job schedules counts from the moment at which the job was due,
/// so a run of short waits keeps its total length whatever the frame rate.
class Timer {
public:
    Timer();
    ~Timer();

    /// Runs the script at once, up to its first wait.
    void script(Script script);
    void after(double seconds, std::function<void()> job);
    void every(double seconds, std::function<void()> job);

    void update(double dt);
    /// Drops every pending job. Called from inside a job, that job goes on, and what it schedules afterwards survives.
    void destroy();
    bool empty() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace k7
