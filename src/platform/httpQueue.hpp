#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/http.hpp"

namespace k7 {

/// Sends requests one after the other, away from the game's frames, one batch at a time. What the answers are told to
/// may run on another thread, so it should only hand them over through a `Channel`.
class HttpQueue {
public:
    using OnAnswer = std::function<void(std::size_t index, HttpAnswer answer)>;

    HttpQueue();
    /// Stops what is under way, and waits until nothing more is told of it.
    ~HttpQueue();

    /// Whether a batch is still under way.
    bool isBusy() const;
    /// Tells `onAnswer` each answer in turn, then calls `onEnd`. Does nothing while a batch is under way.
    void send(std::vector<HttpRequest> requests, OnAnswer onAnswer, std::function<void()> onEnd);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace k7
