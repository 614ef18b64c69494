#pragma once

#include <deque>
#include <mutex>
#include <optional>

namespace k7 {

/// A first-in, first-out queue between threads. Taking never waits for a message.
template <class Message>
class Channel {
public:
    void push(Message message) {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(message));
    }

    std::optional<Message> pop() {
        const std::lock_guard lock(mutex_);
        if (queue_.empty()) return {};
        std::optional<Message> first(std::move(queue_.front()));
        queue_.pop_front();
        return first;
    }

private:
    std::mutex mutex_;
    std::deque<Message> queue_;
};

}  // namespace k7
